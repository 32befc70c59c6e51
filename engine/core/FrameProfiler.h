#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a frame's time went to. Idle (waiting out the rest of a 60 Hz frame, or vsync) is
// measured so that it can be left out: a frame's time is the work it did.
enum class FramePhase : std::uint8_t { ScreenBuild, TextureDecode, Upload, Draw, Other, Idle };

// Steady-clock timing of the main thread's frames, split by phase, when switched on (the
// program's --frame-stats). Off, every call is a test of one flag. On, nothing is allocated
// per frame: frame times go into a histogram of 10 µs buckets made when it is switched on.
// Only the thread that switched it on is timed; a worker's decode is not the main thread's.
class FrameProfiler {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr double kBucketMs = 0.01;
    static constexpr std::size_t kBuckets = 100000;  // up to 1 s; longer frames share the last
    static constexpr std::size_t kWorstKept = 5;
    static constexpr std::size_t kPhases = 5;  // the phases before Idle

    // Where every time is read: the steady clock, unless a test gives a clock of its own
    // (null gives the steady clock back). Set it before Enable.
    using ClockSource = Clock::time_point (*)();
    static void SetClock(ClockSource now);

    // The time the process began its work (main), for the launch figure; without it the
    // launch is counted from Enable.
    static void MarkLaunch(Clock::time_point when = Clock::now());
    // Starts (or restarts) the statistics on the calling thread.
    static void Enable();
    static void Disable();
    [[nodiscard]] static bool enabled();

    // The frame loop's brackets; the screen name labels the frame among the worst.
    static void BeginFrame();
    static void EndFrame(std::string_view screen);

    // Time spent while one lives counts toward its phase and not toward the enclosing one.
    class Scope {
    public:
        explicit Scope(FramePhase phase);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool active_ = false;
    };

    struct Frame {
        std::uint64_t index = 0;  // 1 for the first frame
        double ms = 0.0;
        std::array<double, kPhases> phaseMs{};
        std::array<char, 32> screen{};
    };
    struct Report {
        std::uint64_t frames = 0;
        double launchToFirstFrameMs = 0.0;  // to the end of the first frame (drawn, presented)
        double firstFrameMs = 0.0;
        double p50 = 0.0;
        double p95 = 0.0;
        double p99 = 0.0;
        double maxMs = 0.0;
        std::uint64_t over16 = 0;
        std::uint64_t over33 = 0;
        std::uint64_t over16AfterFirst = 0;
        std::uint64_t over33AfterFirst = 0;
        std::vector<Frame> worst;  // longest first
    };
    [[nodiscard]] static Report Summary();
    // The report as lines starting with "frame-stats: ".
    [[nodiscard]] static std::vector<std::string> Lines();
    [[nodiscard]] static const char* PhaseName(FramePhase phase);
};

}  // namespace engine
