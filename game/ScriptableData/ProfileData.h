#pragma once

#include <memory>
#include <tuple>

#include "engine/assets/Sprite.h"
#include "engine/reflect/Field.h"
#include "game/Localization/XmlLocalization/LocalizedString.h"

namespace game {

// One speaking character: the name in every built-in language and the portrait. Authored data,
// shared by every line the character speaks and never changed at run time.
class ProfileData {
public:
    LocalizedString characterName;
    std::shared_ptr<engine::Sprite> sprite;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(ProfileData, characterName), HM_FIELD(ProfileData, sprite)};
    }
};

}  // namespace game
