#include "engine/base/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

AppendFile::~AppendFile() {
    Close();
}

bool AppendFile::Open(const std::filesystem::path& file, std::string& error) {
    Close();
    fd_ = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

void AppendFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool AppendFile::Append(std::string_view record, std::string& error) {
    if (fd_ < 0) {
        error = "the file is not open";
        return false;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        error = std::strerror(errno);
        return false;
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
            error = n < 0 ? std::strerror(errno) : "nothing could be written";
            if (done > 0 && ::ftruncate(fd_, before) != 0) {
                // The fragment stays; the next record starts on a line of its own.
                error += "; a part of the record could not be removed again";
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool AppendFile::AppendTo(const std::filesystem::path& file, std::string_view record,
                          std::string& error) {
    AppendFile out;
    return out.Open(file, error) && out.Append(record, error);
}

}  // namespace engine
