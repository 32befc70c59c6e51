// What the page's end-to-end test asks the running game, through window.hollowmere.query():
// where an object or the stage's answer is on the page (so that the test taps there as a
// finger would), which screen is shown, what a pref holds, the game's own decode of an image;
// and an integer pref written, for the storage tests. The lookups are the ones the headless
// scripts use. Each answer is one line of JSON.
#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/ScreenQuery.h"
#include "app/StageProbe.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/assets/DeferredFiles.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/WebpCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"
#include "game/Ingame/GameManager.h"
#include "web/FontFiles.h"
#include "web/HeldMusic.h"
#include "web/WebGame.h"

namespace web {
namespace {

// A screen point of the game in CSS pixels of the canvas, origin top-left.
nlohmann::json PagePoint(engine::Vector2 screen) {
    engine::SdlBackend& backend = WebGame::Current()->backend();
    const engine::Letterbox& box = backend.letterbox();
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(backend.window(), &windowW, &windowH);
    const float perOutputX = static_cast<float>(windowW) / static_cast<float>(box.outputWidth());
    const float perOutputY = static_cast<float>(windowH) / static_cast<float>(box.outputHeight());
    return {{"x", box.OutputX(screen.x) * perOutputX},
            {"y", box.OutputY(screen.y) * perOutputY},
            {"screenX", screen.x},
            {"screenY", screen.y}};
}

nlohmann::json Answer(const std::string& request) {
    if (WebGame::Current() == nullptr) {
        return {{"error", "the game is not running"}};
    }
    // The lookups need no frames of their own: a backend that is never run stands in.
    engine::HeadlessBackend unused;
    engine::HeadlessDriver driver(unused);
    const app::ScreenQuery screen(driver);
    std::istringstream words(request);
    std::string verb;
    words >> verb;
    if (verb == "scene") {
        return {{"scene", screen.SceneName()}};
    }
    if (verb == "object") {
        std::string type;
        int index = 0;
        words >> type >> index;
        std::string seen;
        engine::Component* found = screen.Find(type, index, seen);
        if (found == nullptr) {
            return {{"error", seen}};
        }
        return PagePoint(engine::HeadlessDriver::ScreenCenterOf(found->gameObject()));
    }
    if (verb == "field") {
        std::string type;
        std::string field;
        words >> type >> field;
        const app::ScreenQuery::FieldTarget target = screen.Field(type, field);
        if (target.object == nullptr) {
            return {{"error", target.seen}};
        }
        nlohmann::json point = PagePoint(engine::HeadlessDriver::ScreenCenterOf(*target.object));
        point["active"] = target.object->activeInHierarchy();
        if (const std::string* text = app::ScreenQuery::TextOf(*target.object)) {
            point["text"] = *text;
        }
        return point;
    }
    if (verb == "answer") {
        const app::StageProbe stage(driver);
        std::string seen;
        const std::optional<engine::Vector2> point = stage.AnswerPoint(seen);
        if (!point) {
            return {{"error", seen}};
        }
        nlohmann::json answer = PagePoint(*point);
        answer["armed"] = stage.Armed();
        answer["stage"] = app::StageProbe::SelectedStage();
        return answer;
    }
    if (verb == "fonts") {
        // How many of the fonts downloaded after the start are in the font chain.
        // And how many characters that text asked for since the last one came have no glyph.
        return {{"later", web::FontFiles::laterCount()},
                {"added", web::FontFiles::addedCount()},
                {"missing", WebGame::Current()->backend().uiFonts().missingCount()}};
    }
    if (verb == "music") {
        // The music held for after the first frame, and how many music channels play now.
        WebGame& game = *WebGame::Current();
        int playing = 0;
        for (int channel = 0; channel < engine::SdlAudioDevice::kMusicChannels; ++channel) {
            playing += Mix_Playing(channel) != 0 ? 1 : 0;
        }
        return {{"holding", game.music().holding()},
                {"held", game.music().heldCount()},
                {"open", game.audio().isOpen()},
                {"playing", playing}};
    }
    if (verb == "frame") {
        return {{"frame", engine::Time::frameCount()}};
    }
    if (verb == "stage-files") {
        // Whether the stage's picture and mask are on the page's file system yet.
        int index = -1;
        words >> index;
        const game::GameManager& manager = game::GameManager::Instance();
        if (index < 0 || index >= manager.StageCount()) {
            return {{"error", "no stage " + std::to_string(index)}};
        }
        const game::StageData& stage =
            *manager.stageTable->stageDatas[static_cast<std::size_t>(index)];
        const auto here = [](const std::shared_ptr<engine::Texture2D>& texture) {
            return texture && !engine::DeferredFiles::Absent(texture->source());
        };
        const bool pictureHere = stage.showedSprite && here(stage.showedSprite->texture());
        return {{"here", pictureHere && here(stage.answerTexture)},
                {"picture", pictureHere},
                {"mask", here(stage.answerTexture)}};
    }
    if (verb == "decode") {
        // The game's own decode of an image file on the page's file system (RGBA, bottom row
        // first), as its size and a hash of its bytes (FNV-1a, 32 bits), for a test to hold
        // the page's decoding to.
        std::string file;
        words >> file;
        engine::Result<engine::PngCodec::Image> decoded =
            engine::ImageFile::DecodeFile(file, engine::PngCodec::RowOrder::BottomFirst);
        if (!decoded) {
            return {{"error", decoded.error()}};
        }
        const engine::PngCodec::Image& image = decoded.value();
        std::uint32_t hash = 2166136261u;
        for (const std::uint8_t byte : image.rgba) {
            hash = (hash ^ byte) * 16777619u;
        }
        return {{"width", image.width}, {"height", image.height}, {"hash", hash}};
    }
    if (verb == "pref") {
        std::string key;
        words >> key;
        for (const engine::PrefEntry& entry : engine::PlayerPrefs::List()) {
            if (entry.key == key) {
                return {{"key", key}, {"value", entry.value}};
            }
        }
        return {{"key", key}, {"value", nullptr}};
    }
    if (verb == "set") {
        // An integer pref written as the game writes one, for the storage tests.
        std::string key;
        std::int32_t value = 0;
        if (!(words >> key >> value)) {
            return {{"error", "set needs a key and an integer: " + request}};
        }
        engine::PlayerPrefs::SetInt(key, value);
        return {{"key", key}, {"value", std::to_string(value)}};
    }
    return {{"error", "unknown request: " + request}};
}

}  // namespace
}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE const char* hm_query(const char* request) {
    static std::string reply;
    reply = web::Answer(request != nullptr ? request : "").dump();
    return reply.c_str();
}
