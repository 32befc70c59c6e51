#include "engine/layout/RectLayout.h"

#include "engine/reflect/JsonField.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The layout keys of a rect, in the order they are applied.
struct RectValues {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition{};
    Vector3 scale{1.0f, 1.0f, 1.0f};
    float z = 0.0f;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(RectValues, anchorMin),
                          HM_FIELD(RectValues, anchorMax),
                          HM_FIELD(RectValues, pivot),
                          HM_FIELD(RectValues, sizeDelta),
                          HM_FIELD(RectValues, anchoredPosition),
                          HM_FIELD(RectValues, scale),
                          HM_FIELD(RectValues, z)};
    }
};

struct TransformValues {
    Vector3 position{};
    Vector3 scale{1.0f, 1.0f, 1.0f};

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(TransformValues, position), HM_FIELD(TransformValues, scale)};
    }
};

}  // namespace

std::unique_ptr<Transform> MakeRectTransform(const nlohmann::json& rect, BindContext& ctx) {
    RectValues v;
    ctx.field = "rect";
    if (!ReadJsonFields(rect, v, ctx)) {
        return nullptr;
    }
    ctx.field.clear();
    auto t = std::make_unique<RectTransform>();
    t->anchorMin = v.anchorMin;
    t->anchorMax = v.anchorMax;
    t->pivot = v.pivot;
    t->sizeDelta = v.sizeDelta;
    t->anchoredPosition = v.anchoredPosition;
    t->SetLocalScale(v.scale);
    t->z = v.z;
    return t;
}

std::unique_ptr<Transform> MakePlainTransform(const nlohmann::json& transform, BindContext& ctx) {
    TransformValues v;
    ctx.field = "transform";
    if (!ReadJsonFields(transform, v, ctx)) {
        return nullptr;
    }
    ctx.field.clear();
    auto t = std::make_unique<Transform>();
    t->SetLocalPosition(v.position);
    t->SetLocalScale(v.scale);
    return t;
}

}  // namespace engine
