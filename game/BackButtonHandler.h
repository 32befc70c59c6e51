#pragma once

#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/reflect/Field.h"

namespace game {

// The phone's back key: quits the app when `_sceneName` is exactly "quit", and otherwise opens
// the screen of that name (an empty or unknown name goes to the screen loader, which reports it).
class BackButtonHandler : public engine::Component {
public:
    std::string _sceneName;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(BackButtonHandler, _sceneName)}; }

protected:
    void Update() override;

private:
    void Escape();
};

}  // namespace game
