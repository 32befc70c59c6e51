#include "engine/core/FrameProfiler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

void TimedFrame(FramePhase phase, std::chrono::milliseconds sleep) {
    FrameProfiler::BeginFrame();
    {
        const FrameProfiler::Scope scope(phase);
        std::this_thread::sleep_for(sleep);
    }
    FrameProfiler::EndFrame("TestScene");
}

double PhaseMs(const FrameProfiler::Frame& frame, FramePhase phase) {
    return frame.phaseMs[static_cast<std::size_t>(phase)];
}

class FrameProfilerTest : public ::testing::Test {
protected:
    void SetUp() override { FrameProfiler::Enable(); }
    void TearDown() override { FrameProfiler::Disable(); }
};

TEST_F(FrameProfilerTest, ANestedPhaseIsTakenOutOfItsParentAndWaitingIsNoWork) {
    // A draw of at least 25 ms, 20 of them spent uploading.
    FrameProfiler::BeginFrame();
    {
        const FrameProfiler::Scope drawing(FramePhase::Draw);
        std::this_thread::sleep_for(5ms);
        const FrameProfiler::Scope uploading(FramePhase::Upload);
        std::this_thread::sleep_for(20ms);
    }
    FrameProfiler::EndFrame("StageScene");
    // 40 ms of waiting and nothing else: the frame did (almost) no work.
    TimedFrame(FramePhase::Idle, 40ms);

    const FrameProfiler::Report report = FrameProfiler::Summary();
    ASSERT_EQ(report.frames, 2U);
    ASSERT_EQ(report.worst.size(), 2U);
    const FrameProfiler::Frame& drawn = report.worst[0];
    EXPECT_EQ(drawn.index, 1U);
    EXPECT_EQ(std::string(drawn.screen.data()), "StageScene");
    EXPECT_GE(drawn.ms, 25.0);
    EXPECT_GE(PhaseMs(drawn, FramePhase::Upload), 20.0);
    EXPECT_GE(PhaseMs(drawn, FramePhase::Draw), 5.0);
    // The upload is not counted twice: the phases add up to the frame.
    double sum = 0.0;
    for (double ms : drawn.phaseMs) {
        sum += ms;
    }
    EXPECT_NEAR(sum, drawn.ms, 0.01);

    const FrameProfiler::Frame& waited = report.worst[1];
    EXPECT_EQ(waited.index, 2U);
    EXPECT_LT(waited.ms, drawn.ms);
    EXPECT_EQ(PhaseMs(waited, FramePhase::Draw), 0.0);
    EXPECT_EQ(report.over16, 1U);
    EXPECT_EQ(report.over16AfterFirst, 0U);
    EXPECT_GE(report.launchToFirstFrameMs, drawn.ms);
}

TEST_F(FrameProfilerTest, PercentilesCountTheFramesAndOnlyTheFiveLongestAreKept) {
    for (int i = 0; i < 8; ++i) {
        TimedFrame(FramePhase::Other, 0ms);
    }
    TimedFrame(FramePhase::TextureDecode, 35ms);
    TimedFrame(FramePhase::Other, 0ms);

    const FrameProfiler::Report report = FrameProfiler::Summary();
    EXPECT_EQ(report.frames, 10U);
    EXPECT_EQ(report.over33, 1U);
    EXPECT_EQ(report.over33AfterFirst, 1U);
    EXPECT_GE(report.maxMs, 35.0);
    EXPECT_LE(report.p50, report.p95);
    EXPECT_LE(report.p95, report.p99);
    EXPECT_LE(report.p99, report.maxMs);
    // Nine frames of ten did nothing: the median is one of them, the top percent is the slow one.
    EXPECT_LT(report.p50, 35.0);
    EXPECT_GE(report.p99, 34.99);
    ASSERT_EQ(report.worst.size(), FrameProfiler::kWorstKept);
    EXPECT_EQ(report.worst[0].index, 9U);
    EXPECT_GE(PhaseMs(report.worst[0], FramePhase::TextureDecode), 35.0);
    for (std::size_t i = 1; i < report.worst.size(); ++i) {
        EXPECT_GE(report.worst[i - 1].ms, report.worst[i].ms);
    }
    const std::vector<std::string> lines = FrameProfiler::Lines();
    ASSERT_EQ(lines.size(), 3U + FrameProfiler::kWorstKept);
    EXPECT_EQ(lines[0].rfind("frame-stats: 10 frames; launch to the end of the first frame", 0), 0U)
        << lines[0];
    EXPECT_NE(lines[3].find("worst 1: frame 9 (TestScene)"), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find("texture decode 3"), std::string::npos) << lines[3];
}

TEST_F(FrameProfilerTest, AnotherThreadIsNotTimedAndOffNothingIsCounted) {
    FrameProfiler::BeginFrame();
    std::thread worker([] {
        const FrameProfiler::Scope decoding(FramePhase::TextureDecode);
        std::this_thread::sleep_for(20ms);
    });
    worker.join();
    FrameProfiler::EndFrame("MenuScene");
    const FrameProfiler::Report report = FrameProfiler::Summary();
    ASSERT_EQ(report.worst.size(), 1U);
    EXPECT_EQ(PhaseMs(report.worst[0], FramePhase::TextureDecode), 0.0);

    FrameProfiler::Disable();
    TimedFrame(FramePhase::Draw, 0ms);
    EXPECT_EQ(FrameProfiler::Summary().frames, 1U);
}

}  // namespace
}  // namespace engine
