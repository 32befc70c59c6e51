#include "tests/app/MiniGame.h"

#include <cstdint>
#include <sstream>

#include "app/Program.h"
#include "engine/assets/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"

namespace app::testing {

void ScreenLink::Awake() {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    engine::Ref<engine::AudioSource> sound(source);
    if (_button) {
        _button->onClick.Subscribe([this, sound] {
            if (_clickSound && sound) {
                sound->PlayOneShot(_clickSound);
            }
            if (_quit) {
                engine::Application::Quit();
            } else {
                engine::SceneManager::LoadScene(_scene);
            }
        });
    }
}

namespace {

// A mono 16-bit PCM WAV file of `samples` silent samples at 8000 Hz.
std::string SilentWav(std::uint32_t samples) {
    std::string wav;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            wav += static_cast<char>((v >> (8 * i)) & 0xFFu);
        }
    };
    auto put16 = [&](std::uint16_t v) {
        wav += static_cast<char>(v & 0xFFu);
        wav += static_cast<char>((v >> 8) & 0xFFu);
    };
    const std::uint32_t bytes = samples * 2;
    wav += "RIFF";
    put32(36 + bytes);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    wav += "data";
    put32(bytes);
    wav.append(bytes, '\0');
    return wav;
}

// The Play link sits above the bottom banner that the menu's spawner shows (the lowest 750
// pixels); the Leave link lies under it once it has loaded.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "rect": {"sizeDelta": [1080, 1920]}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Title", "rect": {"anchoredPosition": [0, 600], "sizeDelta": [800, 200]},
      "components": [{"type": "RichText"},
                     {"type": "UITextLocalizer", "_key": "Start", "_targetText": "Canvas/Title"}]},
     {"name": "Play", "rect": {"anchoredPosition": [0, 100], "sizeDelta": [400, 150]},
      "components": [{"type": "Image"}, {"type": "Button"},
                     {"type": "ScreenLink", "_button": "Canvas/Play", "_scene": "StageScene",
                      "_clickSound": "Sounds/Click"}]},
     {"name": "Leave", "rect": {"anchoredPosition": [0, -600], "sizeDelta": [400, 150]},
      "components": [{"type": "Image"}, {"type": "Button"},
                     {"type": "ScreenLink", "_button": "Canvas/Leave", "_quit": true}]},
     {"name": "Banner", "components": [{"type": "BannerAdSpawner"}]},
     {"name": "NetError", "rect": {}, "components": [
        {"type": "NetworkErrorUI", "_layer": "Canvas/NetError/Layer"}],
      "children": [{"name": "Layer", "active": false, "rect": {"sizeDelta": [1080, 1920]}}]}]}]})";

constexpr const char* kStage = R"({"objects": [
  {"name": "Canvas", "rect": {"sizeDelta": [1080, 1920]}, "components": [{"type": "Canvas"}],
   "children": [
     {"name": "Label", "rect": {"sizeDelta": [800, 200]},
      "components": [{"type": "RichText", "text": "스테이지\n하나"}]},
     {"name": "Back", "rect": {"anchoredPosition": [-400, 800], "sizeDelta": [200, 150]},
      "components": [{"type": "Image"}, {"type": "Button"},
                     {"type": "ScreenLink", "_button": "Canvas/Back", "_scene": "MenuScene"}]}]}]})";

}  // namespace

MiniGame::MiniGame() {
    // The program registers the game's types when it starts; the test screens' link is the
    // tests' own.
    engine::TypeRegistry::AddComponent<ScreenLink>("ScreenLink");
    content_.WriteMinimalGame(3);
    content_.WriteText("Resources/Sounds/Click.wav", SilentWav(800));
    content_.WriteLayout("MenuScene", kMenu);
    content_.WriteLayout("StageScene", kStage);
    content_.WriteLayout("RecordScene", R"({"objects": []})");
}

std::filesystem::path MiniGame::WriteScript(const std::string& name,
                                            const std::string& text) const {
    content_.WriteText(name, text);
    return content_.root() / name;
}

MiniGame::Run MiniGame::Program(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Run run;
    run.status = app::Program::Run(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

MiniGame::Run MiniGame::Script(const std::string& text,
                               const std::vector<std::string>& extra) const {
    const std::filesystem::path script = WriteScript("play.txt", text);
    std::vector<std::string> args = {"--headless", "--content",        root().string(),
                                     "--data-dir", dataDir().string(), "--seed",
                                     "1",          "--lang",           "ko",
                                     "--script",   script.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Program(args);
}

}  // namespace app::testing
