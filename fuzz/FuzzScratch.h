#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

// A scratch folder of the fuzz process, for targets whose input must be a file. It goes when
// the process ends normally; after a crash it stays for a look.
class FuzzScratchDir {
public:
    FuzzScratchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("hm-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~FuzzScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzScratchDir(const FuzzScratchDir&) = delete;
    FuzzScratchDir& operator=(const FuzzScratchDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& FuzzScratch() {
    static const FuzzScratchDir dir;
    return dir.path();
}

inline void WriteFuzzFile(const std::filesystem::path& file, const std::uint8_t* data,
                          std::size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
