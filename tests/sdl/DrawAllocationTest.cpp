#include <SDL.h>
#include <gtest/gtest.h>

#include "backends/sdl/OverlayRenderer.h"
#include "backends/sdl/OverlayState.h"
#include "backends/sdl/UiRenderer.h"
#include "bench/AllocationCounter.h"
#include "engine/assets/AnimationClip.h"
#include "engine/assets/Animator.h"
#include "engine/ui/RectMask2D.h"
#include "sdl/SdlTestWorld.h"
#include "services/ads/BannerArea.h"

namespace engine::testing {
namespace {

using DrawAllocationTest = SdlTestWorld;

// Drawing is a step of every frame: once textures and text are cached, it allocates nothing.
TEST_F(DrawAllocationTest, DrawingASteadyScreenAllocatesNothing) {
    GameObject* canvas = MakeCanvas("Canvas");
    AddImage(MakeRect("Back", canvas, {0, 0}, {1080, 1920}), {0.1f, 0.1f, 0.2f, 1.0f});
    Image* picture = AddImage(MakeRect("Picture", canvas, {100, 1000}, {600, 600}), Color::White(),
                              Sprite::Whole(SolidTexture({1, 0, 0, 1}, 64, 64)));
    picture->material()->SetFloat("_Saturation", 0.3f);
    GameObject* mask = MakeRect("Mask", canvas, {100, 200}, {800, 600});
    mask->AddComponent<RectMask2D>();
    AddText(MakeRect("Text", mask, {0, 0}, {800, 900}),
            "<b>거울</b> 속의 <color=#FF8080>방</color>\n鏡の部屋 and a long line that wraps", 64);
    GameObject* effect = MakeRect("Effect", canvas, {700, 1500}, {200, 200});
    AddImage(effect, {1, 1, 1, 0.8f});
    auto* animator = effect->AddComponent<Animator>();
    animator->clip = std::make_shared<AnimationClip>("pulse", 1.0f, AnimationLook::Pulse);
    animator->loop = true;

    OverlayState overlay;
    overlay.banners.push_back({services::BottomBannerArea(), true, "AD"});
    overlay.rewardedShowing = true;
    overlay.rewardedSecondsLeft = 3.5;

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        UiRenderer renderer(sdl);
        OverlayRenderer panels(renderer);
        const Letterbox box(1080, 1920, 1080, 1920);
        auto frame = [&] {
            renderer.Draw(world(), box);
            panels.Draw(overlay, box);
            renderer.EndFrame();
        };
        for (int i = 0; i < 3; ++i) {  // uploads, text textures, layouts
            frame();
            world().RunFrame();
        }
        std::uint64_t during = 0;
        for (int i = 0; i < 30; ++i) {
            world().RunFrame();  // the animation moves on
            const std::uint64_t before = bench::AllocationCount();
            frame();
            during += bench::AllocationCount() - before;
        }
        EXPECT_EQ(during, 0u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::testing
