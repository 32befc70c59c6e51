// The tests' way of running a program as a child: what it wrote, how it ended, its environment,
// and a run that outlives its limit killed together with what it started.
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/support/EnvScope.h"
#include "tests/support/PollUntil.h"
#include "tests/support/TempDir.h"

namespace engine::testing {
namespace {

ProgramCall Shell(const std::string& script) {
    ProgramCall call;
    call.program = "/bin/sh";
    call.args = {"-c", script};
    return call;
}

TEST(ProgramRunTest, OutputErrorAndStatusComeBackApartOrTogether) {
    const ProgramExit apart = RunProgram(Shell("echo out; echo err >&2; exit 3"));
    EXPECT_TRUE(apart.started);
    EXPECT_TRUE(apart.exited);
    EXPECT_EQ(apart.status, 3);
    EXPECT_EQ(apart.out, "out\n");
    EXPECT_EQ(apart.err, "err\n");
    EXPECT_EQ(apart.Describe(), "exit 3\nerr\n");

    ProgramCall merged = Shell("echo out; echo err >&2");
    merged.errToOut = true;
    const ProgramExit together = RunProgram(merged);
    EXPECT_EQ(together.status, 0);
    EXPECT_EQ(together.out, "out\nerr\n");
    EXPECT_EQ(together.err, "");

    // More than a pipe holds, on both streams at once: neither side waits for the other.
    const ProgramExit big =
        RunProgram(Shell("i=0; while [ $i -lt 20000 ]; do echo 0123456789; echo abcdefghij >&2; "
                         "i=$((i+1)); done"));
    EXPECT_EQ(big.status, 0);
    EXPECT_EQ(big.out.size(), 220000U);
    EXPECT_EQ(big.err.size(), 220000U);
}

TEST(ProgramRunTest, OutputGoesToFilesWhenAsked) {
    const TempDir dir("program-run");
    ProgramCall call = Shell("echo out; echo err >&2");
    call.outFile = dir / "out.txt";
    call.errFile = dir / "err.txt";
    const ProgramExit run = RunProgram(call);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(TempDir::ReadFile(dir / "out.txt"), "out\n");
    EXPECT_EQ(TempDir::ReadFile(dir / "err.txt"), "err\n");
}

TEST(ProgramRunTest, TheEnvironmentIsTheParentsWithTheChanges) {
    EnvScope env;
    env.Set("HM_RUN_KEPT", "kept");
    env.Set("HM_RUN_GONE", "here");
    env.Set("HM_RUN_LIST", "a=1");
    ProgramCall call = Shell("echo \"$HM_RUN_KEPT ${HM_RUN_GONE-unset} $HM_RUN_NEW $HM_RUN_LIST\"");
    call.env = {
        {"HM_RUN_GONE", std::nullopt}, {"HM_RUN_NEW", "new"}, AppendedEnv("HM_RUN_LIST", "b=2")};
    EXPECT_EQ(RunProgram(call).out, "kept unset new a=1:b=2\n");
    EXPECT_EQ(AppendedEnv("HM_RUN_NOT_SET", "b=2").second, "b=2");
}

TEST(ProgramRunTest, ARunPastItsLimitIsKilledWithWhatItStarted) {
    // The shell starts a sleeper that would hold the output pipe open after the shell is gone.
    ProgramCall call = Shell("echo begun; sleep 60 & wait");
    call.timeLimit = std::chrono::milliseconds(300);
    const auto start = std::chrono::steady_clock::now();
    const ProgramExit run = RunProgram(call);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(run.signal, SIGKILL);
    EXPECT_EQ(run.out, "begun\n") << "what it wrote before the kill is kept";
    EXPECT_EQ(run.Describe(), "still running after 0.3 s: killed");
}

TEST(ProgramRunTest, AProgramThatCannotStartOrCrashesSaysSo) {
    ProgramCall missing;
    missing.program = "/nonexistent/hollowmere";
    const ProgramExit notRun = RunProgram(missing);
    EXPECT_FALSE(notRun.started);
    EXPECT_EQ(notRun.Describe(),
              "not started: cannot run /nonexistent/hollowmere: No such file "
              "or directory");

    const ProgramExit crashed = RunProgram(Shell("kill -SEGV $$"));
    EXPECT_FALSE(crashed.exited);
    EXPECT_EQ(crashed.signal, SIGSEGV);
    EXPECT_EQ(crashed.Describe(), "ended by signal 11");
}

TEST(ProgramRunTest, AFileSizeLimitStopsWritesPastIt) {
    const TempDir dir("program-run-fsize");
    ProgramCall call =
        Shell("trap '' XFSZ; head -c 20000 /dev/zero > '" + (dir / "big").string() + "'");
    call.fileSizeLimit = 8192;
    const ProgramExit run = RunProgram(call);
    EXPECT_TRUE(run.exited) << run.Describe();
    EXPECT_NE(run.status, 0) << "the write past the limit failed";
    EXPECT_EQ(TempDir::ReadFile(dir / "big").size(), 8192U);
}

TEST(ProgramRunTest, AStartedProgramEndsWhenTheTestSays) {
    const TempDir dir("program-started");
    ProgramCall call = Shell("echo up; exec sleep 60");
    call.outFile = dir / "out.txt";
    call.errToOut = true;
    StartedProgram running(call);
    ASSERT_TRUE(running.started()) << running.startError();
    ASSERT_TRUE(PollUntil([&] { return TempDir::ReadFile(dir / "out.txt") == "up\n"; },
                          "the program's first line"));
    EXPECT_FALSE(running.Poll()) << "it sleeps on";
    const ProgramExit killed = running.Kill();
    EXPECT_EQ(killed.signal, SIGKILL);

    ProgramCall quick = Shell("exit 4");
    quick.outFile = dir / "quick.txt";
    quick.errToOut = true;
    StartedProgram ended(quick);
    EXPECT_EQ(ended.Wait().status, 4);
    EXPECT_EQ(ended.Kill().status, 4) << "a program that ended is not killed";

    ProgramCall captured = Shell("true");
    const StartedProgram refused(captured);
    EXPECT_FALSE(refused.started());
    EXPECT_NE(refused.startError(), "");
}

}  // namespace
}  // namespace engine::testing
