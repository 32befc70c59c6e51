#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "tests/game/support/TestContent.h"

namespace app::testing {

// A button of the test screens: opens a screen, or quits the game, when clicked, with a click
// sound when it has one. Stands in for the real menu controls in these program-level tests.
class ScreenLink : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    std::string _scene;
    bool _quit = false;
    std::shared_ptr<engine::AudioClip> _clickSound;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(ScreenLink, _button), HM_FIELD(ScreenLink, _scene),
                          HM_FIELD(ScreenLink, _quit), HM_FIELD(ScreenLink, _clickSound)};
    }

protected:
    void Awake() override;
};

// A content folder with a small game: three stages, a menu ("MenuScene": a title that asks for
// a UI text, so the game manager is created, a Play link to "StageScene", a Leave link that
// quits, a bottom banner and the network error layer) and a stage screen ("StageScene": a label
// and a Back link to the menu). Runs of the program are made with its arguments.
class MiniGame {
public:
    MiniGame();

    [[nodiscard]] const game::testing::TestContent& content() const { return content_; }
    [[nodiscard]] std::filesystem::path root() const { return content_.root(); }
    [[nodiscard]] std::filesystem::path dataDir() const { return content_.dataDir(); }
    // Writes a script file into the content folder and returns its path.
    [[nodiscard]] std::filesystem::path WriteScript(const std::string& name,
                                                    const std::string& text) const;

    struct Run {
        int status = -1;
        std::string out;
        std::string err;
    };
    // The program with these arguments.
    [[nodiscard]] static Run Program(const std::vector<std::string>& args);
    // A headless run of a script over this content with the data folder, seed 1, in Korean.
    [[nodiscard]] Run Script(const std::string& text,
                             const std::vector<std::string>& extra = {}) const;

    // The centre of the Play link on the menu, in screen points.
    static constexpr float kPlayX = 540.0f;
    static constexpr float kPlayY = 1060.0f;

private:
    game::testing::TestContent content_;
};

}  // namespace app::testing
