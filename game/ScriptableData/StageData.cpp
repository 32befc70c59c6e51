#include "game/ScriptableData/StageData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/reflect/DataAsset.h"

namespace game {
namespace {

std::string EventField(std::size_t i) {
    return "clickEvents[" + std::to_string(i) + "]";
}

}  // namespace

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
    // The answer is the mask's opaque black region: the answer search, the hint and the
    // close-up aim at it, and a tap on it is judged by the first event of black. Unless that
    // event is a Clear event the stage cannot be cleared by finding its answer.
    const auto firstBlack = std::find_if(
        clickEvents.begin(), clickEvents.end(),
        [](const ClickEvent& e) { return CompareColor(e.handleColor, engine::Color::Black()); });
    if (firstBlack == clickEvents.end()) {
        ctx.field = "clickEvents";
        return ctx.Fail(
            "no event has the answer's colour, black [0, 0, 0]: a tap on the answer could never "
            "clear the stage");
    }
    const std::size_t answer = static_cast<std::size_t>(firstBlack - clickEvents.begin());
    if (firstBlack->clickEventType != ClickEventType::Clear) {
        ctx.field = EventField(answer) + ".handleColor";
        return ctx.Fail(
            "the first event of the answer's colour, black, is not a Clear event, so a tap on "
            "the answer would fail the stage; give it another colour or make it the Clear event");
    }
    // What follows leaves the stage playable, but is likely a slip of the author's.
    if (firstBlack->handleColor.a != 1.0f) {
        ctx.field = EventField(answer) + ".handleColor";
        ctx.Warn("the answer's Clear event is not opaque (alpha " +
                 std::to_string(std::lround(firstBlack->handleColor.a * 255.0f)) +
                 "); a tap still finds it, since alpha takes no part in matching, but the mask's "
                 "answer is opaque black [0, 0, 0, 255]");
    }
    for (std::size_t i = 0; i < clickEvents.size(); ++i) {
        if (i == answer || clickEvents[i].clickEventType != ClickEventType::Clear) {
            continue;
        }
        ctx.field = EventField(i);
        if (CompareColor(clickEvents[i].handleColor, engine::Color::Black())) {
            ctx.Warn("a second Clear event of black; a tap always finds " + EventField(answer) +
                     " first, so this one is never used");
        } else {
            ctx.Warn(
                "a second Clear event, of another colour than black: a tap on that colour "
                "clears the stage too, but the answer search, the hint and the close-up "
                "only know the black answer");
        }
    }
    ctx.field.clear();
    return true;
}

}  // namespace game
