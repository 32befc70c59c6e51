#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound: its length (read from the file's header) and where its samples are, for the audio
// backend to load.
class AudioClip {
public:
    AudioClip(std::string name, float length, std::filesystem::path file = {})
        : name_(std::move(name)), length_(length), file_(std::move(file)) {}

    // Reads a PCM WAV header; nullptr with `error` set (naming the file) when it is not one.
    static std::shared_ptr<AudioClip> FromWavFile(const std::filesystem::path& file,
                                                  std::string* error);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] float length() const { return length_; }  // seconds
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    std::string name_;
    float length_;
    std::filesystem::path file_;
};

}  // namespace engine
