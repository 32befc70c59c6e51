#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadAll(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    WriteAll(file, text);
}

// A PNG signature and IHDR chunk claiming 100000 x 100000 pixels (its CRC is not checked
// before the size limit refuses it).
std::string HugePngHeader() {
    const unsigned char bytes[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                   13,   'I',  'H', 'D', 'R',  0,    1,    0x86, 0xa0, 0, 1,
                                   0x86, 0xa0, 8,   6,   0,    0,    0,    0,    0,    0, 0};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Each fault, applied alone to a copy of the bundled content, must end the program with status 2
// and a message naming the broken file: never a crash, a hang or a silent start.
TEST(BadContentTest, EverySeededFaultStopsTheGameWithItsFileNamed) {
    const fs::path bundled = HM_CONTENT_DIR;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        const char* file;  // must appear in the message
    } cases[] = {
        {"a missing stage file",
         [](const fs::path& c) { fs::remove(c / "Resources/Stages/Stage05.json"); }, "Stage05"},
        {"malformed JSON",
         [](const fs::path& c) { WriteAll(c / "Resources/Stages/Stage03.json", "{\"type\": "); },
         "Stage03.json"},
        {"a field of the wrong type",
         [](const fs::path& c) {
             Replace(c / "Resources/Stages/Stage02.json", "\"clickEvents\": [",
                     "\"clickEvents\": 7, \"x\": [");
         },
         "Stage02.json"},
        {"a mask of another size",
         [](const fs::path& c) {
             fs::copy_file(c / "Resources/UI/Icon_Lock.png",
                           c / "Resources/Stages/Stage04_mask.png",
                           fs::copy_options::overwrite_existing);
         },
         "Stage04.json"},
        {"an unknown component type",
         [](const fs::path& c) {
             Replace(c / "Layouts/RecordScene.json", "{\"type\": \"ClearCountText\"}",
                     "{\"type\": \"ClearCounter\"}");
         },
         "RecordScene.json"},
        {"an unknown field",
         [](const fs::path& c) {
             Replace(c / "Layouts/MenuScene.json", "\"_sceneName\": \"quit\"",
                     "\"_scene\": \"quit\"");
         },
         "MenuScene.json"},
        {"a reference to a missing object",
         [](const fs::path& c) {
             Replace(c / "Layouts/StageScene.json", "\"_failUI\": \"Canvas/Fail\"",
                     "\"_failUI\": \"Canvas/Fial\"");
         },
         "StageScene.json"},
        {"a missing template",
         [](const fs::path& c) { fs::remove(c / "Layouts/Templates/TouchEffect.json"); },
         "TouchEffect"},
        {"text that is not UTF-8",
         [](const fs::path& c) {
             Replace(c / "Resources/UILocalization.json", "\"시작\"", "\"\xff\xfe\"");
         },
         "UILocalization.json"},
        {"a PNG claiming huge dimensions",
         [](const fs::path& c) {
             WriteAll(c / "Resources/Stages/Stage06_picture.png", HugePngHeader());
         },
         "Stage06_picture.png"},
        {"a zero-length PNG",
         [](const fs::path& c) { WriteAll(c / "Resources/Stages/Stage07_mask.png", ""); },
         "Stage07_mask.png"},
        {"an empty stage table",
         [](const fs::path& c) {
             WriteAll(c / "Resources/스테이지 순서.json",
                      R"({"type": "StageTable", "stageDatas": []})");
         },
         "스테이지 순서"},
        {"settings without the store link",
         [](const fs::path& c) { Replace(c / "settings.json", "\"storeLink\"", "\"storeLinks\""); },
         "settings.json"},
    };
    const fs::path scratch =
        fs::temp_directory_path() / ("hm-badcontent-" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::copy(bundled, scratch / "content", fs::copy_options::recursive);
        c.spoil(scratch / "content");
        const std::string command = "timeout 60 '" + std::string(HM_PROGRAM) +
                                    "' --headless --frames 30 --content '" +
                                    (scratch / "content").string() + "' >/dev/null 2>'" +
                                    (scratch / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.what << ": the program did not exit normally";
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.what << " (124 would be a hang)";
        const std::string message = ReadAll(scratch / "stderr.txt");
        EXPECT_NE(message.find(c.file), std::string::npos) << c.what << ": " << message;
    }
    fs::remove_all(scratch);
}

}  // namespace
