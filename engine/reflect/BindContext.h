#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

class GameObject;
class ObjectTemplate;

// Where a value being bound comes from (for error messages) and how references resolve.
class BindContext {
public:
    std::string file;        // the layout or asset file
    std::string objectPath;  // the object being bound, if any
    std::string component;   // the component type being bound, if any
    std::string field;       // the field being bound (nested records add ".name")

    // Resolves an object path; null when this context has no objects (data assets).
    std::function<GameObject*(std::string_view path)> findObject;
    // Resolves a template by name, or says why it cannot.
    std::function<Result<const ObjectTemplate*>(std::string_view name)> findTemplate;

    // Sets the error (naming file, object, component and field) and returns false.
    bool Fail(std::string_view what);
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] bool failed() const { return !error_.empty(); }

    // Notes something that works but is likely a mistake, named the same way as an error.
    void Warn(std::string_view what);
    [[nodiscard]] const std::vector<std::string>& warnings() const { return warnings_; }

private:
    [[nodiscard]] std::string Describe(std::string_view what) const;

    std::string error_;
    std::vector<std::string> warnings_;
};

}  // namespace engine
