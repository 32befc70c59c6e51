#include "game/GameSettings.h"

#include "engine/base/RunState.h"

namespace game {
namespace {
// The run's settings, under a type of this file's own so that nothing else shares the slot.
struct RunSettings {
    services::AppSettings settings;
};
}  // namespace

services::AppSettings& GameSettings::settings() {
    return engine::RunState::Get<RunSettings>().settings;
}

bool GameSettings::Load(const std::filesystem::path& file, std::string& error) {
    return services::AppSettings::Load(file, settings(), error);
}

const services::AppSettings& GameSettings::Get() {
    return settings();
}

}  // namespace game
