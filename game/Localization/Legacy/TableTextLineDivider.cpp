#include "game/Localization/Legacy/TableTextLineDivider.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace game {

HM_LEGACY_USE_BEGIN

std::string TableTextLineDivider::UnescapeLineBreaks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

void TableTextLineDivider::SetText(const std::optional<std::string>& text) {
    engine::RichText* target = _text.get();
    if (target == nullptr) {
        if (!reported_) {
            reported_ = true;
            engine::Log::Error("TableTextLineDivider on \"" + gameObject().Path() +
                               "\": field \"_text\" names no text, so the text is not shown");
        }
        return;
    }
    target->SetText(UnescapeLineBreaks(text.value_or(std::string())));
}

HM_LEGACY_USE_END

}  // namespace game
