#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace engine {

class BindContext;
class Transform;

// The transform of a layout object: a RectTransform from a "rect" entry, a plain Transform
// from a "transform" entry. Null with the context's error set on bad values.
std::unique_ptr<Transform> MakeRectTransform(const nlohmann::json& rect, BindContext& ctx);
std::unique_ptr<Transform> MakePlainTransform(const nlohmann::json& transform, BindContext& ctx);

}  // namespace engine
