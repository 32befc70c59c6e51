#pragma once

#include <optional>
#include <string>

namespace web {

// What the page and the browser tell the game, and what the game shows on the page outside
// its canvas.
class BrowserPage {
public:
    // The first of the browser's preferred languages ("ko-KR", "en"); empty when it says none.
    [[nodiscard]] static std::string Language();
    // navigator.onLine: false when the browser knows it has no network.
    [[nodiscard]] static bool Online();
    // A parameter of the page's address (?lang=ja): its value, or nullopt when it is absent.
    [[nodiscard]] static std::optional<std::string> Parameter(const std::string& name);
    // Replaces the canvas with a plain message: the game cannot go on.
    static void ShowProblem(const std::string& title, const std::string& detail);
    // A line under the canvas that stays until the page closes (a warning the player must see).
    static void ShowNotice(const std::string& text);
    // The first frame is on the canvas: the page's loading message goes away.
    static void FirstFrameShown();
    // The screen now shown ("MenuScene", ...): off the menu the page holds a history entry so
    // that the browser's back gesture comes to the game as its back key (web/page.js).
    static void SceneShown(const std::string& name);
    // The game has ended: the page starts it again as a new launch once what it stored is in
    // the browser's storage.
    static void Restart();

    // A string made by the page's JavaScript (stringToNewUTF8), freed here; nullopt for none.
    [[nodiscard]] static std::optional<std::string> TakeString(char* text);
};

}  // namespace web
