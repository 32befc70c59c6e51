#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/Localization/Legacy/TableTextLineDivider.h"
#include "services/localization/LocalizeStringEvent.h"
#include "tests/services/localization/StringTableFixture.h"

HM_LEGACY_USE_BEGIN

namespace game::testing {
namespace {

using services::LocaleId;
using services::LocalizationSettings;

class TableTextLineDividerTest : public services::testing::StringTableFixture {
protected:
    // An object with a rich text and a divider aimed at it.
    static TableTextLineDivider* MakeDivider(engine::RichText*& text) {
        engine::GameObject* o =
            engine::GameObject::Create("Text", nullptr, std::make_unique<engine::RectTransform>());
        text = o->AddComponent<engine::RichText>();
        auto* divider = o->AddComponent<TableTextLineDivider>();
        divider->_text = text;
        return divider;
    }
};

TEST_F(TableTextLineDividerTest, EscapedLineBreaksBecomeRealOnesAndAbsentTextIsEmpty) {
    struct Case {
        const char* what;
        std::optional<std::string> given;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"an escaped break between two words", "Hello\\nWorld", "Hello\nWorld"},
        {"a real line break", "Hello\nWorld", "Hello\nWorld"},
        {"several escaped breaks", "하나\\n둘\\n셋", "하나\n둘\n셋"},
        {"a backslash before another letter", "C:\\tmp", "C:\\tmp"},
        {"a backslash at the end", "end\\", "end\\"},
        {"the empty text", "", ""},
        {"an absent text", std::nullopt, ""},
    };
    StartWorld("Empty");
    engine::RichText* text = nullptr;
    TableTextLineDivider* divider = MakeDivider(text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text->SetText("previous");
        divider->SetText(c.given);
        EXPECT_EQ(text->text(), c.shown);
    }
}

TEST_F(TableTextLineDividerTest, ATableTextWiredThroughTheLayoutReachesTheTextAsTwoLines) {
    engine::RichText* text = nullptr;
    scenes_.Add("Menu", [&](engine::Scene& scene, std::vector<engine::Component*>& dormant) {
        engine::GameObject* o = engine::GameObject::CreateIn(
            scene, "Notice", nullptr, std::make_unique<engine::RectTransform>());
        auto rich = std::make_unique<engine::RichText>();
        auto divider = std::make_unique<TableTextLineDivider>();
        auto event = std::make_unique<services::LocalizeStringEvent>();
        text = rich.get();
        divider->_text = rich.get();
        event->_table = "UITextTable";
        event->_entry = "TwoLines";
        event->_target = divider.get();
        for (engine::Component* c : {static_cast<engine::Component*>(rich.get()),
                                     static_cast<engine::Component*>(divider.get()),
                                     static_cast<engine::Component*>(event.get())}) {
            dormant.push_back(c);
        }
        o->AttachDormant(std::move(rich));
        o->AttachDormant(std::move(divider));
        o->AttachDormant(std::move(event));
    });
    StartInitialized("Menu");
    EXPECT_EQ(text->text(), "첫 줄\n둘째 줄");
    LocalizationSettings::SetSelectedLocale(LocaleId("en"));
    EXPECT_EQ(text->text(), "First line\nSecond line");
}

TEST_F(TableTextLineDividerTest, ADividerWithoutATextLogsAnErrorNamingTheObject) {
    StartWorld("Empty");
    engine::RichText* text = nullptr;
    TableTextLineDivider* divider = MakeDivider(text);
    divider->_text = engine::Ref<engine::RichText>();
    engine::LogCapture log;
    divider->SetText("Hello\\nWorld");
    divider->SetText("again");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsText("TableTextLineDivider on \"Text\": field \"_text\""));
    EXPECT_EQ(text->text(), "");
}

}  // namespace
}  // namespace game::testing

HM_LEGACY_USE_END
