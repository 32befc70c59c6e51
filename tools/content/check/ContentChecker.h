#pragma once

#include <filesystem>

#include "tools/content/check/CheckReport.h"

namespace content {

// Checks a content folder (Resources/, Layouts/, StringTables/, settings.json) the way the game
// will read it: everything loads through the game's own loaders, every stage's mask agrees with
// its click events and its answer can be found, every text exists in every language, and every
// layout builds and names texts that exist. Mask pixels are given as the game reads them: x from
// the left column, y from the bottom row.
//
// It points the game's resource loader at the folder for the time of the check and runs a
// World of its own, so it must not run while another World does.
class ContentChecker {
public:
    explicit ContentChecker(std::filesystem::path dir) : dir_(std::move(dir)) {}

    [[nodiscard]] CheckReport Run() const;

private:
    std::filesystem::path dir_;
};

}  // namespace content
