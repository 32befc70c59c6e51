#pragma once

#include <cstdint>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/RichText.h"

namespace game {

// A chapter's heading in the record list, above the chapter's first stage button.
class ChapterHeader : public engine::Component {
public:
    engine::Ref<engine::RichText> _text;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(ChapterHeader, _text)}; }

    // Shows the heading of `chapter` (1-based): the UI text "Chapter<chapter>" in the current
    // built-in language, or the bare chapter number when the table has no such text.
    void SetData(std::int32_t chapter);
};

}  // namespace game
