#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace services {

// Shows a text as if it were typed on a Korean keyboard, one keystroke per step: a syllable
// such as 한 appears as ㅎ, 하, 한, and compound vowels and final clusters take one step per
// part. Every other UTF-16 code unit is one step, so each half of a surrogate pair is a step.
class HangulTyping {
public:
    // The number of steps needed to type the whole text.
    static std::int32_t TypingStepCount(std::u16string_view text);

    // What is shown after `steps` steps: empty for steps <= 0, the whole text once steps reach
    // TypingStepCount(text). A syllable or compound letter cut short shows its typed part.
    static std::u16string TypedPrefix(std::u16string_view text, std::int32_t steps);

    // The same over UTF-8 text, counted in UTF-16 code units. Ill-formed bytes read as U+FFFD
    // (one step each). A prefix that ends between the halves of a surrogate pair does not show
    // that character yet, since half a pair cannot be written in UTF-8.
    static std::int32_t TypingStepCount(std::string_view utf8);
    static std::string TypedPrefixUtf8(std::string_view utf8, std::int32_t steps);
};

}  // namespace services
