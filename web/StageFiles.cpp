#include "web/StageFiles.h"

#include <emscripten.h>

#include <cstdlib>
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
            if (file.slice(-5) !== ".webp" || typeof createImageBitmap !== "function" ||
                typeof OffscreenCanvas !== "function") {
                report(true, "");
                return;
            }
            // A picture is decoded by the browser, off the page's thread, and only its pixels
            // are copied in; where that fails the game decodes the file itself.
            return createImageBitmap(new Blob([bytes], {type: "image/webp"}), {
                premultiplyAlpha: "none", colorSpaceConversion: "none", imageOrientation: "flipY"
            }).then(function(bitmap) {
                var pixels = null;
                try {
                    var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
                    var context = canvas.getContext("2d", {willReadFrequently: true});
                    context.drawImage(bitmap, 0, 0);
                    pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
                } catch (error) {
                    pixels = null;
                }
                var width = bitmap.width;
                var height = bitmap.height;
                bitmap.close();
                var at = pixels ? _malloc(pixels.length) : 0;
                if (!at) {
                    report(true, "");
                    return;
                }
                HEAPU8.set(pixels, at);
                Module.ccall("hm_deferred_decoded", null, ["string", "number", "number", "number"],
                             [file, at, width, height]);
            }, function() { report(true, ""); });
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

engine::Result<> StageFiles::Register(const std::filesystem::path& contentDir) {
    std::error_code ec;
    if (!std::filesystem::exists(kListFile, ec)) {
        return {};
    }
    const engine::Result<std::string> text = engine::ReadWholeFile(kListFile);
    if (!text) {
        return engine::Error::In(std::string("\"") + kListFile + "\"", text.error());
    }
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) {
        return engine::Error(std::string("\"") + kListFile + "\": expected a JSON array of files");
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
            return engine::Error(
                std::string("\"") + kListFile + "\": entry " + std::to_string(i) +
                " needs \"path\" (text) and \"width\" and \"height\" (whole numbers above 0)");
        }
        const std::string relative = entry["path"].get<std::string>();
        if (relative.empty() || relative.front() == '/' ||
            relative.find("..") != std::string::npos) {
            return engine::Error(std::string("\"") + kListFile + "\": entry " + std::to_string(i) +
                                 ": \"path\" must lie inside the content (\"" + relative + "\")");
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
    return {};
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

// Takes the pixels the page decoded (`at`, from malloc, width * height * 4 bytes, bottom row
// first) and frees them.
extern "C" EMSCRIPTEN_KEEPALIVE void hm_deferred_decoded(const char* file, std::uint8_t* at,
                                                         int width, int height) {
    if (at == nullptr) {
        engine::DeferredFiles::Arrived(file);
        return;
    }
    const std::size_t size = width > 0 && height > 0 ? static_cast<std::size_t>(width) *
                                                           static_cast<std::size_t>(height) * 4u
                                                     : 0u;
    std::vector<std::uint8_t> rgba(at, at + size);
    std::free(at);
    engine::DeferredFiles::ArrivedDecoded(file, width, height, std::move(rgba));
}

extern "C" EMSCRIPTEN_KEEPALIVE void hm_deferred_failed(const char* file, const char* why) {
    engine::DeferredFiles::Failed(file, why != nullptr ? why : "could not be downloaded");
}
