#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/core/MathTypes.h"
#include "engine/reflect/Field.h"
#include "game/ScriptableData/ClickEventType.h"

namespace game {

// A mask colour and what a tap on it means. Only r, g and b take part in matching.
struct ClickEvent {
    engine::Color handleColor;
    ClickEventType clickEventType = ClickEventType::Clear;
    std::optional<std::string> script;  // travels with the event; nothing reads it

    friend bool operator==(const ClickEvent&, const ClickEvent&) = default;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(ClickEvent, handleColor), HM_FIELD(ClickEvent, clickEventType),
                          HM_FIELD(ClickEvent, script)};
    }
};

}  // namespace game
