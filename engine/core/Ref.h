#pragma once

#include <cassert>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to a game object or component: it reads as empty once the target is removed,
// so a stale reference is never followed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target)
        : id_(target != nullptr ? target->id() : ObjectId{}) {}  // NOLINT: implicit by design

    [[nodiscard]] T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const {
        T* target = get();
        assert(target != nullptr && "dereferenced an empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] ObjectId id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

}  // namespace engine
