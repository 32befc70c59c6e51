#include "game/GameSettings.h"

#include <utility>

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

engine::Result<> GameSettings::Load(const std::filesystem::path& file) {
    engine::Result<services::AppSettings> loaded = services::AppSettings::Load(file);
    if (!loaded) {
        return std::move(loaded).failure();
    }
    settings() = std::move(loaded).value();
    return {};
}

const services::AppSettings& GameSettings::Get() {
    return settings();
}

}  // namespace game
