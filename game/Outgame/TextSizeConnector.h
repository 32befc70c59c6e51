#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/RichText.h"

namespace game {

// Makes the text on its object follow another text's font size, every frame.
class TextSizeConnector : public engine::Component {
public:
    engine::Ref<engine::RichText> _targetText;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(TextSizeConnector, _targetText)}; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::RichText> _text;
    bool reportedMissing_ = false;
};

}  // namespace game
