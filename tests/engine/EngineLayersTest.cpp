// The folders of the engine stand on one another in one order: each includes its own headers
// and those of the folders below it, never those of a folder above.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Lowest first.
constexpr std::array<const char*, 8> kLayers = {"base", "core",    "platform", "assets",
                                                "ui",   "reflect", "layout",   "runtime"};

int Rank(const std::string& folder) {
    const auto* it = std::find(kLayers.begin(), kLayers.end(), folder);
    return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

TEST(EngineLayersTest, EveryIncludeInsideTheEnginePointsDown) {
    const fs::path engine = fs::path(HM_CONTENT_DIR).parent_path() / "engine";
    ASSERT_TRUE(fs::is_directory(engine)) << engine;
    const std::regex include(R"re(^\s*#\s*include\s*"engine/([^/"]+)/[^"]*")re");
    std::ostringstream wrong;
    int sources = 0;
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp")) {
            continue;
        }
        const fs::path relative = fs::relative(file, engine);
        const std::string folder = relative.begin()->string();
        const std::string name = "engine/" + relative.generic_string();
        if (Rank(folder) < 0) {
            wrong << name << ": its folder has no place in the engine's layers\n";
            continue;
        }
        ++sources;
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) {
                continue;
            }
            const std::string target = m[1].str();
            if (Rank(target) < 0 || Rank(target) > Rank(folder)) {
                wrong << name << ':' << number << ": " << folder << " includes " << target << " ("
                      << line << ")\n";
            }
        }
    }
    EXPECT_GT(sources, 0) << "no engine source found under " << engine;
    EXPECT_EQ(wrong.str(), "");
}

}  // namespace
}  // namespace engine
