#include "backends/sdl/OverlayRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "backends/sdl/ColorByte.h"
#include "backends/sdl/UiRenderer.h"

namespace engine {
namespace {

constexpr Color kPanel{0.16f, 0.16f, 0.20f, 1.0f};
constexpr Color kEdge{0.80f, 0.80f, 0.84f, 1.0f};
constexpr Color kInk{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color kDim{0.70f, 0.70f, 0.74f, 1.0f};
constexpr Color kDialog{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color kDialogInk{0.10f, 0.10f, 0.12f, 1.0f};
constexpr Color kButton{0.24f, 0.43f, 0.86f, 1.0f};

// Seconds left as the countdown shows them: 2.1 s left reads "3 s", none left "0 s".
int WholeSeconds(double seconds) {
    return static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 1.0e6)));
}

}  // namespace

void OverlayRenderer::Fill(const Rect& rect, Color color) {
    SDL_Renderer* r = ui_.renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    const SDL_FRect out{box_.OutputX(rect.xMin()), box_.OutputY(rect.yMax()),
                        rect.width * box_.scale(), rect.height * box_.scale()};
    SDL_RenderFillRectF(r, &out);
}

void OverlayRenderer::Frame(const Rect& rect, float t, Color color) {
    Fill({rect.x, rect.y, rect.width, t}, color);
    Fill({rect.x, rect.yMax() - t, rect.width, t}, color);
    Fill({rect.x, rect.y, t, rect.height}, color);
    Fill({rect.xMax() - t, rect.y, t, rect.height}, color);
}

void OverlayRenderer::Label(std::string_view text, float size, Vector2 centre, Color color,
                            bool bold) {
    const int pixels = std::max(1, static_cast<int>(std::lround(size * box_.scale())));
    const TextTexture& t = ui_.text().Get(text, pixels, bold, false);
    const float x = box_.OutputX(centre.x) - static_cast<float>(t.width) * 0.5f;
    const float top = box_.OutputY(centre.y) - static_cast<float>(t.height) * 0.5f;
    ui_.text().Draw(t, x, top + static_cast<float>(t.ascent), 1.0f, color);
}

void OverlayRenderer::Draw(const OverlayState& state, const Letterbox& box) {
    box_ = box;
    const SDL_Rect area{static_cast<int>(std::lround(box.areaX())),
                        static_cast<int>(std::lround(box.areaY())),
                        static_cast<int>(std::lround(box.areaWidth())),
                        static_cast<int>(std::lround(box.areaHeight()))};
    SDL_RenderSetClipRect(ui_.renderer(), &area);
    for (const OverlayState::Banner& banner : state.banners) {
        if (banner.visible) {
            DrawBanner(banner);
        }
    }
    // Countdowns are written into a fixed buffer: drawing a frame allocates nothing.
    char countdown[48];
    if (state.interstitialShowing) {
        countdown[0] = '\0';
        if (state.interstitialSecondsLeft) {
            std::snprintf(countdown, sizeof countdown, "Closes in %d s",
                          WholeSeconds(*state.interstitialSecondsLeft));
        }
        DrawFullScreenAd("Interstitial", countdown, state.interstitialClose);
    }
    if (state.rewardedShowing) {
        std::snprintf(countdown, sizeof countdown, "Reward in %d s",
                      WholeSeconds(state.rewardedSecondsLeft));
        DrawFullScreenAd("Rewarded video", countdown, state.rewardedClose);
    }
    if (state.shareShowing) {
        DrawShare(state);
    }
    SDL_RenderSetClipRect(ui_.renderer(), nullptr);
}

void OverlayRenderer::DrawBanner(const OverlayState::Banner& banner) {
    const Rect& r = banner.rect;
    Fill(r, kPanel);
    Frame(r, 6.0f, kEdge);
    const float size = std::min(r.height * 0.4f, 200.0f);
    Label(banner.label, size, {r.center().x, r.center().y + size * 0.15f}, kInk, true);
    Label("Test ad", std::max(size * 0.22f, 20.0f), {r.center().x, r.y + r.height * 0.18f}, kDim,
          false);
}

void OverlayRenderer::DrawCloseControl(const Rect& close) {
    Fill(close, {0.0f, 0.0f, 0.0f, 0.6f});
    Frame(close, 5.0f, kEdge);
    Label("X", close.height * 0.6f, close.center(), kInk, true);
}

void OverlayRenderer::DrawFullScreenAd(std::string_view kind, std::string_view countdown,
                                       const Rect& close) {
    const float w = box_.logicalWidth();
    const float h = box_.logicalHeight();
    Fill({0.0f, 0.0f, w, h}, {0.08f, 0.08f, 0.10f, 1.0f});
    Frame({40.0f, 40.0f, w - 80.0f, h - 80.0f}, 6.0f, kEdge);
    Label("AD", 320.0f, {w * 0.5f, h * 0.58f}, kInk, true);
    Label(kind, 72.0f, {w * 0.5f, h * 0.44f}, kDim, false);
    if (!countdown.empty()) {
        Label(countdown, 80.0f, {w * 0.5f, h * 0.34f}, kInk, true);
    }
    DrawCloseControl(close);
}

void OverlayRenderer::LayOutShareText(const std::string& text, float width, float height) {
    shareRuns_.clear();
    TextRun run;
    // The text is shown as it is: line breaks break lines, nothing else is markup.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        run.text = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        shareRuns_.push_back(run);
        if (end == std::string::npos) {
            break;
        }
        TextRun lineBreak;
        lineBreak.lineBreak = true;
        shareRuns_.push_back(lineBreak);
        start = end + 1;
    }
    shareSize_ = LayOutShareRuns(shareRuns_, width, height, ui_.measurer(), shareLayout_);
}

float OverlayRenderer::LayOutShareRuns(const std::vector<TextRun>& runs, float width, float height,
                                       const TextMeasurer& measurer, TextLayout& layout) {
    // A link is one long word: broken between its letters it no longer reads as the link.
    const auto widestWord = [&](float size) {
        float widest = 0.0f;
        for (const TextRun& r : runs) {
            for (std::size_t start = 0; start < r.text.size();) {
                std::size_t end = r.text.find(' ', start);
                if (end == std::string::npos) {
                    end = r.text.size();
                }
                widest = std::max(
                    widest, measurer.MeasureWidth(
                                std::string_view(r.text).substr(start, end - start), size, false));
                start = end + 1;
            }
        }
        return widest;
    };
    float size = 56.0f;
    for (; size > 24.0f; size -= 2.0f) {
        layout.Build(runs, size, width, measurer);
        if (layout.FitsIn(width, height) && widestWord(size) <= width) {
            return size;
        }
    }
    layout.Build(runs, size, width, measurer);
    return size;
}

void OverlayRenderer::DrawShare(const OverlayState& state) {
    const Rect& p = state.sharePanel;
    const float margin = 60.0f;
    const float titleHeight = 120.0f;
    const float textTop = p.yMax() - margin - titleHeight;
    const float textBottom = state.shareDismiss.yMax() + margin * 0.5f;
    const float textWidth = p.width - margin * 2.0f;
    if (!shareLaidOut_ || shareText_ != state.shareText || shareWidth_ != textWidth ||
        shareFontsRevision_ != ui_.measurer().revision()) {
        shareText_ = state.shareText;
        shareWidth_ = textWidth;
        shareFontsRevision_ = ui_.measurer().revision();
        shareLaidOut_ = true;
        LayOutShareText(shareText_, textWidth, std::max(textTop - textBottom, 1.0f));
    }
    Fill({0.0f, 0.0f, box_.logicalWidth(), box_.logicalHeight()}, {0.0f, 0.0f, 0.0f, 0.6f});
    Fill(p, kDialog);
    Frame(p, 4.0f, kEdge);
    Label("Share", 64.0f, {p.center().x, p.yMax() - margin - titleHeight * 0.4f}, kDialogInk, true);
    for (std::size_t i = 0; i < shareLayout_.lines().size(); ++i) {
        const TextLine& line = shareLayout_.lines()[i];
        const float x = p.x + margin + (textWidth - line.width) * 0.5f;
        const float top = textTop - line.top;
        ui_.text().DrawLine(shareRuns_, shareLayout_, i, box_.OutputX(x), box_.OutputY(top),
                            box_.scale(), 1.0f, kDialogInk);
    }
    Fill(state.shareDismiss, kButton);
    Label("Close", 60.0f, state.shareDismiss.center(), kInk, true);
}

}  // namespace engine
