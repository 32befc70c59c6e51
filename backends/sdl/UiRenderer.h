#pragma once

#include <cstddef>
#include <vector>

#include "backends/sdl/FontChain.h"
#include "backends/sdl/Letterbox.h"
#include "backends/sdl/TextPainter.h"
#include "backends/sdl/TextureCache.h"
#include "backends/sdl/TtfTextMeasurer.h"
#include "engine/assets/AnimationClip.h"
#include "engine/core/MathTypes.h"

struct SDL_Renderer;

namespace engine {

class Canvas;
class GameObject;
class Image;
class RichText;
class World;

// Draws a World's screens through an SDL renderer: every root canvas of the active and the
// persistent screen, lower sortingOrder first (on a tie the active screen's first), each depth
// first in tree order, leaving out inactive objects and disabled graphics. Images draw their
// sprite tinted by their colour (with the material's "_Saturation"), or a filled rect without
// one; rich text draws its own layout through the font chain; a RectMask2D clips what is below
// it; an Animator with a clip of a drawn look scales and fades its object and what is below.
//
// While it exists it is the engine's text measurer, so that automatic sizing measures with the
// fonts that draw.
class UiRenderer {
public:
    // How an animation look poses its object at a point of its clip.
    struct LookPose {
        float scale = 1.0f;
        float alpha = 1.0f;
    };

    explicit UiRenderer(SDL_Renderer* renderer,
                        const std::vector<FontFace>& faces = FontChain::DefaultFaces());
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the screens into the letterbox's game area of the renderer's target (the bars and
    // the clearing are the caller's).
    void Draw(World& world, const Letterbox& box);
    // Frees cached textures that were not drawn lately; once per frame, after drawing.
    void EndFrame();

    [[nodiscard]] static LookPose PoseOf(AnimationLook look, float normalizedTime);

    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    [[nodiscard]] TextPainter& text() { return text_; }
    [[nodiscard]] FontChain& fonts() { return fonts_; }
    [[nodiscard]] TextureCache& textures() { return textures_; }
    [[nodiscard]] const TextMeasurer& measurer() const { return measurer_; }

private:
    // World point p drawn at p * scale + offset (animation looks), faded by alpha.
    struct Pose {
        float scale = 1.0f;
        Vector2 offset;
        float alpha = 1.0f;
        [[nodiscard]] Vector2 Apply(Vector2 p) const {
            return {p.x * scale + offset.x, p.y * scale + offset.y};
        }
    };
    // Output pixels, origin top-left, [x0, x1) x [y0, y1).
    struct Clip {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
        friend bool operator==(const Clip&, const Clip&) = default;
    };
    struct CanvasEntry {
        Canvas* canvas = nullptr;
        std::size_t sequence = 0;  // active screen first, then the persistent one, tree order
    };

    void CollectCanvases(GameObject& object);
    void DrawTree(GameObject& object, Pose pose, Clip clip);
    void DrawImage(Image& image, const Pose& pose, const Clip& clip);
    void DrawText(RichText& text, const Pose& pose, const Clip& clip);
    void ApplyClip(const Clip& clip);
    // A world rect, posed, in output pixels (left, top, right, bottom).
    void ToOutput(const Pose& pose, Vector2 worldMin, Vector2 worldMax, float out[4]) const;

    SDL_Renderer* renderer_;
    FontChain fonts_;
    TtfTextMeasurer measurer_;
    TextPainter text_;
    TextureCache textures_;
    std::vector<CanvasEntry> canvases_;
    Letterbox box_;
    Clip applied_;
};

}  // namespace engine
