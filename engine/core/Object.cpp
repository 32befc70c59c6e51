#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// The slot table lives for the whole process; slot 0 stays empty so that a default id is null.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    SlotTable& t = Table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = ObjectId{index, t.slots[index].generation};
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) {
        return nullptr;
    }
    const SlotTable& t = Table();
    if (id.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
