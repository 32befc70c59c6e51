#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/AudioRecorder.h"
#include "engine/assets/AudioSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/Managers/SoundManager.h"
#include "tests/game/support/GameTestWorld.h"
#include "tests/game/support/SceneLookup.h"
#include "tests/game/support/TestAudio.h"

namespace game {
namespace {

using Kind = engine::AudioRecorder::Kind;

// A menu that starts the music and has a mute button; a stage screen with its own music
// setting (another clip), a mute button and a button with a touch sound.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Music", "components": [{"type": "BGMSetting", "_bgmClip": "Sounds/music"}]},
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Mute", "rect": {"sizeDelta": [200, 200], "anchoredPosition": [0, 600]},
     "components": [{"type": "Image"}, {"type": "Button"},
                    {"type": "MuteButton", "_muteImage": "Canvas/Mute",
                     "_enableImage": "Sprites/on", "_disableImage": "Sprites/off"}]}]}]})";
constexpr const char* kStage = R"({"objects": [
  {"name": "Music", "components": [{"type": "BGMSetting", "_bgmClip": "Sounds/other"}]},
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Mute", "rect": {"sizeDelta": [200, 200], "anchoredPosition": [0, 600]},
     "components": [{"type": "Image"}, {"type": "Button"},
                    {"type": "MuteButton", "_muteImage": "Canvas/Mute",
                     "_enableImage": "Sprites/on", "_disableImage": "Sprites/off"}]},
    {"name": "Click", "rect": {"sizeDelta": [200, 200], "anchoredPosition": [0, -600]},
     "components": [{"type": "Image"}, {"type": "Button"},
                    {"type": "ButtonClickSoundPlayer", "_touchSound": "Sounds/touch"}]}]}]})";

class SoundTest : public testing::GameTestWorld {
protected:
    void SetUp() override {
        engine::AudioDevice::SetCurrent(&recorder_);
        testing::WriteSilentWav(content_, "Resources/Sounds/music.wav", 2.0);
        testing::WriteSilentWav(content_, "Resources/Sounds/other.wav", 2.0);
        testing::WriteSilentWav(content_, "Resources/Sounds/touch.wav", 0.1);
        const auto flat = [](int, int) { return engine::Color::White(); };
        content_.WritePng("Resources/Sprites/on.png", 4, 4, flat);
        content_.WritePng("Resources/Sprites/off.png", 4, 4, flat);
        content_.WriteLayout("MenuScene", kMenu);
        content_.WriteLayout("StageScene", kStage);
    }
    void TearDown() override {
        GameTestWorld::TearDown();
        engine::AudioDevice::SetCurrent(nullptr);
    }

    void Open(const std::string& screen) {
        engine::SceneManager::LoadScene(screen);
        drive().RunFrames(2);
    }
    void TapOn(const std::string& path) {
        drive().Tap(engine::HeadlessDriver::ScreenCenterOf(testing::ObjectAt(driver_, path)));
    }
    [[nodiscard]] engine::ObjectId SourceId() const {
        return testing::ComponentAt<engine::AudioSource>(driver_, "SoundManager").id();
    }
    [[nodiscard]] std::string MuteSprite() const {
        const auto& sprite = testing::ComponentAt<engine::Image>(driver_, "Canvas/Mute").sprite;
        return sprite ? sprite->name() : std::string("(none)");
    }
    [[nodiscard]] std::size_t Count(Kind kind) const {
        return static_cast<std::size_t>(
            std::count_if(recorder_.entries().begin(), recorder_.entries().end(),
                          [kind](const auto& e) { return e.kind == kind; }));
    }

    engine::AudioRecorder recorder_;
};

TEST_F(SoundTest, MutingOnTheMenuSilencesTheStageAndShowsOnEveryLaterButton) {
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(1);
    EXPECT_EQ(recorder_.MusicOf(SourceId()), "music");
    EXPECT_EQ(MuteSprite(), "on");

    TapOn("Canvas/Mute");
    EXPECT_TRUE(recorder_.IsMuted(SourceId()));
    EXPECT_EQ(MuteSprite(), "off");

    Open("StageScene");
    EXPECT_EQ(MuteSprite(), "off");
    TapOn("Canvas/Click");
    ASSERT_FALSE(recorder_.entries().empty());
    const auto& last = recorder_.entries().back();
    EXPECT_EQ(last.kind, Kind::OneShot);
    EXPECT_EQ(last.clip, "touch");
    EXPECT_TRUE(last.muted);

    // The stage's own music setting changes nothing: the menu's music plays on, unstopped.
    EXPECT_EQ(recorder_.MusicOf(SourceId()), "music");
    EXPECT_EQ(Count(Kind::Music), 1u);
    EXPECT_EQ(Count(Kind::Stop), 0u);
}

TEST_F(SoundTest, TwoPressesMuteAndUnmuteAndAnEffectPlaysOverTheMusic) {
    ASSERT_TRUE(Launch("StageScene"));
    drive().RunFrames(1);
    EXPECT_EQ(recorder_.MusicOf(SourceId()), "other");  // the first setting of the run

    TapOn("Canvas/Mute");
    EXPECT_EQ(MuteSprite(), "off");
    EXPECT_TRUE(SoundManager::Instance().Mute());
    TapOn("Canvas/Mute");
    EXPECT_EQ(MuteSprite(), "on");
    EXPECT_FALSE(SoundManager::Instance().Mute());
    EXPECT_FALSE(recorder_.IsMuted(SourceId()));

    TapOn("Canvas/Click");
    const auto& last = recorder_.entries().back();
    EXPECT_EQ(last.kind, Kind::OneShot);
    EXPECT_FALSE(last.muted);
    EXPECT_EQ(recorder_.MusicOf(SourceId()), "other");
    EXPECT_EQ(Count(Kind::Music), 1u);
}

TEST_F(SoundTest, ARelaunchStartsWithSoundOnAndTheMusicAgain) {
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(1);
    TapOn("Canvas/Mute");
    ASSERT_TRUE(SoundManager::Instance().Mute());

    recorder_.Clear();
    ASSERT_TRUE(Relaunch("MenuScene"));
    drive().RunFrames(1);
    EXPECT_FALSE(SoundManager::Instance().Mute());
    EXPECT_EQ(MuteSprite(), "on");
    EXPECT_EQ(recorder_.MusicOf(SourceId()), "music");
    EXPECT_FALSE(recorder_.IsMuted(SourceId()));
}

TEST_F(SoundTest, TheManagerSurvivesScreenChangesAndComesBackAfterBeingDestroyed) {
    ASSERT_TRUE(Launch("StageScene"));
    drive().RunFrames(1);
    engine::GameObject* first = drive().Find("SoundManager");
    ASSERT_NE(first, nullptr);
    SoundManager* manager = &SoundManager::Instance();
    EXPECT_EQ(first->GetComponent<SoundManager>(), manager);

    Open("StageScene");
    EXPECT_EQ(&SoundManager::Instance(), manager);
    EXPECT_EQ(drive().Find("SoundManager"), first);

    engine::Destroy(first);
    drive().RunFrames(1);
    EXPECT_EQ(drive().Find("SoundManager"), nullptr);
    TapOn("Canvas/Click");
    ASSERT_NE(drive().Find("SoundManager"), nullptr);
    EXPECT_EQ(recorder_.entries().back().kind, Kind::OneShot);
    EXPECT_EQ(recorder_.entries().back().source, SourceId());
    Open("StageScene");
    EXPECT_NE(drive().Find("SoundManager"), nullptr);
}

}  // namespace
}  // namespace game
