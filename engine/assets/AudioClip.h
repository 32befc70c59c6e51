#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Result.h"
#include "engine/platform/ReadWholeFile.h"

namespace engine {

// A sound: its length (read from the file's header) and where its samples are, for the audio
// backend to load.
class AudioClip {
public:
    // The backend decodes a whole clip into memory when it first plays: sound files bigger than
    // the size cap of every content file are refused when they load.
    static constexpr std::uint64_t kMaxFileBytes = kMaxWholeFileBytes;

    AudioClip(std::string name, float length, std::filesystem::path file = {})
        : name_(std::move(name)), length_(length), file_(std::move(file)) {}

    // Reads a PCM WAV header; an error naming the file when it is not one.
    static Result<std::shared_ptr<AudioClip>> FromWavFile(const std::filesystem::path& file);
    // Reads an Ogg Vorbis stream's first and last pages, decoding no audio; an error naming the
    // file when it is not one.
    static Result<std::shared_ptr<AudioClip>> FromOggFile(const std::filesystem::path& file);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] float length() const { return length_; }  // seconds
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    std::string name_;
    float length_;
    std::filesystem::path file_;
};

}  // namespace engine
