#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace engine
