#include "engine/reflect/BindContext.h"

namespace engine {

bool BindContext::Fail(std::string_view what) {
    if (!error_.empty()) {
        return false;  // the first error is the one reported
    }
    error_ = file;
    if (!objectPath.empty()) {
        error_ += ": object \"" + objectPath + "\"";
    }
    if (!component.empty()) {
        error_ += ", component " + component;
    }
    if (!field.empty()) {
        error_ +=
            (objectPath.empty() && component.empty() ? ": field \"" : ", field \"") + field + "\"";
    }
    error_ += ": ";
    error_ += what;
    return false;
}

}  // namespace engine
