#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "backends/headless/HeadlessDriver.h"
#include "engine/core/GameObject.h"

namespace game::testing {

// The object at `path` on the current screen (or among the persistent objects). A missing one
// throws, which fails the test with the path named.
inline engine::GameObject& ObjectAt(const engine::HeadlessDriver& driver, std::string_view path) {
    engine::GameObject* object = driver.Find(path);
    if (object == nullptr) {
        throw std::runtime_error("no object \"" + std::string(path) + "\"");
    }
    return *object;
}

// The component T on the object at `path`; throws when either is missing.
template <class T>
T& ComponentAt(const engine::HeadlessDriver& driver, std::string_view path) {
    T* component = ObjectAt(driver, path).GetComponent<T>();
    if (component == nullptr) {
        throw std::runtime_error("object \"" + std::string(path) +
                                 "\" lacks the component the test needs");
    }
    return *component;
}

}  // namespace game::testing
