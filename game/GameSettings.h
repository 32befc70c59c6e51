#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Result.h"
#include "services/settings/AppSettings.h"

namespace game {

// The app's settings (banner ad unit id, ad-network key, store link, analytics), read once per
// launch from content/settings.json.
class GameSettings {
public:
    // An error naming the file and field; the settings stay as they were then.
    static engine::Result<> Load(const std::filesystem::path& file);
    [[nodiscard]] static const services::AppSettings& Get();

private:
    // The run's settings: each launch loads its own.
    [[nodiscard]] static services::AppSettings& settings();
};

}  // namespace game
