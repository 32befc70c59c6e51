#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/Canvas.h"
#include "tools/content/GeneratedFile.h"
#include "tools/content/MaskInspector.h"
#include "tools/content/StageArt.h"

namespace content {

// What the manifest records about one stage.
struct StageRecord {
    int index = 0;  // 1-based, as in the file names
    std::string name;
    std::string answer;  // what the hidden detail is
    std::vector<MaskRegion> regions;
    MaskReport mask;
    GeneratedFile picture;
    GeneratedFile maskFile;
};

// A review sheet of one stage's answer (AnswerSheet), and what it shows.
struct AnswerSheetRecord {
    std::filesystem::path file;
    std::string answer;       // what the generator draws as the hidden detail
    std::string clearScript;  // the stage's English clear script, when its JSON has one
    MaskReport mask;
};

// A stage drawn in memory, before it is written.
struct RenderedStage {
    std::unique_ptr<StageArt> art;
    MaskReport report;
};

// Writes the bundled content (stage pictures and masks, interface pictures, sounds and the
// manifest) under DIR/Resources. Everything follows from the seed: the same seed gives the
// same bytes.
class ContentGenerator {
public:
    ContentGenerator(const std::filesystem::path& contentDir, std::uint64_t seed);

    [[nodiscard]] static int StageCount();
    // Draws stage `index` (1-based) and checks its mask; throws std::runtime_error naming the
    // stage when the mask breaks a rule of the answer search or holds a stray colour.
    [[nodiscard]] static RenderedStage RenderStage(int index, std::uint64_t seed);

    // Renders one stage and writes Stages/StageNN_picture.png and Stages/StageNN_mask.png.
    StageRecord GenerateStage(int index) const;
    std::vector<GeneratedFile> GenerateSounds() const;
    // Renders stage `index` and writes OUT/StageNN_answer.png, its picture and mask with the
    // answer's outline, for review; nothing under the content folder changes.
    AnswerSheetRecord WriteAnswerSheet(int index, const std::filesystem::path& outDir) const;
    // All of the above on `jobs` threads, then Resources/Generated.json. Returns the stages.
    std::vector<StageRecord> GenerateAll(int jobs) const;

    [[nodiscard]] const std::filesystem::path& ResourcesDir() const { return resources_; }

    // The interface picture of this name (as under Resources/UI/), drawn from this seed as the
    // bundled one is; throws std::runtime_error for an unknown name.
    [[nodiscard]] Canvas DrawUiSprite(std::string_view name) const;

private:
    GeneratedFile WriteUiSprite(std::size_t which) const;
    GeneratedFile WriteSound(std::size_t which) const;
    GeneratedFile WritePng(const std::string& path, const Canvas& canvas) const;

    std::filesystem::path resources_;
    std::uint64_t seed_;
};

}  // namespace content
