#include "backends/sdl/TextPainter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/FontChain.h"
#include "backends/sdl/TtfTextMeasurer.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMarkup.h"

namespace engine::testing {
namespace {

// Text drawn in a small window: glyphs are rendered at a whole pixel size that can advance
// further than the layout's widths scale down to. Every piece keeps to the place and width the
// layout gave it, so a space between words stays a gap.
TEST(TextPainterTest, WordsKeepTheirLaidOutPlacesInASmallWindow) {
    FontChain fonts;
    ASSERT_FALSE(fonts.empty()) << "the system fonts (scripts/bootstrap installs them)";
    const TtfTextMeasurer measurer(fonts);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 40, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        TextPainter painter(renderer, fonts);
        for (const float scale : {0.3f, 0.375f, 0.41f, 0.5f}) {
            for (const char* text : {"Touch to continue", "Tap to go on", "ok ok ok ok"}) {
                std::vector<TextRun> runs;
                TextMarkup::Parse(text, runs);
                TextLayout layout;
                layout.Build(runs, 28.0f, 0.0f, measurer);
                ASSERT_EQ(layout.lines().size(), 1u);
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                painter.DrawLine(runs, layout, 0, 0.0f, 0.0f, scale, 1.0f, Color::White());
                SDL_RenderFlush(renderer);
                // The columns each space of the layout covers hold no ink.
                const TextLine& line = layout.lines()[0];
                for (std::size_t k = 0; k < line.fragmentCount; ++k) {
                    const TextFragment& f = layout.fragments()[line.firstFragment + k];
                    if (runs[f.run].text[f.begin] != ' ') {
                        continue;
                    }
                    const int from = static_cast<int>(std::ceil(f.x * scale));
                    const int to = static_cast<int>(std::floor((f.x + f.width) * scale));
                    int inked = 0;
                    for (int x = from; x < to; ++x) {
                        for (int y = 0; y < surface->h; ++y) {
                            const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch;
                            inked += row[static_cast<std::ptrdiff_t>(x) * 4] > 96 ? 1 : 0;
                        }
                    }
                    EXPECT_EQ(inked, 0) << text << " at scale " << scale << ": the space at "
                                        << from << ".." << to << " px";
                }
            }
        }
        painter.EndFrame();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A line's letters, capitals and ideographs down to descenders, sit in the middle of the line:
// as much room above the highest as below the lowest.
TEST(TextPainterTest, ALineIsCentredOnTheLettersOwnExtent) {
    FontChain fonts;
    ASSERT_FALSE(fonts.empty()) << "the system fonts (scripts/bootstrap installs them)";
    const FontChain::InkBox& ink = fonts.Ink();
    EXPECT_GT(ink.top, 0.6f);
    EXPECT_LT(ink.top, 1.0f);
    EXPECT_GT(ink.bottom, 0.1f);
    EXPECT_LT(ink.bottom, 0.4f);
    const TtfTextMeasurer measurer(fonts);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 120, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        TextPainter painter(renderer, fonts);
        std::vector<TextRun> runs;
        TextMarkup::Parse("Hgpy\u56FD\u3042\uD55C", runs);
        TextLayout layout;
        layout.Build(runs, 80.0f, 0.0f, measurer);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        painter.DrawLine(runs, layout, 0, 0.0f, 0.0f, 1.0f, 1.0f, Color::White());
        SDL_RenderFlush(renderer);
        int first = -1;
        int last = -1;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                              static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                if (row[static_cast<std::ptrdiff_t>(x) * 4] > 96) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
            }
        }
        ASSERT_GE(first, 0);
        const float lineHeight = layout.lines()[0].height;  // 96 pixels
        const float above = static_cast<float>(first);
        const float below = lineHeight - static_cast<float>(last + 1);
        EXPECT_NEAR(above, below, 3.0f) << "ink " << ink.top << " / " << ink.bottom << ", rows "
                                        << first << ".." << last << " of " << lineHeight;
        painter.EndFrame();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::testing
