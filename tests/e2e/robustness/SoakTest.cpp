// A long headless autoplay of the bundled game: it finishes cleanly (in the sanitizer build: no
// error and no leak) and its resident memory at the end is within a tenth of what it was after
// the first hundred attempts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/support/ProgramRun.h"

namespace game {
namespace {

constexpr int kAttempts = 300;
constexpr auto kRunLimit = std::chrono::minutes(4);

TEST(SoakTest, ALongAutoplayEndsCleanlyWithoutGrowingInMemory) {
    const std::string attempts = std::to_string(kAttempts);
    engine::testing::ProgramCall call;
    call.program = HM_PROGRAM;
    call.args = {"--headless", "--autoplay", attempts, "--seed", "7"};
    call.timeLimit = kRunLimit;
    const auto start = std::chrono::steady_clock::now();
    const engine::testing::ProgramExit run = engine::testing::RunProgram(call);
    ASSERT_FALSE(run.timedOut) << "the autoplay of " << kAttempts
                               << " attempts did not end in time";
    const std::string& transcript = run.out;
    const std::string& errors = run.err;
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.status, 0) << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    EXPECT_NE(transcript.find("autoplay: " + attempts + " attempts"), std::string::npos);

    double atMark = 0.0;
    double atEnd = 0.0;
    const std::size_t line = transcript.find("autoplay memory: resident ");
    ASSERT_NE(line, std::string::npos)
        << transcript.substr(transcript.size() > 500 ? transcript.size() - 500 : 0);
    ASSERT_EQ(std::sscanf(transcript.c_str() + line,
                          "autoplay memory: resident %lf MB after 100 attempts, %lf MB at the end",
                          &atMark, &atEnd),
              2)
        << transcript.substr(line, 120);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d attempts in %.1f s: %.1f MB after 100, %.1f MB at the end\n", kAttempts,
                seconds, atMark, atEnd);
    EXPECT_GT(atMark, 0.0);
    EXPECT_LE(atEnd, atMark * 1.10);
    EXPECT_GE(atEnd, atMark * 0.90);
}

}  // namespace
}  // namespace game
