#include "game/Localization/XmlLocalization/LocalizedString.h"

#include "game/Localization/XmlLocalization/Localizer.h"

namespace game {

std::string LocalizedString::ToString() const {
    const std::optional<std::string>* field = nullptr;
    switch (Localizer::CurrentLocale()) {
        case Locale::Korean:
            field = &ko;
            break;
        case Locale::English:
            field = &en;
            break;
        case Locale::Japanese:
            field = &ja;
            break;
        case Locale::German:
            field = &de;
            break;
        case Locale::Spanish:
            field = &es;
            break;
        case Locale::Indonesian:
            field = &id;
            break;
        case Locale::ChineseSimplified:
            field = &zh;
            break;
        case Locale::ChineseTraditional:
            field = &zhTW;
            break;
        case Locale::Portuguese:
            field = &pt;
            break;
        case Locale::French:
            field = &fr;
            break;
        default:
            field = &en;
            break;
    }
    return field->value_or(std::string());
}

void LocalizedString::ClearLocale() {
    for (std::optional<std::string>* field : {&en, &ja, &de, &es, &id, &zh, &zhTW, &pt, &fr}) {
        *field = std::string();
    }
}

const LocalizedString& LocalizedString::ErrorString() {
    static const LocalizedString error = [] {
        const std::string text = "LocalizedString : Error";
        LocalizedString s;
        s.en = s.ja = s.de = s.es = s.id = s.zh = s.zhTW = s.pt = s.fr = text;
        return s;
    }();
    return error;
}

}  // namespace game
