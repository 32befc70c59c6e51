#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/localization/LocalizationSettings.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace services::testing {

// Korean, English and Japanese texts in both tables; "TwoLines" holds escaped line breaks as
// the authoring tool writes them (a backslash and an n).
inline constexpr const char* kUITextTable = R"({"entries": {
    "Title": {"ko": "제목", "en": "Title", "ja": "タイトル"},
    "Start": {"ko": "시작", "en": "Start", "ja": null},
    "KoreanOnly": {"ko": "한국어"},
    "TwoLines": {"ko": "첫 줄\\n둘째 줄", "en": "First line\\nSecond line", "ja": "一行目\\n二行目"}
}})";
inline constexpr const char* kCharacterNameTable = R"({"entries": {
    "Hero": {"ko": "하진", "en": "Hajin", "ja": "ハジン"}
}})";

// A throwaway content folder with the two string tables, a run of its own (the fixture's), and a
// World on the headless backend (started by the test). The tables are found as
// the game finds them: beside the Resources folder.
class StringTableFixture : public engine::testing::WorldFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(content_ / "Resources");
        // A Korean device unless a test says otherwise, whatever the machine's locale.
        engine::Application::SetSystemLanguage("ko");
        OpenContent();
        WriteTable("UITextTable", kUITextTable);
        WriteTable("CharacterName", kCharacterNameTable);
        scenes_.Add("Empty", [](engine::Scene&, std::vector<engine::Component*>&) {});
    }

    void TearDown() override {
        WorldFixture::TearDown();
        engine::Application::ClearSystemLanguage();
    }

    // A new launch on the same content: a fresh run, its store in memory.
    void Relaunch() {
        NewRun();
        OpenContent();
    }
    void OpenContent() {
        engine::PlayerPrefs::OpenInMemory();
        engine::Resources::SetRoot(content_ / "Resources");
    }

    [[nodiscard]] std::filesystem::path TableFile(const std::string& name) const {
        return content_ / "StringTables" / (name + ".json");
    }
    void WriteTable(const std::string& name, const std::string& json) const {
        engine::testing::TempDir::WriteFile(TableFile(name), json);
    }

    // Frames until the framework has finished initialising (it must, within a second).
    void RunUntilInitialized() {
        for (int i = 0; i < 60 && !LocalizationSettings::IsInitialized(); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(LocalizationSettings::IsInitialized());
    }
    void StartInitialized(const std::string& scene = "Empty") {
        StartWorld(scene);
        RunUntilInitialized();
    }

    engine::testing::TempDir content_{"strings"};
};

}  // namespace services::testing
