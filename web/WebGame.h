#pragma once

#include <memory>
#include <string>

namespace engine {
class SdlAudioDevice;
class SdlBackend;
}  // namespace engine
namespace game {
class GameApp;
}  // namespace game
namespace app {
class ServiceOverlay;
}  // namespace app

namespace web {

class BrowserStorage;
class HeldMusic;

// The game on a web page: the desktop's SDL backend on the page's canvas, frames driven by the
// browser's animation frames, the prefs in the IndexedDB-backed data folder, the language and
// the connection as the browser reports them. Problems that stop the game (no canvas, bad
// content) are shown on the page, naming the file.
class WebGame {
public:
    // Where the page's packed files appear.
    static constexpr const char* kContentDir = "/content";
    static constexpr const char* kFontDir = "/fonts";
    static constexpr const char* kDataDir = "/data";

    // Starts the game and the browser's frame loop; returns only when the game could not start.
    static int Launch();

    // The running game, for the page's test hooks; null before the start and after the end.
    [[nodiscard]] static WebGame* Current();
    [[nodiscard]] engine::SdlBackend& backend() { return *backend_; }
    [[nodiscard]] engine::SdlAudioDevice& audio() { return *audio_; }
    [[nodiscard]] const HeldMusic& music() const { return *music_; }
    // Whether the back key goes to the game now: not on the menu, where it would quit, unless
    // it closes a panel of the services' overlay there.
    [[nodiscard]] bool TakesBackKey() const;

    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

private:
    WebGame();
    bool Start();
    void Frame();
    static void FrameCallback(void* game);
    void End();

    std::unique_ptr<engine::SdlBackend> backend_;
    std::unique_ptr<engine::SdlAudioDevice> audio_;
    std::unique_ptr<HeldMusic> music_;  // the device the game plays through
    std::unique_ptr<app::ServiceOverlay> overlay_;
    std::unique_ptr<BrowserStorage> storage_;
    std::unique_ptr<game::GameApp> game_;
    bool online_ = true;
    bool layoutsChecked_ = false;  // every screen built once, after the first frame
    std::string scene_;            // the screen last reported to the page
};

}  // namespace web
