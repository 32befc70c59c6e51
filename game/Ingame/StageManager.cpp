#include "game/Ingame/StageManager.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Random.h"
#include "game/ContentNames.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/StagePreloader.h"
#include "game/Ingame/UI/FailUI.h"
#include "game/Managers/AdManager.h"
#include "game/Managers/InterstitialadAd.h"
#include "game/Managers/SoundManager.h"
#include "game/ScriptableData/StageChapters.h"
#include "game/ScriptableData/StageTable.h"

namespace game {
namespace {
constexpr float kArmDelayAfterTalk = 0.3f;
constexpr float kCentorBannerLock = 0.5f;
constexpr float kInterstitialDelay = 0.3f;

}  // namespace

void StageManager::Awake() {
    // The layout gives every reference; a missing one is named here once, and the step that
    // needs it is skipped rather than followed into nothing.
    const auto report = [this](bool present, const char* field, const char* consequence) {
        if (!present) {
            engine::Log::Error("StageManager on \"" + gameObject().Path() + "\": " + field +
                               " is not set; " + consequence);
        }
    };
    report(static_cast<bool>(_pictureUI), "_pictureUI", "the stage cannot be shown or tapped");
    report(static_cast<bool>(_backToMenuButton), "_backToMenuButton", "there is no way back");
    report(static_cast<bool>(_resultUI), "_resultUI", "no result banner follows a tap");
    report(static_cast<bool>(_scriptUI), "_scriptUI", "no clear screen follows a clear");
    report(static_cast<bool>(_failUI), "_failUI", "no fail screen follows a fail");
    report(!_touchEffect.empty(), "_touchEffect", "taps are judged without their effect");
    report(static_cast<bool>(_shortTalkUI), "_shortTalkUI",
           "the stage opens without its talk bubble");
    report(static_cast<bool>(_touchEffectLayer), "_touchEffectLayer",
           "touch effects are made at the screen's root");
    report(static_cast<bool>(_centorBannerUI), "_centorBannerUI",
           "the centre banner popup is left out");

    if (_backToMenuButton) {
        _backToMenuButton->onClick.Subscribe([this] { BackToMenu(); });
    }
}

void StageManager::Start() {
    // No ad covers a picture that waits for its tap, whatever the screen before left up.
    AdManager::Instance().HideBanner();
    const StageData& stage = SelectedStage();
    GameManager& manager = GameManager::Instance();
    StagePreloader& preloader = StagePreloader::Instance();
    shownStage_ = manager.selectedStageIndex;
    preloader.Show(shownStage_);
    if (preloader.Ready(shownStage_) && !preloader.Failure(shownStage_).empty()) {
        // Known at once (always so headless): the stage is not shown at all.
        manager._isRestart = false;
        manager.SetLastPlayedStageIndex(manager.selectedStageIndex);
        LeaveForTheMenu();
        return;
    }
    if (!preloader.Ready(shownStage_)) {
        // The window goes on while the worker decodes: the picture shows once it is ready,
        // taps wait for the mask, and a decode that fails takes the player back.
        StartCoroutine(LeaveIfTheStageFails());
    }
    if (_pictureUI) {
        _pictureUI->SetImage(stage.showedSprite, stage.answerTexture);
    }
    if (manager._isRestart) {
        // Opened by the fail screen's retry: no opening talk, and the tap is taken at once.
        manager._isRestart = false;
        BindingPictureClickEventHandler(0.0f);
    } else if (_shortTalkUI) {
        _shortTalkUI->OpenUI();
        _shortTalkUI->OnClose.Subscribe(
            [this] { BindingPictureClickEventHandler(kArmDelayAfterTalk); });
    } else {
        BindingPictureClickEventHandler(kArmDelayAfterTalk);
    }
    manager.SetLastPlayedStageIndex(manager.selectedStageIndex);
}

void StageManager::OnDestroy() {
    // The fail screen's and the result banner's bottom banner belong to this screen: the back
    // key, the back button, a retry or the next stage must not leave it over the next one.
    AdManager::Instance().HideBanner();
    if (shownStage_ >= 0) {
        StagePreloader::Instance().Hide(shownStage_);
    }
}

bool StageManager::StageImagesReady::operator()() const {
    return StagePreloader::Instance().Ready(stageIndex);
}

engine::Routine StageManager::LeaveIfTheStageFails() {
    const std::int32_t stageIndex = shownStage_;
    co_await engine::WaitUntil(StageImagesReady{stageIndex});
    if (!StagePreloader::Instance().Failure(stageIndex).empty()) {
        LeaveForTheMenu();
    }
}

void StageManager::LeaveForTheMenu() {
    engine::Log::Error("Stage " + std::to_string(shownStage_) + " cannot be shown: " +
                       StagePreloader::Instance().Failure(shownStage_) + "; back to the menu");
    StagePreloader::Instance().NoteFailure();
    state_ = StageState::Leaving;
    engine::SceneManager::LoadScene(kMenuScene);
}

const StageData& StageManager::SelectedStage() const {
    return GameManager::Instance().SelectedStageData();
}

void StageManager::BindingPictureClickEventHandler(float delay) {
    state_ = StageState::Arming;
    StartCoroutine(BindingPictureClickEventAfter(delay));
}

engine::Routine StageManager::BindingPictureClickEventAfter(float delay) {
    co_await engine::WaitForSeconds(static_cast<double>(delay));
    BindingPictureClickEvent();
}

void StageManager::BindingPictureClickEvent() {
    state_ = StageState::Armed;
    if (_pictureUI) {
        _pictureUI->OnClick.Subscribe([this](engine::Vector2 clickPos, engine::Color color) {
            OnClickEvent(clickPos, color);
        });
    }
}

void StageManager::OnClickEvent(engine::Vector2 clickPos, engine::Color color) {
    if (_isClicked) {
        return;
    }
    _isClicked = true;
    state_ = StageState::EffectPlaying;
    engine::GameObject* effectObject = SpawnTouchEffect({clickPos.x, clickPos.y, 0.0f});
    ClearEffect* effect =
        effectObject != nullptr ? effectObject->GetComponent<ClearEffect>() : nullptr;
    if (effectObject != nullptr && effect == nullptr) {
        engine::Log::Error("StageManager: the touch effect \"" + _touchEffect.name() +
                           "\" has no ClearEffect on its root; the tap is judged at once");
        // Nothing would ever remove it.
        engine::Destroy(effectObject);
    }
    if (effect == nullptr) {
        // The verdict comes at once: the popup's request (which hides the bottom banner) goes
        // first, so that the banner the result banner then asks for stays up.
        if (_centorBannerUI) {
            _centorBannerUI->OpenUI();
        }
        CheckGameResult(color, effect);
        return;
    }
    CheckGameResult(color, effect);
    if (_centorBannerUI) {
        _centorBannerUI->OpenUI();
    }
}

engine::GameObject* StageManager::SpawnTouchEffect(engine::Vector3 spawnPos) {
    if (_touchEffect.empty()) {
        return nullptr;
    }
    engine::GameObject* parent = _touchEffectLayer ? &_touchEffectLayer->gameObject() : nullptr;
    engine::GameObject* effect = _touchEffect.Instantiate(parent);
    if (effect != nullptr) {
        effect->transform().SetPosition(spawnPos);
    }
    return effect;
}

void StageManager::CheckGameResult(engine::Color color, ClearEffect* effect) {
    const bool correct = CheckAnswrer(color);
    if (effect == nullptr) {
        // No effect to wait for: the verdict comes now rather than never.
        if (correct) {
            Clear();
        } else {
            Fail();
        }
        return;
    }
    if (correct) {
        effect->OnDestroy.Subscribe([this] { Clear(); });
    } else {
        effect->OnDestroy.Subscribe([this] { Fail(); });
    }
}

bool StageManager::CheckAnswrer(engine::Color color) const {
    ClickEvent found;
    return SelectedStage().GetClickEventbyColor(color, found) &&
           found.clickEventType == ClickEventType::Clear;
}

void StageManager::Clear() {
    if (_isCleared) {
        return;
    }
    _isCleared = true;
    ClearLogic();
    if (_resultUI) {
        _resultUI->OnClose.Subscribe([this] {
            state_ = StageState::ClearScreen;
            if (_scriptUI) {
                _scriptUI->OpenUI();
            }
        });
    }
    SubscribeInterstitialAfterResult();
    OpenResultUI(true);
}

void StageManager::Fail() {
    OnFail.Raise();
    SoundManager::Instance().PlayEffectSound(_failSound);
    if (_resultUI) {
        _resultUI->OnClose.Subscribe([this] {
            state_ = StageState::FailScreen;
            if (_failUI) {
                _failUI->OpenUI();
            }
        });
    }
    SubscribeInterstitialAfterResult();
    OpenResultUI(false);
}

void StageManager::SubscribeInterstitialAfterResult() {
    if (_resultUI) {
        _resultUI->OnClose.Subscribe([this] {
            StartCoroutine(Delay([] { InterstitialadAd::TryShowAd(nullptr); }, kInterstitialDelay));
        });
    }
}

void StageManager::ClearLogic() {
    OnClear.Raise();
    GameManager& manager = GameManager::Instance();
    if (manager.LastClearedStageIndex() < manager.selectedStageIndex) {
        manager.SetLastClearedStageIndex(manager.selectedStageIndex);
    }
    std::function<void()> next;
    if (manager.selectedStageIndex + 1 < manager.StageCount()) {
        next = [this] { ChangeStage(GameManager::Instance().selectedStageIndex + 1); };
        StagePreloader::Instance().Prepare(manager.selectedStageIndex + 1);
    } else {
        next = [this] { ChangeStage(0); };
        StagePreloader::Instance().Prepare(0);
    }
    if (StageChapters::EndsChapter(manager.selectedStageIndex, manager.StageCount())) {
        // The chapter's closing comes between its last clear screen and the next stage (after
        // the table's last stage it is the ending, and stage 0 follows as ever).
        const std::int32_t chapter = StageChapters::PlaceOf(manager.selectedStageIndex).chapter;
        next = [this, chapter, goOn = std::move(next)] {
            if (!_chapterClosingUI || !_chapterClosingUI->Play(chapter, goOn)) {
                goOn();
                return;
            }
            // The chapter is over: a player who leaves during its closing resumes at the next
            // stage, not at the one just cleared.
            GameManager& game = GameManager::Instance();
            const std::int32_t following = game.selectedStageIndex + 1;
            game.SetLastPlayedStageIndex(following < game.StageCount() ? following : 0);
        };
    }
    if (_scriptUI) {
        _scriptUI->OnClose.Subscribe(std::move(next));
        // Shares the stage table's ownership, so the clear screen keeps the stage it shows.
        _scriptUI->SetData(std::shared_ptr<const StageData>(manager.stageTable, &SelectedStage()));
    }
    SoundManager::Instance().PlayEffectSound(_clearSound);
}

void StageManager::ClearByAd() {
    if (_isCleared) {
        return;
    }
    _isCleared = true;
    ClearLogic();
    state_ = StageState::ClearScreen;
    if (_scriptUI) {
        _scriptUI->OpenUI();
    }
}

engine::Routine StageManager::Delay(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds(static_cast<double>(delay));
    if (action) {
        action();
    }
}

void StageManager::OpenResultUI(bool isSuccess) {
    const int r = engine::Random::Range(0, 2);
    _isShowedCentorBanner = r == 0;
    state_ = StageState::ResultShown;
    if (!_resultUI) {
        return;
    }
    _resultUI->OpenUI(isSuccess);
    if (r == 0) {
        StartCoroutine(LockResultForCentorBanner());
    } else {
        _resultUI->ShowBanner();
    }
}

engine::Routine StageManager::LockResultForCentorBanner() {
    if (_resultUI) {
        _resultUI->SetClickEnable(false);
    }
    co_await engine::WaitForSeconds(static_cast<double>(kCentorBannerLock));
    if (_resultUI) {
        _resultUI->SetClickEnable(true);
    }
    if (!_centorBannerUI) {
        co_return;
    }
    _centorBannerUI->ShowBanner();
    if (_resultUI && _centorBannerUI->enabled() && _resultUI->enabled()) {
        // The bottom banner follows the popup's close.
        _centorBannerUI->OnClose.Subscribe([this] {
            if (_resultUI) {
                _resultUI->ShowBanner();
            }
        });
        // A popup whose banner failed never shows: the result banner gets its bottom banner
        // then, once, if it is still open. Past it, the clear screen keeps the banner hidden and
        // the fail screen has asked for its own.
        // The popup belongs over the result banner, whose next button lies clear of it. Once
        // the banner has closed, the clear or fail screen has its buttons where the popup
        // would come up under the player's finger: a popup that has not shown by then does
        // not show at all.
        _resultUI->OnClose.Subscribe([this] {
            if (_centorBannerUI) {
                _centorBannerUI->isLoadedBanner = false;
            }
        });
        _centorBannerUI->OnLoadFailed.Subscribe([this] {
            if (_resultUI && _resultUI->isOpen()) {
                _resultUI->ShowBanner();
            }
        });
    }
}

void StageManager::ChangeStage(std::int32_t stageIndex) {
    GameManager::Instance().selectedStageIndex = stageIndex;
    state_ = StageState::Leaving;
    engine::SceneManager::LoadScene(kStageScene);
}

void StageManager::BackToMenu() {
    state_ = StageState::Leaving;
    engine::SceneManager::LoadScene(kMenuScene);
}

}  // namespace game
