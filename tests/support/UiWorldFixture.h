#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EmptySceneSource.h"
#include "tests/support/WorldFixture.h"

namespace engine::testing {

// A running world on a 1080 x 1920 screen where every screen is empty, with builders for the
// canvases and rects that UI and drawing tests lay out by hand. The screen size and the text
// measurer are put back afterwards, since both are process-wide.
class UiWorldFixture : public WorldFixture {
protected:
    UiWorldFixture();
    ~UiWorldFixture() override;

public:
    static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
    // A rect with its anchors together at the parent's lower-left corner, so that
    // `lowerLeft` is its lower-left corner in the parent's rect.
    static GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 lowerLeft,
                                Vector2 size);

private:
    EmptySceneSource emptyScenes_;
};

}  // namespace engine::testing
