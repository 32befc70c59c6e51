#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/OverlayState.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRun.h"

namespace engine {

class TextMeasurer;
class UiRenderer;

// Draws the simulated services' panels over the game as clearly labelled placeholders (the
// presses on them are OverlayInput's).
class OverlayRenderer {
public:
    explicit OverlayRenderer(UiRenderer& ui) : ui_(ui) {}

    void Draw(const OverlayState& state, const Letterbox& box);

    // Lays the share text out at the largest size from 56 down to 24 at which it fits `width` x
    // `height` with every word whole, and returns that size (24 when none is).
    static float LayOutShareRuns(const std::vector<TextRun>& runs, float width, float height,
                                 const TextMeasurer& measurer, TextLayout& layout);

private:
    void Fill(const Rect& rect, Color color);
    void Frame(const Rect& rect, float thickness, Color color);
    // One line of text centred on `centre`, `size` screen pixels high.
    void Label(std::string_view text, float size, Vector2 centre, Color color, bool bold);
    void DrawBanner(const OverlayState::Banner& banner);
    void DrawFullScreenAd(std::string_view kind, std::string_view countdown, const Rect& close);
    void DrawCloseControl(const Rect& close);
    void DrawShare(const OverlayState& state);
    void LayOutShareText(const std::string& text, float width, float height);

    UiRenderer& ui_;
    Letterbox box_;
    // The share text's layout, rebuilt when the text or the panel's width changes.
    std::string shareText_;
    float shareWidth_ = 0.0f;
    bool shareLaidOut_ = false;
    std::vector<TextRun> shareRuns_;
    TextLayout shareLayout_;
    std::uint64_t shareFontsRevision_ = 0;
    float shareSize_ = 0.0f;
};

}  // namespace engine
