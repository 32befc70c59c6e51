#pragma once

#include <string>

namespace services {

// What the share sheet is opened with; `title` heads the sheet's list of apps.
struct ShareRequest {
    std::string subject;
    std::string text;
    std::string title;

    friend bool operator==(const ShareRequest&, const ShareRequest&) = default;
};

}  // namespace services
