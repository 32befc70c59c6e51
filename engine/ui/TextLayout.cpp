#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr float kSlack = 0.001f;  // keeps a line that fits exactly from wrapping on rounding

enum class CharClass { Word, Space, Solo };

CharClass Classify(char32_t c) {
    if (Utf8::IsSpace(c)) {
        return CharClass::Space;
    }
    return Utf8::BreaksAnywhere(c) ? CharClass::Solo : CharClass::Word;
}

}  // namespace

bool TextLayout::FitsIn(float width, float height) const {
    return width_ <= width + kSlack && height_ <= height + kSlack;
}

void TextLayout::Split(const std::vector<TextRun>& runs, float baseSize,
                       const TextMeasurer& measurer) {
    units_.clear();
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const float size = run.SizeAt(baseSize);
        if (run.lineBreak) {
            Unit unit;
            unit.kind = Unit::Kind::Break;
            unit.run = r;
            unit.size = size;
            units_.push_back(unit);
            continue;
        }
        const std::string_view text = run.text;
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t begin = i;
            const char32_t c = Utf8::Next(text, i);
            if (Utf8::NeverStartsALine(c) && !units_.empty()) {
                // Joined to the piece right before it, so that a wrap takes both to the next
                // line rather than leaving "。" alone at a line's start.
                Unit& last = units_.back();
                if (last.kind == Unit::Kind::Word && last.run == r && last.end == begin) {
                    last.end = i;
                    last.width = measurer.MeasureWidth(
                        text.substr(last.begin, last.end - last.begin), size, run.bold);
                    continue;
                }
            }
            const CharClass cls = Classify(c);
            if (cls != CharClass::Solo) {
                // Extend over characters of the same class.
                while (i < text.size()) {
                    std::size_t next = i;
                    if (Classify(Utf8::Next(text, next)) != cls) {
                        break;
                    }
                    i = next;
                }
            }
            Unit unit;
            unit.kind = cls == CharClass::Space ? Unit::Kind::Space : Unit::Kind::Word;
            unit.run = r;
            unit.begin = begin;
            unit.end = i;
            unit.size = size;
            unit.width = measurer.MeasureWidth(text.substr(begin, i - begin), size, run.bold);
            units_.push_back(unit);
        }
    }
    // A word whose style changes mid-word stays one word: mark the joins across runs.
    for (std::size_t k = 0; k + 1 < units_.size(); ++k) {
        Unit& a = units_[k];
        const Unit& b = units_[k + 1];
        if (a.kind != Unit::Kind::Word || b.kind != Unit::Kind::Word || a.run == b.run) {
            continue;
        }
        std::size_t lastStart = a.begin;
        for (std::size_t i = a.begin; i < a.end;) {
            lastStart = i;
            (void)Utf8::Next(runs[a.run].text, i);
        }
        std::size_t i = lastStart;
        const bool aSolo = Classify(Utf8::Next(runs[a.run].text, i)) == CharClass::Solo;
        std::size_t j = b.begin;
        const bool bSolo = Classify(Utf8::Next(runs[b.run].text, j)) == CharClass::Solo;
        a.joinsNext = !aSolo && !bSolo;
    }
}

void TextLayout::OpenLine() {
    TextLine line;
    line.firstFragment = fragments_.size();
    lines_.push_back(line);
    open_ = true;
    x_ = 0.0f;
    contentEnd_ = 0.0f;
    lineSize_ = 0.0f;
}

void TextLayout::WrapLine() {
    CloseLine();
    OpenLine();
    lines_.back().wrapped = true;
    wrapped_ = true;
}

void TextLayout::CloseLine() {
    TextLine& line = lines_.back();
    line.fragmentCount = fragments_.size() - line.firstFragment;
    line.top = height_;
    line.width = contentEnd_;
    line.height = kLineHeight * (lineSize_ > 0.0f ? lineSize_ : emptyLineSize_);
    width_ = std::max(width_, line.width);
    height_ += line.height;
    open_ = false;
}

void TextLayout::Place(const Unit& unit, float x) {
    TextFragment f;
    f.run = unit.run;
    f.begin = unit.begin;
    f.end = unit.end;
    f.x = x;
    f.width = unit.width;
    f.size = unit.size;
    fragments_.push_back(f);
    lineSize_ = std::max(lineSize_, unit.size);
}

void TextLayout::PlaceBrokenWord(const std::vector<TextRun>& runs, std::size_t first,
                                 std::size_t last, const TextMeasurer& measurer) {
    for (std::size_t k = first; k <= last; ++k) {
        const Unit& unit = units_[k];
        const TextRun& run = runs[unit.run];
        const std::string_view text = run.text;
        for (std::size_t i = unit.begin; i < unit.end;) {
            const std::size_t begin = i;
            (void)Utf8::Next(text, i);
            Unit piece = unit;
            piece.begin = begin;
            piece.end = i;
            piece.width = measurer.MeasureWidth(text.substr(begin, i - begin), unit.size, run.bold);
            if (x_ > 0.0f && x_ + piece.width > lineWidth_ + kSlack) {
                WrapLine();
            }
            Place(piece, x_);
            x_ += piece.width;
            contentEnd_ = x_;
        }
    }
}

void TextLayout::LayParagraph(const std::vector<TextRun>& runs, std::size_t first, std::size_t end,
                              float maxWidth, const TextMeasurer& measurer) {
    lineWidth_ = maxWidth;
    const bool wraps = maxWidth > 0.0f;
    OpenLine();
    wrapped_ = false;
    std::size_t k = first;
    while (k < end) {
        const Unit& unit = units_[k];
        if (unit.kind == Unit::Kind::Space) {
            if (!wrapped_ || x_ > 0.0f) {
                Place(unit, x_);
                x_ += unit.width;
            }
            ++k;
            continue;
        }
        // A word: this unit and the ones it joins.
        std::size_t last = k;
        float wordWidth = unit.width;
        while (last + 1 < end && units_[last].joinsNext) {
            ++last;
            wordWidth += units_[last].width;
        }
        if (wraps && contentEnd_ > 0.0f && x_ + wordWidth > maxWidth + kSlack) {
            WrapLine();
        }
        if (wraps && wordWidth > maxWidth + kSlack) {
            PlaceBrokenWord(runs, k, last, measurer);
        } else {
            for (std::size_t w = k; w <= last; ++w) {
                Place(units_[w], x_);
                x_ += units_[w].width;
            }
            contentEnd_ = x_;
        }
        wrapped_ = false;
        k = last + 1;
    }
    CloseLine();
}

void TextLayout::LayParagraphAlong(const std::vector<TextRun>& runs, std::size_t first,
                                   std::size_t end, const std::vector<TextPosition>& starts,
                                   std::size_t& nextStart, const TextMeasurer& measurer) {
    OpenLine();
    wrapped_ = false;
    for (std::size_t k = first; k < end; ++k) {
        const Unit& unit = units_[k];
        const TextRun& run = runs[unit.run];
        std::size_t begin = unit.begin;
        while (begin < unit.end) {
            const TextPosition here{unit.run, begin};
            while (nextStart < starts.size() && starts[nextStart] < here) {
                ++nextStart;  // a start inside a character this text does not have
            }
            if (nextStart < starts.size() && starts[nextStart] == here) {
                ++nextStart;
                WrapLine();
            }
            // The piece up to the next start that falls inside this unit.
            std::size_t pieceEnd = unit.end;
            if (nextStart < starts.size() && starts[nextStart].run == unit.run &&
                starts[nextStart].byte < unit.end) {
                pieceEnd = starts[nextStart].byte;
            }
            Unit piece = unit;
            piece.begin = begin;
            piece.end = pieceEnd;
            if (begin != unit.begin || pieceEnd != unit.end) {
                piece.width = measurer.MeasureWidth(
                    std::string_view(run.text).substr(begin, pieceEnd - begin), unit.size,
                    run.bold);
            }
            begin = pieceEnd;
            if (unit.kind == Unit::Kind::Space) {
                if (!wrapped_ || x_ > 0.0f) {
                    Place(piece, x_);
                    x_ += piece.width;
                }
                continue;
            }
            Place(piece, x_);
            x_ += piece.width;
            contentEnd_ = x_;
            wrapped_ = false;
        }
    }
    CloseLine();
}

template <typename LayParagraphFn>
void TextLayout::LayOut(const std::vector<TextRun>& runs, float baseSize, float maxWidth,
                        const TextMeasurer& measurer, const LayParagraphFn& layParagraph) {
    lines_.clear();
    fragments_.clear();
    maxWidth_ = maxWidth;
    width_ = 0.0f;
    height_ = 0.0f;
    open_ = false;
    wrapped_ = false;
    emptyLineSize_ = baseSize;
    Split(runs, baseSize, measurer);
    if (units_.empty()) {
        return;
    }
    // Paragraph by paragraph, between explicit line breaks.
    std::size_t first = 0;
    while (true) {
        std::size_t end = first;
        while (end < units_.size() && units_[end].kind != Unit::Kind::Break) {
            ++end;
        }
        if (end < units_.size()) {
            emptyLineSize_ = units_[end].size;
        }
        layParagraph(first, end);
        if (end == units_.size()) {
            break;
        }
        first = end + 1;
    }
}

void TextLayout::BuildAlong(const std::vector<TextRun>& runs, float baseSize,
                            const TextLayout& whole, const TextMeasurer& measurer) {
    std::vector<TextPosition> starts;
    for (const TextLine& line : whole.lines_) {
        if (line.wrapped && line.fragmentCount > 0) {
            const TextFragment& f = whole.fragments_[line.firstFragment];
            starts.push_back({f.run, f.begin});
        }
    }
    std::size_t nextStart = 0;
    LayOut(runs, baseSize, 0.0f, measurer, [&](std::size_t first, std::size_t end) {
        LayParagraphAlong(runs, first, end, starts, nextStart, measurer);
    });
}

std::size_t TextLayout::LastLineCjkCount(const std::vector<TextRun>& runs) const {
    const TextLine& line = lines_.back();
    std::size_t count = 0;
    for (std::size_t f = line.firstFragment; f < line.firstFragment + line.fragmentCount; ++f) {
        const TextFragment& fragment = fragments_[f];
        const std::string_view text = runs[fragment.run].text;
        for (std::size_t i = fragment.begin; i < fragment.end;) {
            const char32_t c = Utf8::Next(text, i);
            if (Utf8::BreaksAnywhere(c)) {
                ++count;
            } else if (!Utf8::IsSpace(c) && !Utf8::NeverStartsALine(c)) {
                return kNotCjk;
            }
        }
    }
    return count;
}

bool TextLayout::EndsParagraph(const std::vector<TextRun>& runs, std::size_t first,
                               std::size_t end) const {
    if (end < units_.size()) {
        return true;  // a line break follows
    }
    for (std::size_t k = end; k > first; --k) {
        const Unit& unit = units_[k - 1];
        if (unit.kind == Unit::Kind::Space) {
            continue;
        }
        const std::string_view text = runs[unit.run].text;
        char32_t c = 0;
        for (std::size_t i = unit.begin; i < unit.end;) {
            c = Utf8::Next(text, i);
        }
        return Utf8::NeverStartsALine(c) && !Utf8::BreaksAnywhere(c);
    }
    return false;
}

void TextLayout::Balance(const std::vector<TextRun>& runs, std::size_t first, std::size_t end,
                         const TextMeasurer& measurer, std::size_t firstLine,
                         std::size_t firstFragment, float widthBefore, float heightBefore) {
    const std::size_t lineCount = lines_.size() - firstLine;
    const auto isShort = [&] {
        const std::size_t n = LastLineCjkCount(runs);
        return n != kNotCjk && n >= 1 && n <= kShortLastLine;
    };
    if (maxWidth_ <= 0.0f || lineCount < 2 || !isShort() || !EndsParagraph(runs, first, end)) {
        return;
    }
    // No word may get narrower than its own width: that would break it between characters
    // and could start a line with closing punctuation.
    float widestWord = 0.0f;
    for (std::size_t k = first; k < end; ++k) {
        float w = units_[k].kind == Unit::Kind::Word ? units_[k].width : 0.0f;
        for (std::size_t j = k; units_[j].joinsNext && j + 1 < end; ++j) {
            w += units_[j + 1].width;
        }
        widestWord = std::max(widestWord, w);
    }
    const auto relay = [&](float width) {
        lines_.resize(firstLine);
        fragments_.resize(firstFragment);
        width_ = widthBefore;
        height_ = heightBefore;
        LayParagraph(runs, first, end, width, measurer);
    };
    // Narrow the paragraph to just under its widest line, again and again, so that each pass
    // takes the last piece off the widest lines, until the last line holds enough or the
    // paragraph would need another line (it would then no longer fit the same height).
    while (true) {
        float widest = 0.0f;
        for (std::size_t l = firstLine; l + 1 < lines_.size(); ++l) {
            widest = std::max(widest, lines_[l].width);
        }
        const float narrower = widest - kNarrowStep;
        if (narrower < widestWord - kSlack) {
            break;
        }
        relay(narrower);
        if (lines_.size() - firstLine != lineCount) {
            break;
        }
        if (!isShort()) {
            return;
        }
    }
    relay(maxWidth_);
}

void TextLayout::Build(const std::vector<TextRun>& runs, float baseSize, float maxWidth,
                       const TextMeasurer& measurer) {
    LayOut(runs, baseSize, maxWidth, measurer, [&](std::size_t first, std::size_t end) {
        const std::size_t firstLine = lines_.size();
        const std::size_t firstFragment = fragments_.size();
        const float widthBefore = width_;
        const float heightBefore = height_;
        LayParagraph(runs, first, end, maxWidth, measurer);
        Balance(runs, first, end, measurer, firstLine, firstFragment, widthBefore, heightBefore);
    });
}

}  // namespace engine
