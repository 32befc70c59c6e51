#include "app/StageProbe.h"

#include <vector>

#include "app/ServiceOverlay.h"
#include "backends/overlay/OverlayInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/Ingame/AnswerSearch.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/StagePreloader.h"

#include "game/Ingame/UI/PictureUI.h"

namespace app {

std::int32_t StageProbe::SelectedStage() {
    return game::GameManager::Instance().selectedStageIndex;
}

namespace {

// Mask pixels tried for a miss in each direction.
constexpr std::int32_t kMissGrid = 24;

bool IsClearColour(const game::StageData& stage, engine::Color colour) {
    game::ClickEvent event;
    return stage.GetClickEventbyColor(colour, event) &&
           event.clickEventType == game::ClickEventType::Clear;
}

// The stage picture of the current screen once the stage has been put on it; null with `seen`.
game::PictureUI* ShownPicture(engine::HeadlessDriver& driver, std::string& seen) {
    auto* picture = driver.FindComponent<game::PictureUI>();
    if (picture == nullptr) {
        seen = "the screen " + engine::World::Current().activeScene().name() + " has no PictureUI";
        return nullptr;
    }
    const auto* image = picture->gameObject().GetComponent<engine::Image>();
    if (image == nullptr ||
        image->sprite != game::GameManager::Instance().SelectedStageData().showedSprite) {
        seen = "the stage picture is not shown yet (the screen starts in its first frame)";
        return nullptr;
    }
    return picture;
}

}  // namespace

std::optional<engine::Vector2> StageProbe::AnswerPoint(std::string& seen) const {
    game::PictureUI* picture = ShownPicture(driver_, seen);
    if (picture == nullptr) {
        return std::nullopt;
    }
    const game::StageData& stage = game::GameManager::Instance().SelectedStageData();
    if (!stage.answerTexture) {
        seen = "stage " + std::to_string(SelectedStage()) + " has no mask";
        return std::nullopt;
    }
    const engine::Texture2D& mask = *stage.answerTexture;
    const engine::Vector2Int pixel = game::AnswerSearch::FindAnswerPixel(
        game::MaskPixels::BottomRowFirst(mask.pixels().data(), mask.width(), mask.height()));
    if (!IsClearColour(stage, mask.GetPixel(pixel.x, pixel.y))) {
        seen = "the answer search of stage " + std::to_string(SelectedStage()) +
               " found no answer region (pixel " + std::to_string(pixel.x) + ", " +
               std::to_string(pixel.y) + " has no Clear event)";
        return std::nullopt;
    }
    return picture->PixelToClickPos(pixel);
}

std::optional<engine::Vector2> StageProbe::MissPoint(std::uint32_t choice,
                                                     std::string& seen) const {
    game::PictureUI* picture = ShownPicture(driver_, seen);
    if (picture == nullptr) {
        return std::nullopt;
    }
    const game::StageData& stage = game::GameManager::Instance().SelectedStageData();
    if (!stage.answerTexture) {
        seen = "stage " + std::to_string(SelectedStage()) + " has no mask";
        return std::nullopt;
    }
    const engine::Texture2D& mask = *stage.answerTexture;
    const engine::EventSystem events;
    engine::OverlayState panels;
    ServiceOverlay::Capture(panels);
    std::vector<engine::Vector2> candidates;
    for (std::int32_t gy = 0; gy < kMissGrid; ++gy) {
        for (std::int32_t gx = 0; gx < kMissGrid; ++gx) {
            const engine::Vector2Int pixel{(2 * gx + 1) * mask.width() / (2 * kMissGrid),
                                           (2 * gy + 1) * mask.height() / (2 * kMissGrid)};
            const engine::Vector2 corner = picture->PixelToClickPos(pixel);
            const engine::Vector2 next =
                picture->PixelToClickPos(engine::Vector2Int{pixel.x + 1, pixel.y + 1});
            const engine::Vector2 point{(corner.x + next.x) * 0.5f, (corner.y + next.y) * 0.5f};
            const engine::Vector2Int back = picture->ClickPosToPixel(point);
            if (IsClearColour(stage, mask.GetPixel(back.x, back.y))) {
                continue;
            }
            engine::Graphic* top = events.RaycastTopmost(point);
            if (top == nullptr || engine::EventSystem::FindClickHandler(*top) != picture ||
                engine::OverlayInput::Covers(panels, point)) {
                continue;  // something over the picture would take the tap
            }
            candidates.push_back(point);
        }
    }
    if (candidates.empty()) {
        seen = "no point of the picture of stage " + std::to_string(SelectedStage()) +
               " misses the answer and is free to tap";
        return std::nullopt;
    }
    return candidates[choice % candidates.size()];
}

bool StageProbe::Decoding() {
    return !game::StagePreloader::Instance().Ready(SelectedStage());
}

bool StageProbe::Armed() const {
    auto* picture = driver_.FindComponent<game::PictureUI>();
    return picture != nullptr && picture->OnClick.HasSubscribers();
}

}  // namespace app
