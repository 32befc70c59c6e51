#pragma once

#include <string>

#include "app/ExitStatus.h"

namespace app {

// How a run ended: its exit status and, unless it went well, the message for the user.
struct RunResult {
    ExitStatus status = ExitStatus::Ok;
    std::string message;

    [[nodiscard]] bool ok() const { return status == ExitStatus::Ok; }
};

}  // namespace app
