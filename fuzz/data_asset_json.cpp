// The content JSON loader: a stage record and the stage table from arbitrary text.
#include <cstdint>

#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"
#include "fuzz/FuzzScratch.h"
#include "game/ScriptableData/StageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(FuzzScratch() / "Resources");
        engine::Resources::RegisterBuiltInLoaders();
        return true;
    }();
    (void)ready;
    WriteFuzzFile(FuzzScratch() / "Resources" / "Stage.json", data, size);
    engine::Resources::ClearCache();
    (void)engine::Resources::Load<game::StageData>("Stage");
    engine::Resources::ClearCache();
    (void)engine::Resources::Load<game::StageTable>("Stage");
    return 0;
}
