#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "services/ServiceComponents.h"
#include "services/localization/IStringReceiver.h"
#include "services/localization/LocalizeStringEvent.h"
#include "tests/services/localization/StringTableFixture.h"

namespace services::testing {
namespace {

using Received = std::vector<std::optional<std::string>>;

class TextSink : public engine::Component, public IStringReceiver {
public:
    Received received;
    void SetText(const std::optional<std::string>& text) override { received.push_back(text); }
};

class LocalizeStringEventTest : public StringTableFixture {
protected:
    LocalizeStringEventTest() {
        services::RegisterComponents();
        engine::TypeRegistry::AddComponent<TextSink>("TextSink");
    }

    // A screen with a sink and a LocalizeStringEvent for `entry` aimed at `target` (the sink
    // when null).
    void AddScreen(const std::string& entry, bool targetIsSink = true) {
        scenes_.Add("Screen", [this, entry, targetIsSink](
                                  engine::Scene& scene, std::vector<engine::Component*>& dormant) {
            engine::GameObject* o = engine::GameObject::CreateIn(
                scene, "Label", nullptr, std::make_unique<engine::Transform>());
            auto sink = std::make_unique<TextSink>();
            auto event = std::make_unique<LocalizeStringEvent>();
            sink_ = sink.get();
            event_ = event.get();
            event->_table = "UITextTable";
            event->_entry = entry;
            event->_target =
                targetIsSink ? static_cast<engine::Component*>(sink.get()) : &o->transform();
            dormant.push_back(sink.get());
            dormant.push_back(event.get());
            o->AttachDormant(std::move(sink));
            o->AttachDormant(std::move(event));
        });
    }

    TextSink* sink_ = nullptr;
    LocalizeStringEvent* event_ = nullptr;
};

TEST_F(LocalizeStringEventTest, PushesTheTextOnceReadyOnEveryLocaleChangeAndOnlyWhileEnabled) {
    AddScreen("Title");
    StartWorld("Screen");
    EXPECT_TRUE(sink_->received.empty());
    RunUntilInitialized();
    EXPECT_EQ(sink_->received, Received{"제목"});

    LocalizationSettings::SetSelectedLocale(LocaleId("en"));
    EXPECT_EQ(sink_->received, (Received{"제목", "Title"}));

    event_->SetEnabled(false);
    LocalizationSettings::SetSelectedLocale(LocaleId("ja"));
    EXPECT_EQ(sink_->received.size(), 2u);
    event_->SetEnabled(true);  // enabled again: the current text at once
    EXPECT_EQ(sink_->received, (Received{"제목", "Title", "タイトル"}));
}

TEST_F(LocalizeStringEventTest, ATargetThatTakesNoTextsIsAnErrorNamingTheObjectAndField) {
    AddScreen("Title", /*targetIsSink=*/false);
    engine::LogCapture log;
    StartInitialized("Screen");
    LocalizationSettings::SetSelectedLocale(LocaleId("en"));
    EXPECT_TRUE(sink_->received.empty());
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsText("LocalizeStringEvent on \"Label\": field \"_target\""));
}

TEST_F(LocalizeStringEventTest, LayoutDataSetsTheTableEntryAndTargetByName) {
    const engine::TypeInfo* info = engine::TypeRegistry::FindComponent("LocalizeStringEvent");
    ASSERT_NE(info, nullptr);
    StartWorld("Empty");
    engine::GameObject* label = engine::GameObject::Create("Label");
    auto* sink = label->AddComponent<TextSink>();
    std::unique_ptr<engine::Component> made = info->create();
    auto* event = dynamic_cast<LocalizeStringEvent*>(made.get());
    ASSERT_NE(event, nullptr);

    engine::BindContext ctx;
    ctx.file = "Layouts/Menu.json";
    ctx.findObject = [&](std::string_view path) { return path == "Label" ? label : nullptr; };
    const auto layout = nlohmann::json::parse(
        R"({"type": "LocalizeStringEvent", "_table": "CharacterName", "_entry": "Hero",
            "_target": "Label#TextSink"})");
    ASSERT_TRUE(info->bind(*event, layout, ctx)) << ctx.error();
    EXPECT_EQ(event->_table, "CharacterName");
    EXPECT_EQ(event->_entry, "Hero");
    EXPECT_EQ(event->_target.get(), sink);

    label->AddComponent(std::move(made));
    RunUntilInitialized();
    EXPECT_EQ(sink->received, Received{"하진"});
}

}  // namespace
}  // namespace services::testing
