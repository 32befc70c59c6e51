// The bundled clear scripts in Japanese and Chinese, laid out in the clear screen's script box
// with the desktop build's fonts: no paragraph leaves one or two characters alone on its last
// line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"
#include "game/GameApp.h"
#include "game/Ingame/GameManager.h"
#include "game/ScriptableData/StageData.h"
#include "game/ScriptableData/StageTable.h"
#include "tests/e2e/support/BundledGame.h"

#ifdef HM_HAVE_SDL
#include "backends/sdl/SoftwareRenderTarget.h"
#endif

namespace game {
namespace {

// The ideographs and kana on each line that ends a paragraph (the last line, or one followed
// by a line break), for the paragraphs that wrap.
std::vector<int> LastLineCharacters(const engine::RichText& text) {
    const engine::TextLayout& layout = text.Layout();
    const auto& runs = text.ParsedRuns();
    const auto& lines = layout.lines();
    std::vector<int> counts;
    std::size_t paragraphStart = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const engine::TextLine& line = lines[l];
        bool ends = l + 1 == lines.size();
        if (!ends && line.fragmentCount > 0 && lines[l + 1].fragmentCount > 0) {
            const std::size_t lastRun =
                layout.fragments()[line.firstFragment + line.fragmentCount - 1].run;
            const std::size_t nextRun = layout.fragments()[lines[l + 1].firstFragment].run;
            for (std::size_t r = lastRun + 1; r < nextRun && !ends; ++r) {
                ends = runs[r].lineBreak;
            }
        }
        if (!ends) {
            continue;
        }
        if (l > paragraphStart) {
            int count = 0;
            for (std::size_t f = line.firstFragment; f < line.firstFragment + line.fragmentCount;
                 ++f) {
                const engine::TextFragment& fragment = layout.fragments()[f];
                for (std::size_t i = fragment.begin; i < fragment.end;) {
                    count +=
                        engine::Utf8::BreaksAnywhere(engine::Utf8::Next(runs[fragment.run].text, i))
                            ? 1
                            : 0;
                }
            }
            counts.push_back(count);
        }
        paragraphStart = l + 1;
    }
    return counts;
}

TEST(ClearScriptLayoutTest, NoJapaneseOrChineseScriptEndsOnOneOrTwoCharacters) {
    engine::Application::SetSystemLanguage("ja");
    engine::HeadlessBackend backend;
    engine::HeadlessDriver drive(backend);
#ifdef HM_HAVE_SDL
    // Installs the measurer of the fonts the window draws with.
    const engine::SoftwareRenderTarget target;
#endif
    auto app = testing::StartBundledGame(backend, 1);
    ASSERT_NE(app, nullptr);
    engine::SceneManager::LoadScene("StageScene");
    drive.RunFrames(2);
    engine::GameObject* script = drive.Find("Canvas/Clear/Layer/Script");
    ASSERT_NE(script, nullptr);
    auto* text = script->GetComponent<engine::RichText>();
    ASSERT_NE(text, nullptr);

    int wrapped = 0;
    const auto& stages = GameManager::Instance().stageTable->stageDatas;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        const LocalizedString& clearScript = stages[s]->clearScript;
        for (const auto& [language, value] : {std::pair{"ja", clearScript.ja},
                                              {"zh", clearScript.zh},
                                              {"zhTW", clearScript.zhTW}}) {
            text->SetText(value.value_or(std::string()));
            for (const int count : LastLineCharacters(*text)) {
                ++wrapped;
                EXPECT_GT(count, 2) << "stage " << s + 1 << " in " << language << ": "
                                    << text->text() << "\nat size " << text->EffectiveFontSize();
            }
        }
    }
    // The scripts are long enough to wrap somewhere, or this test looks at nothing.
    EXPECT_GT(wrapped, 0);
    app.reset();
    engine::Application::ClearSystemLanguage();
}

}  // namespace
}  // namespace game
