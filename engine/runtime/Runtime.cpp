#include "engine/runtime/Runtime.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TexturePreparer.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace engine {

Runtime::Runtime(Backend& backend, RuntimeOptions options)
    : options_(std::move(options)), layouts_(options_.contentDir / "Layouts") {
    // The run's states end in the reverse of the order they were made. The decode worker's is
    // made first so that it ends last: the textures let go as the run ends hand it their pixels.
    static_cast<void>(TexturePreparer::outstanding());
    TexturePreparer::SetPolicy(options_.decodes);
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
    // Where frames are drawn live, the pictures a screen just built asked for decode on the
    // worker rather than in the frame that first draws them; each shows once it is whole.
    world_->OnSceneLoaded.Subscribe([](const std::string&) {
        const std::vector<std::shared_ptr<Texture2D>> loaded = Resources::TakeRequestedTextures();
        if (!TexturePreparer::waitsForDecodes()) {
            for (const std::shared_ptr<Texture2D>& texture : loaded) {
                TexturePreparer::Prepare(texture);
            }
        }
    });
    // Changes that a failed write kept in memory are written as soon as the store takes them.
    world_->OnFrameEnd.Subscribe([](double now) { PlayerPrefs::RetryUnsaved(now); });
    // The first frame is over: under DecodePolicy::WaitFirstFrame no later one waits.
    world_->OnFrameEnd.Subscribe([](double) { TexturePreparer::SetFirstFrame(false); });
}

Runtime::~Runtime() {
    // The screens and their objects go first, while the run's states they use are still there.
    world_.reset();
    // No decode runs on while the rest ends: the one running stops at its next row and the
    // queued ones are dropped. (The worker's state ends last, with the run; the pixels let go
    // meanwhile are freed then.)
    TexturePreparer::Shutdown();
    events_.reset();
    // Then the run ends: the game's managers, the services, the store (closed), the log file,
    // the loaded assets, and last the decode worker's state.
}

bool Runtime::Start(const std::string& firstScene) {
    // What the launch asked for before its first screen (the stage table's pictures and masks,
    // the content check's screens) is not that screen's to decode.
    static_cast<void>(Resources::TakeRequestedTextures());
    const bool started = world_->Start(firstScene);
    // The first screen's pictures are on the worker now; under DecodePolicy::WaitFirstFrame
    // the first frame waits for what is left of them, so that it shows the whole screen.
    TexturePreparer::SetFirstFrame(true);
    return started;
}

}  // namespace engine
