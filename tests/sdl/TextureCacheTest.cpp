#include "backends/sdl/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Texture2D.h"

namespace engine::testing {
namespace {

// The cache on SDL's software renderer over a surface in memory.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        cache_ = std::make_unique<TextureCache>(renderer_);
    }
    void TearDown() override {
        cache_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    // 256 rows of 1 KiB.
    static std::shared_ptr<Texture2D> Picture() {
        return Texture2D::FromPixels(256, 256,
                                     std::vector<std::uint8_t>(std::size_t{256} * 256 * 4, 200));
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> cache_;
};

TEST_F(TextureCacheTest, WithABudgetALargeTextureGoesUpOverFramesAndIsDrawnWhole) {
    const auto picture = Picture();
    // Without a budget it is all there at once.
    EXPECT_NE(cache_->Get(picture, 1.0f), nullptr);
    EXPECT_EQ(cache_->uploadCount(), 1U);
    cache_->EndFrame();

    // A quarter of it a frame: drawn in the fourth frame, never half uploaded.
    cache_->SetUploadBudget(std::size_t{64} * 1024);
    const auto another = Picture();
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(cache_->Get(another, 1.0f), nullptr) << "frame " << frame;
        // Asked again in the same frame: the budget is spent.
        EXPECT_EQ(cache_->Get(another, 1.0f), nullptr) << "frame " << frame;
        // The frame knows that it lacks a picture.
        EXPECT_TRUE(cache_->leftOutThisFrame()) << "frame " << frame;
        cache_->EndFrame();
    }
    EXPECT_FALSE(cache_->leftOutThisFrame());
    EXPECT_NE(cache_->Get(another, 1.0f), nullptr);
    EXPECT_FALSE(cache_->leftOutThisFrame());
    EXPECT_EQ(cache_->uploadCount(), 2U);
}

TEST_F(TextureCacheTest, APictureAboutToBeShownIsUploadedAheadInSpareFrames) {
    cache_->SetUploadBudget(std::size_t{128} * 1024);
    const auto next = Picture();
    cache_->Warm(next);
    EXPECT_FALSE(cache_->leftOutThisFrame()) << "a picture going up ahead is missing from nothing";
    cache_->EndFrame();
    cache_->Warm(next);
    cache_->EndFrame();
    // The frame that first draws it finds it there, and spends none of its budget on it.
    EXPECT_NE(cache_->Get(next, 1.0f), nullptr);
    EXPECT_EQ(cache_->uploadCount(), 1U);
    const auto other = Picture();
    cache_->Get(other, 1.0f);
    cache_->EndFrame();
    EXPECT_NE(cache_->Get(other, 1.0f), nullptr) << "two frames of budget for the other one";
}

}  // namespace
}  // namespace engine::testing
