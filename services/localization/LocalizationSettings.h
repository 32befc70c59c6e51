#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "services/localization/LocaleId.h"

namespace services {

class LocalizedStringReference;

// The string-table localization framework (one a run, main thread): the ordered list of
// available locales, the selected locale, the string tables and their initialisation.
//
// Initialisation starts on the first call that needs it (the tables then come from
// DefaultTablesDirectory()) or through StartInitialization. It loads the tables at once and
// completes its operation on the main thread a short delay of game time later; from then on
// the framework delivers texts to the references that follow an entry.
class LocalizationSettings {
public:
    static constexpr double kDefaultInitializationDelay = 0.1;
    // The tables the game knows; each is read from "<tables dir>/<name>.json".
    static constexpr std::string_view kUITextTable = "UITextTable";
    static constexpr std::string_view kCharacterNameTable = "CharacterName";

    // Korean, English, Japanese, in this order.
    [[nodiscard]] static const std::vector<LocaleId>& AvailableLocales();
    // The position of a locale in AvailableLocales(); -1 when it is not there.
    [[nodiscard]] static int IndexOf(const LocaleId& locale);
    // The locale at a position; nullopt outside the list.
    [[nodiscard]] static std::optional<LocaleId> LocaleAt(int index);

    // The selected locale; set by the start-up choice as soon as initialisation starts.
    [[nodiscard]] static std::optional<LocaleId> SelectedLocale();
    // Selects a locale (any locale: one outside the list reads back as it is, and its texts are
    // empty). A change raises OnSelectedLocaleChanged and, once initialised, delivers every
    // followed entry's text again; selecting the selected locale does nothing.
    static void SetSelectedLocale(const LocaleId& locale);
    static inline engine::Event<const LocaleId&> OnSelectedLocaleChanged;

    // Complete (on the main thread) once the tables are loaded and the delay has passed.
    [[nodiscard]] static engine::AsyncOperation InitializationOperation();
    [[nodiscard]] static bool IsInitialized();
    // Starts initialisation from a tables folder; a later call is ignored with a warning.
    // Without a running World the operation completes at once.
    static void StartInitialization(const std::filesystem::path& tablesDir);
    // The game time between loading the tables and completing; read when initialisation starts.
    static void SetInitializationDelay(double seconds);
    // "StringTables" beside the Resources folder (content/StringTables by default).
    [[nodiscard]] static std::filesystem::path DefaultTablesDirectory();

    // The text of an entry in the selected locale; the empty text when the table, the entry or
    // its text for that locale is missing (an unknown table or entry is logged once).
    [[nodiscard]] static std::string GetLocalizedString(std::string_view table,
                                                        std::string_view entry);

private:
    friend class LocalizedStringReference;
    // Raised when the texts of followed entries are to be delivered again.
    static engine::Event<>& TextsChanged();
};

}  // namespace services
