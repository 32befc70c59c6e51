#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class World;
}

namespace app {

// Draws the running game, with the services' panels, into PNG files without a window (with the
// SDL build; without it a warning is logged and nothing is written). Every outcome is a log line.
class ScreenshotWriter {
public:
    ScreenshotWriter();
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // True when the file was written; the folder is created when missing.
    bool Save(engine::World& world, const std::filesystem::path& file);

    // Whether this build can draw screenshots.
    [[nodiscard]] static bool Available();

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;  // made at the first screenshot
};

}  // namespace app
