#include "tools/content/check/StageCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/JsonFile.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ContentNames.h"
#include "game/Ingame/UI/PictureUI.h"
#include "game/Ingame/UI/ShortTalkUI.h"
#include "game/ScriptableData/StageData.h"
#include "game/ScriptableData/StageTable.h"
#include "services/ads/BannerArea.h"
#include "tools/content/MaskInspector.h"
#include "tools/content/check/TextCheck.h"

namespace content {
namespace {

// Graphics that catch presses, on objects shown when the screen opens, in tree order. The talk
// bubble is left out: it leaves at the first touch, before the picture takes any.
void CollectTapTargets(const engine::GameObject& object,
                       std::vector<const engine::GameObject*>& out) {
    if (!object.activeSelf() || object.GetComponent<game::ShortTalkUI>() != nullptr) {
        return;
    }
    for (const auto& c : object.components()) {
        const auto* graphic = dynamic_cast<const engine::Graphic*>(c.get());
        if (graphic != nullptr && graphic->raycastTarget) {
            out.push_back(&object);
            break;
        }
    }
    for (const auto& child : object.children()) {
        CollectTapTargets(*child, out);
    }
}

// Colours without event that are named one by one; the rest are summed up in one line.
constexpr std::size_t kNamedStrayColours = 5;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Rgba8 ToRgba8(engine::Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

bool SameRgb(Rgba8 x, Rgba8 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b;
}

std::string ColourText(Rgba8 c) {
    return '(' + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ')';
}

std::string EventPlace(std::size_t i) {
    return "clickEvents[" + std::to_string(i) + "]";
}

std::string Pixels(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " pixel" : " pixels");
}

// One colour of a mask: how many pixels have it and the first of them (x from the left, y
// from the bottom row, as the game reads the mask).
struct ColourUse {
    Rgba8 colour;
    std::size_t count = 0;
    int x = 0;
    int y = 0;
};

std::uint32_t Key(Rgba8 c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) |
           std::uint32_t{c.a};
}

// Every colour of the mask, most used first (first seen first among equals).
std::vector<ColourUse> Colours(const Canvas& mask) {
    std::unordered_map<std::uint32_t, std::size_t> index;
    std::vector<ColourUse> uses;
    const int h = mask.Height();
    // Runs of one colour are the rule in a mask: look the colour up only when it changes.
    std::uint32_t lastKey = 0;
    ColourUse* last = nullptr;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            const Rgba8 c = mask.At(x, h - 1 - y);
            const std::uint32_t key = Key(c);
            if (last == nullptr || key != lastKey) {
                const auto [it, added] = index.try_emplace(key, uses.size());
                if (added) {
                    uses.push_back({c, 0, x, y});
                }
                last = &uses[it->second];
                lastKey = key;
            }
            ++last->count;
        }
    }
    std::stable_sort(uses.begin(), uses.end(),
                     [](const ColourUse& a, const ColourUse& b) { return a.count > b.count; });
    return uses;
}

// The mask as the content tools hold pictures: rows from the top.
Canvas ToCanvas(const engine::Texture2D& texture) {
    const int w = texture.width();
    const int h = texture.height();
    Canvas canvas(w, h, Colour{1.0f, 1.0f, 1.0f, 1.0f});
    const std::vector<std::uint8_t>& rgba = texture.pixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                       static_cast<std::size_t>(x));
            canvas.Set(x, h - 1 - y, {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
        }
    }
    return canvas;
}

}  // namespace

void StageCheck::Run() {
    CheckReport& report = ctx_.report();
    const std::string tableFile = ctx_.ResourceFile(game::kStageTableResource, ".json");
    if (!engine::Resources::Exists<game::StageTable>(game::kStageTableResource)) {
        report.Error(tableFile, "", "the stage table is missing");
        return;
    }

    // The names as written, so that each stage is checked on its own even when one of them
    // keeps the whole table from loading.
    std::vector<std::pair<std::size_t, std::string>> listed;
    const engine::Result<nlohmann::json> read =
        engine::ReadJsonFile(ctx_.ResourcePath(game::kStageTableResource, ".json"));
    if (read && read->is_object()) {
        const nlohmann::json& json = *read;
        const auto list = json.find("stageDatas");
        if (list != json.end() && list->is_array()) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                if ((*list)[i].is_string()) {
                    listed.emplace_back(i, (*list)[i].get<std::string>());
                }
            }
        }
    }

    bool stageFailed = false;
    std::map<std::string, std::size_t> checked;  // name -> its first place in the table
    for (const auto& [index, name] : listed) {
        const std::string place = "stageDatas[" + std::to_string(index) + "]";
        if (const auto first = checked.find(name); first != checked.end()) {
            report.Warning(tableFile, place,
                           "\"" + name + "\" is listed again (first at stageDatas[" +
                               std::to_string(first->second) + "]); the stage is played twice");
            continue;
        }
        checked.emplace(name, index);
        engine::LogCapture loading;
        auto loaded = engine::Resources::TryLoad<game::StageData>(name);
        // What the game's loader only warns about at launch (a stage that plays, but not as
        // authored) must be mended before the content ships.
        for (const engine::LogLine& line : loading.lines()) {
            if (line.level == engine::LogLevel::Warning) {
                report.LoaderError(line.message);
            }
        }
        if (!loaded) {
            stageFailed = true;
            if (engine::Resources::Exists<game::StageData>(name)) {
                report.LoaderError(loaded.error());
            } else {
                report.Error(tableFile, place, loaded.error());
            }
            continue;
        }
        std::shared_ptr<game::StageData> stage = std::move(loaded).value();
        report.Checked("stage");
        CheckStage(ctx_.ResourceFile(name, ".json"), *stage);
        ctx_.decodedFiles.insert(PathText(stage->showedSprite->texture()->source()));
        ctx_.decodedFiles.insert(PathText(stage->answerTexture->source()));
        // Only one stage's pictures stay decoded at a time.
        stage.reset();
        engine::Resources::ReleaseUnused();
    }

    const auto loadedTable =
        engine::Resources::TryLoad<game::StageTable>(game::kStageTableResource);
    if (!loadedTable) {
        // A stage that failed on its own is the reason; its error is already there.
        if (!stageFailed) {
            report.LoaderError(loadedTable.error());
        }
    } else {
        const std::shared_ptr<game::StageTable>& table = *loadedTable;
        ctx_.stageTableLoaded = true;
        ctx_.stageCount = static_cast<int>(table->stageDatas.size());
        if (table->stageDatas.empty()) {
            report.Error(tableFile, "stageDatas", "the stage table lists no stage");
        }
    }

    for (const std::string& name : ctx_.dataAssets["StageData"]) {
        if (!checked.contains(name)) {
            report.Warning(ctx_.ResourceFile(name, ".json"), "",
                           "a stage that the stage table (\"" +
                               std::string(game::kStageTableResource) +
                               "\") does not list; it is never played");
        }
    }
}

void StageCheck::CheckStage(const std::string& file, const game::StageData& stage) {
    CheckReport& report = ctx_.report();
    const auto& events = stage.clickEvents;

    // The game judges a tap by the first event of the tapped colour's r, g and b.
    for (std::size_t i = 1; i < events.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (SameRgb(ToRgba8(events[i].handleColor), ToRgba8(events[j].handleColor))) {
                report.Warning(file, EventPlace(i) + ".handleColor",
                               "the same colour as " + EventPlace(j) +
                                   "; a tap on it always finds " + EventPlace(j));
                break;
            }
        }
    }

    TextCheck::CheckLanguages(report, file, "stageName", stage.stageName);
    TextCheck::CheckLanguages(report, file, "clearScript", stage.clearScript);
    CheckMask(file, stage);
}

bool StageCheck::Decode(const engine::Texture2D& texture) {
    engine::LogCapture log;
    (void)texture.pixels();
    if (log.Count(engine::LogLevel::Error) == 0) {
        return true;
    }
    ctx_.ForwardLog(log);
    return false;
}

void StageCheck::CheckMask(const std::string& file, const game::StageData& stage) {
    CheckReport& report = ctx_.report();
    // The loader made sure both exist and have one size.
    const engine::Texture2D& picture = *stage.showedSprite->texture();
    const engine::Texture2D& mask = *stage.answerTexture;
    (void)Decode(picture);
    if (!Decode(mask)) {
        return;
    }
    const std::string maskFile =
        mask.source().empty() ? file + ": answerTexture" : PathText(mask.source());
    const auto& events = stage.clickEvents;
    const Canvas canvas = ToCanvas(mask);
    const std::vector<ColourUse> colours = Colours(canvas);

    // Every colour is the background or an event's.
    std::size_t strayColours = 0;
    std::size_t strayPixels = 0;
    for (const ColourUse& use : colours) {
        if (use.colour == kMaskBackground) {
            continue;
        }
        const auto exact = std::find_if(events.begin(), events.end(), [&](const auto& e) {
            return ToRgba8(e.handleColor) == use.colour;
        });
        if (exact != events.end()) {
            continue;
        }
        const std::string where =
            "pixel (" + std::to_string(use.x) + ", " + std::to_string(use.y) + ")";
        const auto rgb = std::find_if(events.begin(), events.end(), [&](const auto& e) {
            return SameRgb(ToRgba8(e.handleColor), use.colour);
        });
        if (rgb != events.end()) {
            const auto i = static_cast<std::size_t>(rgb - events.begin());
            report.Warning(maskFile, where,
                           "colour " + ColourText(use.colour) + " (" + Pixels(use.count) +
                               ") matches " + EventPlace(i) + " only in r, g and b (its alpha is " +
                               std::to_string(ToRgba8(rgb->handleColor).a) +
                               "); a tap finds the event" +
                               (rgb->clickEventType == game::ClickEventType::Clear
                                    ? ", but the answer search sees only opaque black"
                                    : ""));
            continue;
        }
        ++strayColours;
        strayPixels += use.count;
        if (strayColours <= kNamedStrayColours) {
            report.Error(maskFile, where,
                         "colour " + ColourText(use.colour) + " (" + Pixels(use.count) +
                             ") has no click event and is not the background white " +
                             ColourText(kMaskBackground));
        }
    }
    if (strayColours > kNamedStrayColours) {
        report.Error(maskFile, "",
                     std::to_string(strayColours - kNamedStrayColours) +
                         " more colours without click event (" + Pixels(strayPixels) +
                         " without event in all)");
    }

    // Every event's colour is somewhere in the mask.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Rgba8 c = ToRgba8(events[i].handleColor);
        const bool painted = std::any_of(colours.begin(), colours.end(), [&](const ColourUse& use) {
            return SameRgb(use.colour, c);
        });
        const bool isAnswer =
            events[i].clickEventType == game::ClickEventType::Clear && c == kMaskAnswer;
        if (!painted && !isAnswer) {
            report.Warning(file, EventPlace(i),
                           "no pixel of the mask has its colour " + ColourText(c) +
                               ", so the event never happens");
        }
    }

    // The answer: the stage loader has made sure that black is judged a Clear; the mask must
    // hold an opaque black region that the game's search finds.
    const MaskReport found = MaskInspector::Inspect(canvas, {});
    if (found.answerPixels == 0) {
        report.Error(maskFile, "", "no opaque black pixel: the stage's answer cannot be tapped");
        return;
    }
    const PixelBox& box = found.answerBox;
    const std::string region = "answer region x " + std::to_string(box.x0) + ".." +
                               std::to_string(box.x1 - 1) + ", y " + std::to_string(box.y0) + ".." +
                               std::to_string(box.y1 - 1);
    const int answerWidth = box.x1 - box.x0;
    const int answerHeight = box.y1 - box.y0;
    if (answerWidth < MaskInspector::kMinAnswerSide ||
        answerHeight < MaskInspector::kMinAnswerSide) {
        const std::string side = std::to_string(MaskInspector::kMinAnswerSide);
        report.Error(maskFile, region,
                     "is " + std::to_string(answerWidth) + " x " + std::to_string(answerHeight) +
                         " pixels, smaller than a fingertip (" + side + " x " + side +
                         "): a player who finds the answer can still miss it");
    }
    if (found.answerGridPixels == 0) {
        report.Error(maskFile, region,
                     "holds no pixel of the " + std::to_string(kGridStep) +
                         "-pixel search grid (x and y multiples of " + std::to_string(kGridStep) +
                         ", y from the bottom row); the game's answer search cannot find it");
        return;
    }
    for (const Cover& cover : Covers(canvas.Width(), canvas.Height())) {
        const bool under =
            static_cast<float>(box.x0)<cover.x1&& static_cast<float>(box.x1)> cover.x0 &&
            static_cast<float>(box.y0)<cover.y1&& static_cast<float>(box.y1)> cover.y0;
        if (under) {
            report.Error(maskFile, region,
                         "lies partly under \"" + cover.object + "\" of the stage screen (x " +
                             std::to_string(std::lround(cover.x0)) + ".." +
                             std::to_string(std::lround(cover.x1) - 1) + ", y " +
                             std::to_string(std::lround(cover.y0)) + ".." +
                             std::to_string(std::lround(cover.y1) - 1) +
                             " of the picture), which takes the taps there");
        }
    }

    // The bottom banner's place on the screen, scaled to the picture, which fills the screen.
    // The game hides the banner while a picture is armed, but an answer there would sit where
    // an ad is drawn on every other screen of the stage, so it is kept clear as the band is.
    const engine::Rect banner = services::BottomBannerArea();
    const double toPictureX = canvas.Width() / static_cast<double>(services::kAdScreenWidth);
    const double toPictureY = canvas.Height() / static_cast<double>(services::kAdScreenHeight);
    const double bannerX0 = static_cast<double>(banner.xMin()) * toPictureX;
    const double bannerX1 = static_cast<double>(banner.xMax()) * toPictureX;
    const double bannerTop = static_cast<double>(banner.yMax()) * toPictureY;
    if (box.x0 < bannerX1 && box.x1 > bannerX0 && box.y0 < bannerTop) {
        report.Error(maskFile, region,
                     "reaches into the bottom banner's area (x " +
                         std::to_string(std::lround(bannerX0)) + ".." +
                         std::to_string(std::lround(bannerX1) - 1) + ", the bottom " +
                         std::to_string(std::lround(bannerTop)) +
                         " rows of the picture), where a banner ad is drawn over the stage");
    }

    // MaskInspector ran the game's answer search on these pixels.
    const engine::Vector2Int p{found.locatedX, found.locatedY};
    const bool onAnswer = found.locatedOnAnswer;
    if (!onAnswer) {
        report.Error(maskFile, region,
                     "the game's answer search ends at (" + std::to_string(p.x) + ", " +
                         std::to_string(p.y) + "), outside the black region (it starts from (" +
                         std::to_string(found.seedX) + ", " + std::to_string(found.seedY) +
                         ")); its hint and close-up miss the answer");
    }
}

const std::vector<StageCheck::Cover>& StageCheck::Covers(int w, int h) {
    if (coversBuilt_ || layouts_ == nullptr) {
        return covers_;
    }
    coversBuilt_ = true;
    engine::Scene scratch(game::kStageScene);
    std::vector<engine::Component*> dormant;
    engine::LogCapture quiet;
    if (!layouts_->Build(game::kStageScene, scratch, dormant)) {
        return covers_;
    }
    std::vector<const engine::GameObject*> targets;
    for (const auto& root : scratch.roots()) {
        CollectTapTargets(*root, targets);
    }
    // The picture is one of them; what follows it in tree order is drawn over it.
    const auto picture = std::find_if(targets.begin(), targets.end(), [](const auto* o) {
        return o->template GetComponent<game::PictureUI>() != nullptr;
    });
    if (picture == targets.end()) {
        return covers_;
    }
    const auto* pictureRect = dynamic_cast<const engine::RectTransform*>(&(*picture)->transform());
    if (pictureRect == nullptr) {
        return covers_;
    }
    const engine::Rect p = pictureRect->worldRect();
    if (!(p.width > 0.0f) || !(p.height > 0.0f)) {
        return covers_;
    }
    const float sx = static_cast<float>(w) / p.width;
    const float sy = static_cast<float>(h) / p.height;
    for (auto it = picture + 1; it != targets.end(); ++it) {
        const auto* rt = dynamic_cast<const engine::RectTransform*>(&(*it)->transform());
        if (rt == nullptr) {
            continue;
        }
        const engine::Rect r = rt->worldRect();
        Cover cover{(*it)->Path(), std::max(0.0f, (r.x - p.x) * sx),
                    std::max(0.0f, (r.y - p.y) * sy),
                    std::min(static_cast<float>(w), (r.x + r.width - p.x) * sx),
                    std::min(static_cast<float>(h), (r.y + r.height - p.y) * sy)};
        // A full-screen layer shown at the start would hide the whole picture: the layout's
        // own matter, not an answer's.
        const bool covered = cover.x1 > cover.x0 && cover.y1 > cover.y0;
        const bool wholePicture = cover.x0 <= 0.0f && cover.y0 <= 0.0f &&
                                  cover.x1 >= static_cast<float>(w) &&
                                  cover.y1 >= static_cast<float>(h);
        if (covered && !wholePicture) {
            covers_.push_back(std::move(cover));
        }
    }
    return covers_;
}

}  // namespace content
