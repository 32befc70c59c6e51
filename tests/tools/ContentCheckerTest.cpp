#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/PngCodec.h"
#include "game/Ingame/AnswerSearch.h"
#include "tests/game/support/BundledStages.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tests/tools/MaskPaint.h"
#include "tools/content/Canvas.h"
#include "tools/content/ContentGenerator.h"
#include "tools/content/PngWriter.h"
#include "tools/content/StageArt.h"
#include "tools/content/StageScenes.h"
#include "tools/content/check/ContentChecker.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;

constexpr int kWidth = 300;
constexpr int kHeight = 400;

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = TempDir::ReadFile(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    TempDir::WriteFile(file, text);
}

void WritePng(const fs::path& file, const Canvas& canvas) {
    WriteFileBytes(file, PngWriter::Encode(canvas.Width(), canvas.Height(), canvas.Pixels()));
}

nlohmann::json AllLanguages(const std::string& text) {
    nlohmann::json j;
    for (const char* code : {"ko", "en", "ja", "de", "es", "id", "zh", "zhTW", "pt", "fr"}) {
        j[code] = text + " (" + code + ")";
    }
    return j;
}

nlohmann::json Event(Rgba8 c, const char* type) {
    return {{"handleColor", {c.r, c.g, c.b, c.a}}, {"clickEventType", type}, {"script", nullptr}};
}

// The bundled screens, templates, interface pictures, sounds and texts, with two small stages
// of its own in place of the bundled ones: a white mask with a black answer at x 100..229, y
// 180..309 (clear of the stage screen's band at the top and of the bottom banner's area) and a
// red region with a Script event.
class SmallContent {
public:
    SmallContent() : dir_("content" + std::to_string(++made_)) {
        const fs::path bundled = HM_CONTENT_DIR;
        fs::copy(bundled / "Layouts", root() / "Layouts", fs::copy_options::recursive);
        fs::copy(bundled / "StringTables", root() / "StringTables", fs::copy_options::recursive);
        fs::copy_file(bundled / "settings.json", root() / "settings.json");
        fs::create_directories(root() / "Resources");
        for (const auto& entry : fs::directory_iterator(bundled / "Resources")) {
            if (entry.path().filename() != "Stages") {
                fs::copy(entry.path(), root() / "Resources" / entry.path().filename(),
                         fs::copy_options::recursive);
            }
        }
        for (int n = 1; n <= 2; ++n) {
            WriteStage(n, StageJson(n));
            WritePng(StageFile(n, "_picture.png"),
                     Canvas(kWidth, kHeight, Colour{0.2f, 0.2f, 0.25f, 1.0f}));
            WritePng(StageFile(n, "_mask.png"), Mask());
        }
        TempDir::WriteFile(
            root() / "Resources" / fs::path(u8"스테이지 순서.json"),
            R"({"type": "StageTable", "stageDatas": ["Stages/Stage01", "Stages/Stage02"]})");
    }

    [[nodiscard]] const fs::path& root() const { return dir_.path(); }
    [[nodiscard]] fs::path StageFile(int n, const std::string& suffix) const {
        return root() / "Resources" / "Stages" / ("Stage0" + std::to_string(n) + suffix);
    }

    static nlohmann::json StageJson(int n) {
        const std::string stage = "Stages/Stage0" + std::to_string(n);
        return {{"type", "StageData"},
                {"stageName", AllLanguages("stage " + std::to_string(n))},
                {"showedSprite", stage + "_picture"},
                {"answerTexture", stage + "_mask"},
                {"clearScript", AllLanguages("found it")},
                {"clickEvents", {Event(kMaskAnswer, "Clear"), Event(kRed, "Script")}}};
    }
    void WriteStage(int n, const nlohmann::json& json) const {
        TempDir::WriteFile(StageFile(n, ".json"), json.dump(2));
    }
    // The stage's mask with the answer somewhere else: `answer` paints it on a white mask.
    void WriteMask(int n, const std::function<void(Canvas&)>& answer) const {
        Canvas mask(kWidth, kHeight, Colour{1.0f, 1.0f, 1.0f, 1.0f});
        Block(mask, 0, 0, 40, 40, kRed);
        answer(mask);
        WritePng(StageFile(n, "_mask.png"), mask);
    }
    static Canvas Mask() {
        Canvas mask(kWidth, kHeight, Colour{1.0f, 1.0f, 1.0f, 1.0f});
        Block(mask, 0, 0, 40, 40, kRed);
        Block(mask, 100, 180, 229, 309, kMaskAnswer);
        return mask;
    }

private:
    static inline int made_ = 0;  // folders of one test need names of their own
    TempDir dir_;
};

std::string AllLines(const CheckReport& report) {
    std::string text;
    for (const Finding& f : report.findings()) {
        text += f.Line() + "\n";
    }
    return text;
}

bool HasFinding(const CheckReport& report, Severity severity, const std::string& file,
                const std::string& what) {
    for (const Finding& f : report.findings()) {
        const std::string line = f.Line();
        if (f.severity == severity && line.find(file) != std::string::npos &&
            line.find(what) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ContentCheckerTest, BundledContentHasNoErrors) {
    const CheckReport report = ContentChecker(HM_CONTENT_DIR).Run();
    EXPECT_EQ(report.errors(), 0) << AllLines(report);
    EXPECT_EQ(report.ExitCode(), 0);
    // Every stage of the stage table was looked at, and every screen built.
    const int stages = game::testing::BundledStageCount();
    ASSERT_GT(stages, 0);
    const std::string summary = report.Summary();
    EXPECT_NE(summary.find(std::to_string(stages) + " stages"), std::string::npos) << summary;
    EXPECT_NE(summary.find("3 screens"), std::string::npos) << summary;
    EXPECT_NE(summary.find("7 templates"), std::string::npos) << summary;
}

TEST(ContentCheckerTest, SmallContentIsClean) {
    const SmallContent content;
    const CheckReport report = ContentChecker(content.root()).Run();
    EXPECT_TRUE(report.findings().empty()) << AllLines(report);
    EXPECT_NE(report.Summary().find("2 stages"), std::string::npos) << report.Summary();
}

// One fault seeded into the small content and the finding it must give.
struct Fault {
    const char* name;
    std::function<void(const SmallContent&)> seed;
    Severity severity;
    const char* file;  // the file the finding names
    const char* what;
    int exitCode;
};

const std::vector<Fault>& Faults() {
    static const std::vector<Fault> faults = {
        {"MaskOfAnotherSize",
         [](const SmallContent& c) {
             WritePng(c.StageFile(2, "_mask.png"), Canvas(200, 200, Colour{1, 1, 1, 1}));
         },
         Severity::Error, "Stage02.json", "field \"answerTexture\": the mask is 200 x 200", 1},
        {"MaskColourWithoutEvent",
         [](const SmallContent& c) {
             c.WriteMask(1, [](Canvas& m) {
                 Block(m, 100, 180, 229, 309, kMaskAnswer);
                 Block(m, 250, 300, 260, 310, kGreen);
             });
         },
         Severity::Error, "Stage01_mask.png",
         "pixel (250, 300): colour (30, 160, 60, 255) (121 pixels) has no click event", 1},
        {"TwoClearEvents",
         [](const SmallContent& c) {
             auto json = SmallContent::StageJson(1);
             json["clickEvents"].push_back(Event(kMaskAnswer, "Clear"));
             c.WriteStage(1, json);
         },
         Severity::Error, "Stage01.json",
         "field \"clickEvents[2]\": a second Clear event of black; a tap always finds "
         "clickEvents[0] first",
         1},
        // The game takes these with a warning (the stage plays); content must not ship them.
        {"SecondClearEventOfAnotherColour",
         [](const SmallContent& c) {
             auto json = SmallContent::StageJson(1);
             json["clickEvents"].push_back(Event(kGreen, "Clear"));
             c.WriteStage(1, json);
         },
         Severity::Error, "Stage01.json",
         "field \"clickEvents[2]\": a second Clear event, of another colour than black", 1},
        {"TranslucentClearEvent",
         [](const SmallContent& c) {
             auto json = SmallContent::StageJson(2);
             json["clickEvents"][0] = Event(Rgba8{0, 0, 0, 128}, "Clear");
             c.WriteStage(2, json);
         },
         Severity::Error, "Stage02.json",
         "field \"clickEvents[0].handleColor\": the answer's Clear event is not opaque (alpha "
         "128)",
         1},
        {"BlackEventBeforeTheClearEvent",
         [](const SmallContent& c) {
             auto json = SmallContent::StageJson(1);
             json["clickEvents"].insert(json["clickEvents"].begin(), Event(kMaskAnswer, "Script"));
             c.WriteStage(1, json);
         },
         Severity::Error, "Stage01.json",
         "field \"clickEvents[0].handleColor\": the first event of the answer's colour, black, "
         "is not a Clear event",
         1},
        // Large enough to tap, but an L whose arms keep clear of every x and every y that is a
        // multiple of 50.
        {"AnswerWithoutGridPixel",
         [](const SmallContent& c) {
             c.WriteMask(1, [](Canvas& m) {
                 Block(m, 101, 201, 249, 249, kMaskAnswer);
                 Block(m, 101, 201, 149, 329, kMaskAnswer);
             });
         },
         Severity::Error, "Stage01_mask.png",
         "answer region x 101..249, y 201..329: holds no pixel of the 50-pixel search grid", 1},
        {"AnswerSmallerThanAFingertip",
         [](const SmallContent& c) {
             c.WriteMask(2, [](Canvas& m) { Block(m, 100, 180, 299, 298, kMaskAnswer); });
         },
         Severity::Error, "Stage02_mask.png",
         "answer region x 100..299, y 180..298: is 200 x 119 pixels, smaller than a fingertip "
         "(120 x 120)",
         1},
        // A cross: the rays from its last grid pixel average to a point between its arms.
        {"AnswerSearchLandsOutside",
         [](const SmallContent& c) {
             c.WriteMask(2, [](Canvas& m) {
                 Block(m, 60, 295, 210, 305, kMaskAnswer);
                 Block(m, 195, 160, 205, 310, kMaskAnswer);
             });
         },
         Severity::Error, "Stage02_mask.png",
         "the game's answer search ends at (167, 267), outside the black region", 1},
        // The stage screen's instruction band takes the taps over the top of the picture.
        {"AnswerUnderTheInstructionBand",
         [](const SmallContent& c) {
             c.WriteMask(2, [](Canvas& m) { Block(m, 100, 270, 229, 399, kMaskAnswer); });
         },
         Severity::Error, "Stage02_mask.png",
         "answer region x 100..229, y 270..399: lies partly under \"Canvas/HintStrip\" of the "
         "stage screen",
         1},
        // A banner ad is drawn over the bottom of the stage's other screens.
        {"AnswerInTheBottomBannersArea",
         [](const SmallContent& c) {
             c.WriteMask(2, [](Canvas& m) { Block(m, 100, 100, 229, 229, kMaskAnswer); });
         },
         Severity::Error, "Stage02_mask.png",
         "answer region x 100..229, y 100..229: reaches into the bottom banner's area (x 25..274, "
         "the bottom 156 rows of the picture)",
         1},
        {"MissingTranslation",
         [](const SmallContent& c) {
             auto json = SmallContent::StageJson(2);
             json["stageName"].erase("fr");
             json["clearScript"]["de"] = "";
             c.WriteStage(2, json);
         },
         Severity::Warning, "Stage02.json", "stageName: no text in \"fr\" (French)", 0},
        {"EmptyClearScript",
         [](const SmallContent& c) {
             auto json = SmallContent::StageJson(1);
             json["clearScript"]["zhTW"] = "";
             c.WriteStage(1, json);
         },
         Severity::Warning, "Stage01.json", "clearScript: no text in \"zhTW\" (ChineseTraditional)",
         0},
        {"MissingStringTableText",
         [](const SmallContent& c) {
             Replace(c.root() / "StringTables" / "UITextTable.json", R"("ja": "タッチして続ける")",
                     R"("ja": "")");
         },
         Severity::Warning, "UITextTable.json", "entry \"TapToClose\": no text in \"ja\"", 0},
        {"UnknownUiTextKey",
         [](const SmallContent& c) {
             Replace(c.root() / "Layouts" / "MenuScene.json", R"("_key": "Start")",
                     R"("_key": "Begin")");
         },
         Severity::Error, "MenuScene.json",
         "object \"Canvas/StartButton/Label\", component UITextLocalizer, field \"_key\": no "
         "label \"Begin\" in the UI text table",
         1},
        {"UnknownStringTableEntry",
         [](const SmallContent& c) {
             Replace(c.root() / "Layouts" / "MenuScene.json", R"("_entry": "LanguageButton")",
                     R"("_entry": "LanguageBottom")");
         },
         Severity::Error, "MenuScene.json",
         "field \"_entry\": no entry \"LanguageBottom\" in the string table \"UITextTable\"", 1},
        {"LayoutNamesMissingObject",
         [](const SmallContent& c) {
             Replace(c.root() / "Layouts" / "StageScene.json",
                     R"("_targetText": "Canvas/HintStrip/Hint")",
                     R"("_targetText": "Canvas/HintStrip/Gone")");
         },
         Severity::Error, "StageScene.json",
         "object \"Canvas/HintStrip/Hint\", component UITextLocalizer, field \"_targetText\": "
         "no object at path \"Canvas/HintStrip/Gone\"",
         1},
        {"OggSoundBroken",
         [](const SmallContent& c) {
             TempDir::WriteFile(c.root() / "Resources" / "Sounds" / "Drip.ogg", "OggS");
         },
         Severity::Error, "Drip.ogg", "first page: the page header is cut short", 1},
        // Not loaded, so not an error: the game never reads it.
        {"OggShadowedByWav",
         [](const SmallContent& c) {
             TempDir::WriteFile(c.root() / "Resources" / "Sounds" / "Touch.ogg", "OggS");
         },
         Severity::Warning, "Touch.ogg",
         "never played: \"Touch.wav\" of the same name is loaded instead", 0},
        {"StageFileMissing", [](const SmallContent& c) { fs::remove(c.StageFile(2, ".json")); },
         Severity::Error, "스테이지 순서.json", "stageDatas[1]: no resource \"Stages/Stage02\"", 1},
        {"StageJsonMalformed",
         [](const SmallContent& c) { TempDir::WriteFile(c.StageFile(1, ".json"), R"({"type": )"); },
         Severity::Error, "Stage01.json", "malformed JSON", 1},
        // Texts laid out in their boxes with the window's fonts.
        {"LabelOverflowsItsBox",
         [](const SmallContent& c) {
             Replace(c.root() / "Layouts" / "StageScene.json",
                     R"({"type": "RichText", "fontSize": 56, "color": "#F2EADCFF"})",
                     R"({"type": "RichText", "fontSize": 140, "color": "#F2EADCFF"})");
         },
         Severity::Error, "StageScene.json",
         "object \"Canvas/Result/Layer/Next/Label\", RichText: the label \"Next\" in \"en\"", 1},
        {"ClearScriptBreaksAWord",
         [](const SmallContent& c) {
             auto json = SmallContent::StageJson(1);
             json["clearScript"]["en"] = "found " + std::string(120, 'o') + "ut";
             c.WriteStage(1, json);
         },
         Severity::Error, "StageScene.json", "breaks a word between its letters", 1},
        {"LabelBoxOnTheButtonsRim",
         [](const SmallContent& c) {
             Replace(c.root() / "Layouts" / "RecordScene.json", R"("sizeDelta": [-40, -20]})",
                     R"("sizeDelta": [-4, -20]})");
         },
         Severity::Error, "RecordScene.json",
         "its box comes within 2 of the edge of the picture \"Canvas/Reset\"", 1},
        {"LabelClippedByItsMask",
         [](const SmallContent& c) {
             Replace(c.root() / "Layouts" / "StageScene.json", R"("color": "#00000080"}],)",
                     R"("color": "#00000080"}, {"type": "RectMask2D"}],)");
             Replace(c.root() / "Layouts" / "StageScene.json",
                     R"("anchorMax": [1, 1], "sizeDelta": [-80, -20]},)",
                     R"("anchorMax": [1, 1], "sizeDelta": [-80, 40]},)");
         },
         Severity::Error, "StageScene.json",
         "object \"Canvas/HintStrip/Hint\", RichText: its box reaches past the mask "
         "\"Canvas/HintStrip\", which clips its letters",
         1},
        {"TextTooSmallToRead",
         [](const SmallContent& c) {
             Replace(c.root() / "Layouts" / "Templates" / "TalkBubble.json", R"("fontSize": 36,)",
                     R"("fontSize": 20,)");
         },
         Severity::Error, "TalkBubble.json",
         "object \"TalkBubble/Layer/Cue\", RichText: the label \"TouchToContinue\" in \"en\" "
         "(\"Touch to continue\") drawn 8 pixels high in the smallest window",
         1},
    };
    return faults;
}

class SeededFaultTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SeededFaultTest, NamesTheFileAndWhatIsWrong) {
    const Fault& fault = Faults()[GetParam()];
    const SmallContent content;
    fault.seed(content);
    const CheckReport report = ContentChecker(content.root()).Run();
    EXPECT_TRUE(HasFinding(report, fault.severity, fault.file, fault.what))
        << "expected a finding in " << fault.file << ": " << fault.what << "\ngot:\n"
        << AllLines(report);
    EXPECT_EQ(report.ExitCode(), fault.exitCode) << AllLines(report);
    if (fault.exitCode == 0) {
        EXPECT_EQ(report.errors(), 0) << AllLines(report);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SeededFaultTest, ::testing::Range<std::size_t>(0, Faults().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             return std::string(Faults()[param.param].name);
                         });

// The same fault is named once, not once per pass that meets it.
TEST(ContentCheckerTest, BrokenFileIsReportedOnce) {
    const SmallContent content;
    TempDir::WriteFile(content.root() / "Resources" / "Sounds" / "Touch.wav", "RIFF");
    TempDir::WriteFile(content.StageFile(1, ".json"), "{");
    Replace(content.root() / "Layouts" / "Templates" / "TalkBubble.json",
            R"("_fallbackKey": "StageIntro")", R"("_fallbackKey": "StageOutro")");
    const CheckReport report = ContentChecker(content.root()).Run();
    const std::string lines = AllLines(report);
    const auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (auto at = lines.find(text); at != std::string::npos; at = lines.find(text, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("Stage01.json: malformed JSON"), 1u) << lines;
    // The touch effect template, and the stage screen that copies it, each fail on the sound;
    // the last pass over the Resources folder does not add a third line.
    EXPECT_EQ(count("Touch.wav\": not a WAV file"), 2u) << lines;
    // The stage screen's copy of the talk bubble is the template's business.
    EXPECT_EQ(count("no label \"StageOutro\""), 1u) << lines;
    EXPECT_EQ(count("Templates/TalkBubble.json: object \"TalkBubble/Layer/Text\""), 1u) << lines;
}

// The program: exit status, and its standard output and error as one text.
struct ProgramRun {
    int status;
    std::string output;
};

ProgramRun Program(std::vector<std::string> args) {
    engine::testing::ProgramCall call;
    call.program = HM_CONTENT_TOOL;
    call.args = std::move(args);
    call.errToOut = true;
    const engine::testing::ProgramExit exit = engine::testing::RunProgram(call);
    return {exit.status, exit.exited ? exit.out : exit.Describe() + "\n" + exit.out};
}

TEST(ContentCheckerProgramTest, ExitStatusAndOutput) {
    const SmallContent clean;
    const ProgramRun ok = Program({"check", clean.root().string()});
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_EQ(ok.output.rfind("checked 2 stages", 0), 0u) << ok.output;
    EXPECT_NE(ok.output.find(": 0 errors, 0 warnings\n"), std::string::npos) << ok.output;

    const SmallContent broken;
    Replace(broken.root() / "Layouts" / "MenuScene.json", R"("_key": "Start")",
            R"("_key": "Begin")");
    const ProgramRun bad = Program({"check", broken.root().string()});
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_EQ(bad.output.rfind("error: " + (broken.root() / "Layouts" / "MenuScene.json").string() +
                                   ": object \"Canvas/StartButton/Label\"",
                               0),
              0u)
        << bad.output;
    EXPECT_NE(bad.output.find(": 1 error, 0 warnings\n"), std::string::npos) << bad.output;

    const std::vector<std::vector<std::string>> usages = {
        {"check"},
        {"check", (clean.root() / "nothing-here").string()},
        {"check", "a", "b"},
        {"inspect", "content"}};
    for (const std::vector<std::string>& args : usages) {
        const ProgramRun usage = Program(args);
        EXPECT_EQ(usage.status, 2) << args.size() << " words: " << args[0] << "\n" << usage.output;
    }
}

// Generating tells how much was written and nothing of where the answers lie.
TEST(ContentCheckerProgramTest, GeneratingDoesNotPrintTheAnswers) {
    const TempDir out("generated");
    const ProgramRun run = Program({"generate", out.path().string(), "--seed", "1", "--jobs", "4"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.rfind("wrote " + std::to_string(game::testing::BundledStageCount()) +
                                   " stages, interface pictures and sounds to ",
                               0),
              0u)
        << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    for (const char* answerWords : {"a pale face", " at x ", "search ends"}) {
        EXPECT_EQ(run.output.find(answerWords), std::string::npos) << run.output;
    }
}

// The review sheets go where they are told, for the stage asked, with the script beside them;
// nothing of the content folder changes.
TEST(ContentCheckerProgramTest, AnswerSheetsAreWrittenOutsideTheContent) {
    const SmallContent content;
    const TempDir out("sheets");
    TempDir::WriteFile(content.StageFile(4, ".json"),
                       R"({"clearScript": {"en": "The shadow held a knife."}})");
    const ProgramRun run =
        Program({"sheets", content.root().string(), "--out", out.path().string(), "--stage", "4"});
    EXPECT_EQ(run.status, 0) << run.output;
    const fs::path sheet = out.path() / "Stage04_answer.png";
    EXPECT_NE(run.output.find(sheet.string() + ": the doll's shadow holds a knife; answer x "),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("clear script: The shadow held a knife."), std::string::npos)
        << run.output;
    const auto imageDecoded =
        engine::PngCodec::DecodeFile(sheet, engine::PngCodec::RowOrder::TopFirst);
    ASSERT_TRUE(imageDecoded) << imageDecoded.error();
    const engine::PngCodec::Image& image = *imageDecoded;
    EXPECT_EQ(image.width, 1080);
    EXPECT_GT(image.height, 960);
    EXPECT_FALSE(fs::exists(content.StageFile(4, "_mask.png")));
    // One past the last stage drawn.
    EXPECT_EQ(Program({"sheets", content.root().string(), "--out", out.path().string(), "--stage",
                       std::to_string(game::testing::BundledStageCount() + 1)})
                  .status,
              2);
}

// The checker judges masks with the game's own answer search: the fixtures are drawn from the
// game's grid step, and what the checker says of each is what the game finds on the same file.
TEST(ContentCheckerTest, TheCheckerSeesTheAnswerWhereTheGameFindsIt) {
    constexpr int s = game::AnswerSearch::kGridStep;
    struct Case {
        const char* what;
        std::function<void(Canvas&)> paint;
        bool onGrid;    // the region holds a pixel of the seed grid
        bool onAnswer;  // the search ends on the region
    };
    const Case cases[] = {
        // Clear of the bottom banner's area and of the band, so that nothing else is reported.
        {"a block over grid pixels",
         [](Canvas& m) { Block(m, 2 * s - 10, 4 * s - 10, 2 * s + 130, 4 * s + 130, kMaskAnswer); },
         true, true},
        {"an L between the grid lines",
         [](Canvas& m) {
             Block(m, s + 1, s + 1, 5 * s - 1, 2 * s - 1, kMaskAnswer);
             Block(m, s + 1, s + 1, 2 * s - 1, 5 * s - 1, kMaskAnswer);
         },
         false, false},
        {"a cross whose rays average between its arms",
         [](Canvas& m) {
             Block(m, s + 10, 4 * s - 5, 4 * s + 10, 4 * s + 5, kMaskAnswer);
             Block(m, 4 * s - 5, s + 10, 4 * s + 5, 4 * s + 10, kMaskAnswer);
         },
         true, false},
    };
    const std::string gridError =
        "holds no pixel of the " + std::to_string(s) + "-pixel search grid";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SmallContent content;
        content.WriteMask(1, c.paint);
        const CheckReport report = ContentChecker(content.root()).Run();

        // The mask as the game loads it: rows from the bottom.
        const auto maskDecoded = engine::PngCodec::DecodeFile(
            content.StageFile(1, "_mask.png"), engine::PngCodec::RowOrder::BottomFirst);
        ASSERT_TRUE(maskDecoded) << maskDecoded.error();
        const engine::PngCodec::Image& mask = *maskDecoded;
        const game::MaskPixels pixels =
            game::MaskPixels::BottomRowFirst(mask.rgba.data(), mask.width, mask.height);
        const game::AnswerSearch::Trace game = game::AnswerSearch::Run(pixels);
        const engine::Vector2Int at = game.answer;
        ASSERT_EQ(game.blackGridPixels > 0, c.onGrid);
        ASSERT_EQ(pixels.Contains(at) && pixels.IsBlack(at), c.onAnswer)
            << "the search ends at (" << at.x << ", " << at.y << ")";

        EXPECT_EQ(HasFinding(report, Severity::Error, "Stage01_mask.png", gridError), !c.onGrid)
            << AllLines(report);
        const std::string outside = "the game's answer search ends at (" + std::to_string(at.x) +
                                    ", " + std::to_string(at.y) + "), outside the black region";
        EXPECT_EQ(HasFinding(report, Severity::Error, "Stage01_mask.png", outside),
                  c.onGrid && !c.onAnswer)
            << AllLines(report);
        if (c.onAnswer) {
            EXPECT_EQ(report.errors(), 0) << AllLines(report);
        }
    }
}

}  // namespace
}  // namespace content
