// The program started on a copy of the bundled content with one fault in it: every run ends
// with status 2 and a message naming the file at fault, never a crash, a sanitizer report or a
// hang.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <zlib.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/PngCodec.h"
#include "engine/assets/Texture2D.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;
using Json = nlohmann::ordered_json;

constexpr auto kTimeLimit = std::chrono::seconds(30);

// A copy of the bundled content made of links to its files: a fault replaces a link by a file
// of its own, so the bundled content is never touched.
class ContentCopy {
public:
    explicit ContentCopy(const fs::path& dir) : dir_(dir) {
        fs::remove_all(dir_);
        const fs::path from(HM_CONTENT_DIR);
        fs::create_directories(dir_);
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            const fs::path to = dir_ / fs::relative(entry.path(), from);
            if (entry.is_directory()) {
                fs::create_directories(to);
            } else {
                fs::create_symlink(entry.path(), to);
            }
        }
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    [[nodiscard]] const fs::path& dir() const { return dir_; }

    void Remove(const std::string& relative) const { fs::remove(dir_ / relative); }
    void MakeFifo(const std::string& relative) const {
        const fs::path file = dir_ / relative;
        fs::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
    }
    void Write(const std::string& relative, const std::string& bytes) const {
        const fs::path file = dir_ / relative;
        fs::remove(file);  // the link, not the bundled file
        std::ofstream(file, std::ios::binary) << bytes;
    }
    [[nodiscard]] Json ReadJson(const std::string& relative) const {
        return Json::parse(TempDir::ReadFile(dir_ / relative));
    }
    void WriteJson(const std::string& relative, const Json& json) const {
        Write(relative, json.dump(2));
    }
    void EditJson(const std::string& relative, const std::function<void(Json&)>& edit) const {
        Json json = ReadJson(relative);
        edit(json);
        WriteJson(relative, json);
    }

private:
    fs::path dir_;
};

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xffu),
            static_cast<char>((v >> 8) & 0xffu), static_cast<char>(v & 0xffu)};
}

// A PNG signature and a sound IHDR chunk claiming a picture of width x height.
std::string PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    const std::string body = std::string("IHDR") + BigEndian(width) + BigEndian(height) +
                             std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + body + BigEndian(Crc32(body));
}

std::string Png(int width, int height) {
    std::vector<std::uint8_t> white(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 255);
    const std::vector<std::uint8_t> png =
        engine::Texture2D::FromPixels(width, height, std::move(white))->EncodeToPNG();
    return {png.begin(), png.end()};
}

// The first component of a layout object tree that matches, depth first.
Json* FindComponent(Json& objects, const std::function<bool(const Json&)>& match) {
    for (Json& object : objects) {
        if (object.contains("components")) {
            for (Json& c : object["components"]) {
                if (match(c)) {
                    return &c;
                }
            }
        }
        if (object.contains("children")) {
            if (Json* found = FindComponent(object["children"], match)) {
                return found;
            }
        }
    }
    return nullptr;
}

// A field that names an object of the screen by path ("Canvas/...").
bool HasObjectPathField(const Json& component) {
    for (auto it = component.begin(); it != component.end(); ++it) {
        if (it.key().starts_with("_") && it->is_string() &&
            it->get<std::string>().starts_with("Canvas/")) {
            return true;
        }
    }
    return false;
}

// The program on `content` with a time limit; a run over the limit is killed and reported.
// `ending` is what ends the run (30 frames unless given); standard output goes to `outFile`.
engine::testing::ProgramExit RunWithLimit(const fs::path& content,
                                          const std::vector<std::string>& ending = {"--frames",
                                                                                    "30"},
                                          const fs::path& outFile = "/dev/null") {
    engine::testing::ProgramCall call;
    call.program = HM_PROGRAM;
    call.args = {"--headless", "--content", content.string()};
    call.args.insert(call.args.end(), ending.begin(), ending.end());
    call.outFile = outFile;
    call.timeLimit = kTimeLimit;
    return engine::testing::RunProgram(call);
}

struct Fault {
    const char* what;
    // Spoils the copy (using the seeded generator to pick a stage where it can); returns the
    // text the message must hold to name the file at fault.
    std::function<std::string(const ContentCopy&, std::mt19937&)> apply;
};

std::string StageName(std::mt19937& random) {
    const int n = std::uniform_int_distribution<int>(1, 12)(random);
    return std::string("Stages/Stage") + (n < 10 ? "0" : "") + std::to_string(n);
}

std::vector<Fault> Faults() {
    const std::string R = "Resources/";
    return {
        {"a missing stage record",
         [R](const ContentCopy& c, std::mt19937& r) {
             const std::string stage = StageName(r);
             c.Remove(R + stage + ".json");
             return "\"" + stage + "\"";
         }},
        {"a missing mask",
         [R](const ContentCopy& c, std::mt19937& r) {
             const std::string stage = StageName(r);
             c.Remove(R + stage + "_mask.png");
             return stage + ".json: field \"answerTexture\"";
         }},
        {"a missing interface picture",
         [R](const ContentCopy& c, std::mt19937&) {
             c.Remove(R + "UI/Button_Start.png");
             return std::string("UI/Button_Start");
         }},
        {"a missing template",
         [](const ContentCopy& c, std::mt19937&) {
             c.Remove("Layouts/Templates/TalkBubble.json");
             return std::string("Templates/TalkBubble.json");
         }},
        {"a missing screen",
         [](const ContentCopy& c, std::mt19937&) {
             c.Remove("Layouts/RecordScene.json");
             return std::string("Layouts/RecordScene.json");
         }},
        {"malformed JSON in a stage record",
         [R](const ContentCopy& c, std::mt19937& r) {
             std::string file = R + StageName(r) + ".json";
             const std::string text = TempDir::ReadFile(c.dir() / file);
             c.Write(file, text.substr(0, text.size() / 2));
             return file;
         }},
        {"malformed JSON in a screen",
         [](const ContentCopy& c, std::mt19937&) {
             c.Write("Layouts/MenuScene.json", "{\"objects\": [{\"name\": \"A\",, }]}");
             return std::string("Layouts/MenuScene.json");
         }},
        {"malformed settings",
         [](const ContentCopy& c, std::mt19937&) {
             c.Write("settings.json", "{\"bannerAdUnitId\": ");
             return std::string("settings.json");
         }},
        {"malformed string table",
         [](const ContentCopy& c, std::mt19937&) {
             c.Write("StringTables/UITextTable.json", "{\"entries\": {");
             return std::string("StringTables/UITextTable.json");
         }},
        {"a stage field of the wrong type",
         [R](const ContentCopy& c, std::mt19937& r) {
             const std::string file = R + StageName(r) + ".json";
             c.EditJson(file, [](Json& j) { j["stageName"] = 5; });
             return file + ": field \"stageName\"";
         }},
        {"a layout field of the wrong type",
         [](const ContentCopy& c, std::mt19937&) {
             c.EditJson("Layouts/MenuScene.json", [](Json& j) {
                 Json* text = FindComponent(j["objects"], [](const Json& component) {
                     return component["type"] == "RichText";
                 });
                 ASSERT_NE(text, nullptr);
                 (*text)["fontSize"] = "big";
             });
             return std::string("Layouts/MenuScene.json");
         }},
        {"a mask of another size",
         [R](const ContentCopy& c, std::mt19937& r) {
             const std::string stage = StageName(r);
             c.Write(R + stage + "_mask.png", Png(108, 192));
             return stage + ".json: field \"answerTexture\"";
         }},
        {"a stage without a Clear event",
         [R](const ContentCopy& c, std::mt19937& r) {
             const std::string file = R + StageName(r) + ".json";
             c.EditJson(file, [](Json& j) {
                 Json kept = Json::array();
                 for (const Json& e : j["clickEvents"]) {
                     if (e["clickEventType"] != "Clear") {
                         kept.push_back(e);
                     }
                 }
                 j["clickEvents"] = kept;
             });
             return file + ": field \"clickEvents\"";
         }},
        {"a stage whose answer is not black",
         [R](const ContentCopy& c, std::mt19937& r) {
             const std::string file = R + StageName(r) + ".json";
             c.EditJson(file, [](Json& j) {
                 for (Json& e : j["clickEvents"]) {
                     if (e["clickEventType"] == "Clear") {
                         e["handleColor"] = Json::array({12, 0, 0, 255});
                     }
                 }
             });
             return file + ": field \"clickEvents\"";
         }},
        {"an unknown component type",
         [](const ContentCopy& c, std::mt19937&) {
             c.EditJson("Layouts/StageScene.json", [](Json& j) {
                 j["objects"][0]["components"].push_back({{"type", "Poltergeist"}});
             });
             return std::string("Layouts/StageScene.json");
         }},
        {"an unknown component field",
         [](const ContentCopy& c, std::mt19937&) {
             c.EditJson("Layouts/RecordScene.json",
                        [](Json& j) { j["objects"][0]["components"][0]["_whisper"] = 1; });
             return std::string("Layouts/RecordScene.json");
         }},
        {"a reference to a missing object",
         [](const ContentCopy& c, std::mt19937&) {
             c.EditJson("Layouts/MenuScene.json", [](Json& j) {
                 Json* component = FindComponent(j["objects"], HasObjectPathField);
                 ASSERT_NE(component, nullptr);
                 for (auto it = component->begin(); it != component->end(); ++it) {
                     if (it.key().starts_with("_") && it->is_string() &&
                         it->get<std::string>().starts_with("Canvas/")) {
                         *it = "Canvas/Nowhere";
                         break;
                     }
                 }
             });
             return std::string("Layouts/MenuScene.json");
         }},
        {"a stage text that is not UTF-8",
         [R](const ContentCopy& c, std::mt19937& r) {
             std::string file = R + StageName(r) + ".json";
             std::string text = TempDir::ReadFile(c.dir() / file);
             const std::size_t at = text.find("\"ko\": \"");
             EXPECT_NE(at, std::string::npos);
             text.insert(at + 7, "\xff\xfe");
             c.Write(file, text);
             return file;
         }},
        {"a UI text that is not UTF-8",
         [R](const ContentCopy& c, std::mt19937&) {
             std::string text = TempDir::ReadFile(c.dir() / (R + "UILocalization.json"));
             const std::size_t at = text.find("\"en\": \"");
             EXPECT_NE(at, std::string::npos);
             text.insert(at + 7, "\xc3\x28");
             c.Write(R + "UILocalization.json", text);
             return std::string("UILocalization.json");
         }},
        {"a picture claiming huge dimensions",
         [R](const ContentCopy& c, std::mt19937& r) {
             const std::string stage = StageName(r);
             c.Write(R + stage + "_picture.png", PngHeaderClaiming(60000, 60000));
             return stage + "_picture";
         }},
        {"a zero-length mask",
         [R](const ContentCopy& c, std::mt19937& r) {
             const std::string stage = StageName(r);
             c.Write(R + stage + "_mask.png", "");
             return stage + "_mask";
         }},
        {"a zero-length interface picture",
         [R](const ContentCopy& c, std::mt19937&) {
             c.Write(R + "UI/Panel.png", "");
             return std::string("UI/Panel");
         }},
        {"a broken animation clip",
         [R](const ContentCopy& c, std::mt19937&) {
             c.Write(R + "Animations/Sparkle.anim", "{\"length\": \"long\"}");
             return std::string("Animations/Sparkle.anim");
         }},
        {"a broken sound",
         [R](const ContentCopy& c, std::mt19937&) {
             c.Write(R + "Sounds/Touch.wav", std::string("RIFF\x04\x00\x00\x00WAVE", 12));
             return std::string("Sounds/Touch");
         }},
        {"an empty stage table",
         [R](const ContentCopy& c, std::mt19937&) {
             c.EditJson(R + "스테이지 순서.json", [](Json& j) { j["stageDatas"] = Json::array(); });
             return std::string("스테이지 순서");
         }},
        {"a screen that is not an object",
         [](const ContentCopy& c, std::mt19937&) {
             c.Write("Layouts/StageScene.json", "[]");
             return std::string("Layouts/StageScene.json");
         }},
        // Numbers that a float cannot hold would become an endless touch effect or a picture of
        // infinite size, and the tap would never be judged.
        {"a clip length beyond a float's range",
         [R](const ContentCopy& c, std::mt19937&) {
             c.Write(R + "Animations/TouchEffect.anim", R"({"length": 1e39, "look": "Burst"})");
             return std::string("Animations/TouchEffect.anim\": field \"length\"");
         }},
        {"a rect size beyond a float's range",
         [](const ContentCopy& c, std::mt19937&) {
             c.EditJson("Layouts/StageScene.json", [](Json& j) {
                 Json& picture = j["objects"][0]["children"][0];
                 ASSERT_EQ(picture["name"], "Picture");
                 picture["rect"]["sizeDelta"] = Json::array({1e39, 1e39});
             });
             return std::string(
                 "StageScene.json: object \"Canvas/Picture\", field \"rect.sizeDelta[0]\"");
         }},
        // Special files are refused unread: none may block the launch or fill its memory.
        {"settings that are a link to /dev/zero",
         [](const ContentCopy& c, std::mt19937&) {
             c.Remove("settings.json");
             fs::create_symlink("/dev/zero", c.dir() / "settings.json");
             return std::string("settings.json: is a device, not a regular file");
         }},
        {"a FIFO in place of a screen",
         [](const ContentCopy& c, std::mt19937&) {
             c.MakeFifo("Layouts/MenuScene.json");
             return std::string("Layouts/MenuScene.json: is a FIFO");
         }},
        {"a FIFO in place of a template",
         [](const ContentCopy& c, std::mt19937&) {
             c.MakeFifo("Layouts/Templates/TalkBubble.json");
             return std::string("Templates/TalkBubble.json: is a FIFO");
         }},
        {"a FIFO in place of a string table",
         [](const ContentCopy& c, std::mt19937&) {
             c.MakeFifo("StringTables/UITextTable.json");
             return std::string("UITextTable.json: is a FIFO");
         }},
        {"a FIFO in place of the UI text table",
         [R](const ContentCopy& c, std::mt19937&) {
             c.MakeFifo(R + "UILocalization.json");
             return std::string("UILocalization.json\": is a FIFO");
         }},
        {"settings larger than the size cap",
         [](const ContentCopy& c, std::mt19937&) {
             const std::string settings = TempDir::ReadFile(c.dir() / "settings.json");
             c.Write("settings.json", std::string(std::size_t{17} << 20, ' ') + settings);
             return std::string("settings.json: is larger than 16 MiB");
         }},
        // One size cap for every content file, pictures too; and a cap on a picture's pixels,
        // which a small file can still ask for.
        {"a picture larger than the size cap",
         [R](const ContentCopy& c, std::mt19937&) {
             const std::string png =
                 TempDir::ReadFile(c.dir() / (R + "Stages/Stage01_picture.png"));
             c.Write(R + "Stages/Stage01_picture.png",
                     png + std::string(std::size_t{17} << 20, '\0'));
             return std::string("Stage01_picture.png\": is larger than 16 MiB");
         }},
        {"a picture of more pixels than the cap",
         [R](const ContentCopy& c, std::mt19937&) {
             // A one-pixel PNG whose header asks for 4100 x 4100: refused from the header,
             // before any pixel memory is taken.
             const std::uint8_t pixel[4] = {0x80, 0x80, 0x80, 0xff};
             std::vector<std::uint8_t> png =
                 engine::PngCodec::Encode(1, 1, pixel, engine::PngCodec::RowOrder::TopFirst)
                     .value_or(std::vector<std::uint8_t>{});
             EXPECT_GT(png.size(), 33u);
             for (const std::size_t at : {std::size_t{16}, std::size_t{20}}) {  // IHDR size
                 png[at + 2] = 0x10;
                 png[at + 3] = 0x04;  // 0x1004 = 4100
             }
             const uLong crc = crc32(0L, png.data() + 12, 17);  // the IHDR type and data
             for (int i = 0; i < 4; ++i) {
                 png[29 + static_cast<std::size_t>(i)] =
                     static_cast<std::uint8_t>((crc >> (24 - 8 * i)) & 0xffu);
             }
             c.Write(R + "Stages/Stage01_picture.png",
                     std::string(reinterpret_cast<const char*>(png.data()), png.size()));
             return std::string(
                 "the image is 4100 x 4100 pixels, more than the limit of "
                 "16777216 pixels");
         }},
        {"a template that holds a copy of itself",
         [](const ContentCopy& c, std::mt19937&) {
             c.EditJson("Layouts/Templates/TouchEffect.json", [](Json& j) {
                 j["children"] = Json::array({{{"name", "Again"}, {"template", "TouchEffect"}}});
             });
             return std::string("Templates/TouchEffect.json");
         }},
    };
}

TEST(BadContentTest, EachFaultEndsTheRunWithStatusTwoAndTheFileNamed) {
    const TempDir folder("bad-content");
    const fs::path& root = folder.path();
    std::mt19937 random(2024);
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.what);
        const ContentCopy copy(root / "content");
        const std::string named = fault.apply(copy, random);
        const engine::testing::ProgramExit run = RunWithLimit(copy.dir());
        EXPECT_EQ(run.how, "");
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(named), std::string::npos)
            << "the message should name " << named << ":\n"
            << run.err;
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    }
}

// Stage data that plays, though not as its author likely meant: the launch goes on and says so
// in the log (the content checker calls it an error), and a tap on the answer still clears.
TEST(BadContentTest, PlayableStageDataOnlyWarns) {
    const TempDir folder("warned-content");
    const fs::path& root = folder.path();
    const fs::path script = root / "clear.hms";
    TempDir::WriteFile(script,
                       "ads banner nofill\ntap-object StartButton\nwait 0.5\ntap 540 300\n"
                       "wait 0.5\ntap-answer\nwait 2.6\nexpect pref LastClearedStageIndex 0\n");
    const std::string stage = "Resources/Stages/Stage01.json";
    const struct {
        const char* what;
        std::function<void(Json& clickEvents)> edit;
        std::string warning;  // what the log line says, after the file
    } cases[] = {
        {"a black Clear event whose alpha is not 255",
         [](Json& events) {
             events[0]["handleColor"] = Json::array({0, 0, 0, 254});
         },
         ": field \"clickEvents[0].handleColor\": the answer's Clear event is not opaque"},
        {"a second black Clear event after the first",
         [](Json& events) {
             events.push_back({{"handleColor", {0, 0, 0, 255}},
                               {"clickEventType", "Clear"},
                               {"script", nullptr}});
         },
         ": field \"clickEvents[4]\": a second Clear event of black"},
        {"a second Clear event of another colour",
         [](Json& events) { events[1]["clickEventType"] = "Clear"; },
         ": field \"clickEvents[1]\": a second Clear event, of another colour than black"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ContentCopy copy(root / "content");
        copy.EditJson(stage, [&](Json& j) {
            ASSERT_EQ(j["clickEvents"][0]["clickEventType"], "Clear");
            c.edit(j["clickEvents"]);
        });
        const engine::testing::ProgramExit run =
            RunWithLimit(copy.dir(), {"--script", script.string()}, root / "out.txt");
        EXPECT_EQ(run.how, "");
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string transcript = TempDir::ReadFile(root / "out.txt");
        EXPECT_NE(transcript.find("log warning " + (copy.dir() / stage).string() + c.warning),
                  std::string::npos)
            << transcript.substr(0, 2000);
    }
}

}  // namespace
}  // namespace game
