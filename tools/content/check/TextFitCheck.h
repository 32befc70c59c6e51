#pragma once

#include <string>
#include <vector>

#include "tools/content/check/CheckContext.h"

namespace engine {
class Component;
class LayoutLoader;
class RichText;
class TextMeasurer;
}  // namespace engine

namespace content {

// Lays out every text the screens and templates can show, in every language, in its own box
// with the fonts that draw it, at the smallest and the largest window, and reports a text that
// overflows its box, a word broken between its letters, a box that reaches the edge of the
// picture it sits on or past the mask that clips it, and text too small to read in the smallest
// window. The texts are the UI
// labels (UI text table and string tables), each stage's clear script and name, and any text
// written into a layout.
class TextFitCheck {
public:
    // The windows the game is laid out for: 9:16, from a small phone to the reference size.
    static constexpr float kSmallestWindowScale = 405.0f / 1080.0f;
    static constexpr float kLargestWindowScale = 1.0f;
    // Drawn letters smaller than this many pixels in the smallest window cannot be read.
    static constexpr float kSmallestReadablePixels = 12.0f;

    TextFitCheck(CheckContext& ctx, engine::LayoutLoader& loader,
                 const engine::TextMeasurer& measurer)
        : ctx_(ctx), loader_(loader), measurer_(measurer) {}

    void Run();

    // What is wrong with `text` in `box` (its rect, font settings and alignment) with the
    // installed measurer, or an empty string.
    [[nodiscard]] static std::string Problem(engine::RichText& box, const std::string& text);
    // Where a text box lies too near the edge of the picture behind it, or an empty string.
    [[nodiscard]] static std::string EdgeProblem(const engine::RichText& box);
    // Where a text box reaches past the mask that clips it (across, in a scroll view, which
    // moves its content up and down), or an empty string.
    [[nodiscard]] static std::string ClipProblem(const engine::RichText& box);

private:
    struct Sample {
        std::string language;
        std::string source;  // where the text comes from, for the finding
        std::string text;
    };

    void CheckLayout(const std::string& file, const std::vector<engine::Component*>& components);
    [[nodiscard]] std::vector<Sample> TextsOf(const engine::RichText& box,
                                              const std::vector<engine::Component*>& components);

    CheckContext& ctx_;
    engine::LayoutLoader& loader_;
    const engine::TextMeasurer& measurer_;
};

}  // namespace content
