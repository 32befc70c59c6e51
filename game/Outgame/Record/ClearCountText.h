#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/RichText.h"

namespace game {

// The record screen's count: the "Record" label, then on a second line how many stages are
// cleared out of how many there are.
class ClearCountText : public engine::Component {
public:
    engine::Ref<engine::RichText> _text;

    static constexpr auto Fields() { return std::tuple{HM_FIELD(ClearCountText, _text)}; }

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
