#include "app/HeadlessSession.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/Launcher.h"

namespace app {

HeadlessSession::HeadlessSession(HeadlessOptions options, std::ostream& out)
    : options_(std::move(options)),
      transcript_(
          out, [] { return engine::World::HasCurrent() ? engine::World::Current().time() : 0.0; }),
      backend_(options_.step) {
    backend_.SetPresenter(options_.presenter);
    // Log lines go to the transcript instead of the console.
    engine::Log::SetConsoleEnabled(false);
    game_ = game::Launcher(options_.contentDir)
                .DataFolder(options_.dataDir)
                .Seed(options_.seed)
                .Decodes(options_.decodes)
                .Overlay(options_.beforeFrame)
                .Language(options_.language)
                .Network(engine::NetworkReachability::ReachableViaLocalAreaNetwork)
                .FromProcessStart()
                .Observer([this] { recorder_ = std::make_unique<TranscriptRecorder>(transcript_); })
                .Build(backend_);
    world_ = &game_->runtime().world();
    recorder_->AttachWorld(*world_);
}

HeadlessSession::~HeadlessSession() {
    screenshots_.Flush();
    transcript_.Flush();
    // The transcript ends with the run; what closing the launch logs goes to the console (and
    // the log file). The recorder listens to the World, so it goes first.
    recorder_.reset();
    engine::Log::SetConsoleEnabled(true);
    game_.reset();
    engine::Application::ForceReachability(std::nullopt);
}

engine::Result<> HeadlessSession::Start() {
    engine::Result<> started = game_->Start();
    started_ = started.ok();
    return started;
}

bool HeadlessSession::over() const {
    if (!started_) {
        return true;
    }
    return world_->quitRequested() ||
           (options_.frameLimit && world_->frameCount() >= *options_.frameLimit);
}

bool HeadlessSession::RunFrame() {
    if (over()) {
        return false;
    }
    // A screenshot taken before this frame is told of now, at the time it was taken, whatever
    // the writer's speed.
    screenshots_.Flush();
    game_->RunFrame();
    return true;
}

bool HeadlessSession::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (!RunFrame()) {
            return false;
        }
    }
    return true;
}

bool HeadlessSession::RunSeconds(double seconds) {
    // A little slack so that 0.1 s at 1/60 s a frame is 6 frames, not 7.
    const double end = world().time() + seconds - 1e-9;
    while (world().time() < end) {
        if (!RunFrame()) {
            return false;
        }
    }
    return true;
}

void HeadlessSession::Press(engine::Vector2 point) {
    overlay_.Update();
    pressOnOverlay_ =
        overlayInput_.HandlePointer(overlay_.state(), {engine::PointerEvent::Kind::Press, point});
    if (pressOnOverlay_) {
        overlayPress_ = point;
        return;
    }
    driver_.Press(point);
}

void HeadlessSession::Release() {
    if (!pressOnOverlay_) {
        driver_.Release();
        return;
    }
    pressOnOverlay_ = false;
    overlay_.Update();
    (void)overlayInput_.HandlePointer(overlay_.state(),
                                      {engine::PointerEvent::Kind::Release, overlayPress_});
}

void HeadlessSession::PressBack() {
    overlay_.Update();
    if (!engine::OverlayInput::HandleBack(overlay_.state())) {
        backend_.nextInput().backKeyDown = true;
    }
}

bool HeadlessSession::Tap(engine::Vector2 point) {
    Press(point);
    if (!RunFrame()) {
        return false;
    }
    Release();
    return RunFrame();
}

bool HeadlessSession::Screenshot(const std::string& name) {
    return screenshots_.Save(*world_, options_.screenshotDir / name);
}

EndReason HeadlessSession::NaturalEnd() const {
    if (started_ && world_->quitRequested()) {
        return EndReason::Game;
    }
    return EndReason::Frames;
}

const char* HeadlessSession::ReasonName(EndReason reason) {
    switch (reason) {
        case EndReason::Game:
            return "game";
        case EndReason::Frames:
            return "frames";
        case EndReason::Script:
            return "script";
        case EndReason::Autoplay:
            return "autoplay";
    }
    return "game";
}

void HeadlessSession::Finish(EndReason reason) {
    if (finished_) {
        return;
    }
    finished_ = true;
    screenshots_.Flush();
    transcript_.Write("quit", ReasonName(reason));
    transcript_.Flush();
}

}  // namespace app
