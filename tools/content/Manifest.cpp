#include "tools/content/Manifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tools/content/StageArt.h"

namespace content {
namespace {

nlohmann::ordered_json ColourJson(Rgba8 c) {
    return nlohmann::ordered_json::array({c.r, c.g, c.b, c.a});
}

std::string WithoutExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

}  // namespace

std::string Manifest::Build(std::uint64_t seed, std::vector<GeneratedFile> files,
                            std::vector<StageRecord> stages) {
    std::sort(files.begin(), files.end(),
              [](const GeneratedFile& a, const GeneratedFile& b) { return a.path < b.path; });
    std::sort(stages.begin(), stages.end(),
              [](const StageRecord& a, const StageRecord& b) { return a.index < b.index; });

    nlohmann::ordered_json root;
    root["seed"] = seed;
    root["files"] = nlohmann::ordered_json::array();
    for (const GeneratedFile& f : files) {
        nlohmann::ordered_json entry{{"path", f.path}, {"bytes", f.bytes}};
        if (f.width > 0) {
            entry["width"] = f.width;
            entry["height"] = f.height;
        }
        if (f.sampleRate > 0) {
            entry["samples"] = f.samples;
            entry["sampleRate"] = f.sampleRate;
            entry["seconds"] = static_cast<double>(f.samples) / f.sampleRate;
        }
        root["files"].push_back(entry);
    }
    root["stages"] = nlohmann::ordered_json::array();
    for (const StageRecord& s : stages) {
        nlohmann::ordered_json regions = nlohmann::ordered_json::array();
        for (const MaskRegion& r : s.regions) {
            regions.push_back({{"color", ColourJson(r.colour)}, {"label", r.label}});
        }
        const PixelBox& box = s.mask.answerBox;
        root["stages"].push_back({
            {"index", s.index},
            {"name", s.name},
            {"picture", WithoutExtension(s.picture.path)},
            {"mask", WithoutExtension(s.maskFile.path)},
            {"width", s.picture.width},
            {"height", s.picture.height},
            {"answer", ColourJson(kMaskAnswer)},
            {"answerLabel", s.answer},
            // In the game's pixel space: x from the left, y from the bottom row.
            {"answerBox",
             {{"x", box.x0},
              {"y", box.y0},
              {"width", box.x1 - box.x0},
              {"height", box.y1 - box.y0}}},
            {"answerPixel", {s.mask.locatedX, s.mask.locatedY}},
            {"regions", regions},
            {"background", ColourJson(kMaskBackground)},
        });
    }
    return root.dump(2) + "\n";
}

}  // namespace content
