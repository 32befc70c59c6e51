#include "web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "web/BrowserPage.h"

namespace web {
namespace {

// NOLINTBEGIN: the page's side, in JavaScript (web/pre.js keeps the state).
// clang-format off
EM_JS(void, hm_storage_request_sync, (), { Module.hollowmereStorage.request(); });

EM_JS(char*, hm_storage_error, (), {
    var error = Module.hollowmereStorage.error;
    return error ? stringToNewUTF8(String(error)) : 0;
});

EM_JS(char*, hm_storage_load_error, (), {
    var error = Module.hollowmereStorage.loadError;
    return error ? stringToNewUTF8(String(error)) : 0;
});
// clang-format on
// NOLINTEND

std::string Take(char* text) {
    return BrowserPage::TakeString(text).value_or("");
}

}  // namespace

BrowserStorage::BrowserStorage() {
    listener_ = engine::PlayerPrefs::AddWriteListener(
        [](const std::string&, const std::string&) { hm_storage_request_sync(); });
    // The writes of the launch (first-play keys) may come before the listener.
    hm_storage_request_sync();
}

BrowserStorage::~BrowserStorage() {
    engine::PlayerPrefs::RemoveWriteListener(listener_);
}

std::string BrowserStorage::LoadError() {
    return Take(hm_storage_load_error());
}

void BrowserStorage::Poll() {
    if (reported_) {
        return;
    }
    std::string error = LoadError();
    const bool loading = !error.empty();
    if (!loading) {
        error = Take(hm_storage_error());
    }
    if (error.empty()) {
        return;
    }
    reported_ = true;
    engine::Log::Error(std::string(loading ? "The stored progress could not be read from"
                                           : "Progress could not be saved to") +
                       " the browser's storage (IndexedDB): " + error +
                       "; this session's progress is kept until the page closes");
    BrowserPage::ShowNotice(
        "Your progress is not being saved: this browser's storage refused it (" + error + ").");
}

}  // namespace web
