#include "tools/content/StrokeFont.h"

#include <array>
#include <vector>

namespace content {
namespace {

// Each glyph is a list of strokes; a stroke is a run of grid points, "x,y x,y ..." with
// strokes separated by '|'. The grid is 4 wide and 6 tall, y down.
constexpr std::array<const char*, 26> kGlyphs{{
    "0,6 2,0 4,6|0.8,4 3.2,4",                            // A
    "0,6 0,0 3,0 4,1 4,2 3,3 0,3|3,3 4,4 4,5 3,6 0,6",    // B
    "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5",                    // C
    "0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0",                // D
    "4,0 0,0 0,6 4,6|0,3 3,3",                            // E
    "4,0 0,0 0,6|0,3 3,3",                                // F
    "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.5 2.2,3.5",      // G
    "0,0 0,6|4,0 4,6|0,3 4,3",                            // H
    "1,0 3,0|2,0 2,6|1,6 3,6",                            // I
    "4,0 4,5 3,6 1,6 0,5",                                // J
    "0,0 0,6|4,0 0,3.5|1.3,2.7 4,6",                      // K
    "0,0 0,6 4,6",                                        // L
    "0,6 0,0 2,3.5 4,0 4,6",                              // M
    "0,6 0,0 4,6 4,0",                                    // N
    "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0",                // O
    "0,6 0,0 3,0 4,1 4,2 3,3 0,3",                        // P
    "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.5,4.5 4,6.2",  // Q
    "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6",                // R
    "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5",    // S
    "0,0 4,0|2,0 2,6",                                    // T
    "0,0 0,5 1,6 3,6 4,5 4,0",                            // U
    "0,0 2,6 4,0",                                        // V
    "0,0 1,6 2,2.5 3,6 4,0",                              // W
    "0,0 4,6|4,0 0,6",                                    // X
    "0,0 2,3 4,0|2,3 2,6",                                // Y
    "0,0 4,0 0,6 4,6",                                    // Z
}};

// Digits, on the same grid. The zero carries a slash so that it does not read as the letter O.
constexpr std::array<const char*, 10> kDigits{{
    "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|3.4,0.9 0.6,5.1",              // 0
    "1,1.2 2.2,0 2.2,6|1,6 3.4,6",                                      // 1
    "0,1 1,0 3,0 4,1 4,2 0,6 4,6",                                      // 2
    "0,1 1,0 3,0 4,1 4,2 3,3 1.5,3|3,3 4,4 4,5 3,6 1,6 0,5",            // 3
    "3,6 3,0 0,4.2 4,4.2",                                              // 4
    "4,0 0.3,0 0,2.8 3,2.8 4,3.8 4,5 3,6 1,6 0,5",                      // 5
    "3.5,0 1.5,0 0,1.5 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,4",                // 6
    "0,0 4,0 1.5,6",                                                    // 7
    "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3",  // 8
    "4,2 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,4.5 2.5,6 0.5,6",                // 9
}};

struct Mark {
    char character;
    const char* strokes;
};

// Punctuation met in captions. The dot is a short closed loop so that it shows as a blob at
// any stroke width.
constexpr std::array<Mark, 14> kMarks{{
    {'.', "1.7,5.4 2.3,5.4 2.3,6 1.7,6 1.7,5.4"},
    {',', "2.2,5 2.2,6 1.4,6.6"},
    {'\'', "2,0 2,1.6"},
    {'"', "1.2,0 1.2,1.6|2.8,0 2.8,1.6"},
    {'-', "0.8,3.2 3.2,3.2"},
    {':', "1.7,1.6 2.3,1.6 2.3,2.2 1.7,2.2 1.7,1.6|1.7,5.4 2.3,5.4 2.3,6 1.7,6 1.7,5.4"},
    {';', "1.7,1.6 2.3,1.6 2.3,2.2 1.7,2.2 1.7,1.6|2.2,5 2.2,6 1.4,6.6"},
    {'!', "2,0 2,4|1.7,5.4 2.3,5.4 2.3,6 1.7,6 1.7,5.4"},
    {'?', "0,1 1,0 3,0 4,1 4,2 2,3.4 2,4.2|1.7,5.4 2.3,5.4 2.3,6 1.7,6 1.7,5.4"},
    {'(', "2.8,0 1.4,1.6 1.4,4.4 2.8,6"},
    {')', "1.2,0 2.6,1.6 2.6,4.4 1.2,6"},
    {'/', "3.6,0 0.4,6"},
    {'+', "2,1.6 2,4.6|0.5,3.1 3.5,3.1"},
    {'&', "4,6 1,2 1,0.8 1.8,0 2.8,0 3.4,0.8 3.4,1.6 0,4.2 0,5.2 0.8,6 2.2,6 4,3.8"},
}};

// The strokes of `c`, or null for a character the font does not draw. Letters are capitals
// only; callers upper-case their text first.
const char* GlyphFor(char c) {
    if (c >= 'A' && c <= 'Z') {
        return kGlyphs[static_cast<std::size_t>(c - 'A')];
    }
    if (c >= '0' && c <= '9') {
        return kDigits[static_cast<std::size_t>(c - '0')];
    }
    for (const Mark& mark : kMarks) {
        if (mark.character == c) {
            return mark.strokes;
        }
    }
    return nullptr;
}

std::vector<std::vector<Vec2>> Parse(const char* glyph) {
    std::vector<std::vector<Vec2>> strokes(1);
    const std::string_view text(glyph);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '|') {
            strokes.emplace_back();
            ++i;
            continue;
        }
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // A point: two decimal numbers separated by a comma.
        float values[2] = {0.0f, 0.0f};
        for (float& v : values) {
            float whole = 0.0f;
            float scale = 0.0f;
            while (i < text.size() && (text[i] == '.' || (text[i] >= '0' && text[i] <= '9'))) {
                if (text[i] == '.') {
                    scale = 0.1f;
                } else if (scale > 0.0f) {
                    whole += static_cast<float>(text[i] - '0') * scale;
                    scale *= 0.1f;
                } else {
                    whole = whole * 10.0f + static_cast<float>(text[i] - '0');
                }
                ++i;
            }
            v = whole;
            if (i < text.size() && text[i] == ',') {
                ++i;
            }
        }
        strokes.back().push_back({values[0], values[1]});
    }
    return strokes;
}

}  // namespace

void StrokeFont::Draw(Coverage& shape, std::string_view text, Vec2 origin, float unit, float stroke,
                      Random* jitter, float shake) {
    float x = origin.x;
    for (const char c : text) {
        if (const char* glyph = GlyphFor(c); glyph != nullptr) {
            for (const auto& points : Parse(glyph)) {
                std::vector<Vec2> placed;
                for (const Vec2 p : points) {
                    Vec2 offset{};
                    if (jitter != nullptr) {
                        offset = {jitter->Range(-shake, shake), jitter->Range(-shake, shake)};
                    }
                    placed.push_back(
                        {x + (p.x + offset.x) * unit, origin.y + (p.y + offset.y) * unit});
                }
                shape.Polyline(placed, stroke);
            }
        }
        x += kAdvance * unit;
    }
}

float StrokeFont::Width(std::string_view text, float unit) {
    if (text.empty()) {
        return 0.0f;
    }
    return (static_cast<float>(text.size()) * kAdvance - (kAdvance - 4.0f)) * unit;
}

}  // namespace content
