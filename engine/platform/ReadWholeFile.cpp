#include "engine/platform/ReadWholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string NotRegular(mode_t mode) {
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a FIFO"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : nullptr;
    return kind == nullptr ? "is not a regular file"
                           : std::string("is ") + kind + ", not a regular file";
}

std::string SizeText(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

std::string TooLarge(std::size_t maxBytes) {
    return "is larger than " + SizeText(maxBytes) + ", the most a content file may hold";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::string> NotARegularFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return NotRegular(info.st_mode);
}

Result<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO with no writer returns at once; the descriptor's own
    // type is what is checked, so a file swapped after a look at its name changes nothing.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        return Error(std::string("cannot be opened (") + std::strerror(errno) + ")");
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return Error(std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        return Error(NotRegular(info.st_mode));
    }
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        return Error(TooLarge(maxBytes));
    }
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t used = 0;
    // The file may grow while it is read: read on to its end, one byte beyond the cap at most.
    while (true) {
        if (used == text.size()) {
            if (text.size() > maxBytes) {
                return Error(TooLarge(maxBytes));
            }
            text.resize(std::min(maxBytes + 1, text.size() + 4096 + text.size() / 2));
        }
        const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Error(std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    if (used > maxBytes) {
        return Error(TooLarge(maxBytes));
    }
    text.resize(used);
    return text;
}

}  // namespace engine
