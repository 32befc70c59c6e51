#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

void RichText::SetText(std::string text) {
    if (text == text_ && !IsTyping()) {
        return;
    }
    text_ = std::move(text);
    wholeText_.clear();
    ++textRevision_;
}

void RichText::SetTypedText(std::string shown, std::string whole) {
    if (shown == whole) {
        SetText(std::move(shown));
        return;
    }
    if (shown == text_ && whole == wholeText_) {
        return;
    }
    text_ = std::move(shown);
    wholeText_ = std::move(whole);
    ++textRevision_;
}

const std::vector<TextRun>& RichText::ParsedRuns() const {
    if (runsRevision_ != textRevision_) {
        TextMarkup::Parse(text_, runs_);
        runsRevision_ = textRevision_;
    }
    return runs_;
}

std::string RichText::PlainText() const {
    return TextMarkup::Plain(ParsedRuns());
}

float RichText::EffectiveFontSize() const {
    EnsureLayout();
    return effectiveSize_;
}

const TextLayout& RichText::Layout() const {
    EnsureLayout();
    return layout_;
}

Rect RichText::LineRect(std::size_t line) const {
    EnsureLayout();
    if (line >= layout_.lines().size()) {
        return {};
    }
    const RectTransform* rt = rectTransform();
    const Rect r = rt != nullptr ? rt->rect() : Rect{};
    const TextLine& l = layout_.lines()[line];
    // While typing, the block and each line are placed as the whole text places them.
    const TextLayout& placed = IsTyping() ? wholeLayout_ : layout_;
    const float placedWidth = line < placed.lines().size() ? placed.lines()[line].width : l.width;
    const float blockTop = r.yMax() - (r.height - placed.height()) * VerticalFraction(alignment);
    const float x = r.x + (r.width - placedWidth) * HorizontalFraction(alignment);
    return {x, blockTop - l.top - l.height, l.width, l.height};
}

void RichText::EnsureLayout() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt != nullptr ? rt->rect() : Rect{};
    const TextMeasurer& measurer = TextMeasurer::Current();
    const LayoutKey key{textRevision_, enableAutoSizing, fontSize,  fontSizeMin,        fontSizeMax,
                        r.width,       r.height,         &measurer, measurer.revision()};
    if (layoutValid_ && key == layoutKey_) {
        return;
    }
    layoutKey_ = key;
    layoutValid_ = true;
    if (!IsTyping()) {
        BuildAtBestSize(ParsedRuns(), r.width, r.height, measurer);
        return;
    }
    TextMarkup::Parse(wholeText_, wholeRuns_);
    BuildAtBestSize(wholeRuns_, r.width, r.height, measurer);
    std::swap(layout_, wholeLayout_);
    layout_.BuildAlong(ParsedRuns(), effectiveSize_, wholeLayout_, measurer);
}

void RichText::BuildAtBestSize(const std::vector<TextRun>& runs, float width, float height,
                               const TextMeasurer& measurer) const {
    if (!enableAutoSizing) {
        effectiveSize_ = fontSize;
        layout_.Build(runs, effectiveSize_, width, measurer);
        return;
    }
    // Whole sizes from the largest down; the smallest allowed when none fits.
    const float low = std::min(fontSizeMin, fontSizeMax);
    const float high = std::max(fontSizeMin, fontSizeMax);
    for (float size = std::floor(high); size >= low; size -= 1.0f) {
        layout_.Build(runs, size, width, measurer);
        if (layout_.FitsIn(width, height)) {
            effectiveSize_ = size;
            return;
        }
    }
    effectiveSize_ = low;
    layout_.Build(runs, effectiveSize_, width, measurer);
}

}  // namespace engine
