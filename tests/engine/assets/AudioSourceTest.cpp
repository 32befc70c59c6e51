#include "engine/assets/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/assets/AudioClip.h"
#include "engine/assets/AudioRecorder.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

using Kind = AudioRecorder::Kind;

// A World stepping a quarter second per frame, with a recorder as the audio device.
class AudioSourceTest : public testing::WorldFixture {
protected:
    AudioSourceTest() {
        backend_.SetStep(0.25);
        MakeWorld();
        AudioDevice::SetCurrent(&recorder);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    ~AudioSourceTest() override { AudioDevice::SetCurrent(nullptr); }

    AudioRecorder recorder;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> theme = std::make_shared<AudioClip>("Theme", 10.0f);
    std::shared_ptr<AudioClip> click = std::make_shared<AudioClip>("Click", 0.1f);
};

TEST_F(AudioSourceTest, AOneShotPlaysOverTheMusicWhichContinues) {
    source->clip = theme;
    source->loop = true;
    source->Play();
    RunFrames(2);
    source->PlayOneShot(click);
    RunFrames(1);

    const auto& heard = recorder.entries();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].kind, Kind::Music);
    EXPECT_EQ(heard[0].clip, "Theme");
    EXPECT_TRUE(heard[0].loop);
    EXPECT_EQ(heard[0].time, 0.0);
    EXPECT_EQ(heard[1].kind, Kind::OneShot);
    EXPECT_EQ(heard[1].clip, "Click");
    EXPECT_EQ(heard[1].time, 0.5);
    EXPECT_FALSE(heard[1].muted);
    EXPECT_EQ(heard[1].source, source->id());

    EXPECT_EQ(source->clip, theme);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(recorder.MusicOf(source->id()), "Theme");
}

TEST_F(AudioSourceTest, SoundsPlayedWhileMutedAreRecordedSilent) {
    source->clip = theme;
    source->mute = true;  // the field alone: the device hears of it with the next sound
    source->PlayOneShot(click);
    source->Play();
    source->SetMute(false);
    source->PlayOneShot(click);

    const auto& heard = recorder.entries();
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[0].kind, Kind::Mute);
    EXPECT_TRUE(heard[0].muted);
    EXPECT_EQ(heard[1].kind, Kind::OneShot);
    EXPECT_TRUE(heard[1].muted);
    EXPECT_EQ(heard[2].kind, Kind::Music);
    EXPECT_TRUE(heard[2].muted);
    EXPECT_EQ(heard[3].kind, Kind::Mute);
    EXPECT_FALSE(heard[3].muted);
    EXPECT_EQ(heard[4].kind, Kind::OneShot);
    EXPECT_FALSE(heard[4].muted);
    EXPECT_TRUE(source->isPlaying());  // muted music still plays, silently
}

TEST_F(AudioSourceTest, AMuteChangeReachesTheDeviceInTheNextUpdate) {
    source->clip = theme;
    source->Play();
    source->mute = true;
    EXPECT_FALSE(recorder.IsMuted(source->id()));
    RunFrames(1);
    EXPECT_TRUE(recorder.IsMuted(source->id()));
}

TEST_F(AudioSourceTest, MusicThatDoesNotLoopEndsAfterItsLength) {
    RunFrames(1);  // game time 0.25
    source->clip = std::make_shared<AudioClip>("Sting", 0.75f);
    source->Play();
    RunFrames(2);  // 0.75
    EXPECT_TRUE(source->isPlaying());
    RunFrames(1);  // 1.0: 0.75 s after it started
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    RunFrames(40);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopAndDisablingStopTheMusic) {
    source->clip = theme;
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());

    const auto& heard = recorder.entries();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[1].kind, Kind::Stop);
    EXPECT_EQ(heard[3].kind, Kind::Stop);
    EXPECT_EQ(recorder.MusicOf(source->id()), "");
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndSaysSo) {
    source->clip = theme;
    source->SetEnabled(false);
    LogCapture log;
    source->Play();
    source->PlayOneShot(click);
    EXPECT_TRUE(recorder.entries().empty());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.ContainsText("Speaker"));
}

}  // namespace
}  // namespace engine
