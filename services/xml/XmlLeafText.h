#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace services {

// The XML Schema text forms of the leaf values: 32-bit integers in decimal, floats in the
// shortest form that reads back to the same float (with "INF", "-INF" and "NaN"), bools as
// "true" or "false". Reading accepts the whole lexical space of each type, with the surrounding
// white space that XML Schema collapses.
class XmlLeafText {
public:
    static std::string FormatInt(std::int32_t value);
    static std::string FormatFloat(float value);
    static std::string FormatBool(bool value);

    // nullopt when the text is not a value of the type (or out of its range).
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);

    // The text without the XML white space (space, tab, line feed, carriage return) around it.
    static std::string_view Trim(std::string_view text);

    // Element text as written (raw character data) with its references expanded: the five
    // entities XML predefines (&lt; &gt; &amp; &apos; &quot;) and character references (&#N;,
    // &#xH;) of characters an XML 1.0 document may hold. Any other '&' makes the text not
    // well-formed: an error then, saying which reference and why.
    static engine::Result<std::string> ExpandReferences(std::string_view raw);

    // The first character of `text` that an XML 1.0 document cannot carry (control characters
    // other than tab, line feed and carriage return, U+FFFE, U+FFFF and UTF-8-encoded
    // surrogates), as its code; nullopt when there is none.
    static std::optional<unsigned> FirstForbiddenChar(std::string_view text);
};

}  // namespace services
