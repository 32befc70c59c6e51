#include "engine/assets/PngFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Two rows of two pixels: red, green over blue, white (top row first).
const Bytes kTopFirst = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

TEST(PngFileWriterTest, WritesAreToldOnTheOwnersThreadAndNoneIsLostAtTheEnd) {
    testing::TempDir dir;
    std::vector<std::string> told;
    {
        PngFileWriter writer;
        writer.Write(2, 2, kTopFirst, PngCodec::RowOrder::TopFirst, dir / "shots/a.png",
                     [&](const Result<>& written) {
                         told.push_back(written ? "a" : "a failed: " + written.error());
                     });
        writer.Drain();
        ASSERT_EQ(told, std::vector<std::string>{"a"});
        EXPECT_EQ(writer.outstanding(), 0U);

        // A file where the folder should be: the write fails, naming its file.
        testing::TempDir::WriteFile(dir / "blocked", std::string("x"));
        writer.Write(2, 2, kTopFirst, PngCodec::RowOrder::TopFirst, dir / "blocked/b.png",
                     [&](const Result<>& written) {
                         told.push_back(written ? "b" : "b failed: " + written.error());
                     });
        // Still being written when the writer goes: it is finished and told first.
        writer.Write(2, 2, kTopFirst, PngCodec::RowOrder::BottomFirst, dir / "c.png",
                     [&](const Result<>& written) { told.push_back(written ? "c" : ""); });
    }
    ASSERT_EQ(told.size(), 3U);
    EXPECT_EQ(told[1].rfind("b failed: \"", 0), 0U) << told[1];
    EXPECT_NE(told[1].find("blocked/b.png"), std::string::npos) << told[1];
    EXPECT_EQ(told[2], "c");

    // Both row orders land the right way up.
    const auto a = testing::Loaded(Texture2D::FromPngFile(dir / "shots/a.png"));
    const auto c = testing::Loaded(Texture2D::FromPngFile(dir / "c.png"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(a->GetPixel(0, 1), Color::FromBytes(255, 0, 0, 255));  // top-left
    EXPECT_EQ(a->GetPixel(1, 0), Color::FromBytes(255, 255, 255, 255));
    EXPECT_EQ(c->GetPixel(0, 0), Color::FromBytes(255, 0, 0, 255));  // given bottom row first
}

}  // namespace
}  // namespace engine
