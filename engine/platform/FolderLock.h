#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive advisory lock (flock) on a folder, held while the object lives. Processes that
// open the prefs store of one data folder take it in turn, so that one never sets aside or
// creates a store while another is deciding about the same file.
class FolderLock {
public:
    // Waits up to `waitMs` for the lock; locked() says whether it was taken, error() why not.
    FolderLock(const std::filesystem::path& folder, int waitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    [[nodiscard]] bool locked() const { return locked_; }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool locked_ = false;
    std::string error_;
};

}  // namespace engine
