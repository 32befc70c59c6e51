#pragma once

#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/reflect/Field.h"

namespace game {

// Opens the screen `_sceneName` when the button on its object is pressed. A name that is no
// screen goes to the screen loader unchanged, which reports it.
class SceneChangeButton : public engine::Component {
public:
    std::string _sceneName;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(SceneChangeButton, _sceneName)}; }

protected:
    void Awake() override;

private:
    void OnClick();
};

}  // namespace game
