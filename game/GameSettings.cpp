#include "game/GameSettings.h"

#include <utility>

#include "engine/core/StartupHooks.h"

namespace game {

services::AppSettings GameSettings::settings_;
const bool GameSettings::registered_ = GameSettings::RegisterReset();

bool GameSettings::RegisterReset() {
    engine::StaticState::OnReset([] { settings_ = services::AppSettings{}; });
    return true;
}

engine::Result<> GameSettings::Load(const std::filesystem::path& file) {
    engine::Result<services::AppSettings> loaded = services::AppSettings::Load(file);
    if (!loaded) {
        return std::move(loaded).failure();
    }
    settings_ = std::move(loaded).value();
    return {};
}

const services::AppSettings& GameSettings::Get() {
    return settings_;
}

}  // namespace game
