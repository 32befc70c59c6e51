#pragma once

#include <filesystem>
#include <string>

#include "services/settings/AppSettings.h"

namespace game {

// The app's settings (banner ad unit id, ad-network key, store link, analytics), read once per
// launch from content/settings.json.
class GameSettings {
public:
    // False with `error` naming the file and field; the settings stay as they were.
    static bool Load(const std::filesystem::path& file, std::string& error);
    [[nodiscard]] static const services::AppSettings& Get();

private:
    // The run's settings: each launch loads its own.
    [[nodiscard]] static services::AppSettings& settings();
};

}  // namespace game
