#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace app {

// The headless run's record: one line per observable event,
//   TIME KIND REST
// TIME the game time in seconds with three decimals, KIND one word, REST the event's own text
// (absent for some kinds). Lines never break inside: a line feed, carriage return or tab in
// REST is written as \n, \r or \t, a backslash as \\, other control characters as \xHH.
class Transcript {
public:
    using Clock = std::function<double()>;

    Transcript(std::ostream& out, Clock clock) : out_(out), clock_(std::move(clock)) {}

    void Write(std::string_view kind, std::string_view rest = {});
    // A line whose text starts with its own kind word (the services' reports).
    void WriteText(std::string_view text);
    // A line without time or kind (the autoplay summary).
    void WritePlain(std::string_view text);
    void Flush() { out_.flush(); }

    [[nodiscard]] static std::string FormatTime(double seconds);
    [[nodiscard]] static std::string FormatLine(double seconds, std::string_view kind,
                                                std::string_view rest);
    [[nodiscard]] static std::string Escape(std::string_view text);

private:
    std::ostream& out_;
    Clock clock_;
};

}  // namespace app
