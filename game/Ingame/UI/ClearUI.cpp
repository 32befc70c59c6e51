#include "game/Ingame/UI/ClearUI.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "game/Ingame/UI/UISizer.h"
#include "game/Managers/AdManager.h"
#include "services/hangul/HangulTyping.h"

namespace game {
namespace {

constexpr std::int32_t kCloseUpPixelCount = 700;
constexpr double kTypingStepSeconds = 0.03;
constexpr double kPauseAfterScriptSeconds = 0.2;

}  // namespace

void ClearUI::Awake() {
    if (!_nextStageButton) {
        engine::Log::Error("ClearUI on \"" + gameObject().Path() +
                           "\": _nextStageButton is not set; the screen cannot be left");
        return;
    }
    _nextStageButton->onClick.Subscribe([self = engine::Ref<ClearUI>(this)] {
        if (ClearUI* clear = self.get()) {
            clear->OnClickCloseButton();
        }
    });
}

void ClearUI::Update() {
    // A new touch is a frame in which the count rises from none; a finger that stays down
    // counts once.
    const int touches = engine::Input::touchCount();
    if (_lastTouchCount == 0 && touches > 0 && typingFrame_ != engine::Time::frameCount()) {
        _isClicked = true;
    }
    _lastTouchCount = touches;
}

void ClearUI::SetData(std::shared_ptr<const StageData> stageData) {
    if (!stageData) {
        engine::Log::Error("ClearUI on \"" + gameObject().Path() + "\": SetData without a stage");
        return;
    }
    _stageData = std::move(stageData);
    _clearMassage = _stageData->clearScript.ToString();
}

void ClearUI::OpenUI() {
    if (_layer) {
        _layer->SetActive(true);
    }
    OnOpen.Raise();
    StartOpenAnimation();
    SetAnswerImagePosition(kCloseUpPixelCount);
    AdManager::Instance().HideBanner();
}

void ClearUI::CloseUI() {
    if (_layer) {
        _layer->SetActive(false);
    }
    OnClose.Raise();
}

void ClearUI::OnClickCloseButton() {
    if (_isShowedAllMessage) {
        CloseUI();
    }
}

void ClearUI::StartOpenAnimation() {
    StartCoroutine(OpenAnimation());
}

engine::Routine ClearUI::OpenAnimation() {
    if (_nextStageButton) {
        _nextStageButton->gameObject().SetActive(true);
    }
    // Touches from before the typing began do not count.
    _isClicked = false;
    typingFrame_ = engine::Time::frameCount();
    const std::int32_t steps = services::HangulTyping::TypingStepCount(_clearMassage);
    for (std::int32_t i = 0; i <= steps; ++i) {
        if (_isClicked) {
            SetScript(_clearMassage);
            break;
        }
        // Laid out along the whole script, so that typed characters keep their places.
        if (_scriptText) {
            _scriptText->SetTypedText(services::HangulTyping::TypedPrefixUtf8(_clearMassage, i),
                                      _clearMassage);
        }
        co_await engine::WaitForSeconds(kTypingStepSeconds);
    }
    co_await engine::WaitForSeconds(kPauseAfterScriptSeconds);
    _isShowedAllMessage = true;
}

void ClearUI::SetScript(std::string text) {
    if (_scriptText) {
        _scriptText->SetText(std::move(text));
    }
}

void ClearUI::SetAnswerImagePosition(std::int32_t showedScalePixelCount) {
    if (!_answerImageLayer || !_answerImage || !_pictureUI || !_stageData ||
        !_stageData->showedSprite || !_stageData->showedSprite->texture()) {
        engine::Log::Error("ClearUI on \"" + gameObject().Path() +
                           "\": the close-up needs _answerImageLayer, _answerImage, _pictureUI "
                           "and a stage with a picture (SetData); it is not placed");
        return;
    }
    engine::RectTransform* image = _answerImage->rectTransform();
    if (image == nullptr || showedScalePixelCount <= 0) {
        engine::Log::Error(
            "ClearUI on \"" + gameObject().Path() + "\": " +
            (image == nullptr
                 ? std::string("_answerImage has no rect transform")
                 : "a close-up of " + std::to_string(showedScalePixelCount) + " pixels") +
            " cannot be placed");
        return;
    }

    // The viewport takes its final size first, so that the sizes read below are the new ones.
    if (auto* sizer = _answerImageLayer->GetComponent<UISizer>()) {
        sizer->SetUISize();
    } else {
        engine::Log::Error("ClearUI on \"" + gameObject().Path() +
                           "\": _answerImageLayer has no UISizer; its current size is used");
    }

    const engine::Vector2Int answer = _pictureUI->FindAnswerPixel();
    const engine::Texture2D& picture = *_stageData->showedSprite->texture();
    const std::int32_t pictureWidth = picture.width();
    const std::int32_t pictureHeight = picture.height();
    const engine::Rect viewport = _answerImageLayer->rect();

    const float scale = viewport.width / static_cast<float>(showedScalePixelCount);
    const float scaledWidth = scale * static_cast<float>(pictureWidth);
    const float scaledHeight = scale * static_cast<float>(pictureHeight);
    image->sizeDelta = {scaledWidth, scaledHeight};
    const engine::Rect imageRect = image->rect();

    // The offset of the image's centre from the viewport's centre that puts the answer in the
    // middle, in whole picture pixels, then scaled.
    // Whole-pixel centres are intended: the picture's size and the answer are pixel counts.
    // NOLINTBEGIN(bugprone-integer-division)
    const std::int32_t centreX = pictureWidth / 2;
    const std::int32_t centreY = pictureHeight / 2;
    float x = static_cast<float>(centreX - answer.x) * scale;
    float y = static_cast<float>(centreY - answer.y) * scale;
    // NOLINTEND(bugprone-integer-division)
    // How far the image may move before it uncovers the viewport; negative when the image is
    // smaller than the viewport, which then pins it to one side.
    const float boundX = (imageRect.width - viewport.width) / 2.0f;
    const float boundY = (imageRect.height - viewport.height) / 2.0f;
    if (x < -boundX) {
        x = -boundX;
    } else if (x > boundX) {
        x = boundX;
    }
    if (y < -boundY) {
        y = -boundY;
    } else if (y > boundY) {
        y = boundY;
    }
    image->SetLocalPosition({x, y, 0.0f});
    _answerImage->sprite = _stageData->showedSprite;
}

}  // namespace game
