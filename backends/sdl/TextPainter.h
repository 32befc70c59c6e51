#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/sdl/FontChain.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRun.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A stretch of text rendered once in white (tinted when drawn), with its baseline `ascent`
// pixels below its top. A null texture draws nothing (only spaces, or no fonts).
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int ascent = 0;
};

// Draws laid-out text through the font chain. Each piece of a line is rendered to a texture
// once per text, pixel size and style and kept while it is drawn; colours are applied as a tint,
// so a fading or recoloured text renders nothing new. Textures not drawn for a while are freed.
class TextPainter {
public:
    // A texture not drawn in this many frames is freed.
    static constexpr std::uint64_t kKeepFrames = 120;

    TextPainter(SDL_Renderer* renderer, FontChain& fonts);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The texture of `utf8` at `pixelSize`, rendered on first use.
    const TextTexture& Get(std::string_view utf8, int pixelSize, bool bold, bool italic);

    // Draws line `line` of `layout` (built from `runs`) with its top-left corner at (left, top)
    // in output pixels. `unitToPixels` maps the layout's units to output pixels and sets the
    // size glyphs are rendered at; `poseScale` scales the drawn line further (an animation)
    // without rendering it again. Runs without their own colour take `color`; every alpha is
    // multiplied by its alpha. Each piece is drawn exactly as wide as the layout made it: glyphs
    // rendered at a small whole pixel size can advance further than the measured widths scale
    // to, and would otherwise run into the next word.
    void DrawLine(const std::vector<TextRun>& runs, const TextLayout& layout, std::size_t line,
                  float left, float top, float unitToPixels, float poseScale, Color color);
    // Draws a texture with its baseline's left end at (x, baseline), output pixels; `width`, when
    // above zero, is the width it is drawn at (its height still follows `scale`).
    void Draw(const TextTexture& text, float x, float baseline, float scale, Color color,
              float width = 0.0f);

    // Advances the frame count and frees textures not drawn for kKeepFrames frames.
    void EndFrame();
    [[nodiscard]] std::size_t cachedCount() const { return cache_.size(); }
    [[nodiscard]] FontChain& fonts() { return fonts_; }

private:
    struct KeyView {
        std::string_view text;
        int size = 0;
        unsigned style = 0;
    };
    struct Key {
        std::string text;
        int size = 0;
        unsigned style = 0;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const {
            return std::hash<std::string_view>{}(k.text) ^
                   (static_cast<std::size_t>(k.size) * 131u + k.style);
        }
        std::size_t operator()(const Key& k) const {
            return (*this)(KeyView{k.text, k.size, k.style});
        }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.size, k.style}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a);
            const KeyView y = View(b);
            return x.size == y.size && x.style == y.style && x.text == y.text;
        }
    };
    struct Entry {
        TextTexture text;
        std::uint64_t lastUsed = 0;
    };

    TextTexture Render(std::string_view utf8, int pixelSize, bool bold, bool italic);
    void DropAll();

    SDL_Renderer* renderer_;
    FontChain& fonts_;
    std::unordered_map<Key, Entry, Hash, Equal> cache_;
    std::uint64_t frame_ = 0;
    // The font chain's revision the cached textures were rendered at.
    std::uint64_t fontsRevision_ = 0;
    std::string split_;
    std::vector<FontSegment> segments_;
    std::vector<SDL_Surface*> pieces_;
    std::vector<int> ascents_;
};

}  // namespace engine
