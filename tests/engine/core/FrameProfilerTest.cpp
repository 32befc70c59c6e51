#include "engine/core/FrameProfiler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// The profiler's clock in these tests: it moves only when a test moves it, so every figure is
// exact and none depends on how busy the machine is.
std::atomic<FrameProfiler::Clock::rep> fakeTicks{0};

FrameProfiler::Clock::time_point FakeNow() {
    return FrameProfiler::Clock::time_point(FrameProfiler::Clock::duration(fakeTicks.load()));
}

void Spend(std::chrono::milliseconds ms) {
    fakeTicks += std::chrono::duration_cast<FrameProfiler::Clock::duration>(ms).count();
}

void TimedFrame(FramePhase phase, std::chrono::milliseconds spent) {
    FrameProfiler::BeginFrame();
    {
        const FrameProfiler::Scope scope(phase);
        Spend(spent);
    }
    FrameProfiler::EndFrame("TestScene");
}

double PhaseMs(const FrameProfiler::Frame& frame, FramePhase phase) {
    return frame.phaseMs[static_cast<std::size_t>(phase)];
}

class FrameProfilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameProfiler::SetClock(&FakeNow);
        FrameProfiler::MarkLaunch(FakeNow());
        Spend(3ms);  // from main to the start of the frame loop
        FrameProfiler::Enable();
    }
    void TearDown() override {
        FrameProfiler::Disable();
        FrameProfiler::SetClock(nullptr);
    }
};

TEST_F(FrameProfilerTest, ANestedPhaseIsTakenOutOfItsParentAndWaitingIsNoWork) {
    // A draw of 25 ms, 20 of them spent uploading, after 2 ms of other work.
    FrameProfiler::BeginFrame();
    Spend(2ms);
    {
        const FrameProfiler::Scope drawing(FramePhase::Draw);
        Spend(5ms);
        const FrameProfiler::Scope uploading(FramePhase::Upload);
        Spend(20ms);
    }
    FrameProfiler::EndFrame("StageScene");
    // 40 ms of waiting and nothing else: the frame did no work.
    TimedFrame(FramePhase::Idle, 40ms);

    const FrameProfiler::Report report = FrameProfiler::Summary();
    ASSERT_EQ(report.frames, 2U);
    ASSERT_EQ(report.worst.size(), 2U);
    const FrameProfiler::Frame& drawn = report.worst[0];
    EXPECT_EQ(drawn.index, 1U);
    EXPECT_EQ(std::string(drawn.screen.data()), "StageScene");
    EXPECT_DOUBLE_EQ(drawn.ms, 27.0);
    EXPECT_DOUBLE_EQ(PhaseMs(drawn, FramePhase::Upload), 20.0);
    EXPECT_DOUBLE_EQ(PhaseMs(drawn, FramePhase::Draw), 5.0);
    EXPECT_DOUBLE_EQ(PhaseMs(drawn, FramePhase::Other), 2.0);
    // The upload is not counted twice: the phases add up to the frame.
    double sum = 0.0;
    for (double ms : drawn.phaseMs) {
        sum += ms;
    }
    EXPECT_DOUBLE_EQ(sum, drawn.ms);

    const FrameProfiler::Frame& waited = report.worst[1];
    EXPECT_EQ(waited.index, 2U);
    EXPECT_EQ(waited.ms, 0.0);
    EXPECT_EQ(PhaseMs(waited, FramePhase::Draw), 0.0);
    EXPECT_EQ(report.over16, 1U);
    EXPECT_EQ(report.over16AfterFirst, 0U);
    EXPECT_DOUBLE_EQ(report.firstFrameMs, 27.0);
    EXPECT_DOUBLE_EQ(report.launchToFirstFrameMs, 30.0) << "3 ms before the loop, then the frame";
}

TEST_F(FrameProfilerTest, PercentilesCountTheFramesAndOnlyTheFiveLongestAreKept) {
    for (int i = 0; i < 8; ++i) {
        TimedFrame(FramePhase::Other, 1ms);
    }
    TimedFrame(FramePhase::TextureDecode, 35ms);
    TimedFrame(FramePhase::Other, 2ms);

    const FrameProfiler::Report report = FrameProfiler::Summary();
    EXPECT_EQ(report.frames, 10U);
    EXPECT_EQ(report.over33, 1U);
    EXPECT_EQ(report.over33AfterFirst, 1U);
    EXPECT_DOUBLE_EQ(report.maxMs, 35.0);
    // Eight frames of 1 ms and one of 2: the median is the middle of the 1 ms bucket, the 95th
    // percentile (the tenth frame of ten) and the top percent are the slow one.
    EXPECT_NEAR(report.p50, 1.005, 1e-9);
    EXPECT_DOUBLE_EQ(report.p95, 35.0);
    EXPECT_DOUBLE_EQ(report.p99, 35.0);
    ASSERT_EQ(report.worst.size(), FrameProfiler::kWorstKept);
    // The slow frame, the 2 ms one, then the first three of the 1 ms ones.
    const std::uint64_t worstIndices[] = {9, 10, 1, 2, 3};
    for (std::size_t i = 0; i < report.worst.size(); ++i) {
        EXPECT_EQ(report.worst[i].index, worstIndices[i]) << "worst " << i + 1;
    }
    EXPECT_DOUBLE_EQ(PhaseMs(report.worst[0], FramePhase::TextureDecode), 35.0);
    EXPECT_DOUBLE_EQ(report.worst[1].ms, 2.0);
    EXPECT_DOUBLE_EQ(report.worst[4].ms, 1.0);
    const std::vector<std::string> lines = FrameProfiler::Lines();
    ASSERT_EQ(lines.size(), 3U + FrameProfiler::kWorstKept);
    EXPECT_EQ(lines[0],
              "frame-stats: 10 frames; launch to the end of the first frame 4.0 ms (the first "
              "frame itself 1.0 ms)");
    EXPECT_EQ(lines[1],
              "frame-stats: frame time p50 1.01 ms, p95 35.00 ms, p99 35.00 ms, max 35.00 ms");
    EXPECT_EQ(lines[2],
              "frame-stats: over 16.7 ms: 1 frame (1 after the first); over 33.3 ms: 1 frame (1 "
              "after the first)");
    EXPECT_EQ(lines[3],
              "frame-stats: worst 1: frame 9 (TestScene) 35.00 ms = screen build 0.00, texture "
              "decode 35.00, upload 0.00, draw 0.00, other 0.00");
}

TEST_F(FrameProfilerTest, AnotherThreadIsNotTimedAndOffNothingIsCounted) {
    FrameProfiler::BeginFrame();
    std::thread worker([] {
        const FrameProfiler::Scope decoding(FramePhase::TextureDecode);
        Spend(20ms);
    });
    worker.join();
    FrameProfiler::EndFrame("MenuScene");
    const FrameProfiler::Report report = FrameProfiler::Summary();
    ASSERT_EQ(report.worst.size(), 1U);
    EXPECT_EQ(PhaseMs(report.worst[0], FramePhase::TextureDecode), 0.0);
    EXPECT_DOUBLE_EQ(PhaseMs(report.worst[0], FramePhase::Other), 20.0) << "the main thread waited";

    FrameProfiler::Disable();
    TimedFrame(FramePhase::Draw, 0ms);
    EXPECT_EQ(FrameProfiler::Summary().frames, 1U);
}

}  // namespace
}  // namespace engine
