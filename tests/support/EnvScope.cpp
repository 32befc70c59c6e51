#include "tests/support/EnvScope.h"

#include <cstdlib>

namespace engine::testing {

EnvScope::~EnvScope() {
    for (const auto& [name, value] : saved_) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
}

void EnvScope::Set(const char* name, const char* value) {
    if (saved_.find(name) == saved_.end()) {
        const char* old = std::getenv(name);
        saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value != nullptr) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}

}  // namespace engine::testing
