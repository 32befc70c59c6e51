#include "game/Localization/XmlLocalization/Localizer.h"

#include "engine/base/RunState.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/PlayerPrefs.h"

namespace game {
namespace {
constexpr const char* kLocaleKey = "localeIndex";
}  // namespace

namespace {
struct LocaleInit {
    bool done = false;
};
}  // namespace

bool& Localizer::f() {
    return engine::RunState::Get<LocaleInit>().done;
}

const bool Localizer::registered_ = Localizer::RegisterHooks();

bool Localizer::RegisterHooks() {
    engine::StartupHooks::Register(engine::StartupStage::SubsystemRegistration, &Localizer::Init);
    return true;
}

Locale Localizer::CurrentLocale() {
    return static_cast<Locale>(engine::PlayerPrefs::GetInt(kLocaleKey, 0));
}

void Localizer::SetCurrentLocale(Locale locale) {
    engine::PlayerPrefs::SetInt(kLocaleKey, static_cast<std::int32_t>(locale));
}

void Localizer::LocaleChange(Locale locale) {
    SetCurrentLocale(locale);
}

void Localizer::Init() {
    if (f()) {
        return;
    }
    f() = true;
    SetCurrentLocale(SystemLanguageToLocal(engine::Application::systemLanguage()));
}

Locale Localizer::SystemLanguageToLocal(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Korean:
            return Locale::Korean;
        case SystemLanguage::English:
            return Locale::English;
        case SystemLanguage::Japanese:
            return Locale::Japanese;
        case SystemLanguage::German:
            return Locale::German;
        case SystemLanguage::Spanish:
            return Locale::Spanish;
        case SystemLanguage::Indonesian:
            return Locale::Indonesian;
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return Locale::ChineseSimplified;
        case SystemLanguage::ChineseTraditional:
            return Locale::ChineseTraditional;
        case SystemLanguage::Portuguese:
            return Locale::Portuguese;
        case SystemLanguage::French:
            return Locale::French;
        default:
            return Locale::English;
    }
}

}  // namespace game
