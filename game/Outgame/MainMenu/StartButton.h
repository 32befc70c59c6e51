#pragma once

#include <cstdint>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"

namespace game {

// Resumes the stage played last: selects it and opens the stage screen. While the menu is up,
// that stage's picture and mask are decoded ahead.
class StartButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(StartButton, _button)}; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClick();
    // The stored last played stage, clamped onto the stage table (-1 without stages); a stored
    // index outside the table is reported when `report` is set.
    [[nodiscard]] static std::int32_t StageToStart(bool report);
};

}  // namespace game
