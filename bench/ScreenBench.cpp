#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BundledGame.h"
#include "engine/core/SceneManager.h"
#include "game/Ingame/GameManager.h"
#include "game/Ingame/StagePreloader.h"

namespace {

// Game time run before measuring: the talk bubble's slide, the simulated ads' start-up and the
// screens' timed routines all settle well within it.
constexpr double kWarmUpSeconds = 5.0;

// Measures one frame of whatever the game shows, with the heap allocations per frame.
void MeasureFrames(benchmark::State& state, bench::BundledGame& game) {
    const std::uint64_t before = bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        game.RunFrame();
        ++frames;
    }
    const std::uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}

bool Ready(benchmark::State& state, bool ok, const bench::BundledGame& game) {
    if (!ok) {
        state.SkipWithError(game.error().c_str());
    }
    return ok;
}

void BM_FrameMenu(benchmark::State& state) {
    bench::BundledGame game;
    if (!Ready(state, game.Launch(), game)) {
        return;
    }
    game.WarmUp(kWarmUpSeconds);
    MeasureFrames(state, game);
}
BENCHMARK(BM_FrameMenu);

// The stage waiting for the tap: the opening talk closed and the picture armed.
void BM_FrameStage(benchmark::State& state) {
    bench::BundledGame game;
    if (!Ready(state, game.Launch() && game.OpenStageArmed(), game)) {
        return;
    }
    game.WarmUp(kWarmUpSeconds);
    if (!Ready(state, game.Armed(), game)) {
        return;
    }
    MeasureFrames(state, game);
}
BENCHMARK(BM_FrameStage);

void BM_FrameRecord(benchmark::State& state) {
    bench::BundledGame game;
    if (!Ready(state, game.Launch() && game.Open("RecordScene"), game)) {
        return;
    }
    game.WarmUp(kWarmUpSeconds);
    MeasureFrames(state, game);
}
BENCHMARK(BM_FrameRecord);

// The stage screen torn down and the next one built in its place, as the fail screen's retry
// does: the request, then the frame that destroys the old screen, builds the new one from its
// layout and runs its first steps. The stage's picture and mask are already decoded, the
// layouts already read.
void BM_StageSceneChange(benchmark::State& state) {
    bench::BundledGame game;
    if (!Ready(state, game.Launch() && game.OpenStageArmed(), game)) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (!Ready(state, game.Open("StageScene"), game)) {
            return;
        }
    }
    const std::uint64_t before = bench::AllocationCount();
    std::uint64_t changes = 0;
    for (auto _ : state) {
        engine::SceneManager::LoadScene("StageScene");
        game.RunFrame();
        ++changes;
    }
    const std::uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_change"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(changes));
    Ready(state, engine::SceneManager::ActiveSceneName() == "StageScene", game);
}
BENCHMARK(BM_StageSceneChange)->Unit(benchmark::kMicrosecond);

// The main thread's part of starting the next stage when its picture and mask were decoded
// ahead, as the clear screen has them decoded: the request, the frame that builds the stage
// screen and its first frame, where the stage flow takes the images in. Each start is of
// another stage. Arg 1 prepares nothing, so that the first frame waits for the decode, as every
// stage start did before.
void BM_StageLoadHitch(benchmark::State& state) {
    bench::BundledGame game;
    if (!Ready(state, game.Launch() && game.OpenStageArmed(), game)) {
        return;
    }
    const bool prepared = state.range(0) == 0;
    game::GameManager& manager = game::GameManager::Instance();
    game::StagePreloader& preloader = game::StagePreloader::Instance();
    std::int32_t next = manager.selectedStageIndex;
    for (auto _ : state) {
        state.PauseTiming();
        next = (next + 1) % manager.StageCount();
        if (prepared) {
            preloader.Prepare(next);
            // A benchmark waits for the decode (headless); the clear screen's seconds cover it.
            benchmark::DoNotOptimize(preloader.Ready(next));
        }
        state.ResumeTiming();
        manager.selectedStageIndex = next;
        engine::SceneManager::LoadScene("StageScene");
        game.RunFrame();
        game.RunFrame();
    }
    Ready(state, engine::SceneManager::ActiveSceneName() == "StageScene", game);
}
BENCHMARK(BM_StageLoadHitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
