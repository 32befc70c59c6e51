#include "tools/content/check/LayoutCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Quoted.h"
#include "game/Ingame/UI/ChapterClosingUI.h"
#include "game/Ingame/UI/StageIntroText.h"
#include "game/Ingame/UI/StageTitleText.h"
#include "game/Localization/XmlLocalization/UITextLocalizer.h"
#include "game/Outgame/Record/ChapterHeader.h"
#include "game/ScriptableData/StageChapters.h"
#include "services/localization/LocalizationSettings.h"
#include "services/localization/LocalizeStringEvent.h"

namespace content {
namespace {

namespace fs = std::filesystem;

using engine::Quoted;

// Where a field of a component sits, worded as the layout loader words it.
std::string FieldPlace(const engine::Component& c, std::string_view type, std::string_view field) {
    return "object " + Quoted(c.gameObject().Path()) + ", component " + std::string(type) +
           ", field " + Quoted(field);
}

}  // namespace

void LayoutCheck::Run() {
    const std::vector<fs::path> screens = engine::JsonFilesIn(ctx_.layouts());
    if (screens.empty()) {
        ctx_.report().Error(PathText(ctx_.layouts()), "", "no screen layout (*.json) here");
    }
    for (const fs::path& file : screens) {
        CheckScreen(file);
    }
    for (const fs::path& file : engine::JsonFilesIn(ctx_.layouts() / "Templates")) {
        CheckTemplate(file);
    }
}

void LayoutCheck::CheckScreen(const fs::path& file) {
    const std::string name = PathText(file.stem());
    engine::Scene scratch(name);
    std::vector<engine::Component*> dormant;
    engine::LogCapture log;
    const bool built = loader_.Build(name, scratch, dormant);
    ctx_.ForwardLog(log);
    if (!built) {
        return;
    }
    ctx_.report().Checked("screen");
    DropTemplateCopies(file, dormant);
    CheckTexts(PathText(file), dormant);
}

void LayoutCheck::CheckTemplate(const fs::path& file) {
    const std::string name = PathText(file.stem());
    const std::string fileText = PathText(file);
    engine::LogCapture log;
    const engine::Result<const engine::ObjectTemplate*> found = loader_.templates().Find(name);
    ctx_.ForwardLog(log);
    if (!found) {
        const std::string& error = found.error();
        if (error.find(fileText) == std::string::npos) {
            ctx_.report().Error(fileText, "", error);
        } else {
            ctx_.report().LoaderError(error);
        }
        return;
    }
    ctx_.report().Checked("template");
    // A copy of its own, to look at its components.
    engine::Scene scratch("template " + name);
    std::vector<engine::Component*> dormant;
    engine::LayoutBuilder builder(loader_.templates(), (*found)->file());
    if (builder.BuildTemplate((*found)->root(), scratch, nullptr, dormant) != nullptr) {
        CheckTexts(fileText, dormant);
    }
}

void LayoutCheck::CheckChapterTexts(const std::string& file, const engine::Component& c,
                                    const char* type, const char* what,
                                    const std::function<std::string(int)>& key) {
    if (!ctx_.uiTableLoaded || !ctx_.stageTableLoaded) {
        return;  // their own errors say why
    }
    const int chapters = game::StageChapters::ChapterCount(ctx_.stageCount);
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        if (!ctx_.uiKeys.contains(key(chapter))) {
            ctx_.report().Warning(file, "object " + Quoted(c.gameObject().Path()) + ", " + type,
                                  "chapter " + std::to_string(chapter) +
                                      " of the stage table has no " + what + ": no label " +
                                      Quoted(key(chapter)) + " in the UI text table (" +
                                      ctx_.uiTableFile + ")");
        }
    }
}

void LayoutCheck::CheckTexts(const std::string& file,
                             const std::vector<engine::Component*>& components) {
    CheckReport& report = ctx_.report();
    const std::array<std::string_view, 2> readTables = {
        services::LocalizationSettings::kUITextTable,
        services::LocalizationSettings::kCharacterNameTable};
    for (const engine::Component* c : components) {
        if (const auto* localizer = dynamic_cast<const game::UITextLocalizer*>(c)) {
            if (!ctx_.uiTableLoaded) {
                continue;  // the UI text table's own error says why
            }
            const std::string place = FieldPlace(*c, "UITextLocalizer", "_key");
            if (localizer->_key.empty()) {
                report.Error(file, place, "no key given");
            } else if (!ctx_.uiKeys.contains(localizer->_key)) {
                report.Error(file, place,
                             "no label " + Quoted(localizer->_key) + " in the UI text table (" +
                                 ctx_.uiTableFile + ")");
            }
        } else if (const auto* intro = dynamic_cast<const game::StageIntroText*>(c)) {
            if (!ctx_.uiTableLoaded) {
                continue;
            }
            if (!ctx_.uiKeys.contains(intro->_fallbackKey)) {
                report.Error(file, FieldPlace(*c, "StageIntroText", "_fallbackKey"),
                             "no label " + Quoted(intro->_fallbackKey) + " in the UI text table (" +
                                 ctx_.uiTableFile + ")");
            }
            CheckChapterTexts(file, *c, "StageIntroText", "the talk bubble's opening line",
                              [](int chapter) { return game::StageChapters::IntroKey(chapter); });
        } else if (const auto* title = dynamic_cast<const game::StageTitleText*>(c)) {
            if (ctx_.uiTableLoaded && !ctx_.uiKeys.contains(title->_formatKey)) {
                report.Error(file, FieldPlace(*c, "StageTitleText", "_formatKey"),
                             "no label " + Quoted(title->_formatKey) + " in the UI text table (" +
                                 ctx_.uiTableFile + ")");
            }
        } else if (dynamic_cast<const game::ChapterHeader*>(c) != nullptr) {
            CheckChapterTexts(file, *c, "ChapterHeader", "the chapter's heading",
                              [](int chapter) { return game::StageChapters::HeadingKey(chapter); });
        } else if (dynamic_cast<const game::ChapterClosingUI*>(c) != nullptr) {
            CheckChapterTexts(
                file, *c, "ChapterClosingUI", "the chapter's closing",
                [](int chapter) { return game::StageChapters::ClosingKey(chapter, 1); });
        } else if (const auto* event = dynamic_cast<const services::LocalizeStringEvent*>(c)) {
            const std::string tableFile = PathText(ctx_.tablesDir() / (event->_table + ".json"));
            const auto table = ctx_.stringTables.find(event->_table);
            if (std::find(readTables.begin(), readTables.end(), event->_table) ==
                readTables.end()) {
                report.Error(file, FieldPlace(*c, "LocalizeStringEvent", "_table"),
                             "the game reads no string table " + Quoted(event->_table) + " (only " +
                                 Quoted(readTables[0]) + " and " + Quoted(readTables[1]) + ")");
            } else if (table == ctx_.stringTables.end()) {
                // A table file that failed to load has its own error already.
                std::error_code ec;
                if (!fs::exists(ctx_.tablesDir() / (event->_table + ".json"), ec)) {
                    report.Error(file, FieldPlace(*c, "LocalizeStringEvent", "_table"),
                                 "the string table " + Quoted(event->_table) + " is missing (" +
                                     tableFile + ")");
                }
            } else if (!table->second.HasEntry(event->_entry)) {
                report.Error(file, FieldPlace(*c, "LocalizeStringEvent", "_entry"),
                             "no entry " + Quoted(event->_entry) + " in the string table " +
                                 Quoted(event->_table) + " (" + tableFile + ")");
            }
        }
    }
}

}  // namespace content
