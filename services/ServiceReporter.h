#pragma once

#include <functional>
#include <string_view>

namespace services {

// Where a simulated service tells the outside world what it was asked and what it answered:
// `kind` is "ad", "analytics" or "share", `text` a short stable description.
using ServiceReporter = std::function<void(std::string_view kind, std::string_view text)>;

}  // namespace services
