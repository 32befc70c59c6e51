#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"

namespace engine {

class RectTransform;

// Space kept free inside a layout group's rect, in pixels.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Stacks the active children of its RectTransform from top to bottom, `spacing` apart, inside
// the padding. Each child keeps its size (or takes the full inner width with controlChildWidth)
// and is anchored to the group's top-left corner. With fitHeight the group's own height becomes
// that of its content, like a content-size fitter. The layout is redone in any frame in which a
// child, a size or a setting changed.
class VerticalLayoutGroup : public Component {
public:
    float spacing = 0.0f;
    Padding padding;
    Alignment childAlignment = Alignment::TopCenter;
    bool controlChildWidth = false;
    bool fitHeight = false;

    // Lays the children out at once (when code needs their places before the next frame).
    void LayoutNow();

protected:
    void OnEnable() override;
    void Update() override;

private:
    [[nodiscard]] std::uint64_t Signature(const RectTransform& own) const;

    std::uint64_t signature_ = 0;
    bool reportedMissingRect_ = false;
};

}  // namespace engine
