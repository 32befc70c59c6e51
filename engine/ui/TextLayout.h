#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

class TextMeasurer;

// A piece of one run placed on a line: bytes [begin, end) of the run's text, starting `x`
// pixels from the line's left edge.
struct TextFragment {
    std::size_t run = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    float x = 0.0f;
    float width = 0.0f;
    float size = 0.0f;  // the font size it is drawn at
};

// Fragments [firstFragment, firstFragment + fragmentCount) of the layout.
struct TextLine {
    std::size_t firstFragment = 0;
    std::size_t fragmentCount = 0;
    float top = 0.0f;     // from the top of the first line
    float width = 0.0f;   // without trailing spaces
    float height = 0.0f;  // 1.2 times the largest size on the line
};

// Runs broken into lines of at most a given width. Lines break at explicit line breaks, at
// spaces, and between CJK ideographs or kana; a word wider than a whole line is broken between
// its characters. Spaces where a line wraps are dropped. Building again reuses the storage.
class TextLayout {
public:
    static constexpr float kLineHeight = 1.2f;  // line height per pixel of font size

    // A maxWidth of zero or less does not wrap.
    void Build(const std::vector<TextRun>& runs, float baseSize, float maxWidth,
               const TextMeasurer& measurer);

    [[nodiscard]] const std::vector<TextLine>& lines() const { return lines_; }
    [[nodiscard]] const std::vector<TextFragment>& fragments() const { return fragments_; }
    [[nodiscard]] float width() const { return width_; }
    [[nodiscard]] float height() const { return height_; }
    [[nodiscard]] bool FitsIn(float width, float height) const;

private:
    // A stretch of one run that is placed as a whole: a word, its spaces, or one character that
    // may break on either side.
    struct Unit {
        enum class Kind : unsigned char { Word, Space, Break };
        Kind kind = Kind::Word;
        bool joinsNext = false;  // the word goes on in the next unit (a style change mid-word)
        std::size_t run = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0.0f;
        float size = 0.0f;
    };

    void Split(const std::vector<TextRun>& runs, float baseSize, const TextMeasurer& measurer);
    void Place(const Unit& unit, float x);
    void PlaceBrokenWord(const std::vector<TextRun>& runs, std::size_t first, std::size_t last,
                         const TextMeasurer& measurer);
    void OpenLine();
    void CloseLine();

    std::vector<Unit> units_;
    std::vector<TextLine> lines_;
    std::vector<TextFragment> fragments_;
    float maxWidth_ = 0.0f;
    float width_ = 0.0f;
    float height_ = 0.0f;
    // The line being filled.
    bool open_ = false;
    bool wrapped_ = false;  // opened by a wrap: leading spaces are dropped
    float x_ = 0.0f;
    float contentEnd_ = 0.0f;
    float lineSize_ = 0.0f;
    float emptyLineSize_ = 0.0f;
};

}  // namespace engine
