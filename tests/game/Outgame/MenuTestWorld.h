#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "tests/game/support/GameTestWorld.h"

namespace game::testing {

// The menu, record and stage screens in miniature: a menu with every menu control, a record
// screen with its list, count and back button, and a stage screen that holds only a back-key
// handler to the menu.
class MenuTestWorld : public GameTestWorld {
protected:
    // Labels read in English, whatever this machine's language.
    void SetUp() override;
    void TearDown() override;

    static constexpr int kStages = 4;

    // Tints the record button template gives its states, as bytes the way the layout has them.
    struct Tint {
        std::uint8_t r, g, b;
        [[nodiscard]] engine::Color color() const { return engine::Color::FromBytes(r, g, b); }
    };
    static constexpr Tint kEnableButton{204, 153, 102};
    static constexpr Tint kDisableButton{51, 51, 51};
    static constexpr Tint kEnableLock{255, 255, 240};
    static constexpr Tint kDisableLock{102, 102, 102};

    // `menuBackKey` is the menu's BackButtonHandler value.
    void WriteScreens(int stageCount = kStages, std::string_view menuBackKey = "quit");

    // Empties the store and stores the given progress before a launch, as earlier launches
    // would have left it; none at all is a fresh install.
    struct Progress {
        std::optional<std::int32_t> isFirstPlay = std::nullopt;
        std::optional<std::int32_t> lastCleared = std::nullopt;
        std::optional<std::int32_t> lastPlayed = std::nullopt;
    };
    void StoreBeforeLaunch(const Progress& progress);

    // Taps the centre of the object at `path` on the current screen; fails the test when there
    // is no such object.
    void TapObject(const std::string& path);
    [[nodiscard]] std::string ActiveScene();

    // Everything the simulated services reported since the launch.
    void RecordServiceReports();
    std::vector<std::string> reports_;
};

}  // namespace game::testing
