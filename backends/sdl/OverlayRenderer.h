#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/OverlayState.h"
#include "engine/core/InputState.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRun.h"

namespace engine {

class UiRenderer;

// Draws the simulated services' panels over the game as clearly labelled placeholders, and
// routes presses on them: a press on a panel is the overlay's (the game never sees it, nor
// the release that ends it), and a press and release on the same control call its callback.
// While an interstitial, a rewarded video or the share dialog shows, every press is the
// overlay's.
class OverlayRenderer {
public:
    explicit OverlayRenderer(UiRenderer& ui) : ui_(ui) {}

    void Draw(const OverlayState& state, const Letterbox& box);

    // True when the event is the overlay's and must not reach the game.
    bool HandlePointer(const OverlayState& state, const PointerEvent& event);
    // A press on the overlay is held.
    [[nodiscard]] bool capturing() const { return pressed_ != Control::None; }

private:
    enum class Control {
        None,
        Panel,
        Banner,
        InterstitialClose,
        RewardedClose,
        ShareDismiss,
    };

    [[nodiscard]] static Control ControlAt(const OverlayState& state, Vector2 point,
                                           std::size_t& banner);
    static void Fire(const OverlayState& state, Control control, std::size_t banner);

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
    Control pressed_ = Control::None;
    std::size_t pressedBanner_ = 0;
    // The share text's layout, rebuilt when the text or the panel's width changes.
    std::string shareText_;
    float shareWidth_ = 0.0f;
    bool shareLaidOut_ = false;
    std::vector<TextRun> shareRuns_;
    TextLayout shareLayout_;
    float shareSize_ = 0.0f;
};

}  // namespace engine
