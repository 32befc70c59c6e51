#include "engine/platform/ReplaceFile.h"

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace engine {

void ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
    namespace fs = std::filesystem;
    // Named after the process, so that two writers of the same file never share one.
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw fs::filesystem_error("cannot create the file", temporary,
                                       std::error_code(errno, std::generic_category()));
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            const int error = errno;
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw fs::filesystem_error("cannot write the file", temporary,
                                       std::error_code(error, std::generic_category()));
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw fs::filesystem_error("cannot replace the file", file, ec);
    }
}

}  // namespace engine
