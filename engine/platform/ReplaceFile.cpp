#include "engine/platform/ReplaceFile.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A name beside `file` for this process alone, so that two writers of one file never share it.
fs::path Beside(const fs::path& file, const char* what) {
    fs::path name = file;
    name += std::string(".") + what + "-" + std::to_string(::getpid());
    return name;
}

void RemoveQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

// The whole of `bytes` in `file`, or an exception with nothing left behind.
void WriteWhole(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw fs::filesystem_error("cannot create the file", file,
                                   std::error_code(errno, std::generic_category()));
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        const int error = errno;
        RemoveQuietly(file);
        throw fs::filesystem_error("cannot write the file", file,
                                   std::error_code(error, std::generic_category()));
    }
}

// A second name for the file as it is now: a hard link where the file system has them (the
// file itself stays in place), else a copy. Nothing when there is no file there (a folder in
// its place makes the rename fail, and is left alone).
std::optional<fs::path> KeepOld(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) {
        return std::nullopt;
    }
    const fs::path old = Beside(file, "old");
    RemoveQuietly(old);
    fs::create_hard_link(file, old, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(file, old, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) {
        throw fs::filesystem_error("cannot keep the old file while it is replaced", file, ec);
    }
    return old;
}

}  // namespace

void ReplaceFile(const fs::path& file, std::string_view bytes) {
    const fs::path temporary = Beside(file, "tmp");
    WriteWhole(temporary, bytes);
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        RemoveQuietly(temporary);
        throw fs::filesystem_error("cannot replace the file", file, ec);
    }
}

void ReplaceFiles(std::span<const std::pair<fs::path, std::string>> files) {
    if (files.size() == 1) {
        ReplaceFile(files[0].first, files[0].second);
        return;
    }
    std::vector<fs::path> temporaries;
    std::vector<std::optional<fs::path>> olds;
    const auto removeAll = [&](std::size_t firstTemporary) {
        for (std::size_t i = firstTemporary; i < temporaries.size(); ++i) {
            RemoveQuietly(temporaries[i]);
        }
        for (const std::optional<fs::path>& old : olds) {
            if (old) {
                RemoveQuietly(*old);
            }
        }
    };
    try {
        for (const auto& [file, bytes] : files) {
            temporaries.push_back(Beside(file, "tmp"));
            WriteWhole(temporaries.back(), bytes);
        }
        for (const auto& entry : files) {
            olds.push_back(KeepOld(entry.first));
        }
    } catch (const fs::filesystem_error&) {
        removeAll(0);
        throw;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        fs::rename(temporaries[i], files[i].first, ec);
        if (!ec) {
            continue;
        }
        // The way back: the files replaced so far take their old names again.
        std::string lost;
        for (std::size_t j = 0; j < i; ++j) {
            std::error_code back;
            if (olds[j]) {
                fs::rename(*olds[j], files[j].first, back);
            } else {
                fs::remove(files[j].first, back);
            }
            if (back) {
                lost += "; " + files[j].first.string() + " could not be put back" +
                        (olds[j] ? " (its old bytes are in " + olds[j]->string() + ")" : "");
                olds[j].reset();  // kept for the author to mend by hand
            }
        }
        removeAll(i);
        throw fs::filesystem_error(lost.empty() ? "cannot replace the file; every file is as it was"
                                                : "cannot replace the file" + lost,
                                   files[i].first, ec);
    }
    removeAll(files.size());
}

}  // namespace engine
