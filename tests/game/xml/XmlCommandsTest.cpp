#include "tools/xml/XmlCommands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/Localization/XmlLocalization/XMLConverter.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;
using OrderedJson = nlohmann::ordered_json;

constexpr const char* kUiJson = R"({
    "type": "UILocalzationHolder",
    "path": "LocalizationTempFiles\\",
    "uiTextLocalization": {
        "localzationBindings": [
            {"key": "Record", "text": {"ko": "기록", "en": "Record", "ja": null}},
            {"key": "Start", "text": {"ko": "시작", "en": ""}}
        ]
    }
})";

constexpr const char* kStageHolderJson = R"({
    "type": "AllStageLocalizationHolder",
    "path": "LocalizationTempFiles\\",
    "StageTable": "스테이지 순서"
})";

constexpr const char* kTableJson =
    R"({"type": "StageTable", "stageDatas": ["Stages/Stage 1", "Stages/Stage 2"]})";

std::string StageJson(const std::string& ko, const std::string& en) {
    return R"({
    "type": "StageData",
    "stageName": {"ko": ")" +
           ko + R"(", "en": ")" + en + R"("},
    "showedSprite": "Stages/picture",
    "answerTexture": "Stages/mask",
    "clearScript": {"ko": "문이 열렸다.", "en": "The door opened.", "fr": null},
    "clickEvents": [{"handleColor": "#000000", "clickEventType": "Clear", "script": null}]
})";
}

class XmlCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        settings_.contentFolder = folder_.path() / "content";
        TempDir::WriteFile(resources() / "UILocalization.json", kUiJson);
        TempDir::WriteFile(resources() / "모든 스테이지 일괄 번역.json", kStageHolderJson);
        TempDir::WriteFile(resources() / "스테이지 순서.json", kTableJson);
        TempDir::WriteFile(stageFile(1), StageJson("복도", "Hallway"));
        TempDir::WriteFile(stageFile(2), StageJson("지하실", "Basement"));
    }

    [[nodiscard]] fs::path resources() const { return settings_.contentFolder / "Resources"; }
    [[nodiscard]] fs::path stageFile(int n) const {
        return resources() / "Stages" / ("Stage " + std::to_string(n) + ".json");
    }
    [[nodiscard]] fs::path uiXml() const {
        return resources() / "LocalizationTempFiles" / "uiLocalization.xml";
    }
    [[nodiscard]] fs::path stageXml() const {
        return resources() / "LocalizationTempFiles" / "stageLocalization.xml";
    }

    using Command = int (*)(const XmlCommandSettings&, std::ostream&, std::ostream&);
    int Run(Command command) {
        out_.str("");
        err_.str("");
        return command(settings_, out_, err_);
    }

    // Every file below the content folder, with its bytes.
    [[nodiscard]] std::vector<std::pair<fs::path, std::string>> Snapshot() const {
        std::vector<std::pair<fs::path, std::string>> files;
        for (const auto& entry : fs::recursive_directory_iterator(settings_.contentFolder)) {
            if (entry.is_regular_file()) {
                files.emplace_back(entry.path(), TempDir::ReadFile(entry.path()));
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    static void Replace(const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = TempDir::ReadFile(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        TempDir::WriteFile(file, text.replace(at, from.size(), to));
    }

    TempDir folder_{"xml"};
    XmlCommandSettings settings_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(XmlCommandsTest, ExportUiWritesTheTableBelowTheHoldersFolder) {
    ASSERT_EQ(Run(&XmlCommands::ExportUi), XmlCommands::kOk) << err_.str();
    EXPECT_EQ(TempDir::ReadFile(uiXml()),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<UILocalizationData>\n"
              "  <localzationBindings>\n"
              "    <UILocalizationBinding>\n"
              "      <key>Record</key>\n"
              "      <text>\n"
              "        <ko>기록</ko>\n"
              "        <en>Record</en>\n"
              "      </text>\n"
              "    </UILocalizationBinding>\n"
              "    <UILocalizationBinding>\n"
              "      <key>Start</key>\n"
              "      <text>\n"
              "        <ko>시작</ko>\n"
              "        <en />\n"
              "      </text>\n"
              "    </UILocalizationBinding>\n"
              "  </localzationBindings>\n"
              "</UILocalizationData>\n");
    EXPECT_NE(out_.str().find("exported 2 UI texts"), std::string::npos) << out_.str();
}

TEST_F(XmlCommandsTest, ImportUiWritesTheTranslationsBackAndKeepsTheRest) {
    ASSERT_EQ(Run(&XmlCommands::ExportUi), XmlCommands::kOk) << err_.str();
    Replace(uiXml(), "<en>Record</en>", "<en>Records</en>\n        <ja>記録</ja>");
    Replace(uiXml(), "<en />", "<en>Start</en>");

    ASSERT_EQ(Run(&XmlCommands::ImportUi), XmlCommands::kOk) << err_.str();

    const OrderedJson json =
        OrderedJson::parse(TempDir::ReadFile(resources() / "UILocalization.json"));
    const OrderedJson expected = OrderedJson::parse(R"({
        "type": "UILocalzationHolder",
        "path": "LocalizationTempFiles\\",
        "uiTextLocalization": {
            "localzationBindings": [
                {"key": "Record", "text": {"ko": "기록", "en": "Records", "ja": "記録"}},
                {"key": "Start", "text": {"ko": "시작", "en": "Start"}}
            ]
        }
    })");
    EXPECT_EQ(json.dump(), expected.dump());  // the same keys in the same order
    EXPECT_FALSE(fs::exists(resources() / "UILocalization.json.tmp"));
}

TEST_F(XmlCommandsTest, ImportOfAnUnchangedExportLeavesTheFilesAlone) {
    ASSERT_EQ(Run(&XmlCommands::ExportUi), XmlCommands::kOk) << err_.str();
    ASSERT_EQ(Run(&XmlCommands::ExportStages), XmlCommands::kOk) << err_.str();
    const auto before = Snapshot();
    EXPECT_EQ(Run(&XmlCommands::ImportUi), XmlCommands::kOk) << err_.str();
    EXPECT_EQ(Run(&XmlCommands::ImportStages), XmlCommands::kOk) << err_.str();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_NE(out_.str().find("no changes"), std::string::npos) << out_.str();
}

// An edit of the exported UI XML that the import must refuse, and what it must say.
struct BadUiEdit {
    const char* what;
    const char* from;  // empty: the whole file becomes `to`
    const char* to;
    const char* message;  // after "<file>"
};

const BadUiEdit kBadUiEdits[] = {
    {"empty", "", "", ": the XML text is empty"},
    {"cut short", "", "<?xml version=\"1.0\"?>\n<UILocalizationData>\n  <localzationBindings>\n",
     ":3: malformed XML: Start-end tags mismatch"},
    {"wrong root", "", "<XmlPack><datas /></XmlPack>",
     ":1: the root element is <XmlPack>, expected <UILocalizationData>"},
    {"missing element", "      <text>\n        <ko>시작</ko>\n        <en />\n      </text>\n", "",
     ":11: UILocalizationData.localzationBindings[1]: missing element <text>"},
    {"markup in a text", "<en>Record</en>", "<en>Re<b>cord</b></en>",
     ":8: UILocalizationData.localzationBindings[0].text.en: <en> holds the element <b>, but a "
     "text holds no markup (write < as &lt;)"},
    {"typo in a language", "<en>Record</en>", "<eng>Record</eng>",
     ":8: UILocalizationData.localzationBindings[0].text: unexpected element <eng>"},
    {"one binding too many", "  </localzationBindings>",
     "    <UILocalizationBinding><key>New</key><text /></UILocalizationBinding>\n"
     "  </localzationBindings>",
     ": holds 3 bindings, but the UI text table has 2"},
    {"another key", "<key>Start</key>", "<key>Begin</key>",
     ": binding 1 has the key \"Begin\", but the UI text table's has \"Start\""},
    // An element left out where the table has a text would erase the translation.
    {"a dropped translation", "        <ko>기록</ko>\n", "",
     ":6: UILocalizationData.localzationBindings[0].text: missing element <ko>, which would "
     "erase the text it holds now (write <ko /> for an empty text)"},
    // Not well-formed, or not what these files hold: the parser alone would take each.
    {"an undefined entity", "<en>Record</en>", "<en>Re&nosuch;cord</en>",
     ":8: UILocalizationData.localzationBindings[0].text.en: malformed XML: the entity "
     "&nosuch; is not defined (XML defines &lt; &gt; &amp; &apos; &quot; only)"},
    {"a declared entity", "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE UILocalizationData [<!ENTITY rec \"Record\">]>",
     ":2: a document type declaration (<!DOCTYPE ...>) is not accepted: the entities it "
     "declares would not be expanded"},
    {"a NUL character reference", "<en>Record</en>", "<en>Rec&#0;ord</en>",
     ":8: UILocalizationData.localzationBindings[0].text.en: malformed XML: the character "
     "reference &#0; names no character that XML allows (U+0000 and most control characters "
     "are not)"},
    {"a bare ampersand", "<en>Record</en>", "<en>R & D</en>",
     ":8: UILocalizationData.localzationBindings[0].text.en: malformed XML: a bare '&' in the "
     "text (write &amp; for the character)"},
    {"junk after the root element", "</UILocalizationData>\n", "</UILocalizationData>\njunk\n",
     ":20: malformed XML: text outside the root element"},
    {"an unknown attribute", "<en>Record</en>", "<en lang=\"x\">Record</en>",
     ":8: <en> has the attribute \"lang\", but these records have none"},
    // Raw characters that XML cannot carry are refused as their references are: the next
    // export could not write them.
    {"a raw control character", "<en>Record</en>", "<en>Rec\x01ord</en>",
     ":8: UILocalizationData.localzationBindings[0].text.en: the text holds the control "
     "character U+0001, which XML cannot carry"},
    {"a raw U+FFFE", "<en>Record</en>", "<en>Rec\xEF\xBF\xBEord</en>",
     ":8: UILocalizationData.localzationBindings[0].text.en: the text holds the character "
     "U+FFFE, which XML cannot carry"},
    {"a raw control character in CDATA", "<en>Record</en>", "<en><![CDATA[Rec\x02ord]]></en>",
     ":8: UILocalizationData.localzationBindings[0].text.en: the text holds the control "
     "character U+0002, which XML cannot carry"},
};

class XmlCommandsBadUiTest : public XmlCommandsTest,
                             public testing::WithParamInterface<BadUiEdit> {};

TEST_P(XmlCommandsBadUiTest, ImportChangesNothingAndSaysWhatIsWrong) {
    const BadUiEdit& edit = GetParam();
    ASSERT_EQ(Run(&XmlCommands::ExportUi), XmlCommands::kOk) << err_.str();
    if (std::string(edit.from).empty()) {
        TempDir::WriteFile(uiXml(), edit.to);
    } else {
        Replace(uiXml(), edit.from, edit.to);
    }
    const auto before = Snapshot();

    EXPECT_EQ(Run(&XmlCommands::ImportUi), XmlCommands::kBadInput);

    EXPECT_EQ(err_.str(), uiXml().string() + edit.message + "\n");
    EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Edits, XmlCommandsBadUiTest, testing::ValuesIn(kBadUiEdits),
                         [](const testing::TestParamInfo<BadUiEdit>& param) {
                             std::string name;
                             for (const char* c = param.param.what; *c != '\0'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

// Elements nested far deeper than any record: refused with the line of the first element too
// deep, never read by a recursive walk.
TEST_F(XmlCommandsTest, DeeplyNestedElementsAreRefusedWithTheirLine) {
    ASSERT_EQ(Run(&XmlCommands::ExportUi), XmlCommands::kOk) << err_.str();
    ASSERT_EQ(Run(&XmlCommands::ExportStages), XmlCommands::kOk) << err_.str();
    std::string deep;
    for (int i = 0; i < 50000; ++i) {
        deep += "<a>";
    }
    for (int i = 0; i < 50000; ++i) {
        deep += "</a>";
    }
    const struct {
        fs::path file;
        Command command;
        std::string from;
        std::string line;
    } cases[] = {
        {uiXml(), &XmlCommands::ImportUi, "<en>Record</en>", ":8:"},
        {stageXml(), &XmlCommands::ImportStages, "<en>Hallway</en>", ":7:"},
    };
    for (const auto& c : cases) {
        Replace(c.file, c.from, "<en>" + deep + "</en>");
        const auto before = Snapshot();
        EXPECT_EQ(Run(c.command), XmlCommands::kBadInput);
        EXPECT_EQ(err_.str(), c.file.string() + c.line +
                                  " the elements are nested more than 64 deep, deeper than any "
                                  "record\n");
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(XmlCommandsTest, StageTextsFollowTheirStageWhenTheTableIsReordered) {
    ASSERT_EQ(Run(&XmlCommands::ExportStages), XmlCommands::kOk) << err_.str();
    Replace(stageXml(), "<en>Basement</en>", "<en>Cellar</en>");
    TempDir::WriteFile(
        resources() / "스테이지 순서.json",
        R"({"type": "StageTable", "stageDatas": ["Stages/Stage 2", "Stages/Stage 1"]})");

    ASSERT_EQ(Run(&XmlCommands::ImportStages), XmlCommands::kOk) << err_.str();

    const OrderedJson first = OrderedJson::parse(TempDir::ReadFile(stageFile(1)));
    const OrderedJson second = OrderedJson::parse(TempDir::ReadFile(stageFile(2)));
    EXPECT_EQ(first["stageName"]["en"], "Hallway");
    EXPECT_EQ(second["stageName"]["en"], "Cellar");
    EXPECT_EQ(second["stageName"]["ko"], "지하실");
    EXPECT_NE(out_.str().find("1 stage files changed"), std::string::npos) << out_.str();
}

TEST_F(XmlCommandsTest, StageRecordsThatCannotBeMatchedChangeNothing) {
    ASSERT_EQ(Run(&XmlCommands::ExportStages), XmlCommands::kOk) << err_.str();
    const std::string xml = TempDir::ReadFile(stageXml());
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        // An export written before the records carried their stage.
        {"<StageTextData asset=\"Stages/Stage 1\">", "<StageTextData>",
         ":4: stage record 0 has no asset attribute naming its stage, so it cannot be matched to "
         "a stage (run export-stages again and copy the translations into the new file)"},
        {"asset=\"Stages/Stage 2\"", "asset=\"Stages/Stage 9\"",
         ":14: the stage record names \"Stages/Stage 9\", which the stage table does not list"},
        {"asset=\"Stages/Stage 2\"", "asset=\"Stages/Stage 1\"",
         ":14: two stage records name \"Stages/Stage 1\" but give it different texts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        TempDir::WriteFile(stageXml(), xml);
        Replace(stageXml(), c.from, c.to);
        Replace(stageXml(), "<en>Hallway</en>", "<en>Corridor</en>");
        const auto before = Snapshot();
        EXPECT_EQ(Run(&XmlCommands::ImportStages), XmlCommands::kBadInput);
        EXPECT_EQ(err_.str(), stageXml().string() + c.message + "\n");
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(XmlCommandsTest, ImportWithoutAnExportSaysWhatToRun) {
    EXPECT_EQ(Run(&XmlCommands::ImportUi), XmlCommands::kBadInput);
    EXPECT_EQ(err_.str(), uiXml().string() + ": no such file (run export-ui first)\n");
}

TEST_F(XmlCommandsTest, StagesGoOutAndComeBackIntoTheirOwnFiles) {
    ASSERT_EQ(Run(&XmlCommands::ExportStages), XmlCommands::kOk) << err_.str();
    const std::string xml = TempDir::ReadFile(stageXml());
    EXPECT_TRUE(
        xml.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XmlPack>\n  <datas>\n"
                        "    <StageTextData asset=\"Stages/Stage 1\">\n      <stageName>\n"
                        "        <ko>복도</ko>\n"))
        << xml;
    const std::string stage1 = TempDir::ReadFile(stageFile(1));

    // The second stage's clear script gets a French text.
    const auto second = xml.find("<ko>지하실</ko>");
    ASSERT_NE(second, std::string::npos);
    std::string edited = xml;
    const std::string from = "<en>The door opened.</en>";
    edited.replace(edited.find(from, second), from.size(),
                   from + "\n        <fr>La porte s'est ouverte.</fr>");
    TempDir::WriteFile(stageXml(), edited);

    ASSERT_EQ(Run(&XmlCommands::ImportStages), XmlCommands::kOk) << err_.str();

    EXPECT_EQ(TempDir::ReadFile(stageFile(1)), stage1);
    const OrderedJson json = OrderedJson::parse(TempDir::ReadFile(stageFile(2)));
    OrderedJson expected = OrderedJson::parse(StageJson("지하실", "Basement"));
    expected["clearScript"]["fr"] = "La porte s'est ouverte.";
    EXPECT_EQ(json.dump(), expected.dump());
    EXPECT_NE(out_.str().find("1 stage files changed"), std::string::npos) << out_.str();
}

TEST_F(XmlCommandsTest, StageImportRefusesAPackThatDoesNotFitTheTable) {
    ASSERT_EQ(Run(&XmlCommands::ExportStages), XmlCommands::kOk) << err_.str();
    const std::string xml = TempDir::ReadFile(stageXml());
    struct Case {
        std::string xml;
        std::string message;
    };
    const auto second = xml.find("    <StageTextData", xml.find("</StageTextData>"));
    const auto end = xml.find("  </datas>");
    ASSERT_NE(second, std::string::npos);
    const auto clearScript = xml.find("      <clearScript>", second);
    const auto clearScriptEnd = xml.find("</clearScript>\n", second) + 15;
    const Case cases[] = {
        {xml.substr(0, second) + xml.substr(end),
         ": holds the texts of 1 stages, but the stage table has 2"},
        {xml.substr(0, clearScript) + xml.substr(clearScriptEnd),
         ':' +
             std::to_string(
                 1 + std::count(xml.begin(), xml.begin() + static_cast<long>(second), '\n')) +
             ": XmlPack.datas[1]: missing element <clearScript>"},
    };
    const auto before = Snapshot();
    for (const Case& c : cases) {
        TempDir::WriteFile(stageXml(), c.xml);
        EXPECT_EQ(Run(&XmlCommands::ImportStages), XmlCommands::kBadInput);
        EXPECT_EQ(err_.str(), stageXml().string() + c.message + "\n");
        TempDir::WriteFile(stageXml(), xml);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(XmlCommandsTest, BadContentIsNamedByFileAndField) {
    struct Case {
        fs::path file;
        std::string text;
        Command command;
        std::string message;
    };
    const Case cases[] = {
        {resources() / "UILocalization.json", R"({"type": "StageTable", "stageDatas": []})",
         &XmlCommands::ExportUi, ": this file holds a \"StageTable\", not a UILocalzationHolder"},
        {resources() / "UILocalization.json", R"({"type": "UILocalzationHolder", "path": null})",
         &XmlCommands::ExportUi, ": missing field \"uiTextLocalization\""},
        {resources() / "UILocalization.json", "{\"type\": ", &XmlCommands::ImportUi,
         ": malformed JSON: "},
        {stageFile(2), R"({"type": "StageData", "stageName": "지하실", "clearScript": {}})",
         &XmlCommands::ExportStages,
         ": field \"stageName\": expected an object with fields, found a string"},
        {resources() / "스테이지 순서.json", R"({"type": "StageTable", "stageDatas": [null]})",
         &XmlCommands::ExportStages, ": field \"stageDatas[0]\": every entry must name a stage"},
    };
    for (const Case& c : cases) {
        SetUp();
        TempDir::WriteFile(c.file, c.text);
        EXPECT_EQ(Run(c.command), XmlCommands::kBadInput) << c.text;
        EXPECT_TRUE(err_.str().starts_with(c.file.string() + c.message)) << err_.str();
    }
}

TEST_F(XmlCommandsTest, AnExportThatCannotBeWrittenKeepsTheEarlierOne) {
    TempDir::WriteFile(uiXml(), "the earlier export");
    Replace(resources() / "UILocalization.json", R"("en": "Record")", R"("en": "Rec\u0007ord")");
    EXPECT_EQ(Run(&XmlCommands::ExportUi), XmlCommands::kFailure);
    EXPECT_EQ(TempDir::ReadFile(uiXml()), "the earlier export");
    EXPECT_NE(err_.str().find("the texts cannot be written as XML"), std::string::npos)
        << err_.str();
}

// The program's exit status; what it prints is not looked at.
int RunXmlTool(const fs::path& content, std::vector<std::string> args) {
    engine::testing::ProgramCall call;
    call.program = HM_XML_TOOL;
    call.args = {"--content", content.string()};
    call.args.insert(call.args.end(), args.begin(), args.end());
    const engine::testing::ProgramExit run = engine::testing::RunProgram(call);
    EXPECT_TRUE(run.exited) << run.Describe();
    return run.status;
}

TEST_F(XmlCommandsTest, TheProgramExitsWithTheCommandsCode) {
    const fs::path& content = settings_.contentFolder;
    EXPECT_EQ(RunXmlTool(content, {"export-ui"}), 0);
    EXPECT_TRUE(fs::exists(uiXml()));
    TempDir::WriteFile(uiXml(), "<UILocalizationData>");
    const auto before = Snapshot();
    EXPECT_EQ(RunXmlTool(content, {"import-ui"}), 2);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(RunXmlTool(content, {"no-such-command"}), 2);

    // The app data folder is a setting of the program.
    const fs::path elsewhere = folder_.path() / "elsewhere";
    EXPECT_EQ(RunXmlTool(content, {"--app-data", elsewhere.string(), "export-stages"}), 0);
    EXPECT_TRUE(
        fs::exists(elsewhere / "Resources" / "LocalizationTempFiles" / "stageLocalization.xml"));
}

}  // namespace
}  // namespace tools
