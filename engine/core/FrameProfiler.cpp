#include "engine/core/FrameProfiler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

namespace engine {
namespace {

constexpr std::size_t kMaxOpenScopes = 8;
constexpr std::size_t kPhaseSlots = 6;

struct OpenScope {
    FramePhase phase = FramePhase::Other;
    FrameProfiler::Clock::time_point start;
    FrameProfiler::Clock::duration children{};
};

struct ProfilerState {
    bool enabled = false;
    std::thread::id thread;
    std::optional<FrameProfiler::Clock::time_point> launch;
    FrameProfiler::Clock::time_point enabledAt;
    std::vector<std::uint32_t> histogram;
    // The counts; the percentiles and the worst frames are filled in by Summary.
    FrameProfiler::Report totals;
    std::array<FrameProfiler::Frame, FrameProfiler::kWorstKept> worst{};
    std::size_t worstCount = 0;
    // The frame being timed.
    bool inFrame = false;
    FrameProfiler::Clock::time_point frameStart;
    std::array<FrameProfiler::Clock::duration, kPhaseSlots> phases{};
    std::array<OpenScope, kMaxOpenScopes> open{};
    std::size_t depth = 0;
};

ProfilerState& profilerState() {
    static ProfilerState s;
    return s;
}

FrameProfiler::ClockSource& profilerClock() {
    static FrameProfiler::ClockSource now = nullptr;
    return now;
}

FrameProfiler::Clock::time_point ProfilerNow() {
    const FrameProfiler::ClockSource now = profilerClock();
    return now != nullptr ? now() : FrameProfiler::Clock::now();
}

double ToMs(FrameProfiler::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

bool OnTimedThread(const ProfilerState& s) {
    return s.enabled && std::this_thread::get_id() == s.thread;
}

void KeepIfWorst(ProfilerState& s, const FrameProfiler::Frame& frame) {
    if (s.worstCount == s.worst.size() && frame.ms <= s.worst.back().ms) {
        return;
    }
    std::size_t at = std::min(s.worstCount, s.worst.size() - 1);
    while (at > 0 && s.worst[at - 1].ms < frame.ms) {
        s.worst[at] = s.worst[at - 1];
        --at;
    }
    s.worst[at] = frame;
    s.worstCount = std::min(s.worstCount + 1, s.worst.size());
}

double FramePercentile(const ProfilerState& s, double fraction) {
    if (s.totals.frames == 0) {
        return 0.0;
    }
    const auto wanted =
        static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(s.totals.frames)));
    std::uint64_t seen = 0;
    for (std::size_t b = 0; b < s.histogram.size(); ++b) {
        seen += s.histogram[b];
        if (seen >= std::max<std::uint64_t>(wanted, 1)) {
            // The middle of the bucket, never above the longest frame seen.
            return std::min((static_cast<double>(b) + 0.5) * FrameProfiler::kBucketMs,
                            s.totals.maxMs);
        }
    }
    return s.totals.maxMs;
}

std::string FixedText(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

std::string FramesText(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " frame" : " frames");
}

}  // namespace

void FrameProfiler::SetClock(ClockSource now) {
    profilerClock() = now;
}

void FrameProfiler::MarkLaunch(FrameProfiler::Clock::time_point when) {
    profilerState().launch = when;
}

void FrameProfiler::Enable() {
    ProfilerState& s = profilerState();
    const std::optional<FrameProfiler::Clock::time_point> launch = s.launch;
    s = ProfilerState{};
    s.launch = launch;
    s.enabled = true;
    s.thread = std::this_thread::get_id();
    s.enabledAt = ProfilerNow();
    s.histogram.assign(kBuckets, 0);
}

void FrameProfiler::Disable() {
    profilerState().enabled = false;
}

bool FrameProfiler::enabled() {
    return profilerState().enabled;
}

void FrameProfiler::BeginFrame() {
    ProfilerState& s = profilerState();
    if (!OnTimedThread(s)) {
        return;
    }
    s.inFrame = true;
    s.phases.fill(FrameProfiler::Clock::duration{});
    s.frameStart = ProfilerNow();
}

void FrameProfiler::EndFrame(std::string_view screen) {
    ProfilerState& s = profilerState();
    if (!OnTimedThread(s) || !s.inFrame) {
        return;
    }
    s.inFrame = false;
    const FrameProfiler::Clock::time_point now = ProfilerNow();
    const FrameProfiler::Clock::duration idle =
        s.phases[static_cast<std::size_t>(FramePhase::Idle)];
    const FrameProfiler::Clock::duration work =
        std::max(now - s.frameStart - idle, FrameProfiler::Clock::duration{});

    Frame frame;
    FrameProfiler::Report& t = s.totals;
    frame.index = ++t.frames;
    frame.ms = ToMs(work);
    FrameProfiler::Clock::duration named{};
    for (std::size_t p = 0; p < kPhases; ++p) {
        if (p != static_cast<std::size_t>(FramePhase::Other)) {
            named += s.phases[p];
        }
    }
    s.phases[static_cast<std::size_t>(FramePhase::Other)] +=
        std::max(work - named, FrameProfiler::Clock::duration{});
    for (std::size_t p = 0; p < kPhases; ++p) {
        frame.phaseMs[p] = ToMs(s.phases[p]);
    }
    const std::size_t length = std::min(screen.size(), frame.screen.size() - 1);
    std::copy_n(screen.data(), length, frame.screen.data());
    frame.screen[length] = '\0';

    if (frame.index == 1) {
        t.launchToFirstFrameMs = ToMs(now - s.launch.value_or(s.enabledAt));
        t.firstFrameMs = frame.ms;
    }
    t.maxMs = std::max(t.maxMs, frame.ms);
    const auto bucket = static_cast<std::size_t>(frame.ms / kBucketMs);
    ++s.histogram[std::min(bucket, kBuckets - 1)];
    const bool afterFirst = frame.index > 1;
    if (frame.ms > 1000.0 / 60.0) {
        ++t.over16;
        t.over16AfterFirst += afterFirst ? 1 : 0;
    }
    if (frame.ms > 1000.0 / 30.0) {
        ++t.over33;
        t.over33AfterFirst += afterFirst ? 1 : 0;
    }
    KeepIfWorst(s, frame);
}

FrameProfiler::Scope::Scope(FramePhase phase) {
    ProfilerState& s = profilerState();
    if (!OnTimedThread(s) || s.depth == kMaxOpenScopes) {
        return;
    }
    active_ = true;
    s.open[s.depth++] = OpenScope{phase, ProfilerNow(), FrameProfiler::Clock::duration{}};
}

FrameProfiler::Scope::~Scope() {
    if (!active_) {
        return;
    }
    ProfilerState& s = profilerState();
    if (s.depth == 0) {
        return;  // switched on again while open
    }
    const OpenScope& open = s.open[--s.depth];
    const FrameProfiler::Clock::duration elapsed = ProfilerNow() - open.start;
    s.phases[static_cast<std::size_t>(open.phase)] +=
        std::max(elapsed - open.children, FrameProfiler::Clock::duration{});
    if (s.depth > 0) {
        s.open[s.depth - 1].children += elapsed;
    }
}

FrameProfiler::Report FrameProfiler::Summary() {
    const ProfilerState& s = profilerState();
    Report r = s.totals;
    r.p50 = FramePercentile(s, 0.50);
    r.p95 = FramePercentile(s, 0.95);
    r.p99 = FramePercentile(s, 0.99);
    r.worst.assign(s.worst.begin(), s.worst.begin() + static_cast<std::ptrdiff_t>(s.worstCount));
    return r;
}

const char* FrameProfiler::PhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::ScreenBuild:
            return "screen build";
        case FramePhase::TextureDecode:
            return "texture decode";
        case FramePhase::Upload:
            return "upload";
        case FramePhase::Draw:
            return "draw";
        case FramePhase::Other:
            return "other";
        case FramePhase::Idle:
            return "idle";
    }
    return "other";
}

std::vector<std::string> FrameProfiler::Lines() {
    const Report r = Summary();
    const std::string prefix = "frame-stats: ";
    std::vector<std::string> lines;
    lines.push_back(prefix + FramesText(r.frames) + "; launch to the end of the first frame " +
                    FixedText(r.launchToFirstFrameMs, 1) + " ms (the first frame itself " +
                    FixedText(r.firstFrameMs, 1) + " ms)");
    lines.push_back(prefix + "frame time p50 " + FixedText(r.p50, 2) + " ms, p95 " +
                    FixedText(r.p95, 2) + " ms, p99 " + FixedText(r.p99, 2) + " ms, max " +
                    FixedText(r.maxMs, 2) + " ms");
    lines.push_back(prefix + "over 16.7 ms: " + FramesText(r.over16) + " (" +
                    std::to_string(r.over16AfterFirst) +
                    " after the first); over 33.3 ms: " + FramesText(r.over33) + " (" +
                    std::to_string(r.over33AfterFirst) + " after the first)");
    for (std::size_t i = 0; i < r.worst.size(); ++i) {
        const Frame& f = r.worst[i];
        std::string line = prefix + "worst " + std::to_string(i + 1) + ": frame " +
                           std::to_string(f.index) + " (" + f.screen.data() + ") " +
                           FixedText(f.ms, 2) + " ms =";
        for (std::size_t p = 0; p < kPhases; ++p) {
            line += std::string(p == 0 ? " " : ", ") + PhaseName(static_cast<FramePhase>(p)) + " " +
                    FixedText(f.phaseMs[p], 2);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace engine
