#pragma once

#include <filesystem>
#include <memory>
#include <string>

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
    // The first screenshot of this run that could not be written (the message naming its
    // file), as far as Flush has told; empty while every one was. A build that cannot draw
    // screenshots only warns.
    [[nodiscard]] const std::string& firstFailure() const { return failure_; }

    // Whether this build can draw screenshots.
    [[nodiscard]] static bool Available();

private:
    struct Drawing;
    void Failed(const std::string& message);

    std::unique_ptr<Drawing> drawing_;  // made at the first screenshot
    std::string failure_;
    // Last: destroying it tells what became of the last writes, which may set failure_.
    std::unique_ptr<engine::PngFileWriter> files_;
};

}  // namespace app
