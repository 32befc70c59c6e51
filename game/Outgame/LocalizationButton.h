#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"

namespace game {

// The language button: each click moves the string-table locale on, Korean -> English ->
// Japanese -> Korean. Clicks are ignored until the framework has finished initialising.
class LocalizationButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    bool _isChanging = true;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(LocalizationButton, _button),
                          HM_FIELD(LocalizationButton, _isChanging)};
    }

    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void LocaleInitializer();
    engine::Routine InitializationRoutine();

    bool started_ = false;
};

}  // namespace game
