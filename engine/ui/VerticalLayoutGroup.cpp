#include "engine/ui/VerticalLayoutGroup.h"

#include <bit>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// FNV-1a over the values the layout depends on: a cheap test for "anything changed".
class Hasher {
public:
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (v >> (i * 8)) & 0xFFu;
            hash_ *= 0x100000001B3ull;
        }
    }
    void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    [[nodiscard]] std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

RectTransform* RectOf(const GameObject& object) {
    return dynamic_cast<RectTransform*>(&object.transform());
}

}  // namespace

void VerticalLayoutGroup::OnEnable() {
    LayoutNow();
}

void VerticalLayoutGroup::Update() {
    const RectTransform* own = RectOf(gameObject());
    if (own != nullptr && Signature(*own) != signature_) {
        LayoutNow();
    }
}

std::uint64_t VerticalLayoutGroup::Signature(const RectTransform& own) const {
    Hasher h;
    const Rect r = own.rect();
    h.Add(r.width);
    h.Add(r.height);
    h.Add(spacing);
    h.Add(padding.left);
    h.Add(padding.right);
    h.Add(padding.top);
    h.Add(padding.bottom);
    h.Add(static_cast<std::uint64_t>(childAlignment));
    h.Add(static_cast<std::uint64_t>(controlChildWidth) |
          (static_cast<std::uint64_t>(fitHeight) << 1));
    for (const auto& child : gameObject().children()) {
        const RectTransform* rt = RectOf(*child);
        h.Add((static_cast<std::uint64_t>(child->id().generation) << 32) | child->id().index);
        h.Add(static_cast<std::uint64_t>(child->activeSelf()));
        if (rt != nullptr) {
            h.Add(rt->anchorMin);
            h.Add(rt->anchorMax);
            h.Add(rt->pivot);
            h.Add(rt->sizeDelta);
            h.Add(rt->anchoredPosition);
        }
    }
    return h.value();
}

void VerticalLayoutGroup::LayoutNow() {
    RectTransform* own = RectOf(gameObject());
    if (own == nullptr) {
        if (!reportedMissingRect_) {
            reportedMissingRect_ = true;
            Log::Error("VerticalLayoutGroup on \"" + gameObject().Path() +
                       "\" needs a RectTransform; its children are not laid out");
        }
        return;
    }
    const auto& children = gameObject().children();
    float contentHeight = 0.0f;
    int count = 0;
    for (const auto& child : children) {
        const RectTransform* rt = RectOf(*child);
        if (child->activeSelf() && rt != nullptr) {
            contentHeight += rt->rect().height;
            ++count;
        }
    }
    if (count > 1) {
        contentHeight += spacing * static_cast<float>(count - 1);
    }

    if (fitHeight) {
        const RectTransform* parent = own->parentRectTransform();
        const float parentHeight = parent != nullptr ? parent->rect().height : 0.0f;
        own->sizeDelta.y = padding.top + padding.bottom + contentHeight -
                           (own->anchorMax.y - own->anchorMin.y) * parentHeight;
    }
    const Rect r = own->rect();
    const float innerWidth = r.width - padding.left - padding.right;
    const float innerHeight = r.height - padding.top - padding.bottom;
    float top = padding.top;
    if (!fitHeight) {
        top += (innerHeight - contentHeight) * VerticalFraction(childAlignment);
    }
    const float across = HorizontalFraction(childAlignment);

    for (const auto& child : children) {
        RectTransform* rt = RectOf(*child);
        if (!child->activeSelf() || rt == nullptr) {
            continue;
        }
        const Rect cr = rt->rect();
        const float w = controlChildWidth ? innerWidth : cr.width;
        const float h = cr.height;
        // Anchored to the top-left corner, the size is the size delta itself.
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {0.0f, 1.0f};
        rt->sizeDelta = {w, h};
        const float left = padding.left + (innerWidth - w) * across;
        rt->anchoredPosition = {left + rt->pivot.x * w, -(top + (1.0f - rt->pivot.y) * h)};
        top += h + spacing;
    }
    signature_ = Signature(*own);
}

}  // namespace engine
