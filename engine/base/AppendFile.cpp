#include "engine/base/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace engine {

AppendFile::~AppendFile() {
    Close();
}

Result<> AppendFile::Open(const std::filesystem::path& file) {
    Close();
    fd_ = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        return Error(std::strerror(errno));
    }
    return {};
}

void AppendFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

Result<> AppendFile::Append(std::string_view record) {
    if (fd_ < 0) {
        return Error("the file is not open");
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        return Error(std::strerror(errno));
    }
    const off_t before = status.st_size;
    std::string text;
    char last = '\n';
    if (before > 0 && ::pread(fd_, &last, 1, before - 1) == 1 && last != '\n') {
        text += '\n';
    }
    text += record;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            std::string error = n < 0 ? std::strerror(errno) : "nothing could be written";
            if (done > 0 && ::ftruncate(fd_, before) != 0) {
                // The fragment stays; the next record starts on a line of its own.
                error += "; a part of the record could not be removed again";
            }
            return Error(std::move(error));
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

Result<> AppendFile::AppendTo(const std::filesystem::path& file, std::string_view record) {
    AppendFile out;
    if (Result<> opened = out.Open(file); !opened) {
        return opened;
    }
    return out.Append(record);
}

}  // namespace engine
