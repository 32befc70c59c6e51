#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/support/OggVorbisWriter.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using test::Bytes;

Bytes SmallPng(std::int32_t width, std::int32_t height) {
    Texture2D texture(width, height);
    texture.SetPixel(0, 0, Color::FromBytes(9, 8, 7, 6));
    return texture.EncodeToPNG();
}

// A Resources folder inside a scratch folder, so that a name escaping it would find a file.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::Clear();
        Resources::SetRoot(root());
        Resources::RegisterBuiltInLoaders();
        std::filesystem::create_directories(root());
    }
    void TearDown() override { Resources::Clear(); }

    [[nodiscard]] std::filesystem::path root() const { return dir_.path() / "Resources"; }
    void Write(std::string_view name, const Bytes& bytes) const {
        testing::TempDir::WriteFile(dir_ / ("Resources/" + std::string(name)), bytes);
    }
    void Write(std::string_view name, std::string_view text) const {
        testing::TempDir::WriteFile(dir_ / ("Resources/" + std::string(name)), text);
    }

    testing::TempDir dir_;
};

TEST_F(ResourcesTest, LoadsByHangulNameAndSharesTheCachedAsset) {
    Write("스테이지 순서.json", std::string_view("\xEF\xBB\xBF[\"숲\", \"호수\"]"));
    const auto text = testing::LoadedAsset<TextAsset>("스테이지 순서");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "[\"숲\", \"호수\"]");  // without the byte-order mark
    EXPECT_EQ(text->name(), "스테이지 순서");
    EXPECT_EQ(Resources::Load<TextAsset>("스테이지 순서"), text);
}

TEST_F(ResourcesTest, LoadsFromSubfoldersAndSpritesShareTheirTexture) {
    Write("Stage/마스크 01.png", SmallPng(6, 4));
    const auto texture = testing::LoadedAsset<Texture2D>("Stage/마스크 01");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_EQ(texture->width(), 6);
    EXPECT_EQ(texture->name(), "마스크 01");

    const auto sprite = testing::LoadedAsset<Sprite>("Stage/마스크 01");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), (Rect{0.0f, 0.0f, 6.0f, 4.0f}));
    EXPECT_EQ(sprite->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->name(), "마스크 01");
    EXPECT_FALSE(texture->isDecoded());  // making the sprite needs only the size
    EXPECT_EQ(texture->GetPixel(0, 0), Color::FromBytes(9, 8, 7, 6));
}

TEST_F(ResourcesTest, LoadsEachBuiltInType) {
    Write("Pulse.anim", std::string_view(R"({"length": 0.75, "look": "Pulse"})"));
    Write("Still.anim", std::string_view(R"({"length": 2})"));
    Write("Picture.mat", std::string_view(R"({"floats": {"_Saturation": 0.25, "_Fade": 1}})"));
    Write("Sfx/Tap.wav", test::WriteWav(test::Wav([](test::WavLayout& s) { s.frames = 22050; })));
    Write("Strings.xml", std::string_view("<strings/>"));

    const auto pulse = testing::LoadedAsset<AnimationClip>("Pulse");
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->length(), 0.75f);
    EXPECT_EQ(pulse->look(), AnimationLook::Pulse);
    const auto still = testing::LoadedAsset<AnimationClip>("Still");
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->look(), AnimationLook::None);

    const auto material = testing::LoadedAsset<Material>("Picture");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetFloat("_Saturation"), 0.25f);
    EXPECT_EQ(material->GetFloat("_Fade"), 1.0f);

    const auto tap = testing::LoadedAsset<AudioClip>("Sfx/Tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->length(), 0.5f);

    const auto xml = testing::LoadedAsset<TextAsset>("Strings");
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->text(), "<strings/>");
}

TEST_F(ResourcesTest, SoundsLoadFromWavOrOggAndTheWavWinsWhenBothExist) {
    testing::VorbisStream ogg;
    ogg.sampleRate = 44100;
    ogg.samples = 66150;
    Write("Sfx/Drip.ogg", testing::WriteVorbis(ogg));
    Write("Sfx/Both.ogg", testing::WriteVorbis(ogg));
    Write("Sfx/Both.wav", test::WriteWav(test::Wav([](test::WavLayout& s) { s.frames = 22050; })));
    Write("Sfx/Broken.ogg", std::string_view("OggS"));

    const auto drip = testing::LoadedAsset<AudioClip>("Sfx/Drip");
    ASSERT_NE(drip, nullptr);
    EXPECT_EQ(drip->length(), 1.5f);
    EXPECT_EQ(drip->name(), "Drip");
    EXPECT_EQ(drip->file(), root() / "Sfx/Drip.ogg");

    const auto both = testing::LoadedAsset<AudioClip>("Sfx/Both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->length(), 0.5f);
    EXPECT_EQ(both->file(), root() / "Sfx/Both.wav");

    const auto broken = Resources::TryLoad<AudioClip>("Sfx/Broken");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find(test::Utf8(root() / "Sfx/Broken.ogg") + "\": first page"),
              std::string::npos)
        << broken.error();

    const auto none = Resources::TryLoad<AudioClip>("Sfx/None");
    ASSERT_FALSE(none);
    EXPECT_NE(none.error().find("looked for Sfx/None.wav, Sfx/None.ogg"), std::string::npos)
        << none.error();
}

TEST_F(ResourcesTest, AMissingResourceIsNullWithoutALogLine) {
    Write("Picture.png", SmallPng(2, 2));
    LogCapture log;
    const auto nothing = Resources::TryLoad<Texture2D>("Nothing");
    ASSERT_FALSE(nothing);
    EXPECT_NE(nothing.error().find("Nothing.png"), std::string::npos) << nothing.error();
    EXPECT_EQ(Resources::Load<AudioClip>("Picture"), nullptr);  // no Picture.wav
    EXPECT_FALSE(Resources::Exists<AudioClip>("Picture"));
    EXPECT_TRUE(Resources::Exists<Texture2D>("Picture"));
    EXPECT_TRUE(log.lines().empty());

    const auto picture = Resources::TryLoad<Texture2D>("Picture");
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_NE(*picture, nullptr);
}

TEST_F(ResourcesTest, RefusesNamesThatLeaveTheResourcesFolder) {
    // Each of these would reach an existing file if it were followed.
    testing::TempDir::WriteFile(dir_ / "Outside.txt", std::string_view("secret"));
    Write("Inside/Here.txt", std::string_view("here"));
    const std::string outside = test::Utf8(dir_ / "Outside");
    const std::string names[] = {
        "../Outside",    "Inside/../../Outside", outside, "Inside//Here",
        "./Inside/Here", "Inside\\Here",         "",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto refused = Resources::TryLoad<TextAsset>(name);
        ASSERT_FALSE(refused);
        EXPECT_FALSE(refused.error().empty());
        EXPECT_FALSE(Resources::Exists<TextAsset>(name));
    }
    const auto unnamed = Resources::TryLoad<TextAsset>("");
    ASSERT_FALSE(unnamed);
    EXPECT_NE(unnamed.error().find("empty"), std::string::npos);
    EXPECT_NE(Resources::Load<TextAsset>("Inside/Here"), nullptr);
}

TEST_F(ResourcesTest, AFileThatFailsToLoadGivesAnErrorNamingIt) {
    const struct {
        const char* file;
        std::string_view content;
        const char* reason;
    } cases[] = {
        {"Broken.png", "not a png at all", "not a PNG"},
        {"Broken.wav", "RIFF", "too short"},
        {"Broken.anim", "{\"length\": ", "not valid JSON"},
        {"Broken.anim", "{\"length\": 1e400}", "not valid JSON"},  // beyond a double
        {"Broken.anim", "[0.75]", "expected a JSON object"},
        {"Broken.anim", R"({"look": "Pulse"})", "\"length\" is missing"},
        {"Broken.anim", R"({"length": -1})", "\"length\""},
        {"Broken.anim", R"({"length": "long"})", "\"length\""},
        {"Broken.anim", R"({"length": 1, "look": "Wobble"})", "\"look\""},
        {"Broken.anim", R"({"lenght": 1})", "unknown field \"lenght\""},
        {"Broken.mat", R"({"floats": [1]})", "\"floats\""},
        {"Broken.mat", R"({"floats": {"_Saturation": "full"}})", "\"floats._Saturation\""},
        {"Broken.mat", R"({"float": {}})", "unknown field \"float\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + std::string(c.content));
        Write(c.file, c.content);
        const std::string_view extension = std::string_view(c.file).substr(6);  // after "Broken"
        const auto errorOf = [](const auto& result) {
            return result ? std::string("it loaded") : result.error();
        };
        std::string error;
        if (extension == ".png") {
            error = errorOf(Resources::TryLoad<Texture2D>("Broken"));
            // A sprite of the picture fails with its texture's own reason.
            EXPECT_EQ(errorOf(Resources::TryLoad<Sprite>("Broken")), error);
        } else if (extension == ".wav") {
            error = errorOf(Resources::TryLoad<AudioClip>("Broken"));
        } else if (extension == ".anim") {
            error = errorOf(Resources::TryLoad<AnimationClip>("Broken"));
        } else {
            error = errorOf(Resources::TryLoad<Material>("Broken"));
        }
        EXPECT_NE(error.find(test::Utf8(root() / c.file)), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(ResourcesTest, ReleaseUnusedDropsOnlyWhatNothingHolds) {
    Write("Held.png", SmallPng(2, 2));
    Write("Loose.png", SmallPng(2, 2));
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("Held");
    ASSERT_NE(sprite, nullptr);
    std::weak_ptr<Texture2D> heldTexture = sprite->texture();
    std::weak_ptr<Texture2D> loose = Resources::Load<Texture2D>("Loose");
    ASSERT_FALSE(loose.expired());

    Resources::ReleaseUnused();
    EXPECT_TRUE(loose.expired());
    EXPECT_EQ(Resources::Load<Sprite>("Held"), sprite);
    EXPECT_EQ(Resources::Load<Texture2D>("Held"), heldTexture.lock());

    // Once the sprite goes, the texture it held goes in the same release.
    sprite.reset();
    Resources::ReleaseUnused();
    EXPECT_TRUE(heldTexture.expired());
}

struct Link {
    std::shared_ptr<Link> next;
};

TEST_F(ResourcesTest, ReleaseUnusedFollowsChainsInAnyOrder) {
    // "Z" holds "M", which holds "A": the holders come after what they hold in name order.
    Resources::RegisterLoader<Link>(
        {".link"},
        [](const std::filesystem::path&, const std::string& name) -> Result<std::shared_ptr<Link>> {
            auto link = std::make_shared<Link>();
            if (name == "Z") {
                link->next = Resources::Load<Link>("M");
            } else if (name == "M") {
                link->next = Resources::Load<Link>("A");
            }
            return link;
        });
    for (const char* name : {"A.link", "M.link", "Z.link"}) {
        Write(name, std::string_view(""));
    }
    std::weak_ptr<Link> last = Resources::Load<Link>("A");
    std::weak_ptr<Link> first = Resources::Load<Link>("Z");
    ASSERT_FALSE(last.expired());
    ASSERT_FALSE(first.expired());
    Resources::ReleaseUnused();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(last.expired());
}

TEST_F(ResourcesTest, UnloadForgetsTheCachedAssetButHoldersKeepTheirs) {
    Write("Note.txt", std::string_view("first"));
    const auto first = Resources::Load<TextAsset>("Note");
    ASSERT_NE(first, nullptr);
    Write("Note.txt", std::string_view("second"));
    EXPECT_EQ(Resources::Load<TextAsset>("Note"), first);  // cached: the file is not read again

    Resources::Unload("Note");
    const auto second = Resources::Load<TextAsset>("Note");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), "second");
    EXPECT_EQ(first->text(), "first");
}

struct Level {
    std::string name;
    std::string file;
};

TEST_F(ResourcesTest, CustomLoadersTryTheirExtensionsInOrder) {
    Resources::RegisterLoader<Level>(
        {"lvl", ".level"},
        [](const std::filesystem::path& file,
           const std::string& name) -> Result<std::shared_ptr<Level>> {
            if (name == "Throws") {
                throw std::runtime_error("bad level");
            }
            if (name == "Fails") {
                return Error("the level is broken");
            }
            return std::make_shared<Level>(Level{name, test::Utf8(file.filename())});
        });
    Write("Maps/One.level", std::string_view(""));
    Write("Maps/One.lvl", std::string_view(""));
    Write("Throws.lvl", std::string_view(""));
    Write("Fails.lvl", std::string_view(""));

    const auto one = testing::LoadedAsset<Level>("Maps/One");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->name, "Maps/One");
    EXPECT_EQ(one->file, "One.lvl");

    const auto throws = Resources::TryLoad<Level>("Throws");
    ASSERT_FALSE(throws);
    EXPECT_NE(throws.error().find("bad level"), std::string::npos);
    EXPECT_NE(throws.error().find("Throws.lvl"), std::string::npos);
    const auto fails = Resources::TryLoad<Level>("Fails");
    ASSERT_FALSE(fails);
    EXPECT_EQ(fails.error(), "the level is broken");
}

}  // namespace
}  // namespace engine
