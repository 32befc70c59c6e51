#include <benchmark/benchmark.h>

#include "backends/headless/CodeSceneSource.h"
#include "backends/headless/HeadlessBackend.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

// A component with typical per-frame work: it moves its object a little.
class Mover : public engine::Component {
protected:
    void Update() override {
        engine::Vector3 p = transform().localPosition();
        p.x += engine::Time::deltaTime();
        transform().SetLocalPosition(p);
    }
};

// A component that keeps a routine waiting on a timer, as the game's views do.
class Ticker : public engine::Component {
public:
    int ticks = 0;

protected:
    void Start() override { StartCoroutine(Run()); }
    engine::Routine Run() {
        for (;;) {
            ++ticks;
            co_await engine::WaitForSeconds(0.03);
        }
    }
};

// One frame of a screen of 200 objects with 2 components each.
void BM_EngineFrame200(benchmark::State& state) {
    engine::HeadlessBackend backend;
    engine::CodeSceneSource scenes;
    scenes.Add("Bench", [](engine::Scene& scene, std::vector<engine::Component*>& dormant) {
        for (int i = 0; i < 200; ++i) {
            auto* o = engine::GameObject::CreateIn(scene, 'o' + std::to_string(i), nullptr,
                                                   std::make_unique<engine::Transform>());
            auto mover = std::make_unique<Mover>();
            auto ticker = std::make_unique<Ticker>();
            dormant.push_back(mover.get());
            dormant.push_back(ticker.get());
            o->AttachDormant(std::move(mover));
            o->AttachDormant(std::move(ticker));
        }
    });
    engine::World world(backend, scenes);
    world.Start("Bench");
    for (int i = 0; i < 120; ++i) {
        world.RunFrame();  // warm up: every routine and list has reached its steady size
    }
    const std::uint64_t before = bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        world.RunFrame();
        ++frames;
    }
    const std::uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_EngineFrame200);

}  // namespace

BENCHMARK_MAIN();
