#pragma once

#include <filesystem>

#include "tests/game/support/TestContent.h"

namespace game::testing {

// A silent 8-bit mono PCM WAV file of about `seconds` (8000 samples a second) in the content
// folder; its clip name is the file's stem.
void WriteSilentWav(const TestContent& content, const std::filesystem::path& relative,
                    double seconds);

}  // namespace game::testing
