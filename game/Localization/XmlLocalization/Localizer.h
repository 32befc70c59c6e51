#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Application.h"
#include "game/Localization/XmlLocalization/Locale.h"

namespace game {

// The built-in locale: a number stored under "localeIndex", written once per launch from the
// device language (at the engine's earliest start-up stage) and read at every text lookup.
class Localizer : public engine::Component {
public:
    // The stored "localeIndex" (0 when absent), with no range test.
    [[nodiscard]] static Locale CurrentLocale();
    static void LocaleChange(Locale locale);

private:
    static void SetCurrentLocale(Locale locale);
    static void Init();
    static Locale SystemLanguageToLocal(engine::SystemLanguage language);
    static bool RegisterHooks();

    // Whether this run has set the locale from the system language.
    [[nodiscard]] static bool& f();
    static const bool registered_;
};

}  // namespace game
