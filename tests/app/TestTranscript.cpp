#include "tests/app/TestTranscript.h"

#include <sstream>

namespace app::testing {

TestTranscript::TestTranscript(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines_.push_back(line);
    }
}

namespace {

std::string EventOf(const std::string& line) {
    const std::size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

}  // namespace

int TestTranscript::Find(const std::string& event, int from) const {
    for (std::size_t i = static_cast<std::size_t>(from); i < lines_.size(); ++i) {
        if (EventOf(lines_[i]) == event) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string TestTranscript::TimeOf(int index) const {
    const std::string& line = lines_.at(static_cast<std::size_t>(index));
    return line.substr(0, line.find(' '));
}

std::vector<std::string> TestTranscript::Events(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines_) {
        const std::string event = EventOf(line);
        if (event.rfind(prefix, 0) == 0) {
            found.push_back(event);
        }
    }
    return found;
}

}  // namespace app::testing
