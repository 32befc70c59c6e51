#pragma once

#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/RichText.h"

namespace game {

// Puts the UI text of its key into its text once, when created (asking for the game manager,
// which creates it on first use).
class UITextLocalizer : public engine::Component {
public:
    std::string _key;
    engine::Ref<engine::RichText> _targetText;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(UITextLocalizer, _key), HM_FIELD(UITextLocalizer, _targetText)};
    }

protected:
    void Awake() override;
};

}  // namespace game
