#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Backend.h"
#include "game/GameApp.h"

namespace game::testing {

// A launch of the game on the bundled content, with the prefs store in `dataDir` or, without
// one, in memory. Null (and the test failed) when it does not start.
inline std::unique_ptr<GameApp> StartBundledGame(
    engine::Backend& backend, std::uint32_t seed,
    std::optional<std::filesystem::path> dataDir = std::nullopt) {
    GameAppOptions options;
    options.contentDir = HM_CONTENT_DIR;
    options.dataDir = std::move(dataDir);
    options.seed = seed;
    auto app = std::make_unique<GameApp>(backend, options);
    if (const engine::Result<> started = app->Start(); !started) {
        ADD_FAILURE() << "the bundled game does not start: " << started.error();
        return nullptr;
    }
    return app;
}

}  // namespace game::testing
