#include "tools/content/ContentGenerator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/content/AnswerSheet.h"
#include "tools/content/Manifest.h"
#include "tools/content/PngWriter.h"
#include "tools/content/Random.h"
#include "tools/content/SoundBank.h"
#include "tools/content/StageScenes.h"
#include "tools/content/UiSprites.h"
#include "tools/content/WavWriter.h"

namespace content {
namespace {

// The file stem of stage `index` (1-based position), by its file number.
std::string StageStem(int index) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "Stage%02d", StageFileNumber(index));
    return buffer;
}

// Each part of the content draws from its own stream, so adding one part leaves the others'
// bytes unchanged.
std::uint64_t PartSeed(std::uint64_t seed, std::string_view part, int index) {
    std::uint64_t h = Mix64(seed + 0x51ed27u);
    for (const char c : part) {
        h = Mix64(h ^ static_cast<unsigned char>(c));
    }
    return Mix64(h + static_cast<std::uint64_t>(index));
}

std::string Describe(int index, const StageScene& scene) {
    return "stage " + std::to_string(index) + " (\"" + scene.name + "\")";
}

// Runs the tasks on up to `jobs` threads; the first failure is rethrown after all finish.
void RunTasks(const std::vector<std::function<void()>>& tasks, int jobs) {
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto worker = [&] {
        for (std::size_t i = next++; i < tasks.size(); i = next++) {
            try {
                tasks[i]();
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    const auto count = static_cast<std::size_t>(std::max(1, jobs));
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < std::min(count, tasks.size()); ++i) {
        threads.emplace_back(worker);
    }
    worker();
    for (std::thread& t : threads) {
        t.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

ContentGenerator::ContentGenerator(const std::filesystem::path& contentDir, std::uint64_t seed)
    : resources_(contentDir / "Resources"), seed_(seed) {}

int ContentGenerator::StageCount() {
    return static_cast<int>(StageScenes().size());
}

RenderedStage ContentGenerator::RenderStage(int index, std::uint64_t seed) {
    if (index < 1 || index > StageCount()) {
        throw std::out_of_range("stage " + std::to_string(index) +
                                " does not exist (stages are 1.." + std::to_string(StageCount()) +
                                ")");
    }
    const StageScene& scene = StageScenes()[static_cast<std::size_t>(index - 1)];
    RenderedStage out;
    out.art = std::make_unique<StageArt>(PartSeed(seed, "stage", StageFileNumber(index)));
    scene.draw(*out.art);
    out.report = MaskInspector::Inspect(out.art->Mask(), out.art->Regions());
    const std::string problem = MaskInspector::Problem(out.report, out.art->Regions());
    if (!problem.empty()) {
        throw std::runtime_error(Describe(index, scene) + ": " + problem);
    }
    return out;
}

GeneratedFile ContentGenerator::WritePng(const std::string& path, const Canvas& canvas) const {
    const std::vector<std::uint8_t> bytes =
        PngWriter::Encode(canvas.Width(), canvas.Height(), canvas.Pixels());
    WriteFileBytes(resources_ / path, bytes);
    GeneratedFile file;
    file.path = path;
    file.bytes = bytes.size();
    file.width = canvas.Width();
    file.height = canvas.Height();
    return file;
}

StageRecord ContentGenerator::GenerateStage(int index) const {
    const RenderedStage stage = RenderStage(index, seed_);
    const StageScene& scene = StageScenes()[static_cast<std::size_t>(index - 1)];
    StageRecord record;
    record.index = index;
    record.name = scene.name;
    record.answer = scene.answer;
    record.regions = stage.art->Regions();
    record.mask = stage.report;
    const std::string stem = "Stages/" + StageStem(index);
    record.picture = WritePng(stem + "_picture.png", stage.art->Picture());
    record.maskFile = WritePng(stem + "_mask.png", stage.art->Mask());
    return record;
}

AnswerSheetRecord ContentGenerator::WriteAnswerSheet(int index,
                                                     const std::filesystem::path& outDir) const {
    const RenderedStage stage = RenderStage(index, seed_);
    const StageScene& scene = StageScenes()[static_cast<std::size_t>(index - 1)];
    AnswerSheetRecord record;
    record.answer = scene.answer;
    record.mask = stage.report;
    std::ifstream in(resources_ / "Stages" / (StageStem(index) + ".json"));
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_object() && json.contains("clearScript") && json["clearScript"].is_object() &&
        json["clearScript"].value("en", nlohmann::json()).is_string()) {
        record.clearScript = json["clearScript"]["en"].get<std::string>();
    }
    const Canvas sheet = AnswerSheet::Draw(stage.art->Picture(), stage.art->Mask(), scene.answer);
    record.file = outDir / (StageStem(index) + "_answer.png");
    WriteFileBytes(record.file, PngWriter::Encode(sheet.Width(), sheet.Height(), sheet.Pixels()));
    return record;
}

GeneratedFile ContentGenerator::WriteUiSprite(std::size_t which) const {
    const UiSprite& sprite = UiSprites()[which];
    Canvas canvas(sprite.width, sprite.height, Colour{0.0f, 0.0f, 0.0f, 0.0f});
    Random random(PartSeed(seed_, sprite.name, 0));
    sprite.draw(canvas, random);
    return WritePng(std::string("UI/") + sprite.name + ".png", canvas);
}

Canvas ContentGenerator::DrawUiSprite(std::string_view name) const {
    for (const UiSprite& sprite : UiSprites()) {
        if (name == sprite.name) {
            Canvas canvas(sprite.width, sprite.height, Colour{0.0f, 0.0f, 0.0f, 0.0f});
            Random random(PartSeed(seed_, sprite.name, 0));
            sprite.draw(canvas, random);
            return canvas;
        }
    }
    throw std::runtime_error("no interface picture is named \"" + std::string(name) + "\"");
}

GeneratedFile ContentGenerator::WriteSound(std::size_t which) const {
    const SoundSpec& sound = Sounds()[which];
    std::vector<float> samples(static_cast<std::size_t>(sound.samples), 0.0f);
    Random random(PartSeed(seed_, sound.name, 0));
    sound.synth(samples, random);
    // A clipped sample is a click in the player's ears: the mix is set so that none exists.
    if (const std::size_t clipped = FullScaleSamples(samples); clipped > 0) {
        throw std::runtime_error(std::string("sound \"") + sound.name +
                                 "\": " + std::to_string(clipped) +
                                 " samples at or beyond full scale; lower its level");
    }
    const std::vector<std::uint8_t> bytes = WavWriter::Encode(samples, kSampleRate);
    GeneratedFile file;
    file.path = std::string("Sounds/") + sound.name + ".wav";
    WriteFileBytes(resources_ / file.path, bytes);
    file.bytes = bytes.size();
    file.samples = sound.samples;
    file.sampleRate = kSampleRate;
    return file;
}

std::vector<GeneratedFile> ContentGenerator::GenerateSounds() const {
    std::vector<GeneratedFile> files;
    for (std::size_t i = 0; i < Sounds().size(); ++i) {
        files.push_back(WriteSound(i));
    }
    return files;
}

std::vector<StageRecord> ContentGenerator::GenerateAll(int jobs) const {
    std::vector<StageRecord> stages(static_cast<std::size_t>(StageCount()));
    std::vector<GeneratedFile> sprites(UiSprites().size());
    std::vector<GeneratedFile> sounds(Sounds().size());
    std::vector<std::function<void()>> tasks;
    // The biggest pieces go first so that threads finish together.
    for (int i = 1; i <= StageCount(); ++i) {
        tasks.emplace_back([&, i] { stages[static_cast<std::size_t>(i - 1)] = GenerateStage(i); });
    }
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        tasks.emplace_back([&, i] { sounds[i] = WriteSound(i); });
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        tasks.emplace_back([&, i] { sprites[i] = WriteUiSprite(i); });
    }
    RunTasks(tasks, jobs);

    std::vector<GeneratedFile> files;
    for (const StageRecord& s : stages) {
        files.push_back(s.picture);
        files.push_back(s.maskFile);
    }
    files.insert(files.end(), sprites.begin(), sprites.end());
    files.insert(files.end(), sounds.begin(), sounds.end());
    const std::string manifest = Manifest::Build(seed_, files, stages);
    WriteFileBytes(resources_ / "Generated.json",
                   {reinterpret_cast<const std::uint8_t*>(manifest.data()), manifest.size()});
    return stages;
}

}  // namespace content
