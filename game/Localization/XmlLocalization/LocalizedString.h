#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/reflect/Field.h"

namespace game {

// One text in each of the ten built-in languages. Any text may be absent; an absent and an
// empty text read the same. `ko` is the source text.
struct LocalizedString {
    std::optional<std::string> ko;
    std::optional<std::string> en;
    std::optional<std::string> ja;
    std::optional<std::string> de;
    std::optional<std::string> es;
    std::optional<std::string> id;
    std::optional<std::string> zh;
    std::optional<std::string> zhTW;
    std::optional<std::string> pt;
    std::optional<std::string> fr;

    // The text of the built-in locale stored now under "localeIndex" (read at every call),
    // with no fallback to another language; English for a number outside 0..9.
    [[nodiscard]] std::string ToString() const;
    // Empties every translation, keeping the source text.
    void ClearLocale();
    // What a failed lookup gives: no Korean text, "LocalizedString : Error" in the others.
    [[nodiscard]] static const LocalizedString& ErrorString();

    friend bool operator==(const LocalizedString&, const LocalizedString&) = default;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(LocalizedString, ko), HM_FIELD(LocalizedString, en),
                          HM_FIELD(LocalizedString, ja), HM_FIELD(LocalizedString, de),
                          HM_FIELD(LocalizedString, es), HM_FIELD(LocalizedString, id),
                          HM_FIELD(LocalizedString, zh), HM_FIELD(LocalizedString, zhTW),
                          HM_FIELD(LocalizedString, pt), HM_FIELD(LocalizedString, fr)};
    }
};

}  // namespace game
