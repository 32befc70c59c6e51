#include "web/StageFiles.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/assets/DeferredFiles.h"
#include "engine/platform/ReadWholeFile.h"

namespace web {
namespace {

// NOLINTBEGIN: the page's side, in JavaScript.
// clang-format off
// Fetches `url` into the file `path`, then reports to hm_deferred_arrived or hm_deferred_failed.
// A failed try is made again twice, a second apart (a phone's network drops requests).
EM_JS(void, hm_fetch_deferred, (const char* url, const char* path), {
    var address = UTF8ToString(url);
    var file = UTF8ToString(path);
    var version = Module.hollowmereVersion ? "?v=" + Module.hollowmereVersion : "";
    var report = function(ok, why) {
        Module.ccall(ok ? "hm_deferred_arrived" : "hm_deferred_failed", null,
                     ["string", "string"], [file, why]);
    };
    var attempt = function(left) {
        fetch(address + version).then(function(response) {
            if (!response.ok) {
                throw new Error("HTTP " + response.status);
            }
            return response.arrayBuffer();
        }).then(function(bytes) {
            var slash = file.lastIndexOf("/");
            FS.mkdirTree(file.slice(0, slash));
            FS.writeFile(file, new Uint8Array(bytes));
            report(true, "");
        }).catch(function(error) {
            var why = String(error && error.message || error);
            if (left > 0 && !/^HTTP 4/.test(why)) {
                setTimeout(function() { attempt(left - 1); }, 1000);
            } else {
                report(false, "could not be downloaded from " + address + " (" + why + ")");
            }
        });
    };
    attempt(2);
});
// clang-format on
// NOLINTEND

std::filesystem::path gContentDir;
// Until the first frame is on the screen, asks wait here: the menu's first frame has the
// network to itself.
bool gHeld = true;
std::vector<std::filesystem::path> gWaiting;

void Fetch(const std::filesystem::path& file) {
    // Served beside the page under the same relative path as in the content folder.
    const std::string url = "stage-files/" + file.lexically_relative(gContentDir).generic_string();
    hm_fetch_deferred(url.c_str(), file.generic_string().c_str());
}

}  // namespace

bool StageFiles::Register(const std::filesystem::path& contentDir, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(kListFile, ec)) {
        return true;
    }
    std::string text;
    if (std::string why = engine::ReadWholeFile(kListFile, text); !why.empty()) {
        error = std::string("\"") + kListFile + "\": " + why;
        return false;
    }
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) {
        error = std::string("\"") + kListFile + "\": expected a JSON array of files";
        return false;
    }
    gContentDir = contentDir;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const bool valid = entry.is_object() && entry.contains("path") &&
                           entry["path"].is_string() && entry.contains("width") &&
                           entry["width"].is_number_integer() && entry["width"].get<int>() > 0 &&
                           entry.contains("height") && entry["height"].is_number_integer() &&
                           entry["height"].get<int>() > 0;
        if (!valid) {
            error = std::string("\"") + kListFile + "\": entry " + std::to_string(i) +
                    " needs \"path\" (text) and \"width\" and \"height\" (whole numbers above 0)";
            return false;
        }
        const std::string relative = entry["path"].get<std::string>();
        if (relative.empty() || relative.front() == '/' ||
            relative.find("..") != std::string::npos) {
            error = std::string("\"") + kListFile + "\": entry " + std::to_string(i) +
                    ": \"path\" must lie inside the content (\"" + relative + "\")";
            return false;
        }
        engine::DeferredFiles::Register(contentDir / relative,
                                        {entry["width"].get<int>(), entry["height"].get<int>()});
    }
    engine::DeferredFiles::SetFetcher([](const std::filesystem::path& file) {
        if (gHeld) {
            gWaiting.push_back(file);
        } else {
            Fetch(file);
        }
    });
    return true;
}

void StageFiles::FirstFrameShown() {
    if (!gHeld) {
        return;
    }
    gHeld = false;
    for (const std::filesystem::path& file : gWaiting) {
        Fetch(file);
    }
    gWaiting.clear();
}

std::size_t StageFiles::listed() {
    return engine::DeferredFiles::listedCount();
}

std::size_t StageFiles::here() {
    return engine::DeferredFiles::arrivedCount();
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void hm_deferred_arrived(const char* file, const char* /*why*/) {
    engine::DeferredFiles::Arrived(file);
}

extern "C" EMSCRIPTEN_KEEPALIVE void hm_deferred_failed(const char* file, const char* why) {
    engine::DeferredFiles::Failed(file, why != nullptr ? why : "could not be downloaded");
}
