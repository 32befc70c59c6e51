#include "backends/sdl/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/Animator.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {
namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int Floor(float v) {
    return static_cast<int>(std::floor(v));
}

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, const std::vector<FontFace>& faces)
    : renderer_(renderer),
      fonts_(faces),
      measurer_(fonts_),
      text_(renderer, fonts_),
      textures_(renderer) {
    TextMeasurer::SetCurrent(&measurer_);
}

UiRenderer::~UiRenderer() {
    if (&TextMeasurer::Current() == &measurer_) {
        TextMeasurer::SetCurrent(nullptr);
    }
}

UiRenderer::LookPose UiRenderer::PoseOf(AnimationLook look, float normalizedTime) {
    const float t = std::clamp(normalizedTime, 0.0f, 1.0f);
    const float arc = std::sin(std::numbers::pi_v<float> * t);  // 0 -> 1 -> 0
    switch (look) {
        case AnimationLook::None:
            return {};
        case AnimationLook::Pulse:  // a beat: swells and settles, fully visible
            return {1.0f + 0.15f * arc, 1.0f};
        case AnimationLook::Burst: {  // bursts outwards, fading away
            const float eased = 1.0f - (1.0f - t) * (1.0f - t);
            return {0.5f + 1.0f * eased, 1.0f - t};
        }
        case AnimationLook::Sparkle:  // twinkles in and out
            return {0.6f + 0.6f * arc, arc};
    }
    return {};
}

void UiRenderer::Draw(World& world, const Letterbox& box) {
    box_ = box;
    canvases_.clear();
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
        for (const auto& root : scene->roots()) {
            CollectCanvases(*root);
        }
    }
    // Lower sortingOrder first; on a tie, the order they were found in. std::sort on a total
    // order needs no scratch memory, unlike a stable sort.
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) {
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        }
        return a.sequence < b.sequence;
    });
    const Clip area{Floor(box.areaX() + 0.5f), Floor(box.areaY() + 0.5f),
                    Floor(box.areaX() + box.areaWidth() + 0.5f),
                    Floor(box.areaY() + box.areaHeight() + 0.5f)};
    applied_ = Clip{-1, -1, -1, -1};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const CanvasEntry& entry : canvases_) {
        // A screen resized this frame is seen before the canvas's own Update.
        entry.canvas->Refresh();
        DrawTree(entry.canvas->gameObject(), Pose{}, area);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiRenderer::EndFrame() {
    text_.EndFrame();
    textures_.EndFrame();
}

void UiRenderer::CollectCanvases(GameObject& object) {
    if (!object.activeInHierarchy() || object.destroyPending()) {
        return;
    }
    if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr) {
        if (canvas->enabled()) {
            canvases_.push_back({canvas, canvases_.size()});
        }
        return;  // canvases below a canvas are part of it
    }
    for (const auto& child : object.children()) {
        CollectCanvases(*child);
    }
}

void UiRenderer::DrawTree(GameObject& object, Pose pose, Clip clip) {
    if (!object.activeInHierarchy() || object.destroyPending()) {
        return;
    }
    const auto* rt = dynamic_cast<const RectTransform*>(&object.transform());
    if (const auto* animator = object.GetComponent<Animator>();
        animator != nullptr && animator->isActiveAndEnabled() && animator->clip != nullptr &&
        animator->clip->look() != AnimationLook::None) {
        const LookPose look = PoseOf(animator->clip->look(), animator->normalizedTime());
        Vector2 centre;
        if (rt != nullptr) {
            centre = rt->worldRect().center();
        } else {
            const Vector3 p = object.transform().position();
            centre = {p.x, p.y};
        }
        // Scale about the object's centre, then whatever the ancestors' looks do.
        pose.offset = {pose.offset.x + pose.scale * centre.x * (1.0f - look.scale),
                       pose.offset.y + pose.scale * centre.y * (1.0f - look.scale)};
        pose.scale *= look.scale;
        pose.alpha *= look.alpha;
    }
    if (pose.alpha <= 0.0f) {
        return;
    }
    if (const auto* mask = object.GetComponent<RectMask2D>();
        mask != nullptr && mask->enabled() && rt != nullptr) {
        const Rect r = rt->worldRect();
        float out[4];
        ToOutput(pose, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, out);
        clip = {std::max(clip.x0, Floor(out[0] + 0.5f)), std::max(clip.y0, Floor(out[1] + 0.5f)),
                std::min(clip.x1, Floor(out[2] + 0.5f)), std::min(clip.y1, Floor(out[3] + 0.5f))};
        if (clip.empty()) {
            return;
        }
    }
    for (const auto& component : object.components()) {
        if (!component->enabled()) {
            continue;
        }
        if (auto* image = dynamic_cast<Image*>(component.get())) {
            DrawImage(*image, pose, clip);
        } else if (auto* text = dynamic_cast<RichText*>(component.get())) {
            DrawText(*text, pose, clip);
        }
    }
    for (const auto& child : object.children()) {
        DrawTree(*child, pose, clip);
    }
}

void UiRenderer::ToOutput(const Pose& pose, Vector2 worldMin, Vector2 worldMax,
                          float out[4]) const {
    const Vector2 a = pose.Apply(worldMin);
    const Vector2 b = pose.Apply(worldMax);
    out[0] = box_.OutputX(std::min(a.x, b.x));
    out[1] = box_.OutputY(std::max(a.y, b.y));
    out[2] = box_.OutputX(std::max(a.x, b.x));
    out[3] = box_.OutputY(std::min(a.y, b.y));
}

void UiRenderer::ApplyClip(const Clip& clip) {
    if (clip == applied_) {
        return;
    }
    applied_ = clip;
    const SDL_Rect r{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void UiRenderer::DrawImage(Image& image, const Pose& pose, const Clip& clip) {
    const RectTransform* rt = image.rectTransform();
    const Color color = image.tintedColor();
    const float alpha = color.a * pose.alpha;
    if (rt == nullptr || alpha <= 0.0f) {
        return;
    }
    const Rect local = image.drawRect();
    const Vector3 p0 = rt->TransformPoint({local.xMin(), local.yMin(), 0.0f});
    const Vector3 p1 = rt->TransformPoint({local.xMax(), local.yMax(), 0.0f});
    float out[4];
    ToOutput(pose, {p0.x, p0.y}, {p1.x, p1.y}, out);
    if (out[2] <= static_cast<float>(clip.x0) || out[0] >= static_cast<float>(clip.x1) ||
        out[3] <= static_cast<float>(clip.y0) || out[1] >= static_cast<float>(clip.y1)) {
        return;
    }
    const SDL_FRect dest{out[0], out[1], out[2] - out[0], out[3] - out[1]};
    ApplyClip(clip);
    if (image.sprite == nullptr) {
        SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                               ToByte(alpha));
        SDL_RenderFillRectF(renderer_, &dest);
        return;
    }
    const std::shared_ptr<Texture2D>& texture = image.sprite->texture();
    const float saturation =
        image.hasMaterial() ? image.material()->GetFloat("_Saturation", 1.0f) : 1.0f;
    SDL_Texture* uploaded = textures_.Get(texture, saturation);
    if (uploaded == nullptr) {
        return;
    }
    // Sprite rects count rows from the bottom; the uploaded texture has its top row first.
    const Rect s = image.sprite->rect();
    const SDL_Rect source{static_cast<int>(std::lround(s.x)),
                          texture->height() - static_cast<int>(std::lround(s.y + s.height)),
                          static_cast<int>(std::lround(s.width)),
                          static_cast<int>(std::lround(s.height))};
    SDL_SetTextureColorMod(uploaded, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(uploaded, ToByte(alpha));
    // A negative scale mirrors the picture.
    int flip = SDL_FLIP_NONE;
    if ((p1.x - p0.x) * pose.scale < 0.0f) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((p1.y - p0.y) * pose.scale < 0.0f) {
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_RenderCopyExF(renderer_, uploaded, &source, &dest, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void UiRenderer::DrawText(RichText& text, const Pose& pose, const Clip& clip) {
    const RectTransform* rt = text.rectTransform();
    Color color = text.tintedColor();
    if (rt == nullptr || color.a * pose.alpha <= 0.0f) {
        return;
    }
    const TextLayout& layout = text.Layout();
    const std::vector<TextRun>& runs = text.ParsedRuns();
    const Vector3 origin = rt->position();
    const Vector3 scale = rt->lossyScale();
    // Glyphs are rendered at their size in output pixels; an animation only scales them.
    const float unitToPixels = std::abs(scale.y) * box_.scale();
    color.a *= pose.alpha;
    for (std::size_t i = 0; i < layout.lines().size(); ++i) {
        const Rect line = text.LineRect(i);
        const Vector2 topLeft =
            pose.Apply({origin.x + scale.x * line.xMin(), origin.y + scale.y * line.yMax()});
        const float left = box_.OutputX(topLeft.x);
        const float top = box_.OutputY(topLeft.y);
        const float height = line.height * unitToPixels * pose.scale;
        if (top + height <= static_cast<float>(clip.y0) || top >= static_cast<float>(clip.y1)) {
            continue;  // scrolled out of view: render nothing for it
        }
        ApplyClip(clip);
        text_.DrawLine(runs, layout, i, left, top, unitToPixels, pose.scale, color);
    }
}

}  // namespace engine
