#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/RichText.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "services/localization/IStringReceiver.h"

namespace game {

HM_LEGACY_USE_BEGIN

// Receives a localized text (the layout wires it as a LocalizeStringEvent's target) and puts
// it in `_text` with escaped line breaks made real: authored tables hold a backslash and an n
// where a line should break.
class [[deprecated]] TableTextLineDivider : public engine::Component,
                                            public services::IStringReceiver {
public:
    engine::Ref<engine::RichText> _text;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(TableTextLineDivider, _text)}; }

    // Every backslash followed by n becomes a line feed; an absent text counts as empty.
    void SetText(const std::optional<std::string>& text) override;

    [[nodiscard]] static std::string UnescapeLineBreaks(const std::string& text);

private:
    bool reported_ = false;
};

HM_LEGACY_USE_END

}  // namespace game
