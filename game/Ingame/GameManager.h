#pragma once

#include <cstdint>
#include <memory>

#include "game/Localization/XmlLocalization/UILocalizationData.h"
#include "game/ScriptableData/StageTable.h"

namespace game {

// The run's one game state object: the stage table, the UI text table, the selected stage,
// the retry flag, and typed access to the stored progress. Created on first use; held by the
// run's GameSession, it ends with the launch.
class GameManager {
public:
    [[nodiscard]] static GameManager& Instance();

    // The stage at `selectedStageIndex`.
    [[nodiscard]] const StageData& SelectedStageData() const;

    // Stored progress, read from and written to the store at every use (nothing cached).
    [[nodiscard]] std::int32_t LastClearedStageIndex() const;
    void SetLastClearedStageIndex(std::int32_t value);
    [[nodiscard]] std::int32_t LastPlayedStageIndex() const;
    void SetLastPlayedStageIndex(std::int32_t value);

    // The number of stages in the table.
    [[nodiscard]] std::int32_t StageCount() const;

    std::int32_t selectedStageIndex = 0;
    std::shared_ptr<StageTable> stageTable;
    UILocalizationData uiLocalization;
    bool _isRestart = false;

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

private:
    GameManager();
};

}  // namespace game
