#include "engine/reflect/BindContext.h"

namespace engine {

bool BindContext::Fail(std::string_view what) {
    if (error_.empty()) {  // the first error is the one reported
        error_ = Describe(what);
    }
    return false;
}

void BindContext::Warn(std::string_view what) {
    warnings_.push_back(Describe(what));
}

std::string BindContext::Describe(std::string_view what) const {
    std::string text = file;
    if (!objectPath.empty()) {
        text += ": object \"" + objectPath + "\"";
    }
    if (!component.empty()) {
        text += ", component " + component;
    }
    if (!field.empty()) {
        text +=
            (objectPath.empty() && component.empty() ? ": field \"" : ", field \"") + field + "\"";
    }
    text += ": ";
    text += what;
    return text;
}

}  // namespace engine
