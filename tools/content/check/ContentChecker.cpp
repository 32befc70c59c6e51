#include "tools/content/check/ContentChecker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/assets/AnimationClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/JsonFile.h"
#include "game/GameTypes.h"
#include "services/settings/AppSettings.h"
#include "tools/content/check/CheckContext.h"
#include "tools/content/check/LayoutCheck.h"
#include "tools/content/check/StageCheck.h"
#include "tools/content/check/TextCheck.h"
#include "tools/content/check/TextFitCheck.h"

#ifdef HM_CHECK_TEXT_FIT
#include "backends/sdl/FontChain.h"
#include "backends/sdl/TtfTextMeasurer.h"
#endif

namespace content {
namespace {

namespace fs = std::filesystem;

// Every file below the Resources folder, sorted so that findings come in a stable order.
std::vector<fs::path> ResourceFiles(const fs::path& root) {
    // A missing root gives an empty list, so the later passes simply have nothing to do.
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        return files;
    }
    // The error_code overloads report failures without throwing; the first one ends the walk and
    // keeps the files found so far.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Data assets by their "type"; JSON files that do not parse are kept for the last pass.
void FindDataAssets(CheckContext& ctx, const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        if (file.extension() != ".json") {
            continue;
        }
        const engine::Result<nlohmann::json> read = engine::ReadJsonFile(file);
        if (!read) {
            ctx.unreadableJson.emplace_back(PathText(file), read.error());
            continue;
        }
        const nlohmann::json& json = *read;
        if (const auto type = json.is_object() ? json.find("type") : json.end();
            json.is_object() && type != json.end() && type->is_string()) {
            ctx.dataAssets[type->get<std::string>()].push_back(ctx.ResourceName(file));
        }
    }
}

template <class T>
void LoadOne(CheckContext& ctx, const std::string& name) {
    if (const auto loaded = engine::Resources::TryLoad<T>(name); !loaded) {
        ctx.report().LoaderError(loaded.error());
    }
}

// Pictures, sounds, animations and materials that the checks before did not load already:
// each loads and each picture decodes. Then the JSON files that do not parse and that no check
// has named.
void LoadTheRest(CheckContext& ctx, const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        const fs::path ext = file.extension();
        const std::string name = ctx.ResourceName(file);
        if (ctx.decodedFiles.contains(PathText(file)) || ctx.report().Mentions(PathText(file))) {
            continue;
        }
        engine::LogCapture log;
        if (ext == ".png") {
            if (const auto texture = engine::Resources::TryLoad<engine::Texture2D>(name)) {
                (void)(*texture)->pixels();
            } else {
                ctx.report().LoaderError(texture.error());
            }
        } else if (ext == ".wav") {
            LoadOne<engine::AudioClip>(ctx, name);
        } else if (ext == ".ogg") {
            // The game loads the WAV of a name that has both.
            fs::path wav = file;
            wav.replace_extension(".wav");
            std::error_code ec;
            if (fs::is_regular_file(wav, ec)) {
                ctx.report().Warning(PathText(file), "",
                                     "never played: \"" + PathText(wav.filename()) +
                                         "\" of the same name is loaded instead");
            } else {
                LoadOne<engine::AudioClip>(ctx, name);
            }
        } else if (ext == ".anim") {
            LoadOne<engine::AnimationClip>(ctx, name);
        } else if (ext == ".mat") {
            LoadOne<engine::Material>(ctx, name);
        }
        ctx.ForwardLog(log);
        // Only one picture at a time stays decoded.
        engine::Resources::ReleaseUnused();
    }
    for (const auto& [file, error] : ctx.unreadableJson) {
        if (!ctx.report().Mentions(file)) {
            ctx.report().LoaderError(error);
        }
    }
}

}  // namespace

CheckReport ContentChecker::Run() const {
    CheckReport report;
    CheckContext ctx(dir_, report);
    std::error_code ec;
    if (!fs::is_directory(ctx.resources(), ec)) {
        report.Error(PathText(ctx.resources()), "", "there is no Resources folder");
    }

    engine::Resources::ClearCache();
    engine::Resources::SetRoot(ctx.resources());
    engine::Resources::RegisterBuiltInLoaders();
    game::RegisterTypes();
    {
        engine::HeadlessBackend backend;
        engine::LayoutLoader layouts(ctx.layouts());
        engine::World world(backend, layouts);

        if (const auto settings = services::AppSettings::Load(dir_ / "settings.json"); !settings) {
            report.LoaderError(settings.error());
        }

        const std::vector<fs::path> files = ResourceFiles(ctx.resources());
        FindDataAssets(ctx, files);
        StageCheck(ctx, &layouts).Run();
        TextCheck(ctx).Run();
        LayoutCheck(ctx, layouts).Run();
#ifdef HM_CHECK_TEXT_FIT
        {
            engine::LogCapture fontLog;
            engine::FontChain fonts;
            if (fonts.empty()) {
                report.Warning("", "",
                               "no fonts to draw text with: texts are not fitted into their boxes");
            } else {
                const engine::TtfTextMeasurer measurer(fonts);
                TextFitCheck(ctx, layouts, measurer).Run();
            }
        }
#else
        report.Warning("", "", "this build has no fonts: texts are not fitted into their boxes");
#endif
        LoadTheRest(ctx, files);
    }
    engine::Resources::ClearCache();
    return report;
}

}  // namespace content
