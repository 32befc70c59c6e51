#pragma once

namespace app {

// The program's exit statuses.
enum class ExitStatus : int {
    Ok = 0,
    Failure = 1,           // anything not covered below
    BadInput = 2,          // bad arguments, a bad script or bad content
    ExpectationFailed = 3  // a script's expectation did not hold
};

[[nodiscard]] constexpr int ToInt(ExitStatus status) {
    return static_cast<int>(status);
}

}  // namespace app
