#pragma once

#include <string>
#include <vector>

#include "tools/content/check/CheckContext.h"

namespace engine {
class LayoutLoader;
class Texture2D;
}  // namespace engine

namespace game {
class StageData;
}  // namespace game

namespace content {

// The stage table and every stage it names, through the game's own loaders; then each stage's
// click events, its mask against them, and where the game's answer search lands; and that no
// answer lies under a control of the stage screen drawn over the picture (the instruction band,
// the menu button), which takes the taps there. The answer search is the game's own
// (AnswerSearch, through MaskInspector); building the stage screen's controls needs a running
// World.
class StageCheck {
public:
    // Without a layout loader, the stage screen's controls are not looked at.
    explicit StageCheck(CheckContext& ctx, engine::LayoutLoader* layouts = nullptr)
        : ctx_(ctx), layouts_(layouts) {}

    // A control over the picture, as a box of the picture's pixels (y from the bottom row).
    struct Cover {
        std::string object;
        float x0 = 0.0f;
        float y0 = 0.0f;
        float x1 = 0.0f;
        float y1 = 0.0f;
    };

    void Run();

private:
    void CheckStage(const std::string& file, const game::StageData& stage);
    // Decodes a texture, reporting a file that does not decode; false then.
    bool Decode(const engine::Texture2D& texture);
    void CheckMask(const std::string& file, const game::StageData& stage);
    // The controls of the stage screen over its picture, for a picture of w x h pixels; built
    // once. Its layout errors are the layout check's to report.
    const std::vector<Cover>& Covers(int w, int h);

    CheckContext& ctx_;
    engine::LayoutLoader* layouts_ = nullptr;
    bool coversBuilt_ = false;
    std::vector<Cover> covers_;
};

}  // namespace content
