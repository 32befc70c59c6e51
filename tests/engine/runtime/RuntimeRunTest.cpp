#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "backends/headless/HeadlessBackend.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TexturePreparer.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/PollUntil.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// A picture of noise, which compresses badly, so that its decode takes a while.
std::vector<std::uint8_t> NoisePng(int side) {
    std::mt19937 random(3);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) *
                                   4u);
    for (auto& b : rgba) {
        b = static_cast<std::uint8_t>(random());
    }
    return Texture2D::FromPixels(side, side, std::move(rgba))->EncodeToPNG();
}

class RuntimeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::TempDir::WriteFile(content_ / "Resources/pic.png", NoisePng(256));
        std::filesystem::create_directories(otherContent_ / "Resources");
    }
    void TearDown() override { TexturePreparer::Hold(false); }

    [[nodiscard]] RuntimeOptions On(const testing::TempDir& content,
                                    std::optional<std::filesystem::path> dataDir = {}) const {
        RuntimeOptions options;
        options.contentDir = content.path();
        options.dataDir = std::move(dataDir);
        return options;
    }

    HeadlessBackend backend_;
    testing::TempDir content_{"content"};
    testing::TempDir otherContent_{"other-content"};
    testing::TempDir data_{"data"};
};

TEST_F(RuntimeRunTest, WhatALaunchKeepsEndsWithItAndTheNextLaunchSeesNoneOfIt) {
    std::weak_ptr<Texture2D> loaded;
    {
        const Runtime launch(backend_, On(content_, data_.path()));
        PlayerPrefs::SetInt("progress", 5);
        loaded = testing::LoadedAsset<Texture2D>("pic");
        ASSERT_FALSE(loaded.expired());
        Application::Quit();
        ASSERT_TRUE(Application::isQuitting());
        Log::Info("a line of the first launch");
    }
    EXPECT_TRUE(loaded.expired()) << "the launch's assets end with it";

    {
        const Runtime next(backend_, On(otherContent_));
        EXPECT_FALSE(PlayerPrefs::IsPersistent()) << "no data folder: a store in memory";
        EXPECT_EQ(PlayerPrefs::GetInt("progress", -1), -1);
        // Its own root, which has no such picture, and no cache of the last launch's.
        EXPECT_EQ(Resources::Load<Texture2D>("pic"), nullptr);
        EXPECT_FALSE(Application::isQuitting());
        Log::Info("a line of the second launch");
    }

    const std::string log = testing::TempDir::ReadFile(data_ / "hollowmere.log");
    EXPECT_NE(log.find("a line of the first launch"), std::string::npos) << log;
    EXPECT_EQ(log.find("a line of the second launch"), std::string::npos)
        << "the first launch's log file closed with it";

    // What the first launch stored is on disk for a launch on its data folder.
    const Runtime again(backend_, On(content_, data_.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("progress", -1), 5);
}

TEST_F(RuntimeRunTest, ALaunchEndedWhileADecodeIsPendingDropsItAndTheNextStartsClean) {
    TexturePreparer::Hold(true);
    std::shared_ptr<Texture2D> kept;
    {
        RuntimeOptions live = On(content_);
        live.decodes = DecodePolicy::WaitNever;
        const Runtime launch(backend_, live);
        kept = testing::LoadedAsset<Texture2D>("pic");
        ASSERT_NE(kept, nullptr);
        TexturePreparer::Prepare(kept);
        ASSERT_TRUE(kept->pending());
        ASSERT_EQ(TexturePreparer::outstanding(), 1u);
    }
    TexturePreparer::Hold(false);
    // The worker went with the launch; the decode it never began was dropped, so the texture
    // neither waits for it nor counts as failed: it decodes when it is read.
    EXPECT_FALSE(kept->pending());
    EXPECT_FALSE(kept->isDecoded());
    static_cast<void>(kept->GetPixel(0, 0));
    EXPECT_TRUE(kept->isDecoded());
    EXPECT_FALSE(kept->decodeFailed());

    const Runtime next(backend_, On(content_));
    EXPECT_EQ(TexturePreparer::outstanding(), 0u);
    const std::shared_ptr<Texture2D> fresh = Resources::Load<Texture2D>("pic");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, kept) << "a new launch loads its own";
    TexturePreparer::Prepare(fresh);
    EXPECT_TRUE(testing::PollUntil([&] { return !fresh->pending(); }, "the new launch's decode"));
    EXPECT_TRUE(fresh->isDecoded());
    EXPECT_FALSE(fresh->decodeFailed());
}

}  // namespace
}  // namespace engine
