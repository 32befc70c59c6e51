#pragma once

#include <array>

namespace game {

// The screens the game opens by name; each is the layout file of that name in the content's
// Layouts folder.
inline constexpr const char* kMenuScene = "MenuScene";
inline constexpr const char* kStageScene = "StageScene";
inline constexpr const char* kRecordScene = "RecordScene";
inline constexpr std::array<const char*, 3> kScenes = {kMenuScene, kStageScene, kRecordScene};

// The data assets the game loads by name from the content's Resources folder.
inline constexpr const char* kStageTableResource = "스테이지 순서";
inline constexpr const char* kUiTextResource = "UILocalization";

}  // namespace game
