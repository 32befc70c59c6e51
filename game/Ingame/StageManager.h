#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/layout/ObjectTemplate.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "game/Ingame/UI/CentorBannerUI.h"
#include "game/Ingame/UI/ChapterClosingUI.h"
#include "game/Ingame/UI/ClearEffect.h"
#include "game/Ingame/UI/ClearUI.h"
#include "game/Ingame/UI/PictureUI.h"
#include "game/Ingame/UI/ResultUI.h"
#include "game/Ingame/UI/ShortTalkUI.h"
#include "game/ScriptableData/StageData.h"

namespace game {

class FailUI;

// Where one stage screen is, in the order the player goes through it. A retry starts at
// Arming; after a fail the rewarded clear leads on to ClearScreen.
enum class StageState {
    Opening,        // the opening talk bubble is up (or the screen has not started)
    Arming,         // waiting out the delay before the picture takes its tap
    Armed,          // the picture waits for the tap
    EffectPlaying,  // the tap was taken; its touch effect plays before the verdict
    ResultShown,    // the result banner shows the verdict
    ClearScreen,    // the clear screen
    FailScreen,     // the fail screen
    Leaving,        // another screen has been asked for
};

// The controller of the stage screen: one stage from the opening bubble (skipped on a retry)
// through the single tap, its touch effect and the result banner, to the clear screen or the
// fail screen. It records progress on a clear and leads on to the next stage.
class StageManager : public engine::Component {
public:
    // Raised on every clear, by a tap or by the rewarded video, before progress is stored.
    engine::Event<> OnClear;
    // Raised when a tap fails the stage.
    engine::Event<> OnFail;
    engine::Ref<PictureUI> _pictureUI;
    engine::Ref<engine::Button> _backToMenuButton;
    engine::Ref<ResultUI> _resultUI;
    engine::Ref<ClearUI> _scriptUI;
    engine::Ref<FailUI> _failUI;
    // Its root carries a ClearEffect.
    engine::ObjectTemplate _touchEffect;
    engine::Ref<ShortTalkUI> _shortTalkUI;
    engine::Ref<engine::Transform> _touchEffectLayer;
    engine::Ref<CentorBannerUI> _centorBannerUI;
    std::shared_ptr<engine::AudioClip> _clearSound;
    std::shared_ptr<engine::AudioClip> _failSound;
    // Optional: plays a chapter's closing after its last stage's clear screen.
    engine::Ref<ChapterClosingUI> _chapterClosingUI;
    // This screen has run a clear.
    bool _isCleared = false;
    // This screen's one tap has been taken.
    bool _isClicked = false;
    // The result of this stage chose the centre banner popup.
    bool _isShowedCentorBanner = false;

    static constexpr auto Fields() {
        using S = StageManager;
        return std::tuple{HM_FIELD(S, _pictureUI),      HM_FIELD(S, _backToMenuButton),
                          HM_FIELD(S, _resultUI),       HM_FIELD(S, _scriptUI),
                          HM_FIELD(S, _failUI),         HM_FIELD(S, _touchEffect),
                          HM_FIELD(S, _shortTalkUI),    HM_FIELD(S, _touchEffectLayer),
                          HM_FIELD(S, _centorBannerUI), HM_FIELD(S, _clearSound),
                          HM_FIELD(S, _failSound),      HM_FIELD(S, _chapterClosingUI)};
    }

    [[nodiscard]] StageState state() const { return state_; }

    // Creates the touch effect under the effect layer at a world position; null (logged) when
    // the template cannot be copied.
    engine::GameObject* SpawnTouchEffect(engine::Vector3 spawnPos);
    // The clear granted by the rewarded video: no result banner, straight to the clear screen.
    void ClearByAd();
    // The clear after a correct tap, once its touch effect has ended.
    void Clear();

protected:
    void Awake() override;
    void Start() override;
    // Leaving the stage screen by any way takes the bottom banner down with it.
    void OnDestroy() override;

private:
    // The stage's picture or mask could not be decoded: back to the menu, which says so.
    engine::Routine LeaveIfTheStageFails();
    // What that routine waits for (a named type: a lambda's would have no linkage in the
    // routine's frame).
    struct StageImagesReady {
        std::int32_t stageIndex;
        bool operator()() const;
    };
    void LeaveForTheMenu();
    [[nodiscard]] const StageData& SelectedStage() const;
    void BindingPictureClickEventHandler(float delay);
    engine::Routine BindingPictureClickEventAfter(float delay);
    void BindingPictureClickEvent();
    void OnClickEvent(engine::Vector2 clickPos, engine::Color color);
    void CheckGameResult(engine::Color color, ClearEffect* effect);
    [[nodiscard]] bool CheckAnswrer(engine::Color color) const;
    void ClearLogic();
    engine::Routine Delay(std::function<void()> action, float delay);
    void Fail();
    void OpenResultUI(bool isSuccess);
    engine::Routine LockResultForCentorBanner();
    void SubscribeInterstitialAfterResult();
    void ChangeStage(std::int32_t stageIndex);
    void BackToMenu();

    // The stage index this screen shows, from its start; -1 before.
    std::int32_t shownStage_ = -1;
    StageState state_ = StageState::Opening;
};

}  // namespace game
