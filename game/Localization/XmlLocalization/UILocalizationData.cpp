#include "game/Localization/XmlLocalization/UILocalizationData.h"

namespace game {

LocalizedString UILocalizationData::GetStringByKey(std::string_view key) const {
    const LocalizedString* text = FindByKey(key);
    return text != nullptr ? *text : LocalizedString::ErrorString();
}

const LocalizedString* UILocalizationData::FindByKey(std::string_view key) const {
    for (const UILocalizationBinding& binding : localzationBindings) {
        if (std::string_view(binding.key ? *binding.key : std::string()) == key) {
            return &binding.text;
        }
    }
    return nullptr;
}

}  // namespace game
