#include "backends/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "tests/support/EnvScope.h"
#include "tests/support/OggVorbisWriter.h"
#include "tests/support/PollUntil.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace engine::testing {
namespace {

using testing::VorbisStream;

// A mono 16-bit PCM WAV file of a sine tone.
std::filesystem::path WriteTone(const TempDir& folder, const std::string& name, double seconds) {
    std::filesystem::path file = folder.path() / (name + ".wav");
    std::filesystem::create_directories(file.parent_path());
    constexpr std::uint32_t kRate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        samples[i] = static_cast<std::int16_t>(
            8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / kRate));
    }
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = frames * 2;
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes));
    return file;
}

// The sound the mixer has produced so far, counted from its post-mix hook: the clock that
// decides when a clip has played out. The audio thread may fall behind the wall clock on a busy
// machine, but a clip ends after so much mixed sound, whatever the time it took.
class MixedSound {
public:
    MixedSound() {
        int channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&rate_, &format, &channels) != 0) {
            bytesPerSecond_ =
                static_cast<double>(rate_) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
            Mix_SetPostMix(&MixedSound::Count, this);
        }
    }
    ~MixedSound() { Mix_SetPostMix(nullptr, nullptr); }
    MixedSound(const MixedSound&) = delete;
    MixedSound& operator=(const MixedSound&) = delete;

    [[nodiscard]] double seconds() const {
        return bytesPerSecond_ > 0.0 ? static_cast<double>(bytes_.load()) / bytesPerSecond_ : 0.0;
    }

private:
    static void Count(void* self, Uint8* /*stream*/, int length) {
        static_cast<MixedSound*>(self)->bytes_ += static_cast<std::uint64_t>(length);
    }

    int rate_ = 0;
    double bytesPerSecond_ = 0.0;
    std::atomic<std::uint64_t> bytes_{0};
};

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device.isOpen()) << "the dummy audio driver did not open";
        mixed = std::make_unique<MixedSound>();
    }
    void TearDown() override { mixed.reset(); }

    // Waits until the mixer has produced `seconds` more of sound.
    [[nodiscard]] ::testing::AssertionResult PlayFor(double seconds) const {
        const double until = mixed->seconds() + seconds;
        return PollUntil([&] { return mixed->seconds() >= until; },
                         std::to_string(seconds) + " s of sound mixed");
    }

    // Each test writes its own files: CTest runs the cases side by side.
    TempDir tones{"sdl-audio"};
    AudioClip music{"music", 0.3f, WriteTone(tones, "music", 0.3)};
    AudioClip other{"other", 0.3f, WriteTone(tones, "other", 0.3)};
    AudioClip blip{"blip", 0.2f, WriteTone(tones, "blip", 0.2)};
    Object source;
    Object secondSource;
    SdlAudioDevice device;
    std::unique_ptr<MixedSound> mixed;
};

TEST_F(SdlAudioDeviceTest, MusicLoopsOnItsOwnChannelAndOneShotsPlayOverIt) {
    device.PlayMusic(source.id(), music, true);
    const int channel = device.MusicChannel(source.id());
    ASSERT_GE(channel, 0);
    ASSERT_LT(channel, SdlAudioDevice::kMusicChannels);

    device.PlayOneShot(source.id(), blip);
    device.PlayOneShot(source.id(), blip);
    const std::vector<int> shots = device.OneShotChannels(source.id());
    ASSERT_EQ(shots.size(), 2u) << "two one-shots at once, each on its own channel";
    for (int c : shots) {
        EXPECT_GE(c, SdlAudioDevice::kMusicChannels);
    }
    EXPECT_EQ(device.MusicChannel(source.id()), channel) << "one-shots leave the music alone";

    // Another source's music, not looping, plays on another channel and ends.
    device.PlayMusic(secondSource.id(), other, false);
    const int otherChannel = device.MusicChannel(secondSource.id());
    EXPECT_GE(otherChannel, 0);
    EXPECT_NE(otherChannel, channel);
    ASSERT_TRUE(PlayFor(0.8));
    EXPECT_EQ(device.MusicChannel(source.id()), channel) << "looping music goes on";
    EXPECT_EQ(device.MusicChannel(secondSource.id()), -1) << "music without loop ends";
    EXPECT_TRUE(device.OneShotChannels(source.id()).empty());

    // Starting music replaces the source's music on the same channel; stopping ends it.
    Mix_Chunk* before = Mix_GetChunk(channel);
    device.PlayMusic(source.id(), other, true);
    EXPECT_EQ(device.MusicChannel(source.id()), channel);
    EXPECT_NE(Mix_GetChunk(channel), before) << "the new clip plays in place of the old";
    device.StopMusic(source.id());
    EXPECT_EQ(device.MusicChannel(source.id()), -1);
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(SdlAudioDeviceTest, MutingSilencesTheSourcesMusicAndOneShotsWhichPlayOn) {
    device.PlayMusic(source.id(), music, true);
    device.PlayOneShot(source.id(), blip);
    device.PlayMusic(secondSource.id(), other, true);
    const int musicChannel = device.MusicChannel(source.id());
    const int shotChannel = device.OneShotChannels(source.id()).at(0);

    device.SetMuted(source.id(), true);
    EXPECT_EQ(Mix_Volume(musicChannel, -1), 0);
    EXPECT_EQ(Mix_Volume(shotChannel, -1), 0);
    EXPECT_NE(Mix_Playing(musicChannel), 0) << "a muted source keeps playing";
    EXPECT_EQ(Mix_Volume(device.MusicChannel(secondSource.id()), -1), MIX_MAX_VOLUME)
        << "other sources are not muted";

    // Sound started while muted starts silent.
    device.PlayOneShot(source.id(), blip);
    for (int c : device.OneShotChannels(source.id())) {
        EXPECT_EQ(Mix_Volume(c, -1), 0);
    }
    device.PlayMusic(source.id(), other, true);
    EXPECT_EQ(Mix_Volume(device.MusicChannel(source.id()), -1), 0);

    device.SetMuted(source.id(), false);
    EXPECT_EQ(Mix_Volume(device.MusicChannel(source.id()), -1), MIX_MAX_VOLUME);
    for (int c : device.OneShotChannels(source.id())) {
        EXPECT_EQ(Mix_Volume(c, -1), MIX_MAX_VOLUME);
    }
    // A channel a muted source used is loud again for the next source's one-shot.
    device.SetMuted(source.id(), true);
    ASSERT_TRUE(PlayFor(0.4));
    device.PlayOneShot(secondSource.id(), blip);
    for (int c : device.OneShotChannels(secondSource.id())) {
        EXPECT_EQ(Mix_Volume(c, -1), MIX_MAX_VOLUME);
    }
}

TEST_F(SdlAudioDeviceTest, AClipThatCannotLoadWarnsOnceNamingItsFileAndPlaysNothing) {
    LogCapture log;
    const AudioClip missing{"missing", 1.0f, "/nonexistent/scream.wav"};
    const AudioClip noFile{"nofile", 1.0f};
    device.PlayOneShot(source.id(), missing);
    device.PlayOneShot(source.id(), missing);
    device.PlayMusic(source.id(), missing, true);
    device.PlayMusic(source.id(), noFile, true);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.ContainsText("/nonexistent/scream.wav"));
    EXPECT_TRUE(log.ContainsText("\"nofile\""));
    EXPECT_EQ(device.MusicChannel(source.id()), -1);
    EXPECT_TRUE(device.OneShotChannels(source.id()).empty());
}

// The OGG is silent, so what shows it decoded is its length: the same as a WAV of the same
// length once both are converted to the device's format, and it ends when that runs out.
TEST_F(SdlAudioDeviceTest, AnOggClipPlaysLikeAWavClipOfTheSameLength) {
    VorbisStream stream;
    stream.sampleRate = 22050;
    stream.samples = 6615;  // 0.3 s, as long as the WAV music
    const std::filesystem::path file = tones.path() / "drip.ogg";
    TempDir::WriteFile(file, WriteVorbis(stream));
    const std::shared_ptr<AudioClip> drip = testing::Loaded(AudioClip::FromOggFile(file));
    ASSERT_NE(drip, nullptr);
    EXPECT_FLOAT_EQ(drip->length(), 0.3f);

    LogCapture log;
    device.PlayOneShot(source.id(), music);
    device.PlayOneShot(source.id(), *drip);
    const std::vector<int> shots = device.OneShotChannels(source.id());
    ASSERT_EQ(shots.size(), 2u) << "both clips play";
    const Mix_Chunk* wavChunk = Mix_GetChunk(shots[0]);
    const Mix_Chunk* oggChunk = Mix_GetChunk(shots[1]);
    ASSERT_NE(wavChunk, nullptr);
    ASSERT_NE(oggChunk, nullptr);
    ASSERT_NE(wavChunk, oggChunk);
    EXPECT_GT(oggChunk->alen, 0u);
    // Within a frame or two of resampling: 16-bit stereo at the device's rate.
    EXPECT_NEAR(static_cast<double>(oggChunk->alen), static_cast<double>(wavChunk->alen), 16.0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    device.PlayMusic(secondSource.id(), *drip, true);
    EXPECT_GE(device.MusicChannel(secondSource.id()), 0) << "an OGG clip plays as music too";
    ASSERT_TRUE(PlayFor(0.6));
    EXPECT_TRUE(device.OneShotChannels(source.id()).empty()) << "both one-shots have ended";
    EXPECT_GE(device.MusicChannel(secondSource.id()), 0) << "looping OGG music goes on";
}

TEST(SdlAudioDeviceWithoutSoundTest, WarnsOnceAndPlaysNothing) {
    EnvScope env;
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    {
        LogCapture log;
        SdlAudioDevice device;
        EXPECT_FALSE(device.isOpen());
        Object source;
        const AudioClip clip{"clip", 1.0f, "/nonexistent/clip.wav"};
        device.PlayMusic(source.id(), clip, true);
        device.PlayOneShot(source.id(), clip);
        device.SetMuted(source.id(), true);
        device.StopMusic(source.id());
        EXPECT_EQ(device.MusicChannel(source.id()), -1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.ContainsText("No sound"));
    }
}

}  // namespace
}  // namespace engine::testing
