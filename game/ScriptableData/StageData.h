#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/reflect/BindContext.h"
#include "engine/reflect/Field.h"
#include "game/Localization/XmlLocalization/LocalizedString.h"
#include "game/ScriptableData/ClickEvent.h"

namespace game {

// One stage: its name, its picture, the hidden answer mask of the same pixel size, its clear
// script and the click events of the mask's colours. Authored data, read-only at run time.
class StageData {
public:
    LocalizedString stageName;
    std::shared_ptr<engine::Sprite> showedSprite;
    std::shared_ptr<engine::Texture2D> answerTexture;
    LocalizedString clearScript;
    std::vector<ClickEvent> clickEvents;

    // The first event whose colour equals `handleColor` in r, g and b (exact float equality,
    // alpha ignored): true and the event copied out; otherwise false and the all-zero event.
    bool GetClickEventbyColor(engine::Color handleColor, ClickEvent& findedEvent) const;

    // Load-time check of the authored file: picture and mask present and of one size, and the
    // answer's colour, black, judged a Clear. What leaves the stage playable but looks like a
    // mistake (a translucent answer event, a second Clear event) is a warning of the context.
    bool Check(engine::BindContext& ctx) const;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(StageData, stageName), HM_FIELD(StageData, showedSprite),
                          HM_FIELD(StageData, answerTexture), HM_FIELD(StageData, clearScript),
                          HM_FIELD(StageData, clickEvents)};
    }

private:
    static bool CompareColor(engine::Color color1, engine::Color color2);
};

}  // namespace game
