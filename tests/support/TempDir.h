#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine::testing {

// A fresh, empty folder under the system's temporary folder, removed with everything in it
// when the object goes. Its name holds the tag, the running test's suite and name, the process
// id and a counter, so that test processes running side by side and several folders of one
// test never share a folder.
class TempDir {
public:
    explicit TempDir(std::string_view tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // A path below the folder from a UTF-8 relative name.
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const;

    // Leaves the folder in place when the running test has failed, for a look afterwards.
    void KeepOnFailure() { keepOnFailure_ = true; }

    // Writes a whole file, creating its folders; throws std::runtime_error naming the file when
    // it cannot be written, so that a test never goes on with half its input.
    static void WriteFile(const std::filesystem::path& file, std::string_view bytes);
    static void WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    // The whole file; empty when it cannot be read.
    [[nodiscard]] static std::string ReadFile(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
    bool keepOnFailure_ = false;
};

}  // namespace engine::testing
