#pragma once

#include <memory>
#include <tuple>

#include "engine/reflect/Field.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/Localization/Legacy/TableLocalizedString.h"
#include "game/ScriptableData/ProfileData.h"

namespace game {

HM_LEGACY_USE_BEGIN

// One line of dialogue: who speaks it and what is said. The speaker's name follows the built-in
// languages, the line itself the string-table locales. Copied by value out of its list.
struct TalkData {
    std::shared_ptr<ProfileData> profileData;
    TableLocalizedString massage;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(TalkData, profileData), HM_FIELD(TalkData, massage)};
    }
};

HM_LEGACY_USE_END

}  // namespace game
