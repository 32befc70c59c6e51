#include "game/Localization/XmlLocalization/UILocalizationData.h"

namespace game {

LocalizedString UILocalizationData::GetStringByKey(std::string_view key) const {
    for (const UILocalizationBinding& binding : localzationBindings) {
        if (std::string_view(binding.key ? *binding.key : std::string()) == key) {
            return binding.text;
        }
    }
    return LocalizedString::ErrorString();
}

}  // namespace game
