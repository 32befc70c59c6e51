#include "game/ScriptableData/StageData.h"

#include "engine/reflect/DataAsset.h"

namespace game {

bool StageData::GetClickEventbyColor(engine::Color handleColor, ClickEvent& findedEvent) const {
    for (const ClickEvent& event : clickEvents) {
        if (CompareColor(event.handleColor, handleColor)) {
            findedEvent = event;
            return true;
        }
    }
    findedEvent = ClickEvent{};
    return false;
}

bool StageData::CompareColor(engine::Color color1, engine::Color color2) {
    // Exact: the mask's floats are value / 255 and so are the authored event colours.
    return color1.r == color2.r && color1.g == color2.g && color1.b == color2.b;
}

bool StageData::Check(engine::BindContext& ctx) const {
    if (!showedSprite) {
        ctx.field = "showedSprite";
        return ctx.Fail("a stage needs a picture");
    }
    if (!answerTexture) {
        ctx.field = "answerTexture";
        return ctx.Fail("a stage needs an answer mask");
    }
    const auto& picture = *showedSprite->texture();
    if (answerTexture->width() != picture.width() || answerTexture->height() != picture.height()) {
        ctx.field = "answerTexture";
        return ctx.Fail("the mask is " + std::to_string(answerTexture->width()) + " x " +
                        std::to_string(answerTexture->height()) + " pixels but the picture is " +
                        std::to_string(picture.width()) + " x " + std::to_string(picture.height()));
    }
    // The answer is the mask's opaque black region and its one Clear event.
    int clears = 0;
    for (std::size_t i = 0; i < clickEvents.size(); ++i) {
        const ClickEvent& e = clickEvents[i];
        if (e.clickEventType != ClickEventType::Clear) {
            continue;
        }
        ++clears;
        if (!CompareColor(e.handleColor, engine::Color::Black()) || e.handleColor.a != 1.0f) {
            ctx.field = "clickEvents[" + std::to_string(i) + "].handleColor";
            return ctx.Fail("the Clear event's colour must be opaque black [0, 0, 0, 255]");
        }
    }
    if (clears != 1) {
        ctx.field = "clickEvents";
        return ctx.Fail("a stage needs exactly one Clear event (its answer), found " +
                        std::to_string(clears));
    }
    // A tap is judged by the first event of its colour: an earlier black one would make the
    // answer a miss.
    for (std::size_t i = 0; i < clickEvents.size(); ++i) {
        const ClickEvent& e = clickEvents[i];
        if (CompareColor(e.handleColor, engine::Color::Black())) {
            if (e.clickEventType == ClickEventType::Clear) {
                break;
            }
            ctx.field = "clickEvents[" + std::to_string(i) + "].handleColor";
            return ctx.Fail(
                "black comes before the Clear event, so a tap on the answer would "
                "find this event instead; give it another colour");
        }
    }
    return true;
}

HM_REGISTER_DATA_ASSET(StageData);

}  // namespace game
