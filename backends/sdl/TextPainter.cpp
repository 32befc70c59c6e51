#include "backends/sdl/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/ColorByte.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

bool OnlySpaces(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; });
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, FontChain& fonts)
    : renderer_(renderer), fonts_(fonts), fontsRevision_(fonts.revision()) {}

TextPainter::~TextPainter() {
    DropAll();
}

void TextPainter::DropAll() {
    for (auto& [key, entry] : cache_) {
        if (entry.text.texture != nullptr) {
            SDL_DestroyTexture(entry.text.texture);
        }
    }
    cache_.clear();
}

const TextTexture& TextPainter::Get(std::string_view utf8, int pixelSize, bool bold, bool italic) {
    if (fonts_.revision() != fontsRevision_) {
        // A face was added: text rendered before may lack glyphs that it has now. Faces are
        // added between frames, so no texture handed out this frame goes.
        DropAll();
        fontsRevision_ = fonts_.revision();
    }
    const unsigned style = (bold ? 1u : 0u) | (italic ? 2u : 0u);
    auto it = cache_.find(KeyView{utf8, pixelSize, style});
    if (it == cache_.end()) {
        Entry entry{Render(utf8, pixelSize, bold, italic), frame_};
        it = cache_.emplace(Key{std::string(utf8), pixelSize, style}, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.text;
}

TextTexture TextPainter::Render(std::string_view utf8, int pixelSize, bool bold, bool italic) {
    fonts_.Split(utf8, split_, segments_);
    if (segments_.empty() || OnlySpaces(split_)) {
        return {};
    }
    const SDL_Color white{255, 255, 255, 255};
    const std::size_t count = segments_.size();
    std::vector<SDL_Surface*>& pieces = pieces_;
    std::vector<int>& ascents = ascents_;
    pieces.assign(count, nullptr);
    ascents.assign(count, 0);
    int width = 0;
    int ascent = 0;
    int descent = 0;
    for (std::size_t i = 0; i < count; ++i) {
        TTF_Font* font = fonts_.Font(segments_[i].face, pixelSize, bold, italic);
        pieces[i] = TTF_RenderUTF8_Blended(font, split_.data() + segments_[i].begin, white);
        if (pieces[i] == nullptr) {
            continue;  // a stretch of zero width
        }
        ascents[i] = TTF_FontAscent(font);
        width += pieces[i]->w;
        ascent = std::max(ascent, ascents[i]);
        descent = std::max(descent, pieces[i]->h - ascents[i]);
    }
    SDL_Surface* surface = nullptr;
    int surfaceAscent = ascent;
    if (count == 1) {
        surface = pieces[0];
        pieces[0] = nullptr;
    } else if (width > 0) {
        // Stretches from different fonts share one baseline.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        if (surface != nullptr) {
            SDL_FillRect(surface, nullptr, 0);
            int x = 0;
            for (std::size_t i = 0; i < count; ++i) {
                if (pieces[i] == nullptr) {
                    continue;
                }
                SDL_SetSurfaceBlendMode(pieces[i], SDL_BLENDMODE_NONE);
                SDL_Rect at{x, ascent - ascents[i], pieces[i]->w, pieces[i]->h};
                SDL_BlitSurface(pieces[i], nullptr, surface, &at);
                x += pieces[i]->w;
            }
        }
    }
    for (SDL_Surface*& piece : pieces) {
        if (piece != nullptr) {
            SDL_FreeSurface(piece);
            piece = nullptr;
        }
    }
    if (surface == nullptr) {
        return {};
    }
    TextTexture out;
    out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    out.width = surface->w;
    out.height = surface->h;
    out.ascent = surfaceAscent;
    SDL_FreeSurface(surface);
    if (out.texture == nullptr) {
        Log::Warning(std::string("Text of ") + std::to_string(utf8.size()) + " bytes at size " +
                     std::to_string(pixelSize) + " cannot be drawn: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    return out;
}

void TextPainter::Draw(const TextTexture& text, float x, float baseline, float scale, Color color,
                       float width) {
    if (text.texture == nullptr || color.a <= 0.0f) {
        return;
    }
    SDL_SetTextureColorMod(text.texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(text.texture, ToByte(color.a));
    const SDL_FRect dest{x, baseline - static_cast<float>(text.ascent) * scale,
                         width > 0.0f ? width : static_cast<float>(text.width) * scale,
                         static_cast<float>(text.height) * scale};
    SDL_RenderCopyF(renderer_, text.texture, nullptr, &dest);
}

void TextPainter::DrawLine(const std::vector<TextRun>& runs, const TextLayout& layout,
                           std::size_t line, float left, float top, float unitToPixels,
                           float poseScale, Color color) {
    if (line >= layout.lines().size()) {
        return;
    }
    const TextLine& l = layout.lines()[line];
    const float emSize = l.height / TextLayout::kLineHeight;
    // The letters' own extent, from capitals and ideographs down to descenders, sits in the
    // middle of the line, so that a one-line label is centred in its box as the eye sees it.
    const FontChain::InkBox& ink = fonts_.Ink();
    const float baselineFromTop =
        (l.height - (ink.top + ink.bottom) * emSize) * 0.5f + ink.top * emSize;
    const float toOutput = unitToPixels * poseScale;
    const float baseline = top + baselineFromTop * toOutput;
    for (std::size_t k = 0; k < l.fragmentCount; ++k) {
        const TextFragment& f = layout.fragments()[l.firstFragment + k];
        if (f.run >= runs.size() || f.end <= f.begin) {
            continue;
        }
        const TextRun& run = runs[f.run];
        const std::string_view piece = std::string_view(run.text).substr(f.begin, f.end - f.begin);
        const int pixelSize = std::max(1, static_cast<int>(std::lround(f.size * unitToPixels)));
        Color tint = run.color.value_or(color);
        tint.a = run.color ? run.color->a * color.a : color.a;
        Draw(Get(piece, pixelSize, run.bold, run.italic), left + f.x * toOutput, baseline,
             poseScale, tint, f.width * toOutput);
    }
}

void TextPainter::EndFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.text.texture != nullptr) {
                SDL_DestroyTexture(it->second.text.texture);
            }
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
