#include "tests/support/UiWorldFixture.h"

#include <memory>

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::testing {

UiWorldFixture::UiWorldFixture() {
    Screen::SetSize(1080, 1920);
    MakeWorld(emptyScenes_).Start("Test");
}

UiWorldFixture::~UiWorldFixture() {
    // The world goes before the screen source it builds from.
    world_.reset();
    Screen::SetSize(1080, 1920);
    TextMeasurer::SetCurrent(nullptr);
}

GameObject* UiWorldFixture::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name, nullptr, std::make_unique<RectTransform>());
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
}

GameObject* UiWorldFixture::MakeRect(const std::string& name, GameObject* parent, Vector2 lowerLeft,
                                     Vector2 size) {
    auto rt = std::make_unique<RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {0.0f, 0.0f};
    rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = lowerLeft;
    rt->sizeDelta = size;
    return GameObject::Create(name, parent, std::move(rt));
}

}  // namespace engine::testing
