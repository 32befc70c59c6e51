#include "engine/runtime/Runtime.h"

#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace engine {

Runtime::Runtime(Backend& backend, RuntimeOptions options)
    : options_(std::move(options)), layouts_(options_.contentDir / "Layouts") {
    Resources::SetRoot(options_.contentDir / "Resources");
    Resources::RegisterBuiltInLoaders();
    if (options_.dataDir) {
        std::error_code ec;
        std::filesystem::create_directories(*options_.dataDir, ec);
        Log::OpenFile(*options_.dataDir / "hollowmere.log");
        PlayerPrefs::Open(*options_.dataDir);
    } else {
        PlayerPrefs::OpenInMemory();
    }
    if (options_.seed) {
        Random::InitState(*options_.seed);
    }
    Screen::SetSize(options_.screenWidth, options_.screenHeight);
    events_ = std::make_unique<EventSystem>();
    world_ = std::make_unique<World>(backend, layouts_);
    world_->SetPointerDispatcher(events_.get());
    // Assets that only the closed screen used go with it.
    world_->OnSceneUnloaded.Subscribe([] { Resources::ReleaseUnused(); });
    // Changes that a failed write kept in memory are written as soon as the store takes them.
    world_->OnFrameEnd.Subscribe([](double now) { PlayerPrefs::RetryUnsaved(now); });
}

Runtime::~Runtime() {
    world_.reset();
    events_.reset();
    PlayerPrefs::Close();
    Resources::ClearCache();
}

bool Runtime::Start(const std::string& firstScene) {
    return world_->Start(firstScene);
}

}  // namespace engine
