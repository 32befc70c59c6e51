#include "app/TranscriptRecorder.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/ServiceHub.h"

namespace app {

TranscriptRecorder::TranscriptRecorder(Transcript& transcript) : transcript_(transcript) {
    logListener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
        std::string rest(engine::LogLevelName(level));
        rest += ' ';
        rest += text;
        transcript_.Write("log", rest);
    });
    prefsListener_ = engine::PlayerPrefs::AddWriteListener(
        [this](const std::string& key, const std::string& value, bool stored) {
            transcript_.Write(
                "pref", key + " " + value + (stored ? std::string() : std::string(kNotStoredMark)));
        });
    services_ = engine::ScopedSubscription<std::string_view, std::string_view>(
        services::ServiceHub::OnReport,
        services::ServiceHub::OnReport.Subscribe(
            [this](std::string_view, std::string_view text) { transcript_.WriteText(text); }));
    audio_ = std::make_unique<TranscriptAudioDevice>(transcript_);
}

TranscriptRecorder::~TranscriptRecorder() {
    audio_.reset();
    engine::PlayerPrefs::RemoveWriteListener(prefsListener_);
    engine::Log::RemoveListener(logListener_);
}

void TranscriptRecorder::AttachWorld(engine::World& world) {
    scenes_ = engine::ScopedSubscription<const std::string&>(
        world.OnSceneLoaded, world.OnSceneLoaded.Subscribe([this](const std::string& name) {
            transcript_.Write("scene", name);
        }));
}

}  // namespace app
