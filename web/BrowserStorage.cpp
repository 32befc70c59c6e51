#include "web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "web/BrowserPage.h"

namespace web {
namespace {

// NOLINTBEGIN: the page's side, in JavaScript (web/pre.js keeps the state).
// clang-format off
// Counts a write and has the store flushed once the task that made it is done (a microtask):
// the writes of one frame (a clear writes several keys) cost one checkpoint and one sync, and
// the sync still begins before the page can go.
EM_JS(void, hm_storage_request_sync, (), { Module.hollowmereStorage.request(); });

EM_JS(char*, hm_storage_problem, (), {
    var problem = Module.hollowmereStorage.problem;
    return problem ? stringToNewUTF8(String(problem)) : 0;
});
// clang-format on
// NOLINTEND

std::string Take(char* text) {
    return BrowserPage::TakeString(text).value_or("");
}

}  // namespace

BrowserStorage::BrowserStorage() {
    // A change kept in memory (the store file refused it) has nothing to sync yet; it is
    // reported again once it reaches the file.
    listener_ = engine::PlayerPrefs::AddWriteListener(
        [](const std::string&, const std::string&, bool stored) {
            if (stored) {
                hm_storage_request_sync();
            }
        });
    // The writes of the launch (first-play keys) may come before the listener.
    hm_storage_request_sync();
}

BrowserStorage::~BrowserStorage() {
    engine::PlayerPrefs::RemoveWriteListener(listener_);
}

void BrowserStorage::Poll() {
    if (reported_) {
        return;
    }
    const std::string problem = Take(hm_storage_problem());
    if (problem.empty()) {
        return;
    }
    reported_ = true;
    engine::Log::Error("Progress is not saved in the browser's storage (IndexedDB): " + problem +
                       "; this session's progress is kept until the page closes");
    BrowserPage::ShowNotice("Your progress is not being saved: " + problem + ".");
}

}  // namespace web

// The page's flush of the writes counted since the last one: the journal is emptied into the
// store file first, so that the copy is the store file's few pages and not a journal that
// grows with every write.
extern "C" EMSCRIPTEN_KEEPALIVE void hm_storage_checkpoint() {
    engine::PlayerPrefs::Checkpoint();
}
