#include "web/StageFiles.h"

#include <emscripten.h>

#include <cstdint>
#include <map>
#include <string>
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
            var type = file.slice(-5) === ".webp" ? "image/webp"
                     : file.slice(-4) === ".png" ? "image/png" : "";
            if (!type || !Module.hollowmereDecode) {
                report(true, "");
                return;
            }
            // Decoded off the page's thread (page.js), and only its pixels copied in; where
            // that cannot be done the game decodes the file itself.
            // The pixels are written straight into the texture's future buffer: one copy of a
            // picture's 8 MB on this thread, not two.
            return Module.hollowmereDecode(type, new Uint8Array(bytes)).then(function(image) {
                var at = image ? Module.ccall("hm_deferred_pixels", "number",
                                              ["string", "number", "number"],
                                              [file, image.width, image.height]) : 0;
                if (!at) {
                    report(true, "");
                    return;
                }
                HEAPU8.set(image.pixels, at);
                Module.ccall("hm_deferred_decoded", null, ["string"], [file]);
            });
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
// Pixels the page is decoding into, by file, until it reports them done.
struct Filling {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
};
std::map<std::string, Filling> gFilling;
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

std::uint8_t* StageFiles::PixelsFor(const std::filesystem::path& file, std::int32_t width,
                                    std::int32_t height) {
    constexpr std::int64_t kMostPixels = 64LL * 1024 * 1024;
    if (width <= 0 || height <= 0 ||
        static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) > kMostPixels) {
        return nullptr;
    }
    Filling& filling = gFilling[file.generic_string()];
    filling.width = width;
    filling.height = height;
    filling.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    return filling.rgba.data();
}

void StageFiles::Decoded(const std::filesystem::path& file) {
    const auto found = gFilling.find(file.generic_string());
    if (found == gFilling.end()) {
        engine::DeferredFiles::Arrived(file);
        return;
    }
    Filling filling = std::move(found->second);
    gFilling.erase(found);
    engine::DeferredFiles::ArrivedDecoded(file, filling.width, filling.height,
                                          std::move(filling.rgba));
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

// Room for the pixels the page decoded for `file` (width * height * 4 bytes, bottom row
// first), which it fills and then hands over with hm_deferred_decoded; null for a size that is
// not one (the game then decodes the file itself).
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* hm_deferred_pixels(const char* file, int width,
                                                                 int height) {
    return web::StageFiles::PixelsFor(file, width, height);
}

extern "C" EMSCRIPTEN_KEEPALIVE void hm_deferred_decoded(const char* file) {
    web::StageFiles::Decoded(file);
}

extern "C" EMSCRIPTEN_KEEPALIVE void hm_deferred_failed(const char* file, const char* why) {
    engine::DeferredFiles::Failed(file, why != nullptr ? why : "could not be downloaded");
}
