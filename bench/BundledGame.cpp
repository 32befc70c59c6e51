#include "bench/BundledGame.h"

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/Ingame/UI/PictureUI.h"
#include "game/Launcher.h"

namespace bench {

BundledGame::BundledGame() {
    // The benchmark's own output stays readable; an error the game logs still fails the step
    // that caused it.
    engine::Log::SetConsoleEnabled(false);
    logListener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error && firstLoggedError_.empty()) {
            firstLoggedError_ = std::string(text);
        }
    });
}

BundledGame::~BundledGame() {
    app_.reset();
    engine::Log::RemoveListener(logListener_);
    engine::Log::SetConsoleEnabled(true);
    engine::Application::ClearSystemLanguage();
    engine::Application::ForceReachability(std::nullopt);
}

bool BundledGame::Fail(std::string message) {
    if (error_.empty()) {
        error_ = std::move(message);
    }
    return false;
}

bool BundledGame::CheckScene(const std::string& scene) {
    if (!firstLoggedError_.empty()) {
        return Fail("the game logged an error: " + firstLoggedError_);
    }
    if (engine::SceneManager::ActiveSceneName() != scene) {
        return Fail("expected the screen " + scene + " but " +
                    engine::SceneManager::ActiveSceneName() + " is shown");
    }
    return true;
}

bool BundledGame::Launch() {
    // Nothing is drawn and the store is kept in memory; English, online, from the process-start
    // state, so that every benchmark measures the same game.
    app_ = game::Launcher(HM_CONTENT_DIR)
               .Seed(7)
               .Language("en")
               .Network(engine::NetworkReachability::ReachableViaLocalAreaNetwork)
               .FromProcessStart()
               .Build(backend_);
    if (const engine::Result<> started = app_->Start(); !started) {
        return Fail("the bundled content did not start: " + started.error());
    }
    return CheckScene("MenuScene");
}

bool BundledGame::Open(const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
    // The frame that builds the screen, then its first frame, where its components start.
    app_->RunFrame();
    app_->RunFrame();
    return CheckScene(scene);
}

bool BundledGame::OpenStageArmed() {
    engine::Component* start = driver_.FindComponent("StartButton");
    if (start == nullptr) {
        return Fail("the menu has no StartButton");
    }
    driver_.Tap(engine::HeadlessDriver::ScreenCenterOf(start->gameObject()));
    driver_.RunFrames(1);
    if (!CheckScene("StageScene")) {
        return false;
    }
    // Any touch closes the opening talk bubble; then the picture is armed after a short delay.
    driver_.RunSeconds(1.0);
    driver_.SetTouchCount(1);
    driver_.RunFrames(1);
    driver_.SetTouchCount(0);
    if (!driver_.RunUntil([this] { return Armed(); }, 5.0)) {
        return Fail("the stage picture was not armed 5 s after the talk bubble was closed");
    }
    return CheckScene("StageScene");
}

void BundledGame::WarmUp(double seconds) {
    driver_.RunSeconds(seconds);
}

game::PictureUI* BundledGame::Picture() const {
    return driver_.FindComponent<game::PictureUI>();
}

bool BundledGame::Armed() const {
    const game::PictureUI* picture = Picture();
    return picture != nullptr && picture->OnClick.HasSubscribers();
}

}  // namespace bench
