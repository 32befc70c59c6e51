#include "game/GameSettings.h"

#include "engine/core/StartupHooks.h"

namespace game {

services::AppSettings GameSettings::settings_;
const bool GameSettings::registered_ = GameSettings::RegisterReset();

bool GameSettings::RegisterReset() {
    engine::StaticState::OnReset([] { settings_ = services::AppSettings{}; });
    return true;
}

bool GameSettings::Load(const std::filesystem::path& file, std::string& error) {
    return services::AppSettings::Load(file, settings_, error);
}

const services::AppSettings& GameSettings::Get() {
    return settings_;
}

}  // namespace game
