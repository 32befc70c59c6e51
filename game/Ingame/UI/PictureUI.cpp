#include "game/Ingame/UI/PictureUI.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/Ingame/AnswerSearch.h"

namespace game {
namespace {

// Truncation toward zero, then the clamp onto 0..count - 1. The clamp is decided in float so
// that no value outside the integer range is ever converted (that conversion is undefined);
// a NaN, from a rect of no width or height, lands on 0.
std::int32_t TruncateOntoGrid(float value, std::int32_t count) {
    if (!(value >= 1.0f)) {
        return 0;
    }
    if (value >= static_cast<float>(count)) {
        return count - 1;
    }
    return static_cast<std::int32_t>(value);
}

std::string PixelText(engine::Vector2Int p) {
    return '(' + std::to_string(p.x) + ", " + std::to_string(p.y) + ')';
}

}  // namespace

void PictureUI::Awake() {
    _rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    _image = GetComponent<engine::Image>();
    if (!_rectTransform || !_image) {
        engine::Log::Error("PictureUI on \"" + gameObject().Path() + "\": the object needs " +
                           (!_rectTransform ? "a rect transform" : "an Image") +
                           "; taps on it are not converted");
    }
}

void PictureUI::Start() {
    SetSaturation(1.0f);
}

void PictureUI::SetImage(std::shared_ptr<engine::Sprite> showedSprite,
                         std::shared_ptr<engine::Texture2D> answerTexture) {
    _answerTexture = std::move(answerTexture);
    heldTap_.reset();
    if (_image) {
        _image->sprite = std::move(showedSprite);
    }
}

void PictureUI::SetSaturation(float saturation) {
    if (_image) {
        _image->material()->SetFloat("_Saturation", saturation);
    }
}

void PictureUI::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    pressArmed_ = OnClick.HasSubscribers();
}

void PictureUI::OnPointerClick(const engine::PointerEventData& eventData) {
    const bool armed = pressArmed_;
    pressArmed_ = false;
    if (!armed || eventData.movedAway) {
        return;
    }
    OnClickHandler(eventData);
}

void PictureUI::OnClickHandler(const engine::PointerEventData& eventData) {
    Click(eventData.position);
}

void PictureUI::Click(engine::Vector2 clickPos) {
    if (!OnClick.HasSubscribers()) {
        return;
    }
    if (!_answerTexture) {
        // Without a mask there is nothing to judge: the tap is dropped rather than given a
        // made-up colour that could match an event.
        engine::Log::Error("PictureUI on \"" + gameObject().Path() +
                           "\": a tap came before SetImage gave the answer mask; it is ignored");
        return;
    }
    if (ImagesPending()) {
        // The stage's images are still decoding: the tap is judged the moment they are whole.
        if (!heldTap_) {
            heldTap_ = clickPos;
        }
        return;
    }
    const engine::Texture2D* picture = Picture();
    if (_answerTexture->decodeFailed() || (picture != nullptr && picture->decodeFailed())) {
        // A mask that could not be decoded reads as transparent black, which would match the
        // black answer: no verdict is made on it.
        engine::Log::Error("PictureUI on \"" + gameObject().Path() +
                           "\": the stage's picture or mask could not be decoded; the tap is "
                           "not judged");
        return;
    }
    OnClick.Raise(clickPos, GetColor(ClickPosToPixel(clickPos)));
}

const engine::Texture2D* PictureUI::Picture() const {
    return _image && _image->sprite ? _image->sprite->texture().get() : nullptr;
}

bool PictureUI::ImagesPending() const {
    const engine::Texture2D* picture = Picture();
    // Both are asked, so that each takes a finished decode in.
    const bool maskPending = _answerTexture && _answerTexture->pending();
    const bool picturePending = picture != nullptr && picture->pending();
    return maskPending || picturePending;
}

void PictureUI::Update() {
    if (!heldTap_ || ImagesPending()) {
        return;
    }
    const engine::Vector2 tap = *heldTap_;
    heldTap_.reset();
    Click(tap);
}

void PictureUI::ClickAnswer() {
    Click(PixelToClickPos(FindAnswerPixel()));
}

const engine::Texture2D* PictureUI::ShownTexture(const char* what) const {
    const engine::Texture2D* texture = Picture();
    if (!_rectTransform || texture == nullptr || texture->width() < 1 || texture->height() < 1) {
        engine::Log::Error("PictureUI on \"" + gameObject().Path() + "\": " + what +
                           " needs a rect transform and a shown picture with pixels");
        return nullptr;
    }
    return texture;
}

engine::Vector2Int PictureUI::ClickPosToPixel(engine::Vector2 clickedPos) const {
    const engine::Texture2D* texture = ShownTexture("converting a screen point");
    if (texture == nullptr) {
        return {};
    }
    engine::Vector2 local{};
    engine::RectTransform::ScreenPointToLocalPointInRectangle(*_rectTransform, clickedPos, local);
    const engine::Rect rect = _rectTransform->rect();
    // One operation per step, in this order, so that the float rounding is always the same.
    const float offsetX = local.x - rect.xMin();
    const float fractionX = offsetX / rect.width;
    const float gridX = fractionX * static_cast<float>(texture->width());
    const float offsetY = local.y - rect.yMin();
    const float fractionY = offsetY / rect.height;
    const float gridY = fractionY * static_cast<float>(texture->height());
    return {TruncateOntoGrid(gridX, texture->width()), TruncateOntoGrid(gridY, texture->height())};
}

engine::Vector2 PictureUI::PixelToClickPos(engine::Vector2Int pixel) const {
    const engine::Texture2D* texture = ShownTexture("converting a pixel");
    if (texture == nullptr) {
        const engine::Vector3 position = transform().position();
        return {position.x, position.y};
    }
    const engine::Rect rect = _rectTransform->rect();
    const engine::Vector2 pivot = _rectTransform->pivot;
    const float fractionX = static_cast<float>(pixel.x) / static_cast<float>(texture->width());
    const float spanX = fractionX * rect.width;
    const float pivotX = pivot.x * rect.width;
    const float localX = spanX - pivotX;
    const float fractionY = static_cast<float>(pixel.y) / static_cast<float>(texture->height());
    const float spanY = fractionY * rect.height;
    const float pivotY = pivot.y * rect.height;
    const float localY = spanY - pivotY;
    const engine::Vector3 world = _rectTransform->TransformPoint({localX, localY, 0.0f});
    return {world.x, world.y};
}

engine::Color PictureUI::GetColor(engine::Vector2Int clickedPixel) const {
    return _answerTexture->GetPixel(clickedPixel.x, clickedPixel.y);
}

engine::Vector2Int PictureUI::FindAnswerPixel() const {
    if (!_answerTexture) {
        engine::Log::Error("PictureUI on \"" + gameObject().Path() +
                           "\": the answer was looked for before SetImage gave the mask; (0, 0)");
        return {};
    }
    return AnswerSearch::FindAnswerPixel(MaskPixels::BottomRowFirst(
        _answerTexture->pixels().data(), _answerTexture->width(), _answerTexture->height()));
}

std::shared_ptr<engine::Sprite> PictureUI::GetAnswerSprite(engine::Vector2Int pixelSize) const {
    const engine::Texture2D* picture = ShownTexture("a close-up");
    if (picture == nullptr) {
        return nullptr;
    }
    if (!_answerTexture || _answerTexture->width() < 1 || _answerTexture->height() < 1) {
        engine::Log::Error("PictureUI on \"" + gameObject().Path() +
                           "\": a close-up needs the answer mask from SetImage");
        return nullptr;
    }
    const engine::Vector2Int centre = FindAnswerPixel();
    const std::int32_t halfX = pixelSize.x / 2;
    const std::int32_t halfY = pixelSize.y / 2;
    const std::int32_t lastX = _answerTexture->width() - 1;
    const std::int32_t lastY = _answerTexture->height() - 1;
    const std::int32_t minX = std::clamp(centre.x - halfX, 0, lastX);
    const std::int32_t maxX = std::clamp(centre.x + halfX, 0, lastX);
    const std::int32_t minY = std::clamp(centre.y - halfY, 0, lastY);
    const std::int32_t maxY = std::clamp(centre.y + halfY, 0, lastY);
    // The last column and row are left out.
    const std::int32_t width = maxX - minX;
    const std::int32_t height = maxY - minY;
    if (width < 1 || height < 1) {
        engine::Log::Error("PictureUI on \"" + gameObject().Path() + "\": a close-up of " +
                           PixelText(pixelSize) + " pixels around " + PixelText(centre) +
                           " would be empty (it needs at least 2 on each axis); none is made");
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    for (std::int32_t j = 0; j < height; ++j) {
        for (std::int32_t i = 0; i < width; ++i) {
            texture->SetPixel(i, j, picture->GetPixel(minX + i, minY + j));
        }
    }
    texture->Apply();
    return engine::Sprite::Create(
        std::move(texture),
        engine::Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
        engine::Vector2{0.5f, 0.5f});
}

}  // namespace game
