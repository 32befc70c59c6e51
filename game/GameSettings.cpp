#include "game/GameSettings.h"

#include "engine/base/RunState.h"

namespace game {

services::AppSettings& GameSettings::settings() {
    return engine::RunState::Get<services::AppSettings>();
}

bool GameSettings::Load(const std::filesystem::path& file, std::string& error) {
    return services::AppSettings::Load(file, settings(), error);
}

const services::AppSettings& GameSettings::Get() {
    return settings();
}

}  // namespace game
