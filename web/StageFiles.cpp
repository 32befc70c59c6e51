#include "web/StageFiles.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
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
            // Decoded off the page's thread (page.js), and only its pixels copied in, into room
            // the game makes for them (PixelsFor); where that cannot be done the game decodes
            // the file itself.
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
// Has the page decode the packed content's WebP images (the interface art) off its thread
// (page.js): it starts as soon as the packed content is in place, while the program is still
// compiling; this is for a page where that did not happen.
EM_JS(void, hm_decode_ahead, (const char* dir), {
    if (Module.hollowmereDecodeAhead) {
        Module.hollowmereDecodeAhead(UTF8ToString(dir));
    }
});

// 1 once no decode made ahead is on its way, or a second after the first frame first asked.
EM_JS(int, hm_ahead_settled, (), {
    var ahead = Module.hollowmereAhead;
    var now = performance.now();
    if (Module.hollowmereAheadAsked === undefined) {
        Module.hollowmereAheadAsked = now;
    }
    if (!ahead || now - Module.hollowmereAheadAsked >= 1000) {
        return 1;
    }
    for (var file in ahead) {
        if (!ahead[file].image && !ahead[file].dropped) {
            return 0;
        }
    }
    return 1;
});

// The pixels decoded ahead for `path` at this size, copied into memory from malloc (the caller
// frees it), or 0: not decoded (yet), or of another size. Asked once: a decode still on its
// way is let go, as the game decodes the file now.
EM_JS(std::uint8_t*, hm_take_ahead, (const char* path, int width, int height), {
    var ahead = Module.hollowmereAhead;
    var file = UTF8ToString(path);
    var entry = ahead && ahead[file];
    if (!entry) {
        return 0;
    }
    delete ahead[file];
    entry.dropped = true;
    var image = entry.image;
    if (!image || image.width !== width || image.height !== height) {
        return 0;
    }
    var at = _malloc(image.pixels.length);
    if (at) {
        HEAPU8.set(image.pixels, at);
    }
    return at;
});
// clang-format on
// NOLINTEND

std::filesystem::path gContentDir;
// Pixels the page is decoding into, by file, until it reports them done. The room is plain
// malloc'd memory: a vector would first be filled with zeros a byte at a time (over 100 ms for
// a picture on a phone), where a vector made from the filled bytes is one copy done by the
// browser.
struct Filling {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<std::uint8_t, decltype(&std::free)> rgba{nullptr, &std::free};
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

engine::Result<> StageFiles::Register(const std::filesystem::path& contentDir) {
    // The packed interface art's decodes, made by the page while the game starts, are taken by
    // its textures (every packed file, whether or not there is a list of later ones).
    hm_decode_ahead(contentDir.generic_string().c_str());
    engine::DeferredFiles::SetDecodedSource([](const std::filesystem::path& file,
                                               std::int32_t width, std::int32_t height) {
        std::vector<std::uint8_t> pixels;
        std::uint8_t* at =
            hm_take_ahead(file.lexically_normal().generic_string().c_str(), width, height);
        if (at != nullptr) {
            pixels.assign(
                at, at + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
            std::free(at);
        }
        return pixels;
    });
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

std::uint8_t* StageFiles::PixelsFor(const std::filesystem::path& file, std::int32_t width,
                                    std::int32_t height) {
    constexpr std::int64_t kMostPixels = 64LL * 1024 * 1024;
    if (width <= 0 || height <= 0 ||
        static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) > kMostPixels) {
        return nullptr;
    }
    const std::size_t size =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    auto* room = static_cast<std::uint8_t*>(std::malloc(size));
    if (room == nullptr) {
        return nullptr;
    }
    Filling& filling = gFilling[file.generic_string()];
    filling.width = width;
    filling.height = height;
    filling.rgba.reset(room);
    return room;
}

void StageFiles::Decoded(const std::filesystem::path& file) {
    const auto found = gFilling.find(file.generic_string());
    if (found == gFilling.end()) {
        engine::DeferredFiles::Arrived(file);
        return;
    }
    const Filling filling = std::move(found->second);
    gFilling.erase(found);
    const std::uint8_t* bytes = filling.rgba.get();
    engine::DeferredFiles::ArrivedDecoded(
        file, filling.width, filling.height,
        std::vector<std::uint8_t>(bytes, bytes + static_cast<std::size_t>(filling.width) *
                                                     static_cast<std::size_t>(filling.height) *
                                                     4u));
}

bool StageFiles::AheadSettled() {
    return hm_ahead_settled() != 0;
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
