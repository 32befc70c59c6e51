#include "services/hangul/HangulTyping.h"

#include <array>
#include <cassert>
#include <cstddef>

#include "services/hangul/Utf16.h"

namespace services {

namespace {

constexpr char16_t kSyllableFirst = 0xAC00;
constexpr char16_t kSyllableLast = 0xD7A3;
constexpr int kVowelCount = 21;
constexpr int kFinalCount = 28;
constexpr int kSyllablesPerInitial = kVowelCount * kFinalCount;  // 588

// The compatibility jamo letter of each initial consonant, in initial order
// ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ. The compatibility block mixes in the
// final clusters, so this is not an offset.
constexpr std::array<char16_t, 19> kInitialLetters = {
    0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141, 0x3142, 0x3143, 0x3145,
    0x3146, 0x3147, 0x3148, 0x3149, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};

struct Syllable {
    int initial;
    int vowel;
    int coda;  // the final consonant, 0 for none
};

bool IsSyllable(char16_t unit) {
    return unit >= kSyllableFirst && unit <= kSyllableLast;
}

Syllable Decompose(char16_t unit) {
    const int s = unit - kSyllableFirst;
    return {s / kSyllablesPerInitial, (s % kSyllablesPerInitial) / kFinalCount, s % kFinalCount};
}

char16_t Compose(int initial, int vowel, int coda) {
    return static_cast<char16_t>(kSyllableFirst + (initial * kVowelCount + vowel) * kFinalCount +
                                 coda);
}

// ㅘ ㅙ ㅚ ㅝ ㅞ ㅟ ㅢ: typed as two vowel keys.
bool IsCompoundVowel(int vowel) {
    return vowel == 9 || vowel == 10 || vowel == 11 || vowel == 14 || vowel == 15 || vowel == 16 ||
           vowel == 19;
}

// ㄳ ㄵ ㄶ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅄ: typed as two consonant keys.
bool IsClusterFinal(int coda) {
    return coda == 3 || coda == 5 || coda == 6 || (coda >= 9 && coda <= 15) || coda == 18;
}

int FirstVowelPart(int vowel) {
    if (vowel >= 9 && vowel <= 11) {
        return 8;  // ㅗ
    }
    if (vowel >= 14 && vowel <= 16) {
        return 13;  // ㅜ
    }
    if (vowel == 19) {
        return 18;  // ㅡ
    }
    return vowel;
}

int FirstFinalPart(int coda) {
    if (coda == 3) {
        return 1;  // ㄱ
    }
    if (coda == 5 || coda == 6) {
        return 4;  // ㄴ
    }
    if (coda >= 9 && coda <= 15) {
        return 8;  // ㄹ
    }
    if (coda == 18) {
        return 17;  // ㅂ
    }
    return coda;
}

// The first part of a compound compatibility letter, or 0 if the letter is not compound.
char16_t FirstLetterPart(char16_t unit) {
    switch (unit) {
        case 0x3133:  // ㄳ
            return 0x3131;
        case 0x3135:  // ㄵ
        case 0x3136:  // ㄶ
            return 0x3134;
        case 0x313A:  // ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ
        case 0x313B:
        case 0x313C:
        case 0x313D:
        case 0x313E:
        case 0x313F:
        case 0x3140:
            return 0x3139;
        case 0x3144:  // ㅄ
            return 0x3142;
        case 0x3158:  // ㅘ ㅙ ㅚ
        case 0x3159:
        case 0x315A:
            return 0x3157;
        case 0x315D:  // ㅝ ㅞ ㅟ
        case 0x315E:
        case 0x315F:
            return 0x315C;
        case 0x3162:  // ㅢ
            return 0x3161;
        default:
            return 0;
    }
}

std::int32_t UnitSteps(char16_t unit) {
    if (IsSyllable(unit)) {
        const Syllable s = Decompose(unit);
        std::int32_t steps = 2;
        if (IsCompoundVowel(s.vowel)) {
            steps += 1;
        }
        if (IsClusterFinal(s.coda)) {
            steps += 2;
        } else if (s.coda != 0) {
            steps += 1;
        }
        return steps;
    }
    return FirstLetterPart(unit) != 0 ? 2 : 1;
}

// What a unit of k steps shows after `done` of them, 1 <= done < k. Only syllables and
// compound letters take more than one step, and their partial forms are single units.
char16_t PartialUnit(char16_t unit, std::int32_t done) {
    if (!IsSyllable(unit)) {
        assert(done == 1 && FirstLetterPart(unit) != 0);
        return FirstLetterPart(unit);
    }
    const Syllable s = Decompose(unit);
    switch (done) {
        case 1:
            return kInitialLetters[static_cast<std::size_t>(s.initial)];
        case 2:
            return Compose(s.initial, FirstVowelPart(s.vowel), 0);
        case 3:
            if (IsCompoundVowel(s.vowel)) {
                return Compose(s.initial, s.vowel, 0);
            }
            return Compose(s.initial, s.vowel, FirstFinalPart(s.coda));
        default:
            assert(done == 4);
            return Compose(s.initial, s.vowel, FirstFinalPart(s.coda));
    }
}

}  // namespace

std::int32_t HangulTyping::TypingStepCount(std::u16string_view text) {
    std::int32_t total = 0;
    for (const char16_t unit : text) {
        total += UnitSteps(unit);
    }
    return total;
}

std::u16string HangulTyping::TypedPrefix(std::u16string_view text, std::int32_t steps) {
    std::u16string out;
    if (steps <= 0) {
        return out;
    }
    out.reserve(text.size());
    std::int32_t budget = steps;
    for (const char16_t unit : text) {
        if (budget <= 0) {
            break;
        }
        const std::int32_t k = UnitSteps(unit);
        if (k <= budget) {
            out.push_back(unit);
            budget -= k;
        } else {
            out.push_back(PartialUnit(unit, budget));
            break;
        }
    }
    return out;
}

std::int32_t HangulTyping::TypingStepCount(std::string_view utf8) {
    std::int32_t total = 0;
    std::size_t offset = 0;
    while (offset < utf8.size()) {
        const char32_t cp = Utf16::DecodeNext(utf8, offset);
        // A code point beyond the BMP is a surrogate pair: two units of one step each.
        total += cp > 0xFFFF ? 2 : UnitSteps(static_cast<char16_t>(cp));
    }
    return total;
}

std::string HangulTyping::TypedPrefixUtf8(std::string_view utf8, std::int32_t steps) {
    std::string out;
    if (steps <= 0) {
        return out;
    }
    out.reserve(utf8.size());
    std::int32_t budget = steps;
    std::size_t offset = 0;
    while (budget > 0 && offset < utf8.size()) {
        const char32_t cp = Utf16::DecodeNext(utf8, offset);
        if (cp > 0xFFFF) {
            // With one step left only the high surrogate would be typed; it has no UTF-8 form.
            if (budget < 2) {
                break;
            }
            Utf16::AppendUtf8(out, cp);
            budget -= 2;
            continue;
        }
        const auto unit = static_cast<char16_t>(cp);
        const std::int32_t k = UnitSteps(unit);
        if (k <= budget) {
            Utf16::AppendUtf8(out, cp);
            budget -= k;
        } else {
            Utf16::AppendUtf8(out, PartialUnit(unit, budget));
            break;
        }
    }
    return out;
}

}  // namespace services
