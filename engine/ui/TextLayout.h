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
    float top = 0.0f;      // from the top of the first line
    float width = 0.0f;    // without trailing spaces
    float height = 0.0f;   // 1.2 times the largest size on the line
    bool wrapped = false;  // opened by a wrap inside a paragraph, not by a line break
};

// Runs broken into lines of at most a given width. Lines break at explicit line breaks, at
// spaces, and between CJK ideographs or kana; a word wider than a whole line is broken between
// its characters. Spaces where a line wraps are dropped. Building again reuses the storage.
//
// A finished paragraph (followed by a line break, or ending in closing punctuation) whose last
// line would hold only one or two CJK characters is laid out narrower, so that the lines above
// hand a few characters down, as long as it keeps its number of lines. An unfinished one is
// left as it falls.
//
// Text that is typed out character by character is laid out along the layout of the whole text
// (BuildAlong): its lines break where the whole text's lines break, so that no character moves
// while the rest is typed.
class TextLayout {
public:
    static constexpr float kLineHeight = 1.2f;  // line height per pixel of font size

    // A maxWidth of zero or less does not wrap.
    void Build(const std::vector<TextRun>& runs, float baseSize, float maxWidth,
               const TextMeasurer& measurer);

    // Lays out `runs`, the beginning of the runs that `whole` was built from, with the same base
    // size and with line breaks exactly where `whole` breaks its lines. A character whose
    // bytes differ from the whole text's (a syllable still being composed) ends the typed text
    // and keeps its place too.
    void BuildAlong(const std::vector<TextRun>& runs, float baseSize, const TextLayout& whole,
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

    // A byte of one run: where a wrapped line of another layout begins.
    struct TextPosition {
        std::size_t run = 0;
        std::size_t byte = 0;
        friend bool operator==(const TextPosition&, const TextPosition&) = default;
        friend bool operator<(const TextPosition& a, const TextPosition& b) {
            return a.run != b.run ? a.run < b.run : a.byte < b.byte;
        }
    };

    // The most CJK characters on a paragraph's last line that count as left alone there.
    static constexpr std::size_t kShortLastLine = 2;
    static constexpr std::size_t kNotCjk = static_cast<std::size_t>(-1);
    static constexpr float kNarrowStep = 0.01f;

    void Split(const std::vector<TextRun>& runs, float baseSize, const TextMeasurer& measurer);
    // Starts the layout afresh, splits the runs and calls layParagraph(first, end) for each
    // paragraph's units [first, end), the paragraphs being what explicit line breaks divide.
    template <typename LayParagraphFn>
    void LayOut(const std::vector<TextRun>& runs, float baseSize, float maxWidth,
                const TextMeasurer& measurer, const LayParagraphFn& layParagraph);
    // Units [first, end) as one paragraph at the given width, from a new line to its close.
    void LayParagraph(const std::vector<TextRun>& runs, std::size_t first, std::size_t end,
                      float maxWidth, const TextMeasurer& measurer);
    // Lays the paragraph just laid out again, narrower, when its last line is too short.
    void Balance(const std::vector<TextRun>& runs, std::size_t first, std::size_t end,
                 const TextMeasurer& measurer, std::size_t firstLine, std::size_t firstFragment,
                 float widthBefore, float heightBefore);
    // The ideographs and kana on the last line, or kNotCjk when it holds other letters.
    [[nodiscard]] std::size_t LastLineCjkCount(const std::vector<TextRun>& runs) const;
    [[nodiscard]] bool EndsParagraph(const std::vector<TextRun>& runs, std::size_t first,
                                     std::size_t end) const;
    // Units [first, end) as one paragraph with lines opened at the given starts.
    void LayParagraphAlong(const std::vector<TextRun>& runs, std::size_t first, std::size_t end,
                           const std::vector<TextPosition>& starts, std::size_t& nextStart,
                           const TextMeasurer& measurer);
    void Place(const Unit& unit, float x);
    void PlaceBrokenWord(const std::vector<TextRun>& runs, std::size_t first, std::size_t last,
                         const TextMeasurer& measurer);
    void OpenLine();
    void WrapLine();  // closes the line and opens the next one of the same paragraph
    void CloseLine();

    std::vector<Unit> units_;
    std::vector<TextLine> lines_;
    std::vector<TextFragment> fragments_;
    float maxWidth_ = 0.0f;
    float lineWidth_ = 0.0f;  // the width of the paragraph being laid out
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
