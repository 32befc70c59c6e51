// The layout loader: a screen and a template built from arbitrary text, then run for a frame.
#include <cstdint>
#include <memory>

#include "backends/headless/HeadlessBackend.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(FuzzScratch() / "Resources");
        engine::Resources::RegisterBuiltInLoaders();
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
    std::string error;
    (void)loader.templates().Find("Screen", &error);
    engine::Resources::ClearCache();
    return 0;
}
