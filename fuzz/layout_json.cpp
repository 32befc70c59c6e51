// The layout loader: a screen and a template built from arbitrary text, then run for a frame.
// Assets resolve against the bundled content, and the bundled templates are there to be named.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "backends/headless/HeadlessBackend.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutLoader.h"
#include "fuzz/FuzzScratch.h"
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetConsoleEnabled(false);
        const std::filesystem::path content(HM_CONTENT_DIR);
        engine::Resources::SetRoot(content / "Resources");
        engine::Resources::RegisterBuiltInLoaders();
        game::RegisterTypes();
        std::error_code ec;
        std::filesystem::create_directories(FuzzScratch() / "Layouts" / "Templates", ec);
        std::filesystem::copy(content / "Layouts" / "Templates",
                              FuzzScratch() / "Layouts" / "Templates",
                              std::filesystem::copy_options::overwrite_existing, ec);
        return true;
    }();
    (void)ready;
    WriteFuzzFile(FuzzScratch() / "Layouts" / "Screen.json", data, size);
    WriteFuzzFile(FuzzScratch() / "Layouts" / "Templates" / "Screen.json", data, size);
    engine::HeadlessBackend backend;
    engine::LayoutLoader loader(FuzzScratch() / "Layouts");
    {
        engine::World world(backend, loader);
        if (world.Start("Screen")) {
            world.RunFrame();
        }
    }
    (void)loader.templates().Find("Screen");
    engine::Resources::ClearCache();
    return 0;
}
