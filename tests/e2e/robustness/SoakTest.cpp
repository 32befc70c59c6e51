// A long headless autoplay of the bundled game: it finishes cleanly (in the sanitizer build: no
// error and no leak) and its resident memory at the end is within a tenth of what it was after
// the first hundred attempts.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;

constexpr int kAttempts = 300;
constexpr auto kRunLimit = std::chrono::minutes(4);

TEST(SoakTest, ALongAutoplayEndsCleanlyWithoutGrowingInMemory) {
    const TempDir folder("soak");
    const fs::path& root = folder.path();
    const std::string out = (root / "out.txt").string();
    const std::string err = (root / "err.txt").string();
    const std::string attempts = std::to_string(kAttempts);
    std::vector<char*> argv = {const_cast<char*>(HM_PROGRAM),
                               const_cast<char*>("--headless"),
                               const_cast<char*>("--autoplay"),
                               const_cast<char*>(attempts.c_str()),
                               const_cast<char*>("--seed"),
                               const_cast<char*>("7"),
                               nullptr};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        FILE* o = std::freopen(out.c_str(), "w", stdout);
        FILE* e = std::freopen(err.c_str(), "w", stderr);
        (void)o;
        (void)e;
        ::execv(HM_PROGRAM, argv.data());
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > kRunLimit) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "the autoplay of " << kAttempts << " attempts did not end in time";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string transcript = TempDir::ReadFile(out);
    const std::string errors = TempDir::ReadFile(err);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << errors;
    EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    EXPECT_NE(transcript.find("autoplay: " + attempts + " attempts"), std::string::npos);

    double atMark = 0.0;
    double atEnd = 0.0;
    const std::size_t line = transcript.find("autoplay memory: resident ");
    ASSERT_NE(line, std::string::npos) << transcript.substr(transcript.size() - 500);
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
