#include "engine/assets/TexturePreparer.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/support/DamagedPng.h"
#include "tests/support/PollUntil.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using test::Bytes;

// Noise compresses badly, so the decode takes a while.
Bytes NoisePng(int side, unsigned seed) {
    std::mt19937 random(seed);
    Bytes rgba(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4u);
    for (auto& b : rgba) {
        b = static_cast<std::uint8_t>(random());
    }
    return Texture2D::FromPixels(side, side, std::move(rgba))->EncodeToPNG();
}

// Asks until the decode is taken in. The wait is for the worker to finish, not a time limit
// on it: the limit only keeps a worker that never finishes from hanging the test.
::testing::AssertionResult AwaitDecode(const Texture2D& texture) {
    return testing::PollUntil([&] { return !texture.pending(); }, "the worker's decode");
}

class TexturePreparerTest : public ::testing::Test {
protected:
    // The end of a launch, which also ends its decode policy.
    void TearDown() override { TexturePreparer::Shutdown(); }

    std::shared_ptr<Texture2D> Load(const char* name, const Bytes& png) {
        const auto file = dir_ / name;
        testing::TempDir::WriteFile(file, png);
        auto texture = testing::Loaded(Texture2D::FromPngFile(file));
        EXPECT_NE(texture, nullptr);
        return texture;
    }

    testing::TempDir dir_;
};

TEST_F(TexturePreparerTest, APreparedTextureHasThePixelsOfADecodeOnUse) {
    const Bytes png = NoisePng(512, 1);
    const auto onUse = Load("on use.png", png);
    const auto prepared = Load("prepared.png", png);
    TexturePreparer::SetPolicy(DecodePolicy::WaitNever);
    TexturePreparer::Prepare(prepared);
    EXPECT_FALSE(prepared->isDecoded()) << "the decode is the worker's; the texture takes it in";
    ASSERT_TRUE(AwaitDecode(*prepared));
    EXPECT_TRUE(prepared->isDecoded());
    EXPECT_FALSE(prepared->decodeFailed());
    EXPECT_EQ(prepared->pixels(), onUse->pixels());
    EXPECT_EQ(TexturePreparer::outstanding(), 0U);

    // Nothing to do for what is decoded already, or made in memory.
    TexturePreparer::Prepare(prepared);
    TexturePreparer::Prepare(Texture2D::FromPixels(1, 1, Bytes(4, 9)));
    EXPECT_FALSE(prepared->pending());
    EXPECT_EQ(TexturePreparer::outstanding(), 0U);
}

TEST_F(TexturePreparerTest, WaitingForDecodesMakesEveryQuestionAnswerTheSame) {
    const auto texture = Load("waited.png", NoisePng(512, 2));
    TexturePreparer::Prepare(texture);
    // However far the worker is, the first question waits for it.
    EXPECT_FALSE(texture->pending());
    EXPECT_TRUE(texture->isDecoded());

    // Without waiting, reading the pixels still waits for the running decode.
    TexturePreparer::SetPolicy(DecodePolicy::WaitNever);
    const auto read = Load("read.png", NoisePng(512, 2));
    TexturePreparer::Prepare(read);
    EXPECT_EQ(read->pixels(), texture->pixels());
    EXPECT_FALSE(read->pending());
}

TEST_F(TexturePreparerTest, AFileThatFailsOnTheWorkerFailsOnTheMainThreadWithItsName) {
    const auto texture = Load(
        "altered.png", testing::DamagePng(NoisePng(64, 3), testing::PngDamage::CorruptDeflate));
    LogCapture log;
    TexturePreparer::SetPolicy(DecodePolicy::WaitNever);
    TexturePreparer::Prepare(texture);
    ASSERT_TRUE(AwaitDecode(*texture));
    EXPECT_TRUE(texture->decodeFailed());
    EXPECT_NE(texture->decodeError().find("altered.png"), std::string::npos)
        << texture->decodeError();
    EXPECT_EQ(log.Count(LogLevel::Error), 1U);
    EXPECT_TRUE(log.ContainsText("altered.png"));
    EXPECT_EQ(texture->GetPixel(0, 0), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(TexturePreparerTest, DroppedDecodesLeaveTheirTexturesToDecodeOnUse) {
    const Bytes png = NoisePng(512, 4);
    const auto reference = Load("reference.png", png);
    TexturePreparer::SetPolicy(DecodePolicy::WaitNever);
    // Let go while on its way: the texture is plain lazy again.
    const auto released = Load("released.png", png);
    TexturePreparer::Prepare(released);
    released->ReleasePixels();
    EXPECT_FALSE(released->pending());
    EXPECT_FALSE(released->isDecoded());

    // Queued or running when the launch ends.
    std::vector<std::shared_ptr<Texture2D>> queued;
    for (int i = 0; i < 4; ++i) {
        queued.push_back(Load(("queued " + std::to_string(i) + ".png").c_str(), png));
        TexturePreparer::Prepare(queued.back());
    }
    TexturePreparer::Shutdown();
    EXPECT_EQ(TexturePreparer::outstanding(), 0U);
    for (const auto& texture : queued) {
        EXPECT_FALSE(texture->decodeFailed());
        EXPECT_EQ(texture->pixels(), reference->pixels());
    }
    EXPECT_EQ(released->pixels(), reference->pixels());

    // A later launch starts the worker again.
    const auto again = Load("again.png", png);
    TexturePreparer::Prepare(again);
    ASSERT_TRUE(AwaitDecode(*again));
    EXPECT_EQ(again->pixels(), reference->pixels());
}

}  // namespace
}  // namespace engine
