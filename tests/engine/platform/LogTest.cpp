#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// A log file on a full disk (/dev/full fails every write) is reported once, whatever the number
// of lines, and the console keeps every line.
TEST(LogTest, ALogFileThatCannotBeWrittenIsReportedOnceAndTheConsoleKeepsEveryLine) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    ::testing::internal::CaptureStderr();
    Log::OpenFile("/dev/full");
    Log::Error("first line on a full disk");
    Log::Error("second line on a full disk");
    Log::Warning("third line on a full disk");
    Log::CloseFile();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(err, "the log file cannot be written"), 1U) << err;
    EXPECT_EQ(Occurrences(err, "line on a full disk"), 3U) << err;
}

// The disk fills part-way through a session and frees again: the lines logged before it filled
// are in the file, a line that did not fit leaves no fragment, and the lines that waited are
// written whole, in order, once there is room.
TEST(LogTest, ALineThatDoesNotFitLeavesNoFragmentAndIsWrittenOnceThereIsRoom) {
    const testing::TempDir dir("log");
    const std::filesystem::path file = dir / "hollowmere.log";
    const testing::ChildResult child = testing::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
        const auto limitTo = [](rlim_t bytes) {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = bytes;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
        Log::SetConsoleEnabled(false);
        Log::OpenFile(file);
        Log::Info("before the disk filled");
        limitTo(std::filesystem::file_size(file) + 20);
        Log::Info("a line far too long to fit in the twenty bytes that are left on the disk");
        Log::Error("a second line while the disk is full");
        std::string whileFull = testing::TempDir::ReadFile(file);
        limitTo(RLIM_INFINITY);
        Log::Info("after the space came back");
        Log::CloseFile();
        return whileFull;
    });
    ASSERT_TRUE(child.exited && child.status == 0) << child.Describe();
    // While the disk was full: the first line, whole, and nothing of the others.
    EXPECT_EQ(Occurrences(child.output, "\n"), 1U) << child.output;
    EXPECT_NE(child.output.find("before the disk filled\n"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find("far too long"), std::string::npos) << child.output;

    std::istringstream lines(testing::TempDir::ReadFile(file));
    std::vector<std::string> messages;
    for (std::string line; std::getline(lines, line);) {
        // "[time] [logger] [level] message"
        std::size_t at = 0;
        for (int part = 0; part < 3 && at != std::string::npos; ++part) {
            at = line.find("] ", at);
            at = at == std::string::npos ? at : at + 2;
        }
        messages.push_back(at == std::string::npos ? line : line.substr(at));
    }
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "before the disk filled",
                  "a line far too long to fit in the twenty bytes that are left on the disk",
                  "a second line while the disk is full", "after the space came back"}));
}

}  // namespace
}  // namespace engine
