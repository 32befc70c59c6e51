#pragma once

#include <cstdint>

namespace engine {

// Identity of a live engine object: a slot index plus the generation of the slot, so that a
// handle kept past the object's removal resolves to nothing instead of to a reused slot.
struct ObjectId {
    std::uint32_t index = 0;  // 0 is never a live object
    std::uint32_t generation = 0;

    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// Base of every object a handle can refer to (game objects and components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId id() const { return id_; }

    // The live object with this id, or nullptr once it has been removed.
    [[nodiscard]] static Object* Resolve(ObjectId id);

private:
    ObjectId id_;
};

}  // namespace engine
