#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/Transcript.h"
#include "app/TranscriptAudioDevice.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/AudioRecorder.h"
#include "engine/assets/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/game/support/GameTestWorld.h"

namespace app {
namespace {

TEST(TranscriptTest, LinesAreTimeWithThreeDecimalsThenKindThenRest) {
    const struct {
        double time;
        const char* kind;
        const char* rest;
        const char* line;
    } cases[] = {
        {0.0, "scene", "MenuScene", "0.000 scene MenuScene"},
        {7.0 / 60.0, "pref", "LastClearedStageIndex -1", "0.117 pref LastClearedStageIndex -1"},
        {12.3456, "quit", "", "12.346 quit"},
        {-0.0001, "log", "info start", "0.000 log info start"},
        {3.0, "log", "error line one\nline\ttwo \\ end\x01",
         "3.000 log error line one\\nline\\ttwo \\\\ end\\x01"},
        {1.5, "share", "share text=거울 뒤에", "1.500 share share text=거울 뒤에"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Transcript::FormatLine(c.time, c.kind, c.rest), c.line);
    }
}

TEST(TranscriptTest, ServiceReportsAreSplitAtTheirKindWordAndPlainLinesHaveNoTime) {
    std::ostringstream out;
    double now = 2.25;
    Transcript transcript(out, [&now] { return now; });
    transcript.WriteText("ad banner load failed no fill");
    now = 2.5;
    transcript.WriteText("quit");
    transcript.Write("scene", "StageScene");
    transcript.WritePlain("autoplay: 2 attempts, 1 clears, 1 fails");
    EXPECT_EQ(out.str(),
              "2.250 ad banner load failed no fill\n"
              "2.500 quit\n"
              "2.500 scene StageScene\n"
              "autoplay: 2 attempts, 1 clears, 1 fails\n");
}

class TranscriptAudioTest : public game::testing::GameTestWorld {};

TEST_F(TranscriptAudioTest, EverySoundCallIsALineAndReachesTheDeviceBeneath) {
    content_.WriteMinimalGame(1);
    content_.WriteLayout("Empty", R"({"objects": []})");
    ASSERT_TRUE(Launch("Empty"));
    engine::AudioRecorder recorder;
    engine::AudioDevice::SetCurrent(&recorder);
    std::ostringstream out;
    Transcript transcript(out, [] { return 0.0; });
    {
        TranscriptAudioDevice device(transcript);
        EXPECT_EQ(&engine::AudioDevice::Current(), &device);
        auto* source =
            engine::GameObject::Create("Sound Manager")->AddComponent<engine::AudioSource>();
        source->clip = std::make_shared<engine::AudioClip>("Sounds/BGM", 4.0f);
        source->loop = true;
        source->Play();
        source->SetMute(true);
        source->PlayOneShot(std::make_shared<engine::AudioClip>("Sounds/Touch", 0.2f));
        source->SetMute(false);
        source->Stop();
    }
    EXPECT_EQ(&engine::AudioDevice::Current(), &recorder);
    engine::AudioDevice::SetCurrent(nullptr);
    EXPECT_EQ(out.str(),
              "0.000 sound music Sounds/BGM loop source=Sound Manager\n"
              "0.000 sound mute on source=Sound Manager\n"
              "0.000 sound oneshot Sounds/Touch muted source=Sound Manager\n"
              "0.000 sound mute off source=Sound Manager\n"
              "0.000 sound stop source=Sound Manager\n");
    EXPECT_EQ(recorder.entries().size(), 5U);
}

}  // namespace
}  // namespace app
