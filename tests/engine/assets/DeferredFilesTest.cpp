// Textures of files that the platform brings after the launch (the browser's per-stage
// downloads): made at once with the listed size, pending until the file is here, and checked
// when it arrives as a file on disk is checked at launch.
#include "engine/assets/DeferredFiles.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TexturePreparer.h"
#include "tests/support/DamagedPng.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class DeferredFilesTest : public ::testing::Test {
protected:
    DeferredFilesTest() {
        DeferredFiles::Clear();
        DeferredFiles::SetFetcher(
            [this](const std::filesystem::path& file) { asked.push_back(file); });
    }
    ~DeferredFilesTest() override { DeferredFiles::Clear(); }

    // A 3 x 2 picture whose pixels differ from each other.
    static std::vector<std::uint8_t> Png() {
        std::vector<std::uint8_t> rgba;
        for (std::uint8_t i = 0; i < 6; ++i) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(40 * i), 7, i, 255});
        }
        return Texture2D::FromPixels(3, 2, rgba)->EncodeToPNG();
    }

    testing::TempDir dir;
    std::vector<std::filesystem::path> asked;
};

TEST_F(DeferredFilesTest, ATextureWaitsForItsFileAndReadsItWhenItArrives) {
    const auto file = dir / "Stages/Stage01_picture.png";
    DeferredFiles::Register(file, {3, 2});
    const auto texture = testing::Loaded(Texture2D::FromPngFile(file));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_TRUE(asked.empty()) << "nothing is fetched before it is wanted";

    // Asked for once, however often it is looked at, and read as clear black meanwhile.
    EXPECT_TRUE(texture->pending());
    EXPECT_TRUE(texture->pending());
    TexturePreparer::Prepare(texture);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], file);
    EXPECT_EQ(texture->GetPixel(1, 0).a, 0.0f);
    EXPECT_FALSE(texture->decodeFailed());

    testing::TempDir::WriteFile(file, Png());
    DeferredFiles::Arrived(file);
    EXPECT_FALSE(texture->pending());
    EXPECT_FALSE(texture->decodeFailed()) << texture->decodeError();
    EXPECT_EQ(texture->GetPixel(1, 0).r, 40.0f / 255.0f);
    EXPECT_EQ(texture->GetPixel(2, 1).r, 200.0f / 255.0f);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(DeferredFilesTest, AFileThatDoesNotComeWholeFailsItsTextureNamingIt) {
    struct Case {
        const char* what;
        DeferredFiles::Image listed;
        // Puts the file in place (or not) and reports to DeferredFiles.
        std::function<void(const std::filesystem::path&)> arrive;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"the download failed",
         {3, 2},
         [](const std::filesystem::path& file) {
             DeferredFiles::Failed(file, "could not be downloaded (HTTP 404)");
         },
         "HTTP 404"},
        {"it came cut short",
         {3, 2},
         [](const std::filesystem::path& file) {
             testing::TempDir::WriteFile(
                 file, testing::DamagePng(Png(), testing::PngDamage::TruncatedPastHeader));
             DeferredFiles::Arrived(file);
         },
         ""},
        {"it is not the listed size",
         {4, 2},
         [](const std::filesystem::path& file) {
             testing::TempDir::WriteFile(file, Png());
             DeferredFiles::Arrived(file);
         },
         "3 x 2 pixels, where the content's list of files gives 4 x 2"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir / ("mask" + std::to_string(n++) + ".png");
        DeferredFiles::Register(file, c.listed);
        const auto texture = testing::Loaded(Texture2D::FromPngFile(file));
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->pending());
        c.arrive(file);
        EXPECT_FALSE(texture->pending());
        ASSERT_TRUE(texture->decodeFailed());
        EXPECT_NE(texture->decodeError().find(file.filename().string()), std::string::npos)
            << texture->decodeError();
        EXPECT_NE(texture->decodeError().find(c.reason), std::string::npos)
            << texture->decodeError();
        // Failed for good: the pixels stay transparent, nothing is asked for again.
        EXPECT_EQ(texture->GetPixel(0, 0).a, 0.0f);
        texture->ReleasePixels();
        EXPECT_TRUE(texture->decodeFailed());
    }
}

TEST_F(DeferredFilesTest, ADownloadThatFailedIsTriedAgainWhenAskedAnewButADamagedFileIsNot) {
    const auto picture = dir / "picture.png";
    const auto mask = dir / "mask.png";
    DeferredFiles::Register(picture, {3, 2});
    DeferredFiles::Register(mask, {3, 2});
    const auto pictureTexture = testing::Loaded(Texture2D::FromPngFile(picture));
    const auto maskTexture = testing::Loaded(Texture2D::FromPngFile(mask));
    ASSERT_TRUE(pictureTexture && maskTexture);
    EXPECT_TRUE(pictureTexture->pending() && maskTexture->pending());
    DeferredFiles::Failed(picture, "could not be downloaded (offline)");
    testing::TempDir::WriteFile(mask,
                                testing::DamagePng(Png(), testing::PngDamage::TruncatedPastHeader));
    DeferredFiles::Arrived(mask);
    EXPECT_FALSE(pictureTexture->pending() || maskTexture->pending());
    EXPECT_TRUE(pictureTexture->decodeFailed());
    EXPECT_TRUE(maskTexture->decodeFailed());

    pictureTexture->AskAgainForFile();
    maskTexture->AskAgainForFile();
    EXPECT_FALSE(pictureTexture->decodeFailed());
    EXPECT_TRUE(pictureTexture->pending());
    EXPECT_TRUE(maskTexture->decodeFailed()) << "a damaged file stays failed";
    ASSERT_EQ(asked.size(), 3u);  // picture, mask, picture again
    EXPECT_EQ(asked[2], picture);
    testing::TempDir::WriteFile(picture, Png());
    DeferredFiles::Arrived(picture);
    EXPECT_FALSE(pictureTexture->pending());
    EXPECT_EQ(pictureTexture->GetPixel(2, 1).r, 200.0f / 255.0f);
}

TEST_F(DeferredFilesTest, PixelsThePlatformDecodedAreTakenAsTheyAreAndOnlyIfTheyFit) {
    const auto fits = dir / "fits.webp";
    const auto wrong = dir / "wrong.png";
    DeferredFiles::Register(fits, {3, 2});
    DeferredFiles::Register(wrong, {3, 2});
    const auto fitsTexture = testing::Loaded(Texture2D::FromPngFile(fits));
    const auto wrongTexture = testing::Loaded(Texture2D::FromPngFile(wrong));
    ASSERT_TRUE(fitsTexture && wrongTexture);
    EXPECT_TRUE(fitsTexture->pending() && wrongTexture->pending());

    std::vector<std::uint8_t> rgba(std::size_t{24}, 9);  // 3 x 2 pixels of RGBA
    rgba[4] = 77;                                        // pixel (1, 0): bottom row first
    DeferredFiles::ArrivedDecoded(fits, 3, 2, rgba);
    EXPECT_FALSE(fitsTexture->pending());
    EXPECT_TRUE(fitsTexture->isDecoded()) << "no file was read: there is none";
    EXPECT_EQ(fitsTexture->GetPixel(1, 0).r, 77.0f / 255.0f);

    // Pixels of another size are dropped; the file that came is decoded instead.
    testing::TempDir::WriteFile(wrong, Png());
    DeferredFiles::ArrivedDecoded(wrong, 4, 2, std::vector<std::uint8_t>(32, 1));
    EXPECT_FALSE(wrongTexture->pending());
    EXPECT_FALSE(wrongTexture->decodeFailed()) << wrongTexture->decodeError();
    EXPECT_EQ(wrongTexture->GetPixel(2, 1).r, 200.0f / 255.0f);
}

TEST_F(DeferredFilesTest, APictureToBeDrawnIsOfferedForItsUploadOnceItsPixelsHaveCome) {
    const auto file = dir / "next_picture.webp";
    DeferredFiles::Register(file, {3, 2});
    const auto texture = testing::Loaded(Texture2D::FromPngFile(file));
    ASSERT_NE(texture, nullptr);
    TexturePreparer::PrepareToDraw(texture);
    const auto offered = [&] {
        bool found = false;
        TexturePreparer::ForEachToDraw(
            [&](const std::shared_ptr<Texture2D>& t) { found = found || t == texture; });
        return found;
    };
    EXPECT_FALSE(offered()) << "nothing to upload while the file is away";
    DeferredFiles::ArrivedDecoded(file, 3, 2, std::vector<std::uint8_t>(std::size_t{24}, 5));
    EXPECT_TRUE(offered()) << "kept on the list while it was awaited, offered once it came";
    EXPECT_TRUE(texture->isDecoded());
}

TEST_F(DeferredFilesTest, WithoutAFetcherAListedFileFailsAtOnceInsteadOfWaitingForever) {
    DeferredFiles::SetFetcher(nullptr);
    const auto file = dir / "picture.png";
    DeferredFiles::Register(file, {3, 2});
    const auto texture = testing::Loaded(Texture2D::FromPngFile(file));
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->pending());
    EXPECT_TRUE(texture->decodeFailed());
    EXPECT_NE(texture->decodeError().find("picture.png"), std::string::npos);
}

TEST_F(DeferredFilesTest, ResourcesLoadAListedSpriteBeforeItsFileIsThere) {
    Resources::Clear();
    Resources::RegisterBuiltInLoaders();
    Resources::SetRoot(dir.path());
    DeferredFiles::Register(dir / "Stages/Stage02_picture.png", {3, 2});
    const auto sprite = Resources::Load<Sprite>("Stages/Stage02_picture");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture()->width(), 3);
    EXPECT_TRUE(sprite->texture()->pending());
    // A file neither there nor listed is still missing.
    EXPECT_EQ(Resources::Load<Sprite>("Stages/Stage03_picture"), nullptr);
    Resources::Clear();
}

TEST_F(DeferredFilesTest, AFileOnDiskTakesThePlatformsDecodeAheadOnlyWhenItIsTheTexturesSize) {
    // The file itself reads 40 in its red at (1, 0); the platform's decode 77.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> given;
        float red;
    };
    std::vector<std::uint8_t> fits(std::size_t{24}, 9);
    fits[4] = 77;  // pixel (1, 0): bottom row first
    const std::vector<Case> cases = {
        {"pixels of its size are taken", fits, 77.0f / 255.0f},
        {"pixels of another size are dropped", std::vector<std::uint8_t>(32, 1), 40.0f / 255.0f},
        {"no decode: the file is read", {}, 40.0f / 255.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir / "UI/Button.png";
        testing::TempDir::WriteFile(file, Png());
        std::vector<std::filesystem::path> sourced;
        DeferredFiles::SetDecodedSource(
            [&](const std::filesystem::path& wanted, std::int32_t width, std::int32_t height) {
                sourced.push_back(wanted);
                EXPECT_EQ(width, 3);
                EXPECT_EQ(height, 2);
                return c.given;
            });
        const std::shared_ptr<Texture2D> texture = testing::Loaded(Texture2D::FromPngFile(file));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetPixel(1, 0).r, c.red);
        EXPECT_FALSE(texture->decodeFailed()) << texture->decodeError();
        ASSERT_EQ(sourced.size(), 1u);
        EXPECT_EQ(sourced[0], file);
    }
    // A listed file takes the pixels of its own arrival, never the source's.
    DeferredFiles::SetDecodedSource([](const std::filesystem::path&, std::int32_t, std::int32_t) {
        ADD_FAILURE() << "a listed file asked the source";
        return std::vector<std::uint8_t>();
    });
    const auto listed = dir / "Stages/Stage04_picture.png";
    DeferredFiles::Register(listed, {3, 2});
    testing::TempDir::WriteFile(listed, Png());
    DeferredFiles::Arrived(listed);
    const std::shared_ptr<Texture2D> texture = testing::Loaded(Texture2D::FromPngFile(listed));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetPixel(1, 0).r, 40.0f / 255.0f);
}

}  // namespace
}  // namespace engine
