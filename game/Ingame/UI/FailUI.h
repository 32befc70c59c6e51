#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "game/BackKeyPanel.h"
#include "game/Ingame/StageManager.h"
#include "game/Ingame/UI/PictureUI.h"

namespace game {

// The screen after a missed tap: retry the stage (without its talk bubble), or answer yes to a
// rewarded video that plays the touch effect on the answer and then clears the stage. A bottom
// banner shows while it is open.
class FailUI : public engine::Component, public BackKeyPanel {
public:
    engine::Event<> OnOpen;
    engine::Event<> OnClose;
    engine::Ref<StageManager> _stageManager;
    engine::Ref<PictureUI> _pictureUI;
    engine::Ref<engine::GameObject> _layer;
    engine::Ref<engine::Button> _retryButton;
    engine::Ref<engine::GameObject> _adQuestionLayer;
    engine::Ref<engine::Button> _adQuestionButton;
    engine::Ref<engine::Button> _viewAdQuestionYesButton;
    engine::Ref<engine::Button> _viewAdQuestionNoButton;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(FailUI, _stageManager),
                          HM_FIELD(FailUI, _pictureUI),
                          HM_FIELD(FailUI, _layer),
                          HM_FIELD(FailUI, _retryButton),
                          HM_FIELD(FailUI, _adQuestionLayer),
                          HM_FIELD(FailUI, _adQuestionButton),
                          HM_FIELD(FailUI, _viewAdQuestionYesButton),
                          HM_FIELD(FailUI, _viewAdQuestionNoButton)};
    }

    // Shows the screen and the bottom medium-rectangle banner.
    void OpenUI();
    // Hides the screen and the banner.
    void CloseUI();
    // Leave for the menu or the record screen. No control of this screen is wired to them; a
    // layout that wants them calls them.
    void OnClickMenuButton();
    void OnClickRecordButton();
    // The back key answers an open video question with no.
    bool CloseOnBackKey() override;

protected:
    void Start() override;

private:
    void OnClickRetryButton();
    void OnClickAdQuestionButton();
    void OnClickViewAdQuestionYesButton();
    void OnClickViewAdQuestionNoButton();
    void RewardHandler(bool showAd);
};

}  // namespace game
