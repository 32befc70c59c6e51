#include "game/Ingame/AnswerSearch.h"

namespace game {

MaskPixels::MaskPixels(const std::uint8_t* bottomRow, std::ptrdiff_t rowStride, std::int32_t width,
                       std::int32_t height)
    : bottomRow_(bottomRow), rowStride_(rowStride), width_(width), height_(height) {}

MaskPixels MaskPixels::BottomRowFirst(const std::uint8_t* rgba, std::int32_t width,
                                      std::int32_t height) {
    if (rgba == nullptr || width < 1 || height < 1) {
        return {nullptr, 0, 0, 0};
    }
    return {rgba, static_cast<std::ptrdiff_t>(width) * 4, width, height};
}

MaskPixels MaskPixels::TopRowFirst(const std::uint8_t* rgba, std::int32_t width,
                                   std::int32_t height) {
    if (rgba == nullptr || width < 1 || height < 1) {
        return {nullptr, 0, 0, 0};
    }
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(width) * 4;
    return {rgba + (static_cast<std::ptrdiff_t>(height) - 1) * row, -row, width, height};
}

// The engine's colour equality with (0, 0, 0, 1) allows a distance of 0.00001. A pixel reads as
// value / 255, so any channel one step away is already 1/255 away: only the bytes
// (0, 0, 0, 255) are that close, and comparing the bytes gives the same answer without turning
// every pixel of the search into floats.
bool MaskPixels::IsBlack(engine::Vector2Int p) const {
    const std::uint8_t* c = bottomRow_ + static_cast<std::ptrdiff_t>(p.y) * rowStride_ +
                            static_cast<std::ptrdiff_t>(p.x) * 4;
    return c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 255;
}

AnswerSearch::Trace AnswerSearch::Run(const MaskPixels& mask) {
    Trace trace;
    for (std::int32_t y = 0; y < mask.height(); y += kGridStep) {
        for (std::int32_t x = 0; x < mask.width(); x += kGridStep) {
            if (mask.IsBlack({x, y})) {
                ++trace.blackGridPixels;
                trace.seed = {x, y};
            }
        }
    }

    static constexpr std::array<engine::Vector2Int, 4> kRays = {
        engine::Vector2Int{1, 0}, engine::Vector2Int{0, -1}, engine::Vector2Int{-1, 0},
        engine::Vector2Int{0, 1}};
    std::int32_t sumX = 0;
    std::int32_t sumY = 0;
    for (std::size_t i = 0; i < kRays.size(); ++i) {
        engine::Vector2Int p = trace.seed;
        while (mask.Contains(p) && mask.IsBlack(p)) {
            p.x += kRays[i].x;
            p.y += kRays[i].y;
        }
        trace.rayEnds[i] = p;
        sumX += p.x;
        sumY += p.y;
    }
    trace.answer = {sumX / 4, sumY / 4};
    return trace;
}

}  // namespace game
