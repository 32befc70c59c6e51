#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine::testing {

// Sets or unsets environment variables until the end of the scope, then gives each the value
// it had before (or unsets it again), so that one test's environment never reaches the next.
class EnvScope {
public:
    EnvScope() = default;
    ~EnvScope();
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

    // A null value unsets the variable.
    void Set(const char* name, const char* value);

private:
    // The value before the first Set of each name; nullopt when it was unset.
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace engine::testing
