#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

// The markup of rich text: <b>, <i>, <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N> (pixels)
// or <size=N%>, each closed by </b>, </i>, </color>, </size>; a newline or the two characters
// \n break the line. Tags nest. A tag that is not one of these (or a malformed one) is shown as
// text, and a closing tag with nothing open is dropped.
class TextMarkup {
public:
    static void Parse(std::string_view source, std::vector<TextRun>& runs);
    // The text without markup, line breaks as '\n'.
    [[nodiscard]] static std::string Plain(const std::vector<TextRun>& runs);
};

}  // namespace engine
