#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "backends/sdl/SoftwareRenderTarget.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Screen.h"
#include "tests/support/Results.h"
#include "tests/support/UiWorldFixture.h"

namespace engine::testing {

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A pixel of a picture, counted from its bottom-left corner like the engine's screen.
inline Rgba PixelAt(const Texture2D& picture, int x, int y) {
    const std::uint8_t* p =
        picture.pixels().data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) +
         static_cast<std::size_t>(x)) *
            4u;
    return {p[0], p[1], p[2], p[3]};
}

inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 3) {
    auto close = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// Where a picture differs from `background` inside an area (screen pixels, y up).
struct Ink {
    int count = 0;
    int xMin = 0;
    int yMin = 0;
    int xMax = -1;
    int yMax = -1;
    [[nodiscard]] float centerX() const { return static_cast<float>(xMin + xMax) * 0.5f; }
    [[nodiscard]] float centerY() const { return static_cast<float>(yMin + yMax) * 0.5f; }
};

inline Ink InkIn(const Texture2D& picture, Rect area, Rgba background) {
    Ink ink;
    ink.xMin = picture.width();
    ink.yMin = picture.height();
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
        for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
            if (!Near(PixelAt(picture, x, y), background, 8)) {
                ++ink.count;
                ink.xMin = std::min(ink.xMin, x);
                ink.yMin = std::min(ink.yMin, y);
                ink.xMax = std::max(ink.xMax, x);
                ink.yMax = std::max(ink.yMax, y);
            }
        }
    }
    return ink;
}

// The UI world drawn by the desktop drawing code onto a software surface.
class SdlTestWorld : public UiWorldFixture {
protected:
    SdlTestWorld() { target = std::make_unique<SoftwareRenderTarget>(); }
    ~SdlTestWorld() override { target.reset(); }

public:
    static Image* AddImage(GameObject* o, Color color, std::shared_ptr<Sprite> sprite = nullptr) {
        auto* image = o->AddComponent<Image>();
        image->color = color;
        image->sprite = std::move(sprite);
        return image;
    }
    static RichText* AddText(GameObject* o, const std::string& text, float size,
                             Color color = Color::White()) {
        auto* rich = o->AddComponent<RichText>();
        rich->SetText(text);
        rich->fontSize = size;
        rich->color = color;
        return rich;
    }
    static std::shared_ptr<Texture2D> SolidTexture(Color color, int width = 4, int height = 4) {
        auto texture = std::make_shared<Texture2D>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                texture->SetPixel(x, y, color);
            }
        }
        texture->Apply();
        return texture;
    }

    static std::filesystem::path ScreenshotPath(const std::string& name) {
        return std::filesystem::path(HM_SDL_SCREENSHOT_DIR) / (name + ".png");
    }
    // Draws a frame into a PNG file and reads the file back.
    std::shared_ptr<Texture2D> Shoot(const std::string& name) {
        const std::filesystem::path file = ScreenshotPath(name);
        EXPECT_TRUE(target->SaveScreenshot(world(), file)) << file;
        auto picture = testing::Loaded(Texture2D::FromPngFile(file));
        EXPECT_NE(picture, nullptr);
        return picture;
    }

protected:
    std::unique_ptr<SoftwareRenderTarget> target;
};

}  // namespace engine::testing
