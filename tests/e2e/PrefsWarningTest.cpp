// The warning that progress could not be saved, on the bundled screens: it shows while a
// change is only in memory, the player can close it and play on, a new screen does not bring a
// closed warning back, and a new failure after everything was saved does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RichText.h"
#include "game/GameApp.h"
#include "game/Outgame/PrefsWarningUI.h"
#include "tests/e2e/support/BundledGame.h"
#include "tests/e2e/support/BundledGameTest.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// Another copy of the game (or any program) holding the store's write lock.
class Locker {
public:
    explicit Locker(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~Locker() {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    Locker(const Locker&) = delete;
    Locker& operator=(const Locker&) = delete;

private:
    sqlite3* db_ = nullptr;
};

class PrefsWarningTest : public testing::BundledGameTest {
protected:
    void Launch() {
        app_.reset();
        app_ = testing::StartBundledGame(backend_, 3, data_.path());
        ASSERT_NE(app_, nullptr);
        drive_.RunFrames(2);
    }

    [[nodiscard]] bool WarningShown() const {
        const engine::GameObject* layer = drive_.Find("Canvas/PrefsWarning/Layer");
        return layer != nullptr && layer->activeInHierarchy();
    }

    void Tap(const char* path) {
        const engine::GameObject* object = drive_.Find(path);
        ASSERT_NE(object, nullptr) << path;
        drive_.Tap(engine::HeadlessDriver::ScreenCenterOf(*object));
        drive_.RunFrames(2);
    }

    engine::testing::TempDir data_{"warning"};
};

TEST_F(PrefsWarningTest, ShowsWhileProgressIsUnsavedClosesAndComesBackOnlyForANewFailure) {
    Launch();  // a first launch makes the store
    EXPECT_FALSE(WarningShown());
    app_.reset();

    auto locker = std::make_unique<Locker>(data_.path() / "prefs.sqlite3");
    Launch();  // its launch writes (the language) meet the lock
    ASSERT_TRUE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_FALSE(WarningShown()) << "a lock that lets go at once is not worth a warning";
    drive_.RunSeconds(PrefsWarningUI::kShowAfterSeconds);
    ASSERT_TRUE(WarningShown());
    const auto* message =
        drive_.Find("Canvas/PrefsWarning/Layer/Message")->GetComponent<engine::RichText>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(),
              "Your progress could not be saved.\nIt is kept while the game stays open.");

    // The menu's controls stay usable; the warning closes with its button and stays closed on
    // the next screen while nothing has changed.
    Tap("Canvas/PrefsWarning/Layer/OK");
    EXPECT_FALSE(WarningShown());
    Tap("Canvas/RecordButton");
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "RecordScene");
    drive_.RunSeconds(2.0);
    EXPECT_FALSE(WarningShown());

    // Once the store takes the changes again, they are saved on a later frame.
    locker.reset();
    drive_.RunSeconds(engine::PlayerPrefs::kRetrySeconds + 0.1);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());

    // A new failure shows the warning again, over a stage, without keeping the player from the
    // stage's own controls.
    locker = std::make_unique<Locker>(data_.path() / "prefs.sqlite3");
    Tap("Canvas/Back");
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
    Tap("Canvas/StartButton");  // the stage screen stores the stage being played
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "StageScene");
    drive_.RunSeconds(PrefsWarningUI::kShowAfterSeconds + 0.1);
    EXPECT_TRUE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(WarningShown());
    Tap("Canvas/MenuButton");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
    EXPECT_TRUE(WarningShown()) << "not closed: the new screen shows it too";

    locker.reset();
    drive_.RunSeconds(engine::PlayerPrefs::kRetrySeconds + 0.1);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_FALSE(WarningShown()) << "everything is saved: nothing to warn about";
}

// On the menu the back key quits; with the warning showing, it closes the warning first.
TEST_F(PrefsWarningTest, TheBackKeyClosesTheWarningBeforeItQuits) {
    Launch();
    app_.reset();
    const Locker locker(data_.path() / "prefs.sqlite3");
    Launch();
    drive_.RunSeconds(PrefsWarningUI::kShowAfterSeconds);
    ASSERT_TRUE(WarningShown());

    drive_.PressBack();
    EXPECT_FALSE(WarningShown());
    EXPECT_FALSE(engine::World::Current().quitRequested());
    drive_.PressBack();
    EXPECT_TRUE(engine::World::Current().quitRequested());
}

}  // namespace
}  // namespace game
