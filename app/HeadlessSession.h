#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/ScreenshotWriter.h"
#include "app/ServiceOverlay.h"
#include "app/Transcript.h"
#include "app/TranscriptRecorder.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/overlay/OverlayInput.h"
#include "engine/assets/DecodePolicy.h"
#include "engine/base/Result.h"
#include "game/GameApp.h"

namespace app {

struct HeadlessOptions {
    std::filesystem::path contentDir;
    // None keeps the prefs in memory: a headless run leaves nothing behind unless asked to.
    std::optional<std::filesystem::path> dataDir;
    // A system language code ("ko", "zh-Hant"); none reads the locale environment.
    std::optional<std::string> language;
    std::uint32_t seed = 0;
    double step = 1.0 / 60.0;
    // The run ends once this many frames have run.
    std::optional<std::uint64_t> frameLimit;
    std::filesystem::path screenshotDir = ".";
    // A window to play in (the autoplay in the window): frames take its measured time and are
    // drawn in it. Null for none; it must outlive the session.
    engine::Backend* presenter = nullptr;
    // Runs before each frame (the window's service panels follow the services).
    std::function<void()> beforeFrame;
    // Waiting for every decode keeps a seed's transcript the same on every machine; the
    // autoplay in the window decodes as the window does.
    engine::DecodePolicy decodes = engine::DecodePolicy::WaitAlways;
};

// Why a run ended, as its "quit" line says it.
enum class EndReason { Game, Frames, Script, Autoplay };

// One headless launch of the game with its transcript: frames at a fixed step of game time,
// never waiting for the clock, and the controls a script or the autoplay uses. Taps land as in
// the window: the ad placeholders and the share dialog take those made on them. The launch
// starts from the process-start state of the game (so one process can run several), online
// whatever this machine's network.
class HeadlessSession {
public:
    HeadlessSession(HeadlessOptions options, std::ostream& out);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Checks the content and builds the first screen; an error naming the file and field when
    // the content is bad.
    engine::Result<> Start();

    // Runs one frame; false, running none, once the run is over.
    bool RunFrame();
    // False when the run ended before all of them ran.
    bool RunFrames(std::int64_t count);
    bool RunSeconds(double seconds);
    // The game asked to quit, or the frame limit was reached.
    [[nodiscard]] bool over() const;

    // Pointer input for the next frame (these run no frame). A press goes where it would in the
    // window: to the ad or share panel on top at the point, else to the game.
    void Press(engine::Vector2 point);
    void Release();
    // The back key, which goes to a full-screen panel on top as in the window.
    void PressBack();
    // A press in the next frame and a release in the one after.
    bool Tap(engine::Vector2 point);

    // Writes the screen as NAME under the screenshot folder (with the SDL build; without it a
    // warning is logged). False when nothing was written.
    bool Screenshot(const std::string& name);
    // After Finish: the first screenshot that could not be written, as a message naming its
    // file; empty when every one was.
    [[nodiscard]] const std::string& screenshotFailure() const {
        return screenshots_.firstFailure();
    }

    // Writes the "quit" line; once per run.
    void Finish(EndReason reason);
    [[nodiscard]] EndReason NaturalEnd() const;

    [[nodiscard]] engine::World& world() { return *world_; }
    [[nodiscard]] engine::HeadlessDriver& driver() { return driver_; }
    [[nodiscard]] Transcript& transcript() { return transcript_; }
    [[nodiscard]] const HeadlessOptions& options() const { return options_; }

    [[nodiscard]] static const char* ReasonName(EndReason reason);

private:
    HeadlessOptions options_;
    Transcript transcript_;
    engine::HeadlessBackend backend_;
    engine::HeadlessDriver driver_{backend_};
    std::unique_ptr<TranscriptRecorder> recorder_;
    // The services' panels, hit as the window hits them.
    ServiceOverlay overlay_;
    engine::OverlayInput overlayInput_;
    bool pressOnOverlay_ = false;
    engine::Vector2 overlayPress_;
    std::unique_ptr<game::GameApp> game_;
    ScreenshotWriter screenshots_;
    engine::World* world_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace app
