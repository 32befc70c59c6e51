#include "web/FontFiles.h"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "backends/sdl/SdlBackend.h"
#include "engine/base/Log.h"

namespace web {
namespace {

// NOLINTBEGIN: the page's side, in JavaScript.
// clang-format off
// Fetches the regular and bold files of one cut (`urls` and `paths` joined by a newline) into
// the page's file system, then reports to hm_font_arrived, or logs why it could not. A failed
// try is made again twice, two seconds apart (a phone's network drops requests).
EM_JS(void, hm_fetch_font, (const char* urls, const char* paths), {
    var addresses = UTF8ToString(urls).split("\n");
    var files = UTF8ToString(paths).split("\n");
    var version = Module.hollowmereVersion ? "?v=" + Module.hollowmereVersion : "";
    var one = function(address, left) {
        return fetch(address + version).then(function(response) {
            if (!response.ok) {
                throw new Error("HTTP " + response.status);
            }
            return response.arrayBuffer();
        }).catch(function(error) {
            var why = String(error && error.message || error);
            if (left > 0 && !/^HTTP 4/.test(why)) {
                return new Promise(function(resolve) { setTimeout(resolve, 2000); })
                    .then(function() { return one(address, left - 1); });
            }
            throw new Error(address + " could not be downloaded (" + why + ")");
        });
    };
    Promise.all(addresses.map(function(address) { return one(address, 2); }))
        .then(function(contents) {
            for (var i = 0; i < files.length; ++i) {
                FS.mkdirTree(files[i].slice(0, files[i].lastIndexOf("/")));
                FS.writeFile(files[i], new Uint8Array(contents[i]));
            }
            Module.ccall("hm_font_arrived", null, ["string", "string"], [files[0], files[1]]);
        }, function(error) {
            Module.ccall("hm_font_failed", null, ["string"], [error.message]);
        });
});
// clang-format on
// NOLINTEND

// Where the packed cuts are, and where the page's server has the later ones: fonts/ beside
// the page, under the same names.
constexpr const char* kPackedDir = "/fonts";
constexpr const char* kLaterDir = "/fonts-later";
constexpr const char* kServerDir = "fonts/";
constexpr const char* kFirstCuts[] = {"Latin", "Korean"};
constexpr const char* kLaterCuts[] = {"CJK"};

engine::SdlBackend* gFontBackend = nullptr;
bool gFontsHeld = true;
bool gFontsStarted = false;
int gFontsAdded = 0;
int gFontsWaited = 0;                    // downloads neither arrived nor failed
std::vector<std::string> gFontsPending;  // cuts still to download

std::string CutFile(const char* cut, const char* style) {
    return std::string("HollowmereSans-") + cut + "-" + style + ".otf";
}

bool CutPacked(const char* cut) {
    std::error_code ec;
    return std::filesystem::exists(std::string(kPackedDir) + "/" + CutFile(cut, "Regular"), ec);
}

engine::FontFace CutFace(const std::string& dir, const char* cut) {
    return {dir + "/" + CutFile(cut, "Regular"), 0, dir + "/" + CutFile(cut, "Bold"), 0};
}

void FetchCut(const std::string& cut) {
    const std::string regular = CutFile(cut.c_str(), "Regular");
    const std::string bold = CutFile(cut.c_str(), "Bold");
    const std::string urls = kServerDir + regular + "\n" + kServerDir + bold;
    const std::string paths =
        std::string(kLaterDir) + "/" + regular + "\n" + std::string(kLaterDir) + "/" + bold;
    hm_fetch_font(urls.c_str(), paths.c_str());
}

}  // namespace

std::vector<engine::FontFace> FontFiles::FirstFaces() {
    std::vector<engine::FontFace> faces;
    for (const char* cut : kFirstCuts) {
        faces.push_back(CutFace(kPackedDir, cut));
    }
    for (const char* cut : kLaterCuts) {
        if (CutPacked(cut)) {
            faces.push_back(CutFace(kPackedDir, cut));
        }
    }
    return faces;
}

bool FontFiles::AllPacked() {
    return std::all_of(std::begin(kLaterCuts), std::end(kLaterCuts), CutPacked);
}

void FontFiles::Start(engine::SdlBackend& backend, bool now) {
    gFontBackend = &backend;
    gFontsAdded = 0;
    if (gFontsStarted) {
        // A restarted game: the cuts downloaded for the one before are on the file system.
        for (const char* cut : kLaterCuts) {
            const engine::FontFace face = CutFace(kLaterDir, cut);
            std::error_code ec;
            if (std::filesystem::exists(face.file, ec) &&
                std::filesystem::exists(face.boldFile, ec)) {
                if (gFontBackend->AddFont(face)) {
                    ++gFontsAdded;
                }
            }
        }
        backend.uiFonts().SetAwaitingFaces(gFontsWaited > 0);
        return;
    }
    gFontsStarted = true;
    gFontsHeld = !now;
    gFontsWaited = 0;
    for (const char* cut : kLaterCuts) {
        if (CutPacked(cut)) {
            ++gFontsAdded;
        } else {
            ++gFontsWaited;
            if (gFontsHeld) {
                gFontsPending.emplace_back(cut);
            } else {
                FetchCut(cut);
            }
        }
    }
    backend.uiFonts().SetAwaitingFaces(gFontsWaited > 0);
}

void FontFiles::Stop() {
    gFontBackend = nullptr;
}

void FontFiles::FirstFrameShown() {
    if (!gFontsHeld) {
        return;
    }
    gFontsHeld = false;
    for (const std::string& cut : gFontsPending) {
        FetchCut(cut);
    }
    gFontsPending.clear();
}

void FontFiles::Arrived(const std::string& regular, const std::string& bold) {
    gFontsWaited = gFontsWaited > 0 ? gFontsWaited - 1 : 0;
    if (gFontBackend == nullptr) {
        return;
    }
    gFontBackend->uiFonts().SetAwaitingFaces(gFontsWaited > 0);
    if (gFontBackend->AddFont({regular, 0, bold, 0})) {
        ++gFontsAdded;
        engine::Log::Info("Font \"" + regular + "\" arrived; text is laid out again with it");
    }
}

void FontFiles::Failed(const std::string& why) {
    gFontsWaited = gFontsWaited > 0 ? gFontsWaited - 1 : 0;
    engine::Log::Warning("A font could not be downloaded; the letters only it has are left out: " +
                         why);
    if (gFontBackend != nullptr) {
        gFontBackend->uiFonts().SetAwaitingFaces(gFontsWaited > 0);
    }
}

int FontFiles::laterCount() {
    return static_cast<int>(std::size(kLaterCuts));
}

int FontFiles::addedCount() {
    return gFontsAdded;
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void hm_font_arrived(const char* regular, const char* bold) {
    web::FontFiles::Arrived(regular != nullptr ? regular : "", bold != nullptr ? bold : "");
}

extern "C" EMSCRIPTEN_KEEPALIVE void hm_font_failed(const char* why) {
    web::FontFiles::Failed(why != nullptr ? why : "");
}
