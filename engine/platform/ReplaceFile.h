#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Result.h"

namespace engine {

// Writes `bytes` as the whole of `file` through a temporary file beside it, synced and renamed
// over it at the end, and the folder synced: a reader sees the old file or the new one, never
// part of one, a failure part-way leaves the old file as it was, and once it returns the new
// file survives a power cut. The folder must exist. The error names the file that could not be
// written or replaced, with the operating system's code.
Result<> ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// Replaces several files as one change, even across a kill or a power cut, with the help of a
// journal file (`journal`, whose folder must exist): each new file is written whole and synced
// to a temporary beside it; then the journal records the change as decided and is synced; only
// then are the temporaries renamed over the old files, the folders synced, and the journal
// removed. RecoverReplace(journal), run before the files are next read, finishes a change that
// was decided (every file new), or undoes it when a file cannot be put in place or when the
// change was being undone after a failed rename, or removes what an undecided one left (every
// file old); no temporary, kept file or journal is left behind either way.
//
// When a rename fails in this run, the files already replaced get their old bytes back (a file
// that did not exist is removed again) before the error is returned, so afterwards either
// every file is new or every file is as it was. The error is worded as ReplaceFile's.
Result<> ReplaceFiles(std::span<const std::pair<std::filesystem::path, std::string>> files,
                      const std::filesystem::path& journal);

// Finishes or undoes the change that a killed ReplaceFiles left in `journal`; nothing when
// there is no journal. Gives a line for the log about what it did (empty when nothing), or an
// error when a file cannot be renamed or removed.
Result<std::string> RecoverReplace(const std::filesystem::path& journal);

// For tests: called with the number of each step ReplaceFiles takes (0, 1, ...) as it takes
// it, so that a test can end the process at any of them. Empty in the game and the tools.
void SetReplaceStepHookForTesting(std::function<void(int step)> hook);

}  // namespace engine
