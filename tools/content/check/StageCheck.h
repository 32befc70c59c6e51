#pragma once

#include <string>

#include "tools/content/check/CheckContext.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace game {
class PictureUI;
class StageData;
}  // namespace game

namespace content {

// The stage table and every stage it names, through the game's own loaders; then each stage's
// click events, its mask against them, and where the game's answer search lands. Needs a
// running World (the search is the game's own picture component).
class StageCheck {
public:
    explicit StageCheck(CheckContext& ctx) : ctx_(ctx) {}

    void Run();

private:
    void CheckStage(const std::string& file, const game::StageData& stage);
    // Decodes a texture, reporting a file that does not decode; false then.
    bool Decode(const engine::Texture2D& texture);
    void CheckMask(const std::string& file, const game::StageData& stage);
    game::PictureUI& AnswerSearch();

    CheckContext& ctx_;
    game::PictureUI* search_ = nullptr;
};

}  // namespace content
