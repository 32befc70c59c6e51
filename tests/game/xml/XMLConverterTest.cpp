#include "game/Localization/XmlLocalization/XMLConverter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "game/GameTypes.h"
#include "game/Localization/XmlLocalization/StageTextData.h"
#include "game/Localization/XmlLocalization/UILocalizationData.h"
#include "game/Localization/XmlLocalization/XmlPack.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::testing::TempDir;

LocalizedString Text(std::optional<std::string> ko, std::optional<std::string> en) {
    LocalizedString s;
    s.ko = std::move(ko);
    s.en = std::move(en);
    return s;
}

UILocalizationData TwoBindings() {
    UILocalizationData data;
    LocalizedString record = Text("기록", "Record");
    record.ja = "";  // an empty translation: an empty element
    data.localzationBindings.push_back({"Record", record});
    data.localzationBindings.push_back({"Start", Text("시작", std::nullopt)});
    return data;
}

// The resource folder and the app data folder of one test.
class XMLConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::RegisterBuiltInLoaders();
        RegisterTypes();
        engine::Resources::SetRoot(resources());
        XMLConverter::SetAppDataFolder(folder_.path());
        XMLConverter::SetWorkingFolder(folder_.path() / "work");
    }

    [[nodiscard]] fs::path resources() const { return folder_.path() / "Resources"; }

    TempDir folder_{"xml"};
    engine::LogCapture log_;
};

TEST_F(XMLConverterTest, UiTableExportHasTheTranslatorsShape) {
    EXPECT_EQ(XMLConverter::ConvertStructToXml(TwoBindings()),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<UILocalizationData>\n"
              "  <localzationBindings>\n"
              "    <UILocalizationBinding>\n"
              "      <key>Record</key>\n"
              "      <text>\n"
              "        <ko>기록</ko>\n"
              "        <en>Record</en>\n"
              "        <ja />\n"
              "      </text>\n"
              "    </UILocalizationBinding>\n"
              "    <UILocalizationBinding>\n"
              "      <key>Start</key>\n"
              "      <text>\n"
              "        <ko>시작</ko>\n"
              "      </text>\n"
              "    </UILocalizationBinding>\n"
              "  </localzationBindings>\n"
              "</UILocalizationData>\n");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(XMLConverterTest, UiTableComesBackBindingForBinding) {
    UILocalizationData data = TwoBindings();
    LocalizedString all;
    all.ko = "<color=red>무서워</color> & 끝";
    all.en = "  spaced  ";
    all.ja = "two\r\nlines";
    all.de = "";
    all.fr = "";
    data.localzationBindings.push_back({std::nullopt, all});  // no key at all
    data.localzationBindings.push_back({"", LocalizedString{}});

    const UILocalizationData back = XMLConverter::ConvertXmlToStruct<UILocalizationData>(
        XMLConverter::ConvertStructToXml(data));
    ASSERT_EQ(back.localzationBindings.size(), data.localzationBindings.size());
    for (std::size_t i = 0; i < data.localzationBindings.size(); ++i) {
        EXPECT_EQ(back.localzationBindings[i], data.localzationBindings[i]) << "binding " << i;
    }
    EXPECT_EQ(back.localzationBindings[2].text.de, std::optional<std::string>(""));
    EXPECT_EQ(back.localzationBindings[2].text.es, std::nullopt);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(XMLConverterTest, StageTextsComeBackStageForStage) {
    XmlPack pack;
    pack.datas.push_back({Text("복도", "Hallway"), Text("문이 열렸다.", "The door opened.")});
    LocalizedString empty;
    empty.ko = empty.en = empty.ja = empty.de = empty.es = empty.id = empty.zh = empty.zhTW =
        empty.pt = empty.fr = "";
    pack.datas.push_back({empty, empty});
    pack.datas.push_back({LocalizedString{}, LocalizedString{}});

    const std::string xml = XMLConverter::ConvertStructToXml(pack);
    EXPECT_TRUE(
        xml.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XmlPack>\n  <datas>\n"
                        "    <StageTextData>\n      <stageName>\n"))
        << xml;
    EXPECT_EQ(XMLConverter::ConvertXmlToStruct<XmlPack>(xml), pack);
    EXPECT_EQ(
        XMLConverter::ConvertXmlToStruct<XmlPack>(XMLConverter::ConvertStructToXml(XmlPack{})),
        XmlPack{});
}

TEST_F(XMLConverterTest, ExcludedFieldsAreLeftOut) {
    const StageTextData stage{Text("복도", "Hallway"), Text("끝", "The end")};
    const std::string all = XMLConverter::ConvertStructToXml(stage);

    const std::string withoutScript =
        XMLConverter::ConvertStructToXml(stage, std::vector<std::string>{"clearScript"});
    EXPECT_NE(withoutScript.find("<stageName>"), std::string::npos);
    EXPECT_EQ(withoutScript.find("clearScript"), std::string::npos) << withoutScript;
    EXPECT_EQ(XMLConverter::ConvertXmlToStruct<StageTextData>(withoutScript),
              (StageTextData{stage.stageName, LocalizedString{}}));

    // An empty list, and names that are not fields, exclude nothing.
    EXPECT_EQ(XMLConverter::ConvertStructToXml(stage, std::vector<std::string>{}), all);
    EXPECT_EQ(
        XMLConverter::ConvertStructToXml(stage, std::vector<std::string>{"ClearScript", "ko"}),
        all);
    EXPECT_EQ(XMLConverter::ConvertStructToXml(
                  stage, std::vector<std::string>{"stageName", "clearScript"}),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<StageTextData />\n");
}

TEST_F(XMLConverterTest, ARecordThatXmlCannotCarryGivesTheEmptyTextAndOneError) {
    UILocalizationData data = TwoBindings();
    data.localzationBindings[1].text.en = std::string("bell\x07");
    EXPECT_EQ(XMLConverter::ConvertStructToXml(data), "");
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log_.lines()[0].message,
              "XML 변환 중 오류 발생: UILocalizationData.localzationBindings[1].text.en: the text "
              "holds the control character U+0007, which XML cannot carry");
}

TEST_F(XMLConverterTest, TextThatDoesNotReadGivesTheDefaultRecordAndOneError) {
    struct Case {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {"", "the XML text is empty"},
        {"<UILocalizationData>\n<localzationBindings>",
         "malformed XML: Start-end tags mismatch (line 2)"},
        {"<XmlPack />", "the root element is <XmlPack>, expected <UILocalizationData> (line 1)"},
        {"<UILocalizationData><localzationBindings><UILocalizationBinding><key>a<b/></key>"
         "</UILocalizationBinding></localzationBindings></UILocalizationData>",
         "UILocalizationData.localzationBindings[0].key: <key> holds the element <b>, but a text "
         "holds no markup (write < as &lt;) (line 1)"},
    };
    for (const Case& c : cases) {
        log_.Clear();
        EXPECT_EQ(XMLConverter::ConvertXmlToStruct<UILocalizationData>(c.xml),
                  UILocalizationData{});
        ASSERT_EQ(log_.lines().size(), 1u) << c.xml;
        EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log_.lines()[0].message, std::string("XML 역직렬화 중 오류 발생: ") + c.message);
    }
}

TEST_F(XMLConverterTest, MissingElementsLeaveTheirFieldsAtTheDefault) {
    const auto data = XMLConverter::ConvertXmlToStruct<UILocalizationData>(
        "<UILocalizationData><localzationBindings><UILocalizationBinding><key>k</key>"
        "</UILocalizationBinding></localzationBindings></UILocalizationData>");
    ASSERT_EQ(data.localzationBindings.size(), 1u);
    EXPECT_EQ(data.localzationBindings[0], (UILocalizationBinding{"k", LocalizedString{}}));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(XMLConverterTest, SaveStructWritesBelowResourcesCreatingTheFolders) {
    struct Case {
        const char* filePath;
        const char* fileName;
        fs::path file;  // below the app data folder
    };
    // The authored '\' separates folders like '/' does.
    const Case cases[] = {
        {"LocalizationTempFiles\\", "uiLocalization",
         fs::path("Resources") / "LocalizationTempFiles" / "uiLocalization.xml"},
        {"deep\\er/still", "x", fs::path("Resources") / "deep" / "er" / "still" / "x.xml"},
        {"", "top", fs::path("Resources") / "top.xml"},
    };
    const UILocalizationData data = TwoBindings();
    ASSERT_FALSE(fs::exists(resources()));
    for (const Case& c : cases) {
        log_.Clear();
        const fs::path file = folder_.path() / c.file;
        XMLConverter::SaveStruct(data, c.filePath, c.fileName);
        EXPECT_EQ(TempDir::ReadFile(file), XMLConverter::ConvertStructToXml(data)) << file;
        EXPECT_TRUE(log_.Contains(
            LogLevel::Info, "File saved at: " + fs::absolute(file).lexically_normal().string()))
            << (log_.lines().empty() ? "" : log_.lines()[0].message);
    }
    // A second save replaces the file.
    XMLConverter::SaveStruct(UILocalizationData{}, "LocalizationTempFiles\\", "uiLocalization");
    EXPECT_EQ(TempDir::ReadFile(folder_.path() / cases[0].file),
              XMLConverter::ConvertStructToXml(UILocalizationData{}));
}

TEST_F(XMLConverterTest, SaveStructAfterAFailedConversionKeepsTheExistingExport) {
    const fs::path file = resources() / "LocalizationTempFiles" / "uiLocalization.xml";
    TempDir::WriteFile(file, "the translators' good export");
    UILocalizationData bad = TwoBindings();
    bad.localzationBindings[0].key = std::string("\x01");

    XMLConverter::SaveStruct(bad, "LocalizationTempFiles\\", "uiLocalization");

    EXPECT_EQ(TempDir::ReadFile(file), "the translators' good export");
    EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log_.ContainsText("XML 변환 중 오류 발생: "));
    EXPECT_FALSE(log_.ContainsText("File saved at: "));
}

TEST_F(XMLConverterTest, SaveFileLetsFileSystemFailuresThrough) {
    TempDir::WriteFile(folder_.path() / "not-a-folder", "a file");
    XMLConverter::SetAppDataFolder(folder_.path() / "not-a-folder");
    EXPECT_THROW(XMLConverter::SaveFile("<x/>", "LocalizationTempFiles\\", "uiLocalization"),
                 fs::filesystem_error);
}

TEST_F(XMLConverterTest, LoadFileLooksUpTheResourceWithoutTheExtension) {
    struct Case {
        fs::path file;  // below Resources
        const char* filePath;
    };
    const Case cases[] = {
        {fs::path("a") / "b.txt", "a/b.xml"},  // found as the resource a/b, whatever its extension
        {fs::path("a") / "c.xml", "a\\c.xml"},
        {fs::path("a.d") / "e.xml", "a.d/e"},  // the dot belongs to a folder, not to the file
        {fs::path("f.g.xml"), "f.g.xml"},      // only the last extension goes
    };
    for (const Case& c : cases) {
        TempDir::WriteFile(resources() / c.file, "text of " + c.file.string());
        EXPECT_EQ(XMLConverter::LoadFile(c.filePath), "text of " + c.file.string()) << c.filePath;
    }
    EXPECT_TRUE(log_.lines().empty());

    // The resource is unloaded after reading, so a changed file is read anew.
    TempDir::WriteFile(resources() / "a" / "b.txt", "changed");
    EXPECT_EQ(XMLConverter::LoadFile("a/b.xml"), "changed");
}

TEST_F(XMLConverterTest, LoadFileOfAMissingResourceLogsThePathAsGiven) {
    EXPECT_EQ(XMLConverter::LoadFile("missing\\file.xml"), "");
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log_.lines()[0].message,
              "Resources 폴더에서 파일을 찾을 수 없습니다: missing\\file.xml");
}

TEST_F(XMLConverterTest, SavedStructLoadsBackAndAMissingOneLogsTwoErrors) {
    XMLConverter::SaveStruct(TwoBindings(), "LocalizationTempFiles\\", "uiLocalization");
    EXPECT_EQ(
        XMLConverter::LoadStruct<UILocalizationData>("LocalizationTempFiles\\", "uiLocalization"),
        TwoBindings());

    log_.Clear();
    EXPECT_EQ(XMLConverter::LoadStruct<XmlPack>("LocalizationTempFiles\\", "stageLocalization"),
              XmlPack{});
    ASSERT_EQ(log_.lines().size(), 2u);
    EXPECT_EQ(
        log_.lines()[0].message,
        "Resources 폴더에서 파일을 찾을 수 없습니다: LocalizationTempFiles/stageLocalization");
    EXPECT_EQ(log_.lines()[1].message, "XML 역직렬화 중 오류 발생: the XML text is empty");
    EXPECT_EQ(log_.Count(LogLevel::Error), 2u);
}

TEST_F(XMLConverterTest, CreateTestFileWritesOnceInTheFolderOfThePath) {
    fs::create_directories(resources() / "LocalizationTempFiles");
    fs::create_directories(resources() / "a");
    ASSERT_TRUE(XMLConverter::CreateTestFile("LocalizationTempFiles\\", "first"));
    const fs::path file = resources() / "LocalizationTempFiles" / "Test.txt";
    EXPECT_EQ(TempDir::ReadFile(file), "first");

    ASSERT_TRUE(XMLConverter::CreateTestFile("LocalizationTempFiles\\", "second"));
    EXPECT_EQ(TempDir::ReadFile(file), "first");

    // The folder part of a file path.
    ASSERT_TRUE(XMLConverter::CreateTestFile("a/b.xml", "in a"));
    EXPECT_EQ(TempDir::ReadFile(resources() / "a" / "Test.txt"), "in a");

    // A folder that is not there is the caller's to handle.
    const engine::Result<> lost = XMLConverter::CreateTestFile("missing/b.xml", "lost");
    ASSERT_FALSE(lost);
    EXPECT_NE(lost.error().find("missing"), std::string::npos) << lost.error();
    EXPECT_FALSE(fs::exists(resources() / "missing"));
}

TEST_F(XMLConverterTest, AuthoredPathsUseThisPlatformsSeparator) {
    EXPECT_EQ(XMLConverter::AuthoredPath("LocalizationTempFiles\\"),
              fs::path("LocalizationTempFiles") / "");
    EXPECT_EQ(XMLConverter::AuthoredPath("a\\b/c"), fs::path("a") / "b" / "c");
    EXPECT_EQ(XMLConverter::CombineAuthored("LocalizationTempFiles\\", "uiLocalization"),
              (fs::path("LocalizationTempFiles") / "uiLocalization").string());
}

TEST_F(XMLConverterTest, AppDataFolderDefaultsToTheFolderHoldingResources) {
    XMLConverter::SetAppDataFolder({});
    engine::Resources::SetRoot(fs::path("content") / "Resources");
    EXPECT_EQ(XMLConverter::AppDataFolder(), fs::path("content"));
    engine::Resources::SetRoot("content/Resources/");
    EXPECT_EQ(XMLConverter::AppDataFolder(), fs::path("content"));
    engine::Resources::SetRoot(folder_.path() / "elsewhere" / "Resources");
    EXPECT_EQ(XMLConverter::AppDataFolder(), folder_.path() / "elsewhere");
}

}  // namespace
}  // namespace game
