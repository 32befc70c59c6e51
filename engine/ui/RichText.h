#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRun.h"

namespace engine {

class TextMeasurer;

// Text with simple markup (see TextMarkup) drawn inside the rect, word-wrapped to its width.
// With automatic sizing the font size is the largest whole size between fontSizeMin and
// fontSizeMax at which the wrapped text fits the rect (or fontSizeMin when none does). Runs and
// layout are computed when read and kept until the text, a size or the rect changes.
class RichText : public Graphic {
public:
    RichText() { raycastTarget = false; }

    float fontSize = 36.0f;
    bool enableAutoSizing = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    Alignment alignment = Alignment::MiddleCenter;

    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Shows `shown`, the part of `whole` typed so far, where it stands once `whole` is shown in
    // full: the font size, the line breaks and each line's place come from `whole`, so that
    // typing never moves a character. SetText(whole) ends the typing.
    void SetTypedText(std::string shown, std::string whole);

    [[nodiscard]] const std::vector<TextRun>& ParsedRuns() const;
    // The text without markup, line breaks as '\n'.
    [[nodiscard]] std::string PlainText() const;

    [[nodiscard]] float EffectiveFontSize() const;
    // The runs at the effective size, wrapped to the rect's width (or along the whole text).
    [[nodiscard]] const TextLayout& Layout() const;
    // Where a line of Layout() goes in the object's local space, placed by the alignment (the
    // text block may overflow the rect).
    [[nodiscard]] Rect LineRect(std::size_t line) const;

private:
    struct LayoutKey {
        std::uint64_t textRevision = 0;
        bool autoSize = false;
        float fontSize = 0.0f;
        float fontSizeMin = 0.0f;
        float fontSizeMax = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        const TextMeasurer* measurer = nullptr;
        std::uint64_t measurerRevision = 0;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };

    void EnsureLayout() const;

    [[nodiscard]] bool IsTyping() const { return !wholeText_.empty(); }
    void BuildAtBestSize(const std::vector<TextRun>& runs, float width, float height,
                         const TextMeasurer& measurer) const;

    std::string text_;
    std::string wholeText_;  // empty unless the text is being typed
    std::uint64_t textRevision_ = 1;
    mutable std::vector<TextRun> runs_;
    mutable std::uint64_t runsRevision_ = 0;
    mutable TextLayout layout_;
    mutable std::vector<TextRun> wholeRuns_;
    mutable TextLayout wholeLayout_;  // while typing: the layout of the whole text
    mutable LayoutKey layoutKey_;
    mutable bool layoutValid_ = false;
    mutable float effectiveSize_ = 0.0f;
};

}  // namespace engine
