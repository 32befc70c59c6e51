#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/PngCodec.h"
#include "services/ads/BannerArea.h"
#include "tests/game/support/BundledStages.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"
#include "tools/content/ContentGenerator.h"
#include "tools/content/SoundBank.h"
#include "tools/content/StageArt.h"
#include "tools/content/StageScenes.h"
#include "tools/content/WavWriter.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::PngCodec::Image Decode(const fs::path& file) {
    return engine::testing::Loaded(
        engine::PngCodec::DecodeFile(file, engine::PngCodec::RowOrder::TopFirst));
}

Rgba8 PixelAt(const engine::PngCodec::Image& image, int x, int row) {
    const auto i = 4 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) +
                        static_cast<std::size_t>(x));
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// Black pixels whose x and y, y counted from the bottom row, are both multiples of 50.
int BlackGridPixels(const engine::PngCodec::Image& mask) {
    int count = 0;
    for (int y = 0; y < mask.height; y += kGridStep) {
        for (int x = 0; x < mask.width; x += kGridStep) {
            if (PixelAt(mask, x, mask.height - 1 - y) == kMaskAnswer) {
                ++count;
            }
        }
    }
    return count;
}

Rgba8 ColourFromJson(const nlohmann::json& c) {
    return {c.at(0).get<std::uint8_t>(), c.at(1).get<std::uint8_t>(), c.at(2).get<std::uint8_t>(),
            c.at(3).get<std::uint8_t>()};
}

TEST(ContentGeneratorTest, SameSeedWritesIdenticalStageFiles) {
    const TempDir first("first");
    const TempDir second("second");
    const TempDir other("other");
    const StageRecord a = ContentGenerator(first.path(), 7).GenerateStage(3);
    const StageRecord b = ContentGenerator(second.path(), 7).GenerateStage(3);
    (void)ContentGenerator(other.path(), 8).GenerateStage(3);
    for (const std::string file : {"Stages/Stage03_picture.png", "Stages/Stage03_mask.png"}) {
        const auto bytesA = Bytes(first.path() / "Resources" / file);
        ASSERT_FALSE(bytesA.empty()) << file;
        EXPECT_EQ(bytesA, Bytes(second.path() / "Resources" / file)) << file;
    }
    EXPECT_EQ(a.picture.bytes, b.picture.bytes);
    // The seed reaches the drawing: another seed gives another picture.
    EXPECT_NE(Bytes(first.path() / "Resources/Stages/Stage03_picture.png"),
              Bytes(other.path() / "Resources/Stages/Stage03_picture.png"));
}

TEST(ContentGeneratorTest, SameSeedWritesIdenticalSounds) {
    const TempDir first("first");
    const TempDir second("second");
    const auto files = ContentGenerator(first.path(), 11).GenerateSounds();
    (void)ContentGenerator(second.path(), 11).GenerateSounds();
    ASSERT_EQ(files.size(), Sounds().size());
    for (const GeneratedFile& f : files) {
        EXPECT_EQ(Bytes(first.path() / "Resources" / f.path),
                  Bytes(second.path() / "Resources" / f.path))
            << f.path;
    }
}

TEST(ContentGeneratorTest, StageOutsideTheTableIsRefusedByNumber) {
    for (const int index : {0, ContentGenerator::StageCount() + 1}) {
        try {
            (void)ContentGenerator::RenderStage(index, 1);
            FAIL() << index;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("stage " + std::to_string(index)),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(ContentGeneratorTest, UnwritableFolderIsNamedInTheError) {
    const TempDir dir("blocked");
    std::ofstream(dir.path() / "file").put('x');
    try {
        (void)ContentGenerator(dir.path() / "file", 1).GenerateStage(1);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((dir.path() / "file").string()), std::string::npos)
            << e.what();
    }
}

// Each stage drawn in memory: the mask keeps to its legend and to what the game's answer
// search needs. One case per stage, so a failure names the stage.
class StageMaskTest : public ::testing::TestWithParam<int> {};

TEST_P(StageMaskTest, MaskHoldsOnlyItsColoursAndATappableAnswerOnTheGrid) {
    const RenderedStage stage = ContentGenerator::RenderStage(GetParam(), 1);
    const Canvas& mask = stage.art->Mask();
    const Canvas& picture = stage.art->Picture();
    ASSERT_EQ(mask.Width(), kStageWidth);
    ASSERT_EQ(mask.Height(), kStageHeight);
    EXPECT_EQ(picture.Width(), mask.Width());
    EXPECT_EQ(picture.Height(), mask.Height());

    const auto& regions = stage.art->Regions();
    EXPECT_GE(regions.size(), 2u);
    EXPECT_LE(regions.size(), 4u);
    std::set<std::uint32_t> legend;
    auto key = [](Rgba8 c) {
        return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
               static_cast<std::uint32_t>(c.b) << 8 | c.a;
    };
    for (const MaskRegion& r : regions) {
        EXPECT_NE(r.colour, kMaskAnswer) << r.label;
        EXPECT_NE(r.colour, kMaskBackground) << r.label;
        EXPECT_EQ(r.colour.a, 255) << r.label;
        EXPECT_TRUE(legend.insert(key(r.colour)).second) << r.label << " repeats a colour";
    }
    legend.insert(key(kMaskAnswer));
    legend.insert(key(kMaskBackground));

    std::set<std::uint32_t> seen;
    int x0 = kStageWidth, x1 = -1, y0 = kStageHeight, y1 = -1;
    int gridBlack = 0;
    for (int row = 0; row < mask.Height(); ++row) {
        const int y = mask.Height() - 1 - row;
        for (int x = 0; x < mask.Width(); ++x) {
            const Rgba8 c = mask.At(x, row);
            seen.insert(key(c));
            if (c == kMaskAnswer) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
                if (x % kGridStep == 0 && y % kGridStep == 0) {
                    ++gridBlack;
                }
            }
        }
    }
    EXPECT_EQ(seen, legend) << "every mask pixel is a legend colour, and every colour is used";
    EXPECT_GE(gridBlack, 1);
    EXPECT_GE(x1 - x0 + 1, 120);
    EXPECT_GE(y1 - y0 + 1, 120);
    // The answer stays clear of what covers the picture on the stage screen: the instruction
    // band (190 to 300 pixels below the top) and the bottom banner (the picture fills the
    // screen, so the banner's screen rows are the picture's), each with a margin of 30 pixels.
    static_assert(kStageHeight == static_cast<int>(services::kAdScreenHeight));
    const int bannerTop = static_cast<int>(services::BottomBannerArea().yMax());
    EXPECT_GE(y0, bannerTop + 30) << "the answer reaches under the bottom banner";
    EXPECT_LE(y1, kStageHeight - 300 - 30) << "the answer reaches under the instruction band";
    // The game's search lands inside the answer, not far from its middle.
    EXPECT_TRUE(stage.report.locatedOnAnswer);
    EXPECT_LE(std::abs(stage.report.locatedX - (x0 + x1) / 2), (x1 - x0) / 2);
    EXPECT_LE(std::abs(stage.report.locatedY - (y0 + y1) / 2), (y1 - y0) / 2);
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageMaskTest,
                         ::testing::Range(1, game::testing::BundledStageCount() + 1));

// Points of the bundled stages (x from the left, rows from the top, as in the scenes' code)
// that a player taps for what the clear script tells, or for something innocent beside it.
TEST(ContentGeneratorTest, AnswersCoverWhatTheirClearScriptsNameAndNothingBeside) {
    struct Point {
        int stage;
        int x;
        int row;
        bool answer;
        const char* what;
    };
    const Point points[] = {
        {1, 648, 808, true, "the face at the window"},
        {1, 648, 930, true, "the dark head and neck under the face"},
        {2, 867, 1028, true, "the drip under the nearest handprint"},
        {4, 744, 650, true, "the head of the doll's shadow"},
        {4, 744, 1010, true, "the body of the shadow above the shelf"},
        {4, 960, 570, true, "the shadow's knife"},
        {4, 480, 800, false, "the doll's own face"},
        {6, 690, 950, true, "the hair hanging down the side of the tub"},
        {6, 140, 700, false, "the towel on its rail"},
        {6, 450, 1100, false, "the side of the tub away from the hair"},
        {7, 350, 470, true, "the head of the climbing shadow"},
        {7, 400, 940, false, "a step of the stairs beside the shadow"},
        {8, 830, 890, true, "the arm where it leaves the dark under the bed"},
        {8, 830, 840, false, "the blanket above the arm"},
        {9, 415, 700, true, "the head of the sheeted figure"},
        {9, 415, 900, true, "the middle of the sheet"},
        {9, 440, 1072, true, "the toes under the hem"},
        {9, 760, 1200, false, "the boxes beside the figure"},
        {10, 660, 1030, true, "the fingertips in the drain"},
        {10, 200, 700, false, "the stairs"},
        {11, 640, 837, true, "the girl's head"},
        {11, 585, 1080, false, "the gravestone in front of the girl"},
        {11, 230, 1640, false, "the carved face on the near gravestone"},
        {12, 850, 1050, true, "the legs of the figure behind the curtain"},
        {12, 850, 1160, false, "the foot of the bed under the curtain"},
        {13, 810, 560, true, "the marks at the top of the clock's face"},
        {13, 1000, 200, false, "the open cupboard"},
        {14, 560, 883, true, "the shade of the lamp in the mirror"},
        {14, 560, 1040, true, "the foot of the lamp in the mirror"},
        {14, 330, 900, false, "the shade of the real lamp"},
        {14, 404, 1010, false, "the real lamp's pull chain"},
        {14, 668, 680, false, "the dressing gown on the door in the mirror"},
        {15, 700, 750, true, "the armchair's shadow on the wall toward the lamp"},
        {15, 170, 610, false, "the water stain on the wall"},
        {16, 686, 837, true, "the boy's face at the edge of the photo"},
        {16, 508, 820, false, "the father's face in the photo"},
        {16, 640, 1480, false, "the cat's head on the floor"},
        {17, 270, 500, true, "the tall cupboard's upper hinge beside its knob's edge"},
        {17, 165, 900, true, "the middle of the tall cupboard"},
        {17, 515, 700, false, "the back door, hinged opposite its knob"},
        {18, 732, 951, true, "the middle of the trail from the back step to the wall"},
        {18, 327, 845, false, "the trail in through the gate to the snowman"},
        {18, 480, 1460, false, "the prints milling round the snowman's foot"},
        {19, 780, 560, true, "the gap of daylight between the right window's curtains"},
        {19, 820, 760, true, "the curtain just beside the gap's lower end"},
        {19, 690, 620, false, "the right window's drawn curtain away from the gap"},
        {19, 280, 620, false, "the night in the left window"},
        {19, 1010, 1103, false, "the alarm clock's red digits"},
        {19, 520, 1330, false, "the lit phone on the bed"},
        {20, 642, 658, true, "the flame hanging from the second candle from the right"},
        {20, 740, 654, false, "the upright flame of the candle at the right end"},
        {20, 540, 585, false, "the upright flame of the middle candle"},
        {20, 910, 300, false, "the smoke over the blown-out sconce candle"},
        {21, 540, 670, true, "the small white towel blown to the left"},
        {21, 750, 680, false, "the white cloth two along, streaming out from one peg"},
        {22, 640, 780, true, "the hull of the boat without a reflection"},
        {22, 640, 830, true, "the water where its reflection should be"},
        {22, 770, 1200, false, "the capsized boat"},
        {22, 770, 1250, false, "the capsized boat's reflection"},
        {22, 70, 840, false, "the heron standing on the jetty"},
        {22, 420, 875, false, "the small green boat and its reflection"},
        {23, 973, 838, true, "the 32 at the end of the last row"},
        {23, 973, 870, true, "the note under the 32"},
        {23, 925, 838, false, "the 31 right before the 32"},
        {23, 973, 770, false, "the 25 right above the 32"},
        {24, 540, 595, true, "the fish just above the water"},
        {24, 430, 652, false, "a fish swimming just under the surface"},
        {24, 260, 622, false, "the dead fish floating on the surface"},
        {24, 620, 634, false, "the red fish right under the surface beside it"},
        {24, 820, 540, false, "the snail on the dry glass above the water"},
        {25, 660, 720, true, "the face of the sitter who looks out of the frame"},
        {25, 405, 720, false, "the sitter beside, who looks aside"},
        {25, 150, 740, false, "the veiled portrait"},
        {26, 720, 712, true, "the face of the doll whose hair has grown"},
        {26, 754, 790, true, "its curls hanging down over the dress"},
        {26, 540, 712, false, "the doll beside it, curls to the shoulder"},
        {26, 128, 1321, false, "the head of the slumped doll"},
        {27, 692, 700, true, "the body of the coat with hands"},
        {27, 634, 805, true, "the fingers under its left cuff"},
        {27, 590, 700, false, "the coat beside it"},
        {27, 760, 700, false, "the next coat along, which hangs over its right side"},
        {27, 306, 870, false, "the glove hanging from a pocket"},
        {27, 302, 905, false, "the glove's fingers over the pocket's welt"},
        {27, 532, 765, false, "the empty cuff of the coat beside"},
        {28, 654, 800, true, "the candle whose flame leans toward the door"},
        {28, 600, 800, false, "the candle beside it, leaning with the draught"},
        {28, 708, 800, false, "the candle on its other side"},
        {29, 626, 884, true, "the shadow standing upside down"},
        {29, 454, 884, false, "the lit window beside it"},
        {29, 626, 662, false, "the neighbour at the dark window above"},
        {29, 626, 1106, false, "the coat hanging below it, which has no head"},
        {29, 454, 1590, false, "the legs of someone up a stepladder"},
        {30, 244, 996, true, "the eye among the eggs"},
        {30, 90, 996, false, "the eggs of another jar"},
        {30, 540, 720, false, "the asparagus that looks like fingers"},
        {30, 380, 1682, false, "the mouse caught in the trap"},
        {31, 703, 700, true, "the eye in the bark"},
        {31, 698, 900, false, "the bark lower on the same trunk"},
        {31, 440, 600, false, "the face two scars and a split make on the widest trunk"},
        {31, 218, 500, false, "the staring eyes of the owl"},
        {32, 367, 910, true, "the keyhole with the eye behind it"},
        {32, 157, 910, false, "the black keyhole of the left-hand door"},
        {32, 787, 910, false, "the keyhole lit by the lamp of its room"},
        {33, 670, 603, true, "the face turned back toward the viewer"},
        {33, 670, 690, false, "the head in the row in front of the face"},
        {33, 345, 630, false, "the woman turned to talk to her neighbour"},
        {33, 846, 690, false, "the baby looking back over its mother's shoulder"},
        {34, 800, 625, true, "the misted glass before the face"},
        {34, 800, 800, false, "the dress of the mannequin, below the misted glass"},
        {34, 670, 625, false, "the next mannequin's head, behind clear glass"},
        {34, 862, 1050, false, "the child's handprints low on the glass"},
        {35, 655, 710, true, "the fingertips between the books"},
        {35, 820, 710, false, "a book further along the same shelf"},
        {35, 800, 590, false, "the gloves hanging over the edge of the top shelf"},
        {36, 725, 962, true, "the bob of the pendulum held at the side"},
        {36, 820, 978, false, "the pendulum hanging still in the next clock"},
        {36, 1044, 1202, false, "the cat's eyes beside the last clock"},
    };
    for (const Point& p : points) {
        char name[32];
        std::snprintf(name, sizeof name, "Stages/Stage%02d_mask.png", p.stage);
        const engine::PngCodec::Image mask = Decode(fs::path(HM_CONTENT_DIR) / "Resources" / name);
        ASSERT_GT(mask.width, p.x) << name;
        EXPECT_EQ(PixelAt(mask, p.x, p.row) == kMaskAnswer, p.answer)
            << "stage " << p.stage << ", " << p.what << " at (" << p.x << ", row " << p.row << ")";
    }
}

// The stage table and the generator's list of scenes are kept by hand side by side: entry N of
// the table must name the files that scene N is drawn into, and no two scenes share a number.
TEST(ContentGeneratorTest, StageTableNamesTheFilesOfEachSceneInTheSameOrder) {
    const std::vector<std::string> table = game::testing::BundledStageTable();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(ContentGenerator::StageCount()));
    std::set<int> numbers;
    for (int i = 1; i <= ContentGenerator::StageCount(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Stages/Stage%02d", StageFileNumber(i));
        EXPECT_EQ(table.at(static_cast<std::size_t>(i - 1)), name) << "stage " << i;
        EXPECT_TRUE(numbers.insert(StageFileNumber(i)).second)
            << "stage " << i << " repeats " << name;
    }
}

// One whole run: every file on disk is in the manifest with its size, and what the manifest
// says about each stage holds for the files the engine reads.
TEST(ContentGeneratorTest, ManifestDescribesEveryWrittenFile) {
    const TempDir dir("all");
    const ContentGenerator generator(dir.path(), 1);
    (void)generator.GenerateAll(4);
    const fs::path resources = dir.path() / "Resources";
    std::ifstream in(resources / "Generated.json");
    ASSERT_TRUE(in) << "no manifest";
    const nlohmann::json manifest = nlohmann::json::parse(in);

    std::set<std::string> listed;
    for (const auto& f : manifest.at("files")) {
        const std::string path = f.at("path");
        listed.insert(path);
        ASSERT_TRUE(fs::exists(resources / path)) << path;
        EXPECT_EQ(fs::file_size(resources / path), f.at("bytes").get<std::uintmax_t>()) << path;
    }
    std::set<std::string> onDisk;
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (entry.is_regular_file() && entry.path().filename() != "Generated.json") {
            onDisk.insert(fs::relative(entry.path(), resources).generic_string());
        }
    }
    EXPECT_EQ(listed, onDisk);

    const auto& stages = manifest.at("stages");
    ASSERT_GE(stages.size(), 12u);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto& s = stages[i];
        EXPECT_EQ(s.at("index").get<int>(), static_cast<int>(i) + 1);
        const auto picture = Decode(resources / (s.at("picture").get<std::string>() + ".png"));
        const auto mask = Decode(resources / (s.at("mask").get<std::string>() + ".png"));
        // The pixel reads below need both pictures whole.
        ASSERT_EQ(picture.width, 1080);
        ASSERT_EQ(picture.height, 1920);
        ASSERT_EQ(mask.width, picture.width);
        ASSERT_EQ(mask.height, picture.height);
        std::vector<Rgba8> colours{ColourFromJson(s.at("answer")),
                                   ColourFromJson(s.at("background"))};
        for (const auto& r : s.at("regions")) {
            colours.push_back(ColourFromJson(r.at("color")));
            EXPECT_FALSE(r.at("label").get<std::string>().empty());
        }
        EXPECT_EQ(colours[0], kMaskAnswer);
        std::size_t stray = 0;
        for (int row = 0; row < mask.height; ++row) {
            for (int x = 0; x < mask.width; ++x) {
                if (std::find(colours.begin(), colours.end(), PixelAt(mask, x, row)) ==
                    colours.end()) {
                    ++stray;
                }
            }
        }
        EXPECT_EQ(stray, 0u) << s.at("mask");
        EXPECT_GE(BlackGridPixels(mask), 1) << s.at("mask");
        const auto& p = s.at("answerPixel");
        EXPECT_EQ(PixelAt(mask, p.at(0).get<int>(), mask.height - 1 - p.at(1).get<int>()),
                  kMaskAnswer)
            << s.at("mask");
    }

    // The interface pictures named for the screens are all there; the tint pixel is white.
    for (const char* name : {"Button_NextClear",
                             "Button_NextFail",
                             "Button",
                             "Button_Start",
                             "Banner_Clear",
                             "Banner_Fail",
                             "ResultTitle_Clear",
                             "ResultTitle_Fail",
                             "Icon_Lock",
                             "Icon_Unlock",
                             "Icon_Cleared",
                             "Icon_MuteOn",
                             "Icon_MuteOff",
                             "Icon_Settings",
                             "Icon_Share",
                             "Icon_Back",
                             "Icon_Record",
                             "Panel",
                             "MenuBackground",
                             "Title",
                             "TalkBubble",
                             "WhitePixel",
                             "TouchRing",
                             "Sparkle"}) {
        EXPECT_TRUE(listed.count(std::string("UI/") + name + ".png")) << name;
    }
    const auto title = Decode(resources / "UI/Title.png");
    EXPECT_EQ(title.width, 1024);
    EXPECT_EQ(title.height, 512);
    const auto white = Decode(resources / "UI/WhitePixel.png");
    ASSERT_EQ(white.width, 8);
    ASSERT_EQ(white.height, 8);
    EXPECT_TRUE(
        std::all_of(white.rgba.begin(), white.rgba.end(), [](std::uint8_t v) { return v == 255; }));

    // Sounds: 16-bit mono at 22050 Hz, of the lengths they are meant to have.
    const struct {
        const char* name;
        double seconds;
    } sounds[] = {{"AmbientLoop", 20.0},
                  {"Touch", 0.15},
                  {"Clear", 1.0},
                  {"Fail", 1.0},
                  {"ButtonClick", 0.08}};
    for (const auto& sound : sounds) {
        const fs::path file = resources / "Sounds" / (std::string(sound.name) + ".wav");
        const auto bytes = Bytes(file);
        ASSERT_GE(bytes.size(), 44u) << sound.name;
        const auto clip = engine::testing::Loaded(engine::AudioClip::FromWavFile(file));
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length(), sound.seconds, 1.0 / kSampleRate) << sound.name;
        EXPECT_EQ(bytes.size() - 44,
                  2 * static_cast<std::size_t>(sound.seconds * kSampleRate + 0.5))
            << sound.name;
    }
}

// The ambient track loops without a click: the jump from its last sample back to its first
// is no larger than the steps inside it. One-shots start and end on silence.
TEST(SoundBankTest, AmbientLoopJoinsAndOneShotsEndOnSilence) {
    for (const SoundSpec& sound : Sounds()) {
        std::vector<float> samples(static_cast<std::size_t>(sound.samples), 0.0f);
        Random random(3);
        sound.synth(samples, random);
        float largestStep = 0.0f;
        float peak = 0.0f;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
            peak = std::max(peak, std::abs(samples[i]));
        }
        EXPECT_GT(peak, 0.02f) << sound.name;  // the quiet music included
        EXPECT_LT(peak, 1.0f) << sound.name;
        if (std::string(sound.name) == "AmbientLoop") {
            EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep) << sound.name;
        } else {
            EXPECT_FLOAT_EQ(samples.front(), 0.0f) << sound.name;
            EXPECT_FLOAT_EQ(samples.back(), 0.0f) << sound.name;
        }
    }
}

// Written sample values count as clipped at full scale, in either direction.
TEST(SoundBankTest, FullScaleSamplesAreCounted) {
    const struct {
        std::vector<float> samples;
        std::size_t clipped;
    } cases[] = {
        {{}, 0},
        {{0.0f, 0.5f, -0.999f, 0.999f}, 0},
        {{1.0f, -1.0f, 0.2f}, 2},
        {{1.5f, std::numeric_limits<float>::quiet_NaN(), -3.0f}, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FullScaleSamples(c.samples), c.clipped) << c.samples.size();
    }
}

// The bundled sounds as the player hears them: no sample of any file at full scale, no two
// effects that clip when they play together over the music, and every effect clearly louder
// than the music.
TEST(SoundBankTest, TheBundledMixNeverClipsAndEffectsStandAboveTheMusic) {
    struct Levels {
        float peak = 0.0f;
        float loudest = 0.0f;  // the highest RMS over 100 ms
        std::size_t fullScale = 0;
    };
    const auto levelsOf = [](const std::string& name) {
        const fs::path file = fs::path(HM_CONTENT_DIR) / "Resources" / "Sounds" / (name + ".wav");
        const std::vector<char> bytes = Bytes(file);
        Levels levels;
        EXPECT_GT(bytes.size(), 44u) << file;
        std::vector<float> samples;
        for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
            const auto value = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i])) |
                static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i + 1]) << 8));
            if (value >= 32767 || value <= -32767) {
                ++levels.fullScale;
            }
            samples.push_back(static_cast<float>(value) / 32767.0f);
            levels.peak = std::max(levels.peak, std::abs(samples.back()));
        }
        const std::size_t window = kSampleRate / 10;
        for (std::size_t begin = 0; begin < samples.size(); begin += window / 2) {
            const std::size_t end = std::min(samples.size(), begin + window);
            double sum = 0.0;
            for (std::size_t i = begin; i < end; ++i) {
                sum += static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
            }
            levels.loudest = std::max(
                levels.loudest, static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
        }
        return levels;
    };
    Levels music;
    for (const SoundSpec& sound : Sounds()) {
        if (sound.kind == SoundKind::Music) {
            music = levelsOf(sound.name);
        }
    }
    ASSERT_GT(music.peak, 0.0f);
    EXPECT_EQ(music.fullScale, 0u);
    constexpr float kClearlyAbove = 2.8f;  // 9 dB
    std::vector<float> effectPeaks;
    for (const SoundSpec& sound : Sounds()) {
        if (sound.kind != SoundKind::Effect) {
            continue;
        }
        const Levels effect = levelsOf(sound.name);
        EXPECT_EQ(effect.fullScale, 0u) << sound.name;
        effectPeaks.push_back(effect.peak);
        EXPECT_GE(effect.loudest, kClearlyAbove * music.loudest)
            << sound.name << ": " << effect.loudest << " RMS against the music's " << music.loudest;
    }
    // The two loudest effects together over the music, wherever each starts: peaks add at worst.
    ASSERT_GE(effectPeaks.size(), 2u);
    std::sort(effectPeaks.rbegin(), effectPeaks.rend());
    EXPECT_LE(music.peak + effectPeaks[0] + effectPeaks[1], kMixPeakLimit)
        << "music " << music.peak << ", effects " << effectPeaks[0] << " and " << effectPeaks[1];
}

}  // namespace
}  // namespace content
