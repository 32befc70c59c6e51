#pragma once

#include <string>
#include <vector>

namespace engine::testing {

// Every step a Recorder sees, as "tag.Step".
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& tag, const char* step) { lines.push_back(tag + "." + step); }
    void Clear() { lines.clear(); }
};

}  // namespace engine::testing
