#include "game/Localization/Legacy/TableLocalizedString.h"

#include "game/Localization/Legacy/TableLocalizer.h"

namespace game {

HM_LEGACY_USE_BEGIN

const std::string& TableLocalizedString::ToString() const {
    static const std::string kError = "LocalizedString Error";
    static const std::string kEmpty;
    for (const StringBinding& binding : bindigs) {
        if (TableLocalizer::currentLocale() == binding.locale) {
            return binding.text ? *binding.text : kEmpty;
        }
    }
    return kError;
}

HM_LEGACY_USE_END

}  // namespace game
