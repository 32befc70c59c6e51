#include "game/Ingame/GameManager.h"

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ContentNames.h"
#include "game/GameSession.h"
#include "game/Localization/XmlLocalization/UILocalzationHolder.h"

namespace game {
namespace {
constexpr const char* kIsFirstPlay = "IsFirstPlay";
constexpr const char* kLastCleared = "LastClearedStageIndex";
constexpr const char* kLastPlayed = "LastPlayedStageIndex";
}  // namespace

GameManager& GameManager::Instance() {
    std::unique_ptr<GameManager>& instance = GameSession::Current().gameManager;
    if (!instance) {
        // Stored only once construction has finished, as the run's one instance.
        instance.reset(new GameManager());
    }
    return *instance;
}

GameManager::GameManager() {
    // The program checks the content before the first screen; here a missing asset is logged
    // and leaves an empty table, so nothing dereferences a null table.
    if (auto table = engine::Resources::TryLoad<StageTable>(kStageTableResource)) {
        stageTable = std::move(table).value();
    } else {
        engine::Log::Error("The stage table \"" + std::string(kStageTableResource) +
                           "\" could not be loaded: " + table.error());
        stageTable = std::make_shared<StageTable>();
    }
    if (const auto holder = engine::Resources::TryLoad<UILocalzationHolder>(kUiTextResource)) {
        uiLocalization = (*holder)->uiTextLocalization;
    } else {
        engine::Log::Error("The UI text table \"" + std::string(kUiTextResource) +
                           "\" could not be loaded: " + holder.error());
    }
    // A stored flag that does not read as a number (another program wrote it) is no first play:
    // the progress stays, and the store keeps it (PlayerPrefs holds writes then).
    if (engine::PlayerPrefs::GetInt(kIsFirstPlay,
                                    engine::PlayerPrefs::HasKey(kIsFirstPlay) ? 1 : 0) != 0) {
        return;
    }
    SetLastClearedStageIndex(-1);
    engine::PlayerPrefs::SetInt(kIsFirstPlay, 1);
}

const StageData& GameManager::SelectedStageData() const {
    const auto count = static_cast<std::int32_t>(stageTable->stageDatas.size());
    if (selectedStageIndex < 0 || selectedStageIndex >= count) {
        // Every writer keeps the index in range; reading past the table would be undefined, so a
        // broken index falls back to the first stage and says so.
        engine::Log::Error("The selected stage " + std::to_string(selectedStageIndex) +
                           " is outside the stage table of " + std::to_string(count));
        static const StageData kNoStage;
        return count > 0 ? *stageTable->stageDatas.front() : kNoStage;
    }
    return *stageTable->stageDatas[static_cast<std::size_t>(selectedStageIndex)];
}

std::int32_t GameManager::LastClearedStageIndex() const {
    return engine::PlayerPrefs::GetInt(kLastCleared, 0);
}

void GameManager::SetLastClearedStageIndex(std::int32_t value) {
    engine::PlayerPrefs::SetInt(kLastCleared, value);
}

std::int32_t GameManager::LastPlayedStageIndex() const {
    return engine::PlayerPrefs::GetInt(kLastPlayed, 0);
}

void GameManager::SetLastPlayedStageIndex(std::int32_t value) {
    engine::PlayerPrefs::SetInt(kLastPlayed, value);
}

std::int32_t GameManager::StageCount() const {
    return static_cast<std::int32_t>(stageTable->stageDatas.size());
}

}  // namespace game
