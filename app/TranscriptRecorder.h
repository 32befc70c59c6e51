#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "app/Transcript.h"
#include "app/TranscriptAudioDevice.h"
#include "engine/core/Event.h"

namespace engine {
class World;
}

namespace app {

// Feeds a transcript from everything a headless run can observe, for as long as it exists:
//   log LEVEL MESSAGE        every log line (LEVEL info, warning or error)
//   pref KEY VALUE           every prefs write (VALUE "absent" for a deletion), followed by
//                            " (not stored)" when the change did not reach the store file; a
//                            change written later is reported again then, without the mark
//   ad ... / analytics ... / share ...   the simulated services' reports
//   sound ...                every call to the audio device (see TranscriptAudioDevice)
//   scene NAME               each screen once it has been built (after AttachWorld)
class TranscriptRecorder {
public:
    static constexpr std::string_view kNotStoredMark = " (not stored)";

    explicit TranscriptRecorder(Transcript& transcript);
    ~TranscriptRecorder();
    TranscriptRecorder(const TranscriptRecorder&) = delete;
    TranscriptRecorder& operator=(const TranscriptRecorder&) = delete;

    // The World exists only once the launch is set up; its screens are recorded from here on.
    void AttachWorld(engine::World& world);

private:
    Transcript& transcript_;
    int logListener_ = 0;
    int prefsListener_ = 0;
    engine::ScopedSubscription<std::string_view, std::string_view> services_;
    engine::ScopedSubscription<const std::string&> scenes_;
    std::unique_ptr<TranscriptAudioDevice> audio_;
};

}  // namespace app
