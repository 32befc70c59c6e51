#include <gtest/gtest.h>

#include <tuple>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace engine {

enum class ProbeMood { Calm, Uneasy, Terrified };

}  // namespace engine

HM_ENUM_NAMES(engine::ProbeMood, "Calm", "Uneasy", "Terrified");

namespace engine {
namespace {

struct ProbeRecord {
    std::int32_t count = 0;
    std::optional<std::string> note;
    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(ProbeRecord, count), HM_FIELD(ProbeRecord, note)};
    }
};

// A component with one field of every kind the layout binder knows.
class Probe : public Component {
public:
    std::int32_t _number = 0;
    float _speed = 0.0f;
    bool _flag = false;
    std::string _label;
    Color _tint;
    Vector2 _offset;
    ProbeMood _mood = ProbeMood::Calm;
    Ref<GameObject> _target;
    Ref<Button> _button;
    Ref<Image> _image;
    ObjectTemplate _spawn;
    ProbeRecord _record;
    std::vector<ProbeRecord> _records;

    int awakeCount = 0;

    static constexpr auto Fields() {
        return std::tuple{
            HM_FIELD(Probe, _number), HM_FIELD(Probe, _speed),  HM_FIELD(Probe, _flag),
            HM_FIELD(Probe, _label),  HM_FIELD(Probe, _tint),   HM_FIELD(Probe, _offset),
            HM_FIELD(Probe, _mood),   HM_FIELD(Probe, _target), HM_FIELD(Probe, _button),
            HM_FIELD(Probe, _image),  HM_FIELD(Probe, _spawn),  HM_FIELD(Probe, _record),
            HM_FIELD(Probe, _records)};
    }

protected:
    void Awake() override { ++awakeCount; }
};

class LayoutLoaderTest : public testing::WorldFixture {
protected:
    void SetUp() override {
        TypeRegistry::AddComponent<Probe>("Probe");
        std::filesystem::create_directories(root_ / "Layouts" / "Templates");
        std::filesystem::create_directories(root_ / "Resources");
        Resources::SetRoot(root_ / "Resources");
        Resources::RegisterBuiltInLoaders();
        loader_ = std::make_unique<LayoutLoader>(root_ / "Layouts");
        Write("Layouts/Empty.json", R"({"objects": []})");
    }
    void TearDown() override {
        WorldFixture::TearDown();
        loader_.reset();
        Resources::ClearCache();
    }
    void Write(const std::string& relative, const std::string& text) {
        testing::TempDir::WriteFile(root_.path() / relative, text);
    }
    // Screens come from the layout files here.
    bool Start(const std::string& screen) { return MakeWorld(*loader_).Start(screen); }

    testing::TempDir root_{"layout"};
    std::unique_ptr<LayoutLoader> loader_;
};

constexpr const char* kGoodScreen = R"({"objects": [
  {"name": "Canvas", "rect": {"sizeDelta": [1080, 1920]}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Image", "color": "#102030FF"}, {"type": "Button"}]},
     {"name": "Label", "active": false, "rect": {"sizeDelta": [400, 100]},
      "components": [{"type": "RichText", "text": "안녕 <b>world</b>", "fontSize": 48}]},
     {"name": "Probe", "components": [{"type": "Probe", "_number": 7, "_speed": 1.5,
        "_flag": true, "_label": "hi", "_tint": [255, 0, 51, 128], "_offset": [3, 4],
        "_mood": "Terrified", "_target": "Canvas/Label", "_button": "Canvas/Panel",
        "_image": "Canvas/Panel#Image", "_spawn": "Effect",
        "_record": {"count": 2, "note": null}, "_records": [{"count": 1}, {"note": "x"}]}]}
   ]}
]})";

constexpr const char* kEffectTemplate = R"({"name": "Effect", "rect": {"sizeDelta": [10, 10]},
  "components": [{"type": "Probe", "_target": "Spark", "_image": "Spark"}],
  "children": [{"name": "Spark", "rect": {}, "components": [{"type": "Image"}]}]})";

TEST_F(LayoutLoaderTest, BuildsObjectsComponentsAndEveryKindOfField) {
    Write("Layouts/Screen.json", kGoodScreen);
    Write("Layouts/Templates/Effect.json", kEffectTemplate);
    ASSERT_TRUE(Start("Screen"));

    GameObject* probeObject = world_->activeScene().Find("Canvas/Probe");
    ASSERT_NE(probeObject, nullptr);
    const Probe* probe = probeObject->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->awakeCount, 1);
    EXPECT_EQ(probe->_number, 7);
    EXPECT_EQ(probe->_speed, 1.5f);
    EXPECT_TRUE(probe->_flag);
    EXPECT_EQ(probe->_label, "hi");
    EXPECT_EQ(probe->_tint, Color::FromBytes(255, 0, 51, 128));
    EXPECT_EQ(probe->_offset, (Vector2{3.0f, 4.0f}));
    EXPECT_EQ(probe->_mood, ProbeMood::Terrified);
    EXPECT_EQ(probe->_target.get(), world_->activeScene().Find("Canvas/Label"));
    GameObject* panel = world_->activeScene().Find("Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(probe->_button.get(), panel->GetComponent<Button>());
    EXPECT_EQ(probe->_image.get(), panel->GetComponent<Image>());
    EXPECT_EQ(probe->_record.count, 2);
    EXPECT_FALSE(probe->_record.note.has_value());
    ASSERT_EQ(probe->_records.size(), 2u);
    EXPECT_EQ(probe->_records[1].note, std::optional<std::string>("x"));

    const GameObject* label = world_->activeScene().Find("Canvas/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->activeSelf());
    const RichText* text = label->GetComponent<RichText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "안녕 <b>world</b>");
    const Image* image = panel->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, Color::FromBytes(0x10, 0x20, 0x30, 0xFF));
    const auto* panelRect = dynamic_cast<const RectTransform*>(&panel->transform());
    ASSERT_NE(panelRect, nullptr);
    EXPECT_EQ(panelRect->anchorMax, (Vector2{1.0f, 1.0f}));
}

TEST_F(LayoutLoaderTest, ATemplateCopyIsCreatedAtOnceWithReferencesIntoTheCopy) {
    Write("Layouts/Screen.json", kGoodScreen);
    Write("Layouts/Templates/Effect.json", kEffectTemplate);
    ASSERT_TRUE(Start("Screen"));
    GameObject* parent = world_->activeScene().Find("Canvas");
    GameObject* probeObject = world_->activeScene().Find("Canvas/Probe");
    ASSERT_NE(probeObject, nullptr);
    const Probe* source = probeObject->GetComponent<Probe>();
    ASSERT_NE(source, nullptr);

    GameObject* first = source->_spawn.Instantiate(parent);
    GameObject* second = source->_spawn.Instantiate(parent);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const Probe* copy = first->GetComponent<Probe>();
    const Probe* secondCopy = second->GetComponent<Probe>();
    GameObject* spark = first->FindChild("Spark");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(secondCopy, nullptr);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(copy->awakeCount, 1);
    EXPECT_EQ(copy->_target.get(), spark);
    EXPECT_EQ(copy->_image.get(), spark->GetComponent<Image>());
    EXPECT_NE(secondCopy->_target.get(), copy->_target.get());
    EXPECT_EQ(first->parent(), parent);
}

TEST_F(LayoutLoaderTest, BadLayoutDataNamesTheFileObjectAndFieldAndLoadsNothing) {
    struct Case {
        const char* what;
        const char* objects;
        const char* expected;  // must appear in the logged error
    };
    const Case cases[] = {
        {"unknown type", R"([{"name": "A", "components": [{"type": "Nope"}]}])",
         "object \"A\": unknown component type \"Nope\""},
        {"unknown field", R"([{"name": "A", "components": [{"type": "Probe", "_nope": 1}]}])",
         "object \"A\", component Probe, field \"_nope\": no such field"},
        {"wrong type", R"([{"name": "A", "components": [{"type": "Probe", "_speed": "fast"}]}])",
         "field \"_speed\": expected a number, found a string"},
        {"missing reference",
         R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "_target": "A/C"}]}]}])",
         "object \"A/B\", component Probe, field \"_target\": no object at path \"A/C\""},
        {"missing asset",
         R"([{"name": "A", "rect": {}, "components": [{"type": "Image", "sprite": "none"}]}])",
         "field \"sprite\": resource \"none\": no resource"},
        {"colour out of range",
         R"([{"name": "A", "components": [{"type": "Probe", "_tint": [0, 0, 300]}]}])",
         "colour channel 300 is outside 0..255"},
        {"enum name", R"([{"name": "A", "components": [{"type": "Probe", "_mood": "calm"}]}])",
         "\"calm\" is not a value of this field"},
        {"missing template",
         R"([{"name": "A", "components": [{"type": "Probe", "_spawn": "Ghost"}]}])",
         "field \"_spawn\": template \"Ghost\""},
        {"nested record field",
         R"([{"name": "A", "components": [{"type": "Probe", "_record": {"count": 1.5}}]}])",
         "field \"_record.count\": expected an integer"},
    };
    for (const Case& c : cases) {
        Write("Layouts/Bad.json", std::string(R"({"objects": )") + c.objects + "}");
        LogCapture log;
        world_.reset();
        EXPECT_FALSE(Start("Bad")) << c.what;
        ASSERT_TRUE(log.ContainsText(c.expected))
            << c.what << ": " << (log.lines().empty() ? "" : log.lines().front().message);
        EXPECT_TRUE(log.ContainsText((root_ / "Layouts" / "Bad.json").string())) << c.what;
    }
}

TEST_F(LayoutLoaderTest, ObjectsNestedBeyondAHundredLevelsAreRefusedWithoutRunningOutOfStack) {
    const auto nested = [](int levels) {
        std::string objects;
        for (int i = 0; i < levels; ++i) {
            objects += R"([{"name": "N", "children": )";
        }
        objects += "[]";
        for (int i = 0; i < levels; ++i) {
            objects += "}]";
        }
        return std::string(R"({"objects": )") + objects + "}";
    };
    Write("Layouts/Deep.json", nested(100));
    EXPECT_TRUE(Start("Deep"));

    for (const int levels : {101, 20000}) {
        Write("Layouts/Deep.json", nested(levels));
        LogCapture log;
        world_.reset();
        EXPECT_FALSE(Start("Deep")) << levels;
        EXPECT_TRUE(log.ContainsText("objects are nested more than 100 levels deep")) << levels;
        EXPECT_TRUE(log.ContainsText((root_ / "Layouts" / "Deep.json").string())) << levels;
    }
}

TEST_F(LayoutLoaderTest, ATemplateThatHoldsACopyOfItselfIsRefusedAndNamingItselfIsNot) {
    // A copy placed inside itself, directly or through another template, would never end.
    Write("Layouts/Templates/Loop.json",
          R"({"name": "Loop", "rect": {}, "children": [{"name": "Again", "template": "Loop"}]})");
    Write("Layouts/Templates/Ping.json",
          R"({"name": "Ping", "children": [{"name": "P", "template": "Pong"}]})");
    Write("Layouts/Templates/Pong.json",
          R"({"name": "Pong", "children": [{"name": "Q", "template": "Ping"}]})");
    // A field naming its own template only refers to it: a chain of copies made one at a time.
    Write("Layouts/Templates/Chain.json",
          R"({"name": "Chain", "components": [{"type": "Probe", "_spawn": "Chain"}]})");
    const struct {
        const char* templateName;
        const char* expected;  // empty: the screen loads
    } cases[] = {
        {"Loop", "template \"Loop\" would hold a copy of itself, without end (Loop > Loop)"},
        {"Ping", "(Pong > Ping > Pong)"},
        {"Chain", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateName);
        Write("Layouts/Copy.json", std::string(R"({"objects": [{"name": "Root", "template": ")") +
                                       c.templateName + "\"}]}");
        LogCapture log;
        world_.reset();
        const bool loaded = Start("Copy");
        if (*c.expected == '\0') {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(log.ContainsText(c.expected))
            << (log.lines().empty() ? "" : log.lines().front().message);
        EXPECT_TRUE(log.ContainsText((root_ / "Layouts" / "Copy.json").string()));
    }
}

TEST_F(LayoutLoaderTest, MalformedJsonIsReportedWithItsPlaceAndTheCurrentScreenStays) {
    Write("Layouts/Broken.json", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}");
    ASSERT_TRUE(Start("Empty"));
    LogCapture log;
    SceneManager::LoadScene("Broken");
    world_->RunFrame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
    EXPECT_TRUE(log.ContainsText("Broken.json: malformed JSON"));
    EXPECT_TRUE(log.ContainsText("line 2"));

    // A number beyond a double's range is refused the same way, not thrown past the loader.
    Write("Layouts/Broken.json", R"({"objects": [{"name": "A", "rect": {"pivot": [1e400, 0]}}]})");
    SceneManager::LoadScene("Broken");
    world_->RunFrame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
    EXPECT_TRUE(log.ContainsText("number overflow"));
}

}  // namespace
}  // namespace engine
