#pragma once

#include <string>
#include <vector>

namespace app::testing {

// The lines of a transcript, and searches over them.
class TestTranscript {
public:
    explicit TestTranscript(const std::string& text);

    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    // The index of the first line from `from` on that ends with " KIND REST" (the part after
    // the time), or -1.
    [[nodiscard]] int Find(const std::string& event, int from = 0) const;
    // The time printed at the start of a line.
    [[nodiscard]] std::string TimeOf(int index) const;
    // Every line whose event starts with `prefix`.
    [[nodiscard]] std::vector<std::string> Events(const std::string& prefix) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace app::testing
