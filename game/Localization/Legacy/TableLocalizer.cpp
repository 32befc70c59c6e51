#include "game/Localization/Legacy/TableLocalizer.h"

#include "engine/base/Log.h"
#include "engine/base/RunState.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/localization/LocalizationSettings.h"

namespace game {

HM_LEGACY_USE_BEGIN

namespace {
constexpr const char* kTableLocaleKey = "localeIndex";
}  // namespace

const std::map<StringTable, std::string> TableLocalizer::_stringTableBinding = {
    {StringTable::UIText, "UITextTable"},
    {StringTable::CharacterName, "CharacterName"},
};

struct TableLocalizer::RunShared {
    bool f = false;
    std::vector<std::unique_ptr<services::LocalizedStringReference>> references;
};

TableLocalizer::RunShared& TableLocalizer::shared() {
    return engine::RunState::Get<RunShared>();
}

TableLocale TableLocalizer::currentLocale() {
    return LocalizationLocaleToLocale(services::LocalizationSettings::SelectedLocale());
}

void TableLocalizer::SetCurrentLocale(TableLocale locale) {
    engine::PlayerPrefs::SetInt(kTableLocaleKey, static_cast<std::int32_t>(locale));
}

void TableLocalizer::LocaleChange(TableLocale locale) {
    const auto available = services::LocalizationSettings::LocaleAt(static_cast<int>(locale));
    if (!available) {
        engine::Log::Error(
            "TableLocalizer.LocaleChange: " + std::to_string(static_cast<int>(locale)) +
            " is not a table locale (0 Korean, 1 English, 2 Japanese)");
        return;
    }
    SetCurrentLocale(locale);
    services::LocalizationSettings::SetSelectedLocale(*available);
}

std::string TableLocalizer::GetStringByKey(StringTable table, const std::string& key) {
    const auto name = _stringTableBinding.find(table);
    if (name == _stringTableBinding.end()) {
        engine::Log::Error("TableLocalizer.GetStringByKey: " +
                           std::to_string(static_cast<int>(table)) + " is not a string table");
        return {};
    }
    auto reference = std::make_unique<services::LocalizedStringReference>();
    reference->SetReference(name->second, key);
    reference->StringChanged.Subscribe(LogHandler());
    std::string text = reference->GetLocalizedString();
    shared().references.push_back(std::move(reference));
    return text;
}

void TableLocalizer::Start() {
    if (shared().f) {
        return;
    }
    shared().f = true;
    LocaleChange(SystemLanguageToLocal(engine::Application::systemLanguage()));
}

TableLocale TableLocalizer::LocalizationLocaleToLocale(const std::optional<services::LocaleId>& l) {
    if (!l) {
        return static_cast<TableLocale>(-1);
    }
    return static_cast<TableLocale>(services::LocalizationSettings::IndexOf(*l));
}

TableLocale TableLocalizer::SystemLanguageToLocal(engine::SystemLanguage language) {
    switch (language) {
        case engine::SystemLanguage::Korean:
            return TableLocale::Korean;
        case engine::SystemLanguage::Japanese:
            return TableLocale::Japanese;
        default:
            return TableLocale::English;
    }
}

const engine::Event<const std::string&>::Handler& TableLocalizer::LogHandler() {
    static const engine::Event<const std::string&>::Handler handler = [](const std::string& text) {
        engine::Log::Info("Localized Text: " + text);
    };
    return handler;
}

HM_LEGACY_USE_END

}  // namespace game
