#pragma once

#include <memory>
#include <optional>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The stage picture. A tap on it becomes the colour of the answer mask under the tap, raised
// with the tap's screen point through OnClick; judging the colour is the stage flow's work. It
// also locates the mask's answer region (its opaque black pixels) and turns a mask pixel back
// into a screen point. The picture sits on a canvas drawn without a camera, so world positions
// are screen points.
//
// A click from the pointer is a tap only when its press began while the picture was armed (a
// subscriber on OnClick) and the pointer stayed within the drag threshold of where it went
// down: the press that closed the opening talk, one begun on the screen before, and a drag
// across the picture are never judged and leave the tap unspent.
class PictureUI : public engine::Component,
                  public engine::IPointerClickHandler,
                  public engine::IPointerDownHandler {
public:
    engine::Event<engine::Vector2, engine::Color> OnClick;

    // The mask first, then the picture: both before any tap is converted.
    void SetImage(std::shared_ptr<engine::Sprite> showedSprite,
                  std::shared_ptr<engine::Texture2D> answerTexture);

    // Raises OnClick with the point and the mask colour under it; without a subscriber nothing
    // is converted or read. While the stage's picture or mask is still decoding, the first tap
    // is held and raised the moment both are whole; when either could not be decoded, no tap is
    // raised at all.
    void Click(engine::Vector2 clickPos);
    void OnClickHandler(const engine::PointerEventData& eventData);
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    // A tap on the located answer, judged like any other tap.
    void ClickAnswer();

    // The pixel of the shown picture's grid under a screen point; points outside the rect land
    // on the edge pixels.
    [[nodiscard]] engine::Vector2Int ClickPosToPixel(engine::Vector2 clickedPos) const;
    // The screen point of a pixel's lower-left corner.
    [[nodiscard]] engine::Vector2 PixelToClickPos(engine::Vector2Int pixel) const;

    void SetSaturation(float saturation);

    // The answer pixel of the mask, as AnswerSearch locates it: (0, 0) when no pixel of its
    // seed grid is black.
    [[nodiscard]] engine::Vector2Int FindAnswerPixel() const;
    // A new close-up of the shown picture, about pixelSize around the answer pixel and clamped
    // to the picture; null (with an error logged) when the crop would be empty.
    [[nodiscard]] std::shared_ptr<engine::Sprite> GetAnswerSprite(
        engine::Vector2Int pixelSize) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] engine::Color GetColor(engine::Vector2Int clickedPixel) const;
    // The texture of the shown picture, null without one.
    [[nodiscard]] const engine::Texture2D* Picture() const;
    // The picture or the mask is still decoding on the engine's worker.
    [[nodiscard]] bool ImagesPending() const;
    // The texture of the shown picture, or null (with an error naming `what`) without one.
    [[nodiscard]] const engine::Texture2D* ShownTexture(const char* what) const;

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _image;
    std::shared_ptr<engine::Texture2D> _answerTexture;
    // The pointer's current press began while OnClick had a subscriber.
    bool pressArmed_ = false;
    // A tap that came while the images were decoding.
    std::optional<engine::Vector2> heldTap_;
};

}  // namespace game
