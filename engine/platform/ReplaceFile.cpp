#include "engine/platform/ReplaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/ReadWholeFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::function<void(int)>& StepHook() {
    static std::function<void(int)> hook;
    return hook;
}

// Counts the steps of one ReplaceFiles for the test hook.
class Steps {
public:
    void Next() {
        if (StepHook()) {
            StepHook()(step_);
        }
        ++step_;
    }

private:
    int step_ = 0;
};

std::error_code Errno() {
    return {errno, std::generic_category()};
}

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

fs::path FolderOf(const fs::path& file) {
    const fs::path parent = file.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// Makes the folder's entries (a rename, a new or removed name) durable.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw fs::filesystem_error("cannot open the folder to sync it", folder, Errno());
    }
    // Some file systems cannot sync a folder (EINVAL); their renames are as durable as they get.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const std::error_code error = Errno();
        ::close(fd);
        throw fs::filesystem_error("cannot sync the folder", folder, error);
    }
    ::close(fd);
}

void SyncFolders(const std::set<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        SyncFolder(folder);
    }
}

// The whole of `bytes` in `file`, synced to the disk, or an exception with nothing left behind.
void WriteWhole(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw fs::filesystem_error("cannot create the file", file, Errno());
    }
    const auto fail = [&](const char* what) {
        const std::error_code error = Errno();
        ::close(fd);
        RemoveQuietly(file);
        throw fs::filesystem_error(what, file, error);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("cannot write the file");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        fail("cannot sync the file");
    }
    if (::close(fd) != 0) {
        const std::error_code error = Errno();
        RemoveQuietly(file);
        throw fs::filesystem_error("cannot write the file", file, error);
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

// One file of a change: where it goes, its new bytes' temporary, and the second name its old
// bytes get while it is replaced (set once they have it; the journal names it in advance).
struct Entry {
    fs::path target;
    fs::path temporary;
    std::optional<fs::path> old;
    fs::path oldName;
};

constexpr std::string_view kJournalHeader = "hollowmere replace journal 1\n";
constexpr std::string_view kPrepared = "prepared\n";  // temporaries may be incomplete
constexpr std::string_view kDecided = "decided\n";    // every temporary is whole and synced
constexpr std::string_view kUndoing = "undoing\n";    // a rename failed: old files go back

void AppendField(std::string& out, const std::string& text) {
    out += std::to_string(text.size());
    out += ':';
    out += text;
    out += '\n';
}

std::string JournalText(std::string_view state, const std::vector<Entry>& entries) {
    std::string text(kJournalHeader);
    text += state;
    for (const Entry& entry : entries) {
        AppendField(text, entry.target.string());
        AppendField(text, entry.temporary.string());
        AppendField(text, entry.oldName.string());
        AppendField(text, entry.old ? "1" : "0");  // whether there was an old file
    }
    return text;
}

// Reads what JournalText wrote; false when the text is not a whole journal.
bool ParseJournal(std::string_view text, std::string& state, std::vector<Entry>& entries) {
    if (!text.starts_with(kJournalHeader)) {
        return false;
    }
    text.remove_prefix(kJournalHeader.size());
    bool known = false;
    for (const std::string_view candidate : {kPrepared, kDecided, kUndoing}) {
        if (text.starts_with(candidate)) {
            state = candidate;
            text.remove_prefix(candidate.size());
            known = true;
            break;
        }
    }
    if (!known) {
        return false;
    }
    const auto field = [&](std::string& out) {
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos || colon == 0 || colon > 12) {
            return false;
        }
        std::size_t size = 0;
        for (const char c : text.substr(0, colon)) {
            if (c < '0' || c > '9') {
                return false;
            }
            size = size * 10 + static_cast<std::size_t>(c - '0');
        }
        if (text.size() < colon + 1 + size + 1 || text[colon + 1 + size] != '\n') {
            return false;
        }
        out = std::string(text.substr(colon + 1, size));
        text.remove_prefix(colon + 1 + size + 1);
        return true;
    };
    while (!text.empty()) {
        std::string target;
        std::string temporary;
        std::string old;
        std::string hadOld;
        if (!field(target) || !field(temporary) || !field(old) || !field(hadOld) ||
            target.empty() || temporary.empty() || old.empty() ||
            (hadOld != "0" && hadOld != "1")) {
            return false;
        }
        entries.push_back(Entry{target, temporary,
                                hadOld == "1" ? std::optional<fs::path>(old) : std::nullopt, old});
    }
    return true;
}

// Writes the file whole through a temporary beside it, renamed over it and synced with its
// folder, so that the file holds either its old bytes or all of the new ones. A failed rename
// removes the temporary and throws with `failure` as the message.
void WriteThroughTemporary(const fs::path& file, std::string_view bytes, const char* failure) {
    const fs::path temporary = Beside(file, "tmp");
    WriteWhole(temporary, bytes);
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        RemoveQuietly(temporary);
        throw fs::filesystem_error(failure, file, ec);
    }
    SyncFolder(FolderOf(file));
}

// The journal, written whole through its own temporary and synced with its folder.
void WriteJournal(const fs::path& journal, std::string_view text) {
    WriteThroughTemporary(journal, text, "cannot write the journal of the change");
}

void RemoveJournal(const fs::path& journal) {
    std::error_code ec;
    fs::remove(journal, ec);
    if (ec) {
        throw fs::filesystem_error("cannot remove the journal of the change", journal, ec);
    }
    SyncFolder(FolderOf(journal));
}

// The steps below throw std::filesystem::filesystem_error; the functions of the header turn it
// into their error at the end.
Error FromFilesystem(const fs::filesystem_error& e) {
    return Error(e.what(), e.code());
}

void ReplaceAll(std::span<const std::pair<fs::path, std::string>> files, const fs::path& journal) {
    Steps steps;
    std::vector<Entry> entries;
    std::set<fs::path> folders;
    for (const auto& [file, bytes] : files) {
        entries.push_back(Entry{file, Beside(file, "tmp"), std::nullopt, Beside(file, "old")});
        folders.insert(FolderOf(file));
    }
    const auto removeAll = [&](std::size_t firstTemporary) {
        for (std::size_t i = firstTemporary; i < entries.size(); ++i) {
            RemoveQuietly(entries[i].temporary);
        }
        for (const Entry& entry : entries) {
            if (entry.old) {
                RemoveQuietly(*entry.old);
            }
        }
    };
    // The journal names every temporary before the first is made, so that a kill at any point
    // leaves nothing that the next run cannot find.
    steps.Next();
    WriteJournal(journal, JournalText(kPrepared, entries));
    try {
        for (std::size_t i = 0; i < files.size(); ++i) {
            steps.Next();
            WriteWhole(entries[i].temporary, files[i].second);
        }
        for (Entry& entry : entries) {
            steps.Next();
            entry.old = KeepOld(entry.target);
        }
        SyncFolders(folders);
        steps.Next();
        WriteJournal(journal, JournalText(kDecided, entries));
    } catch (const fs::filesystem_error&) {
        removeAll(0);
        RemoveQuietly(journal);
        throw;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        steps.Next();
        std::error_code ec;
        fs::rename(entries[i].temporary, entries[i].target, ec);
        if (!ec) {
            continue;
        }
        // The way back: the files replaced so far take their old names again. The journal says
        // so first, so that a kill on the way back is undone by the next run, not finished.
        try {
            WriteJournal(journal, JournalText(kUndoing, entries));
        } catch (const fs::filesystem_error&) {
            // Put back all the same; only a kill during it could leave a mix now.
        }
        std::string lost;
        for (std::size_t j = 0; j < i; ++j) {
            steps.Next();
            std::error_code back;
            if (entries[j].old) {
                fs::rename(*entries[j].old, entries[j].target, back);
            } else {
                fs::remove(entries[j].target, back);
            }
            if (back) {
                lost += "; " + entries[j].target.string() + " could not be put back" +
                        (entries[j].old ? " (its old bytes are in " + entries[j].old->string() + ")"
                                        : "");
                entries[j].old.reset();  // kept for the author to mend by hand
            }
        }
        removeAll(i);
        SyncFolders(folders);
        // Undone: the next run must not finish it.
        RemoveQuietly(journal);
        throw fs::filesystem_error(lost.empty() ? "cannot replace the file; every file is as it was"
                                                : "cannot replace the file" + lost,
                                   files[i].first, ec);
    }
    SyncFolders(folders);
    steps.Next();
    removeAll(entries.size());
    SyncFolders(folders);
    steps.Next();
    RemoveJournal(journal);
}

std::string Recover(const fs::path& journal) {
    std::error_code ec;
    RemoveQuietly(Beside(journal, "tmp"));
    if (!fs::exists(fs::symlink_status(journal, ec))) {
        return {};
    }
    const Result<std::string> read = ReadWholeFile(journal);
    if (!read) {
        throw fs::filesystem_error(
            "cannot read the journal of an unfinished change (" + read.error() + ")", journal,
            std::make_error_code(std::errc::io_error));
    }
    const std::string& text = *read;
    std::string state;
    std::vector<Entry> entries;
    if (!ParseJournal(text, state, entries)) {
        // A journal is renamed into place whole, so this is not one of ours: leave it.
        throw fs::filesystem_error(
            "the journal of an unfinished change cannot be read; the files it would name are "
            "left as they are",
            journal, std::make_error_code(std::errc::invalid_argument));
    }
    std::set<fs::path> folders;
    for (const Entry& entry : entries) {
        folders.insert(FolderOf(entry.target));
    }
    // Every file as it was: a file with old bytes gets them back unless it has them already; a
    // file that was not there before goes again (a file only: a folder in its place stays).
    const auto undo = [&] {
        for (const Entry& entry : entries) {
            RemoveQuietly(entry.temporary);
            if (!entry.old) {
                ::unlink(entry.target.c_str());
            } else if (fs::exists(fs::symlink_status(entry.oldName, ec))) {
                fs::rename(entry.oldName, entry.target, ec);
                if (ec) {
                    throw fs::filesystem_error("cannot undo the unfinished change", entry.target,
                                               ec);
                }
            }
        }
    };
    std::string outcome = "left as they were (the change had not been decided)";
    if (state == kDecided) {
        outcome = "put in place (the change had been decided)";
        for (const Entry& entry : entries) {
            if (!fs::is_regular_file(fs::symlink_status(entry.temporary, ec))) {
                continue;  // in place already
            }
            fs::rename(entry.temporary, entry.target, ec);
            if (ec) {
                // What stopped the change stops it again: it is undone instead.
                outcome = "given their old bytes back (the change could not be finished: " +
                          entry.target.string() + ": " + ec.message() + ")";
                undo();
                break;
            }
        }
    } else if (state == kUndoing) {
        outcome = "given their old bytes back (the change was being undone)";
        undo();
    } else {
        for (const Entry& entry : entries) {
            RemoveQuietly(entry.temporary);
        }
    }
    SyncFolders(folders);
    for (const Entry& entry : entries) {
        RemoveQuietly(entry.oldName);
    }
    SyncFolders(folders);
    RemoveJournal(journal);
    return std::to_string(entries.size()) + " files of a change that was cut short were " + outcome;
}

}  // namespace

void SetReplaceStepHookForTesting(std::function<void(int step)> hook) {
    StepHook() = std::move(hook);
}

Result<> ReplaceFile(const fs::path& file, std::string_view bytes) {
    try {
        WriteThroughTemporary(file, bytes, "cannot replace the file");
    } catch (const fs::filesystem_error& e) {
        return FromFilesystem(e);
    }
    return {};
}

Result<> ReplaceFiles(std::span<const std::pair<fs::path, std::string>> files,
                      const fs::path& journal) {
    try {
        ReplaceAll(files, journal);
    } catch (const fs::filesystem_error& e) {
        return FromFilesystem(e);
    }
    return {};
}

Result<std::string> RecoverReplace(const fs::path& journal) {
    try {
        return Recover(journal);
    } catch (const fs::filesystem_error& e) {
        return FromFilesystem(e);
    }
}

}  // namespace engine
