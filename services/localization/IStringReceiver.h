#pragma once

#include <optional>
#include <string>

namespace services {

// A component that takes a localized text (wired as the target of a LocalizeStringEvent).
class IStringReceiver {
public:
    virtual ~IStringReceiver() = default;
    // Absent and empty texts both mean that nothing is shown.
    virtual void SetText(const std::optional<std::string>& text) = 0;
};

}  // namespace services
