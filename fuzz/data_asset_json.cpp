// The content JSON loader: each data asset type of the game read from the same arbitrary text,
// next to a small picture and mask that a stage may name ("Pic", "Mask").
#include <cstdint>

#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "fuzz/FuzzScratch.h"
#include "game/GameTypes.h"
#include "game/Localization/XmlLocalization/AllStageLocalizationHolder.h"
#include "game/Localization/XmlLocalization/UILocalzationHolder.h"
#include "game/ScriptableData/ProfileData.h"
#include "game/ScriptableData/StageTable.h"

namespace {

void WritePicture(const char* name, std::uint8_t shade) {
    std::vector<std::uint8_t> rgba(std::size_t{4} * 4u * 4u, shade);
    const auto png = engine::Texture2D::FromPixels(4, 4, std::move(rgba))->EncodeToPNG();
    WriteFuzzFile(FuzzScratch() / "Resources" / name, png.data(), png.size());
}

template <class T>
void Load() {
    engine::Resources::ClearCache();
    (void)engine::Resources::Load<T>("Stage");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(FuzzScratch() / "Resources");
        engine::Resources::RegisterBuiltInLoaders();
        game::RegisterTypes();
        WritePicture("Pic.png", 128);
        WritePicture("Mask.png", 0);
        return true;
    }();
    (void)ready;
    WriteFuzzFile(FuzzScratch() / "Resources" / "Stage.json", data, size);
    Load<game::StageData>();
    Load<game::StageTable>();
    Load<game::UILocalzationHolder>();
    Load<game::AllStageLocalizationHolder>();
    Load<game::ProfileData>();
    engine::Resources::ClearCache();
    return 0;
}
