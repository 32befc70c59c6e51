#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class PngFileWriter;
class World;
}  // namespace engine

namespace app {

// Draws the running game, with the services' panels, into PNG files without a window (with the
// SDL build; without it a warning is logged and nothing is written). The drawing is done at
// once; the PNG is encoded and written on a thread of its own. Every outcome is a log line,
// logged by Flush (or at the end).
class ScreenshotWriter {
public:
    ScreenshotWriter();
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // True when the picture was drawn and is being written; the folder is created when missing.
    bool Save(engine::World& world, const std::filesystem::path& file);
    // Waits for the pictures being written and logs what became of them.
    void Flush();

    // Whether this build can draw screenshots.
    [[nodiscard]] static bool Available();

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;  // made at the first screenshot
    std::unique_ptr<engine::PngFileWriter> files_;
};

}  // namespace app
