#include "game/Outgame/LocalizationButton.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/Localization/Legacy/TableLocalizer.h"
#include "services/localization/LocalizationSettings.h"

namespace game {

HM_LEGACY_USE_BEGIN

void LocalizationButton::Awake() {
    if (!_button) {
        engine::Log::Error("LocalizationButton on \"" + gameObject().Path() +
                           "\": field \"_button\" names no button, so the language never changes");
        return;
    }
    // Through a handle: the button may outlive this component.
    engine::Ref<LocalizationButton> self = this;
    _button->onClick.Subscribe([self] {
        if (LocalizationButton* button = self.get()) {
            button->OnClick();
        }
    });
}

void LocalizationButton::OnEnable() {
    // Deactivating the object (the settings panel closed) ends its routines: a wait cut short
    // before the framework was ready starts again, or the button would stay deaf for good.
    if (started_ && _isChanging) {
        LocaleInitializer();
    }
}

void LocalizationButton::Start() {
    started_ = true;
    LocaleInitializer();
}

void LocalizationButton::LocaleInitializer() {
    StartCoroutine(InitializationRoutine());
}

engine::Routine LocalizationButton::InitializationRoutine() {
    co_await services::LocalizationSettings::InitializationOperation();
    // Re-selects the locale that is already selected; "localeIndex" is left as it is.
    const auto locale =
        services::LocalizationSettings::LocaleAt(static_cast<int>(TableLocalizer::currentLocale()));
    if (locale) {
        services::LocalizationSettings::SetSelectedLocale(*locale);
    }
    _isChanging = false;
}

void LocalizationButton::OnClick() {
    if (_isChanging) {
        return;
    }
    if (TableLocalizer::currentLocale() == TableLocale::Korean) {
        TableLocalizer::LocaleChange(TableLocale::English);
    } else if (TableLocalizer::currentLocale() == TableLocale::English) {
        TableLocalizer::LocaleChange(TableLocale::Japanese);
    } else {
        TableLocalizer::LocaleChange(TableLocale::Korean);
    }
}

HM_LEGACY_USE_END

}  // namespace game
