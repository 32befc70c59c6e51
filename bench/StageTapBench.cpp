#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BundledGame.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/UI/PictureUI.h"
#include "game/ScriptableData/ClickEvent.h"
#include "game/ScriptableData/StageData.h"

namespace {

// The stage flow's judgement of a tapped mask colour: the colour's event, and whether it is the
// answer.
bool Judge(const game::StageData& stage, engine::Color colour) {
    game::ClickEvent found;
    return stage.GetClickEventbyColor(colour, found) &&
           found.clickEventType == game::ClickEventType::Clear;
}

// A tap on the stage picture as the event system delivers it (a press and a release on the
// picture), through the point's conversion to a mask pixel, the pixel's colour and its event, to
// the verdict. The stage is the bundled first stage on its real screen; the taps cycle through
// the answer and points around the picture that miss it.
void BM_TapToVerdict(benchmark::State& state) {
    bench::BundledGame game;
    if (!game.Launch() || !game.Open("StageScene")) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    // The opening talk is left open, so the stage flow is not listening yet and the only
    // subscriber is the judge below.
    game::PictureUI* picture = game.Picture();
    if (picture == nullptr || picture->OnClick.HasSubscribers()) {
        state.SkipWithError("the stage screen has no PictureUI, or its taps are already taken");
        return;
    }
    const game::StageData& stage = game::GameManager::Instance().SelectedStageData();
    std::uint64_t clears = 0;
    std::uint64_t verdicts = 0;
    const engine::EventToken token =
        picture->OnClick.Subscribe([&](engine::Vector2, engine::Color colour) {
            clears += Judge(stage, colour) ? 1U : 0U;
            ++verdicts;
        });

    // The answer pixel's centre, then a spread of points over the picture.
    std::vector<engine::PointerEventData> taps;
    const engine::Vector2Int answer = picture->FindAnswerPixel();
    const engine::Vector2 corner = picture->PixelToClickPos(answer);
    const engine::Vector2 beyond = picture->PixelToClickPos({answer.x + 1, answer.y + 1});
    const engine::Vector2 answerPoint{(corner.x + beyond.x) * 0.5f, (corner.y + beyond.y) * 0.5f};
    taps.push_back({answerPoint, answerPoint});
    for (const float fx : {0.15f, 0.5f, 0.85f}) {
        for (const float fy : {0.1f, 0.3f, 0.7f}) {
            const engine::Vector2 point{1080.0f * fx, 1920.0f * fy};
            taps.push_back({point, point});
        }
    }

    // A click is judged only when its press went down on the armed picture, as the event system
    // delivers them: each tap is both.
    const auto tap = [picture](const engine::PointerEventData& at) {
        picture->OnPointerDown(at);
        picture->OnPointerClick(at);
    };

    // The answer point must judge as a clear and the spread must hold misses, or the loop would
    // measure something other than a verdict.
    tap(taps.front());
    if (verdicts != 1 || clears != 1) {
        state.SkipWithError("a tap on the located answer was not judged a clear");
        return;
    }
    clears = 0;
    verdicts = 0;
    for (const engine::PointerEventData& at : taps) {
        tap(at);
    }
    if (verdicts != taps.size() || clears == 0 || clears == verdicts) {
        state.SkipWithError("the taps were not judged as a mix of clears and misses");
        return;
    }

    clears = 0;
    verdicts = 0;
    std::size_t next = 0;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        tap(taps[next]);
        next = next + 1 == taps.size() ? 0 : next + 1;
    }
    const std::uint64_t allocations = bench::AllocationCount() - before;
    benchmark::DoNotOptimize(clears);
    picture->OnClick.Unsubscribe(token);
    if (verdicts != static_cast<std::uint64_t>(state.iterations())) {
        state.SkipWithError("not every tap reached a verdict");
        return;
    }
    state.counters["allocs_per_tap"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(verdicts));
}
BENCHMARK(BM_TapToVerdict);

// An answer mask of the given size: a white background with a few other coloured objects and an
// opaque black answer about the size the stages use (an ellipse a fifth of the width across),
// placed off-centre so that the seed lies near its top and the search's rays cross most of it.
std::shared_ptr<engine::Texture2D> MakeMask(std::int32_t width, std::int32_t height) {
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> rgba(w * h * 4U, 255U);
    const auto paintEllipse = [&](float cx, float cy, float rx, float ry,
                                  std::array<std::uint8_t, 4> colour) {
        for (std::size_t y = 0; y < h; ++y) {
            for (std::size_t x = 0; x < w; ++x) {
                const float dx = (static_cast<float>(x) - cx) / rx;
                const float dy = (static_cast<float>(y) - cy) / ry;
                if (dx * dx + dy * dy <= 1.0f) {
                    std::uint8_t* p = &rgba[(y * w + x) * 4U];
                    for (std::size_t c = 0; c < 4U; ++c) {
                        p[c] = colour[c];
                    }
                }
            }
        }
    };
    const auto fw = static_cast<float>(width);
    const auto fh = static_cast<float>(height);
    paintEllipse(0.3f * fw, 0.7f * fh, 0.2f * fw, 0.1f * fh, {200, 40, 40, 255});
    paintEllipse(0.7f * fw, 0.8f * fh, 0.15f * fw, 0.08f * fh, {40, 200, 40, 255});
    paintEllipse(0.62f * fw, 0.38f * fh, 0.1f * fw, 0.1f * fw * 0.8f, {0, 0, 0, 255});
    return engine::Texture2D::FromPixels(width, height, std::move(rgba));
}

// The answer search over an in-memory mask, on the stage screen's PictureUI.
void BM_FindAnswerPixel(benchmark::State& state, std::int32_t width, std::int32_t height) {
    bench::BundledGame game;
    if (!game.Launch() || !game.Open("StageScene")) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    game::PictureUI* picture = game.Picture();
    const auto* image = picture != nullptr ? picture->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) {
        state.SkipWithError("the stage screen has no PictureUI with an Image");
        return;
    }
    const std::shared_ptr<engine::Texture2D> mask = MakeMask(width, height);
    picture->SetImage(image->sprite, mask);
    const engine::Vector2Int found = picture->FindAnswerPixel();
    const engine::Color colour = mask->GetPixel(found.x, found.y);
    if (colour.r != 0.0f || colour.g != 0.0f || colour.b != 0.0f || colour.a != 1.0f) {
        state.SkipWithError("the search did not end on the black answer");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(picture->FindAnswerPixel());
    }
}
BENCHMARK_CAPTURE(BM_FindAnswerPixel, 1080x1920, 1080, 1920)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindAnswerPixel, 4096x4096, 4096, 4096)->Unit(benchmark::kMicrosecond);

}  // namespace
