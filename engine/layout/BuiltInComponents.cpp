// Field tables of the engine's own components, so that layout data can place and set them.
// Types with public fields list them directly; RichText's text goes through its setter.

#include "engine/layout/BuiltInComponents.h"
#include "engine/assets/AnimationClip.h"
#include "engine/assets/Animator.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

HM_ENUM_NAMES(engine::Alignment, "TopLeft", "TopCenter", "TopRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight");

template <>
struct engine::FieldTable<engine::Canvas> {
    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(Canvas, referenceResolution),
                          HM_FIELD(Canvas, matchWidthOrHeight), HM_FIELD(Canvas, sortingOrder)};
    }
};

template <>
struct engine::FieldTable<engine::Image> {
    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(Image, sprite), HM_FIELD(Image, color),
                          HM_FIELD(Image, raycastTarget), HM_FIELD(Image, preserveAspect)};
    }
};

template <>
struct engine::FieldTable<engine::Button> {
    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(Button, interactable), HM_FIELD(Button, targetGraphic)};
    }
};

template <>
struct engine::FieldTable<engine::Padding> {
    static constexpr auto Fields() {
        using P = Padding;
        return std::tuple{HM_FIELD(P, left), HM_FIELD(P, right), HM_FIELD(P, top),
                          HM_FIELD(P, bottom)};
    }
};

template <>
struct engine::FieldTable<engine::VerticalLayoutGroup> {
    static constexpr auto Fields() {
        using V = VerticalLayoutGroup;
        return std::tuple{HM_FIELD(V, spacing), HM_FIELD(V, padding), HM_FIELD(V, childAlignment),
                          HM_FIELD(V, controlChildWidth), HM_FIELD(V, fitHeight)};
    }
};

template <>
struct engine::FieldTable<engine::ScrollRect> {
    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(ScrollRect, content), HM_FIELD(ScrollRect, viewport),
                          HM_FIELD(ScrollRect, vertical), HM_FIELD(ScrollRect, scrollSensitivity)};
    }
};

template <>
struct engine::FieldTable<engine::Animator> {
    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(Animator, clip), HM_FIELD(Animator, loop),
                          HM_FIELD(Animator, speed)};
    }
};

template <>
struct engine::FieldTable<engine::AudioSource> {
    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(AudioSource, clip), HM_FIELD(AudioSource, loop),
                          HM_FIELD(AudioSource, mute)};
    }
};

namespace engine {
namespace {

// The layout values of a RichText, read into a copy of the component's own values and applied.
struct RichTextValues {
    std::string text;
    Color color;
    bool raycastTarget = false;
    float fontSize = 0.0f;
    bool enableAutoSizing = false;
    float fontSizeMin = 0.0f;
    float fontSizeMax = 0.0f;
    Alignment alignment = Alignment::MiddleCenter;

    static constexpr auto Fields() {
        using R = RichTextValues;
        return std::tuple{HM_FIELD(R, text),
                          HM_FIELD(R, color),
                          HM_FIELD(R, raycastTarget),
                          HM_FIELD(R, fontSize),
                          HM_FIELD(R, enableAutoSizing),
                          HM_FIELD(R, fontSizeMin),
                          HM_FIELD(R, fontSizeMax),
                          HM_FIELD(R, alignment)};
    }
};

bool BindRichText(Component& component, const nlohmann::json& j, BindContext& ctx) {
    auto& t = static_cast<RichText&>(component);
    RichTextValues v{t.text(),           t.color,       t.raycastTarget, t.fontSize,
                     t.enableAutoSizing, t.fontSizeMin, t.fontSizeMax,   t.alignment};
    if (!ReadJsonFields(j, v, ctx, kLayoutComponentKeys)) {
        return false;
    }
    t.SetText(std::move(v.text));
    t.color = v.color;
    t.raycastTarget = v.raycastTarget;
    t.fontSize = v.fontSize;
    t.enableAutoSizing = v.enableAutoSizing;
    t.fontSizeMin = v.fontSizeMin;
    t.fontSizeMax = v.fontSizeMax;
    t.alignment = v.alignment;
    return true;
}

}  // namespace

void RegisterBuiltInComponents() {
    static const bool registered = [] {
        TypeRegistry::AddComponent<Canvas>("Canvas");
        TypeRegistry::AddComponent<Image>("Image");
        TypeRegistry::AddComponent<Button>("Button");
        TypeRegistry::AddComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
        TypeRegistry::AddComponent<ScrollRect>("ScrollRect");
        TypeRegistry::AddComponent<RectMask2D>("RectMask2D");
        TypeRegistry::AddComponent<RichText>("RichText", &BindRichText);
        TypeRegistry::AddComponent<Animator>("Animator");
        TypeRegistry::AddComponent<AudioSource>("AudioSource");
        return true;
    }();
    (void)registered;
}

}  // namespace engine
