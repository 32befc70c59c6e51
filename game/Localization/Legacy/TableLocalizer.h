#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Application.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/Localization/Legacy/StringTable.h"
#include "game/Localization/Legacy/TableLocale.h"
#include "services/localization/LocaleId.h"
#include "services/localization/LocalizedStringReference.h"

namespace game {

HM_LEGACY_USE_BEGIN

// The string-table locale. Its operations are the run's: the current locale is the
// framework's selected one, and every change is also stored under "localeIndex", where the
// built-in texts read it. The first TableLocalizer that starts picks the start-up locale from
// the device language.
class [[deprecated]] TableLocalizer : public engine::Component {
public:
    // The position of the framework's selected locale in its list of available locales; -1
    // (not a named value) when it is not there or none is selected.
    [[nodiscard]] static TableLocale currentLocale();
    // Stores `locale` under "localeIndex", then selects the available locale at that position.
    // Anything but Korean, English or Japanese is refused with an error.
    static void LocaleChange(TableLocale locale);
    // The text of an entry of a table in the selected locale, now. The reference made for it
    // stays and logs "Localized Text: " and the text each time the framework delivers it.
    static std::string GetStringByKey(StringTable table, const std::string& key);

    static constexpr auto Fields() { return std::tuple{}; }

protected:
    void Start() override;

private:
    static void SetCurrentLocale(TableLocale locale);
    static TableLocale LocalizationLocaleToLocale(const std::optional<services::LocaleId>& l);
    static TableLocale SystemLanguageToLocal(engine::SystemLanguage language);
    static const engine::Event<const std::string&>::Handler& LogHandler();

    // What a run keeps: whether its locale has been chosen, and the references GetStringByKey
    // made, whose subscriptions end with the run.
    struct RunShared;
    [[nodiscard]] static RunShared& shared();

    static const std::map<StringTable, std::string> _stringTableBinding;
};

HM_LEGACY_USE_END

}  // namespace game
