#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PngCodec.h"
#include "engine/base/Result.h"

namespace engine {

// Encodes pictures as PNG and writes them to files on a thread of its own, so that the frame
// that takes a screenshot waits neither for the encoder nor for the disk. What became of each
// write is told on the thread that owns the writer (the main thread): Deliver tells what has
// finished, Drain waits for everything first. Destroying the writer drains it, so no write is
// lost when the program ends.
class PngFileWriter {
public:
    // Called on the owner's thread with what became of the write; its error names the file.
    using Done = std::function<void(const Result<>& written)>;

    PngFileWriter();
    ~PngFileWriter();
    PngFileWriter(const PngFileWriter&) = delete;
    PngFileWriter& operator=(const PngFileWriter&) = delete;

    // `rgba` holds width * height * 4 bytes in `order`. The file's folder is made if missing.
    void Write(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> rgba,
               PngCodec::RowOrder order, std::filesystem::path file, Done done);
    void Deliver();
    // The same encode and write, done at once on the calling thread; the error names the file.
    static Result<> WriteNow(std::int32_t width, std::int32_t height, const std::uint8_t* rgba,
                             PngCodec::RowOrder order, const std::filesystem::path& file);
    void Drain();
    // Writes queued or running, and finished ones not told yet.
    [[nodiscard]] std::size_t outstanding() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
