#include "web/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace web {
namespace {

// NOLINTBEGIN: the page's side, in JavaScript.
// clang-format off
EM_JS(char*, hm_page_language, (), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    return stringToNewUTF8(String(list[0] || ""));
});

EM_JS(int, hm_page_online, (), { return navigator.onLine == false ? 0 : 1; });

EM_JS(char*, hm_page_parameter, (const char* name), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    return value == null ? 0 : stringToNewUTF8(value);
});

EM_JS(void, hm_page_problem, (const char* title, const char* detail),
      { Module.hollowmereProblem(UTF8ToString(title), UTF8ToString(detail)); });

EM_JS(void, hm_page_notice, (const char* text), { Module.hollowmereNotice(UTF8ToString(text)); });

EM_JS(void, hm_page_first_frame, (), { Module.hollowmereFirstFrame(); });

EM_JS(void, hm_page_scene, (const char* name), { Module.hollowmereScene(UTF8ToString(name)); });

EM_JS(void, hm_page_restart, (), { Module.hollowmereRestart(); });
// clang-format on
// NOLINTEND

}  // namespace

std::optional<std::string> BrowserPage::TakeString(char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string value(text);
    std::free(text);
    return value;
}

std::string BrowserPage::Language() {
    return TakeString(hm_page_language()).value_or("");
}

bool BrowserPage::Online() {
    return hm_page_online() != 0;
}

std::optional<std::string> BrowserPage::Parameter(const std::string& name) {
    return TakeString(hm_page_parameter(name.c_str()));
}

void BrowserPage::ShowProblem(const std::string& title, const std::string& detail) {
    hm_page_problem(title.c_str(), detail.c_str());
}

void BrowserPage::ShowNotice(const std::string& text) {
    hm_page_notice(text.c_str());
}

void BrowserPage::FirstFrameShown() {
    hm_page_first_frame();
}

void BrowserPage::SceneShown(const std::string& name) {
    hm_page_scene(name.c_str());
}

void BrowserPage::Restart() {
    hm_page_restart();
}

}  // namespace web
