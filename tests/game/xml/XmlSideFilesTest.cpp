#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "game/GameTypes.h"
#include "game/Localization/XmlLocalization/XMLConverter.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace {

// A record with every kind of field the side-file walkers tell apart: pictures, a sound and
// texts kept out of the XML, an array, a nested record with an element name, and leaves.
struct Slide {
    std::optional<std::string> caption;
    std::shared_ptr<engine::Sprite> picture;
    std::optional<std::string> note;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(Slide, caption),
                          HM_FIELD_MARKED(Slide, picture, .xmlIgnore = true),
                          HM_FIELD_MARKED(Slide, note, .xmlIgnore = true, .elementName = "memo")};
    }
};

struct Deck {
    std::vector<Slide> datas;
    std::shared_ptr<engine::AudioClip> music;
    Slide cover;
    std::int32_t order = 0;
    std::int32_t scratch = 0;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(Deck, datas), HM_FIELD_MARKED(Deck, music, .xmlIgnore = true),
                          HM_FIELD_MARKED(Deck, cover, .elementName = "front"),
                          HM_FIELD(Deck, order), HM_FIELD_MARKED(Deck, scratch, .xmlIgnore = true)};
    }
};

}  // namespace

HM_XML_RECORD(Slide);
HM_XML_RECORD(Deck);

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::testing::TempDir;

std::shared_ptr<engine::Sprite> Picture(std::int32_t width, engine::Color color) {
    auto texture = std::make_shared<engine::Texture2D>(width, 2);
    for (std::int32_t y = 0; y < 2; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            texture->SetPixel(x, y, color);
        }
    }
    texture->Apply();
    // A sprite of part of the texture: the whole texture is saved all the same.
    return engine::Sprite::Create(texture, engine::Rect{0.0f, 0.0f, 1.0f, 1.0f},
                                  engine::Vector2{0.5f, 0.5f});
}

Deck ThreeSlides() {
    Deck deck;
    deck.datas.push_back({"one", Picture(3, {1.0f, 0.0f, 0.0f, 1.0f}), "first note"});
    deck.datas.push_back({"two", nullptr, ""});
    deck.datas.push_back({"three", Picture(5, {0.0f, 0.0f, 1.0f, 1.0f}), "third note"});
    deck.cover = {"cover", nullptr, "cover note"};
    deck.order = 7;
    deck.scratch = 3;
    return deck;
}

class XmlSideFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::RegisterBuiltInLoaders();
        RegisterTypes();
        engine::Resources::SetRoot(resources());
        XMLConverter::SetAppDataFolder(folder_.path());
        XMLConverter::SetWorkingFolder(folder_.path() / "work");
    }

    [[nodiscard]] fs::path resources() const { return folder_.path() / "Resources"; }
    [[nodiscard]] fs::path pictures() const {
        return folder_.path() / "work" / "Assets" / "Resources";
    }

    TempDir folder_{"xml"};
    engine::LogCapture log_;
};

TEST_F(XmlSideFilesTest, SavingWritesPicturesPerItemAndTextsWhereTheLoaderReads) {
    XMLConverter::SaveFieldsToResources(ThreeSlides(), "X");

    const fs::path items = pictures() / "X" / "datas";
    for (const auto& [index, width] : {std::pair{"0", 3}, std::pair{"2", 5}}) {
        const fs::path png = items / index / "picture.png";
        const auto texture = engine::testing::Loaded(engine::Texture2D::FromPngFile(png));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), width);
        EXPECT_EQ(texture->height(), 2);
        EXPECT_TRUE(log_.Contains(
            LogLevel::Info, "Saved Sprite to " + (items / index / "picture").string() + ".png"));
    }
    EXPECT_FALSE(fs::exists(items / "1" / "picture.png"));  // no picture, no file

    // Texts go below the resource folder under their element names.
    EXPECT_EQ(TempDir::ReadFile(resources() / "X" / "datas" / "0" / "memo.txt"), "first note");
    EXPECT_EQ(TempDir::ReadFile(resources() / "X" / "datas" / "1" / "memo.txt"), "");
    EXPECT_EQ(TempDir::ReadFile(resources() / "X" / "front" / "memo.txt"), "cover note");
    EXPECT_TRUE(log_.Contains(
        LogLevel::Info,
        "Saved text to " + (resources() / "X" / "datas" / "2" / "memo").string() + ".txt"));

    EXPECT_TRUE(log_.Contains(LogLevel::Warning,
                              "Saving AudioClip to Resources is not directly supported. Handle "
                              "manually for field: music"));
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(XmlSideFilesTest, AnAbsentTextRemovesItsEarlierSideFile) {
    const fs::path note = resources() / "X" / "datas" / "0" / "memo.txt";
    TempDir::WriteFile(note, "old note");
    Deck deck;
    deck.datas.push_back({"one", nullptr, std::nullopt});
    XMLConverter::SaveFieldsToResources(deck, "X");
    EXPECT_FALSE(fs::exists(note));
}

TEST_F(XmlSideFilesTest, LoadingFindsEachItemAtItsIndex) {
    for (const char* index : {"0", "1", "2"}) {
        TempDir::WriteFile(resources() / "X" / "datas" / index / "memo.txt",
                           std::string("note ") + index);
    }
    TempDir::WriteFile(resources() / "X" / "front" / "memo.txt", "front note");
    TempDir::WriteFile(resources() / "X" / "cover" / "memo.txt", "not read: the element is front");

    Deck deck;
    deck.datas.resize(3);
    deck.datas[1].note = "replaced";
    XMLConverter::LoadIgnoredFieldsFromResources(deck, "X");

    EXPECT_EQ(deck.datas[0].note, "note 0");
    EXPECT_EQ(deck.datas[1].note, "note 1");
    EXPECT_EQ(deck.datas[2].note, "note 2");
    EXPECT_EQ(deck.cover.note, "front note");
    EXPECT_EQ(deck.datas[0].picture, nullptr);  // nothing at X/datas/0/picture
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(XmlSideFilesTest, SaveThenLoadGivesTheRecordBack) {
    // Laid out as in an authoring project: the app data folder is <working>/Assets, so pictures
    // and texts both land in the one resource folder.
    const fs::path project = folder_.path() / "project";
    XMLConverter::SetWorkingFolder(project);
    XMLConverter::SetAppDataFolder(project / "Assets");
    engine::Resources::SetRoot(project / "Assets" / "Resources");

    const Deck deck = ThreeSlides();
    XMLConverter::SaveStruct(deck, "LocalizationTempFiles\\", "deck");
    XMLConverter::SaveFieldsToResources(deck, "LocalizationTempFiles\\deck");

    Deck back = XMLConverter::LoadStruct<Deck>("LocalizationTempFiles\\", "deck");
    XMLConverter::LoadIgnoredFieldsFromResources(back, "LocalizationTempFiles\\deck");

    ASSERT_EQ(back.datas.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.datas[i].caption, deck.datas[i].caption) << i;
        EXPECT_EQ(back.datas[i].note, deck.datas[i].note) << i;
        ASSERT_EQ(back.datas[i].picture != nullptr, deck.datas[i].picture != nullptr) << i;
        if (deck.datas[i].picture) {
            const auto& texture = *back.datas[i].picture->texture();
            EXPECT_EQ(texture.width(), deck.datas[i].picture->texture()->width());
            EXPECT_EQ(texture.GetPixel(0, 0), deck.datas[i].picture->texture()->GetPixel(0, 0));
        }
    }
    EXPECT_EQ(back.cover.caption, "cover");
    EXPECT_EQ(back.cover.note, "cover note");
    EXPECT_EQ(back.order, 7);
    EXPECT_EQ(back.scratch, 0);  // ignored and without a side file
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(XmlSideFilesTest, ABrokenResourceReachesTheCaller) {
    TempDir::WriteFile(resources() / "X" / "datas" / "0" / "picture.png", "not a PNG");
    Deck deck;
    deck.datas.resize(1);
    EXPECT_THROW(XMLConverter::LoadIgnoredFieldsFromResources(deck, "X"), std::runtime_error);
}

TEST_F(XmlSideFilesTest, SavingLetsFileSystemFailuresThrough) {
    TempDir::WriteFile(folder_.path() / "work", "a file where the working folder should be");
    EXPECT_THROW(XMLConverter::SaveFieldsToResources(ThreeSlides(), "X"), fs::filesystem_error);
}

}  // namespace
}  // namespace game
