#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace engine {

// A file that records are appended to (a log, an event journal), each record whole or not at
// all: a write that fails part-way (a full disk) is cut back off the file, so what was in the
// file before stays as it was and no later record is glued to a fragment. A file that ends in
// the middle of a line (left so by an older version or a crash) gets a line break before the
// next record. Not thread-safe: the caller serialises its appends.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens (creating) `file` for appending; the error says why it could not.
    Result<> Open(const std::filesystem::path& file);
    void Close();
    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }

    // Appends `record` (which should end with a line break) and syncs nothing; an error when
    // it could not be written whole, in which case none of it is in the file.
    Result<> Append(std::string_view record);

    // Opens `file`, appends `record` and closes it again.
    static Result<> AppendTo(const std::filesystem::path& file, std::string_view record);

private:
    int fd_ = -1;
};

}  // namespace engine
