// The short talk bubble and the dialogue box on a small screen of their own, run through the
// headless frame loop at 60 frames per second.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/Ingame/UI/ShortTalkUI.h"
#include "game/Ingame/UI/VisualNovelTalkUI.h"
#include "game/Localization/Legacy/LegacyUse.h"
#include "game/ScriptableData/ProfileData.h"
#include "services/localization/LocalizationSettings.h"
#include "tests/game/Ingame/UI/TalkScreen.h"
#include "tests/game/support/GameTestWorld.h"
#include "tests/support/Results.h"

namespace game {
namespace {

HM_LEGACY_USE_BEGIN

class DialogueViewsTest : public testing::GameTestWorld {
protected:
    void SetUp() override {
        content_.WriteLayout("TalkScene", testing::kTalkScreen);
        content_.WriteTemplate("TalkBubble", testing::kBubbleTemplate);
        WriteProfile("Ghost", "유령", "Ghost");
        WriteProfile("Doll", "인형", "Doll");
        for (const char* table : {"UITextTable", "CharacterName"}) {
            content_.WriteText(std::string("StringTables/") + table + ".json",
                               R"({"entries": {}})");
        }
        ASSERT_TRUE(Launch("TalkScene"));
        // Names in English (built-in locale 1), lines in the English string table.
        engine::PlayerPrefs::SetInt("localeIndex", 1);
        services::LocalizationSettings::SetSelectedLocale(services::LocaleId("en"));
        drive().RunFrames(1);
        bubble_ = drive().FindComponent<ShortTalkUI>();
        box_ = drive().FindComponent<VisualNovelTalkUI>();
        ASSERT_NE(bubble_, nullptr);
        ASSERT_NE(box_, nullptr);
    }

    void WriteProfile(const std::string& name, const std::string& ko, const std::string& en) {
        content_.WritePng("Resources/Profiles/" + name + ".png", 4, 4,
                          [](int, int) { return engine::Color::White(); });
        content_.WriteText("Resources/Profiles/" + name + ".json",
                           R"({"type": "ProfileData", "characterName": {"ko": ")" + ko +
                               R"(", "en": ")" + en + R"("}, "sprite": "Profiles/)" + name +
                               R"("})");
    }

    // A line in Korean and English, or (hasEnglish false) in Japanese only.
    static TalkData Line(const std::string& profile, const std::string& en,
                         bool hasEnglish = true) {
        TalkData line;
        line.profileData = engine::testing::LoadedAsset<ProfileData>("Profiles/" + profile);
        if (hasEnglish) {
            line.massage.bindigs.push_back({TableLocale::Korean, "(ko) " + en});
            line.massage.bindigs.push_back({TableLocale::English, en});
        } else {
            line.massage.bindigs.push_back({TableLocale::Japanese, "(ja) " + en});
        }
        return line;
    }

    float BubbleY() const { return bubble_->transform().position().y; }
    const engine::RichText& Message() const { return *box_->_descriptionText; }
    bool BoxShown() const { return box_->_layer->activeInHierarchy(); }

    // A new touch in the next frame and its release in the frame after.
    void Touch() {
        drive().SetTouchCount(1);
        drive().RunFrames(1);
        drive().SetTouchCount(0);
        drive().RunFrames(1);
    }

    ShortTalkUI* bubble_ = nullptr;
    VisualNovelTalkUI* box_ = nullptr;
};

TEST_F(DialogueViewsTest, BubbleSlidesUpEasedForOneSecondAndStaysShortOfItsRestingPlace) {
    ASSERT_FLOAT_EQ(BubbleY(), 500.0f);
    int moved = 0;
    float lastEase = 0.0f;
    int stops = 0;
    int opens = 0;
    bubble_->OnMoving.Subscribe([&](float e) {
        ++moved;
        lastEase = e;
    });
    bubble_->OnStopMoving.Subscribe([&] { ++stops; });
    bubble_->OnOpen.Subscribe([&] { ++opens; });

    const engine::GameObject* cue = drive().Find("Canvas/Bubble/Layer/Cue");
    ASSERT_NE(cue, nullptr);
    bubble_->OpenUI();
    EXPECT_TRUE(bubble_->_layer->activeSelf());
    EXPECT_FALSE(cue->activeInHierarchy()) << "the touch cue waits for the end of the slide";
    EXPECT_EQ(opens, 1);
    EXPECT_FLOAT_EQ(bubble_->_moveStartY, 400.0f);
    EXPECT_FLOAT_EQ(bubble_->_moveStopY, 500.0f);
    EXPECT_FLOAT_EQ(BubbleY(), 500.0f) << "OpenUI itself does not move the bubble";

    drive().RunFrames(1);
    EXPECT_NEAR(BubbleY(), 400.0f + 100.0f / 3600.0f, 1e-3);

    drive().RunFrames(29);  // timer 0.5 s
    EXPECT_NEAR(bubble_->_movingTimer, 0.5f, 1e-5);
    EXPECT_NEAR(BubbleY(), 425.0f, 1e-3);

    drive().RunFrames(29);  // timer 59/60 s: the last frame that moves it
    const float expectedFinal = 400.0f + 100.0f * (59.0f / 60.0f) * (59.0f / 60.0f);
    EXPECT_NEAR(BubbleY(), expectedFinal, 1e-3);
    EXPECT_NEAR(BubbleY(), 496.7f, 0.01f);
    EXPECT_EQ(moved, 59);
    EXPECT_TRUE(bubble_->_isMoving);
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(cue->activeInHierarchy());

    drive().RunFrames(1);  // the full second: the slide ends where it is
    EXPECT_FALSE(bubble_->_isMoving);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(cue->activeInHierarchy()) << "slid in: the cue says a touch goes on";
    EXPECT_EQ(moved, 59);
    EXPECT_NEAR(lastEase, (59.0f / 60.0f) * (59.0f / 60.0f), 1e-5);
    EXPECT_FALSE(bubble_->OnMoving.HasSubscribers());
    EXPECT_FALSE(bubble_->OnStopMoving.HasSubscribers());

    drive().RunFrames(30);
    EXPECT_NEAR(BubbleY(), expectedFinal, 1e-3) << "the end of the slide is not snapped";
    EXPECT_EQ(stops, 1);
}

TEST_F(DialogueViewsTest, AnyFrameWithAFingerDownRemovesTheBubbleOnceOpenedOrNot) {
    struct Case {
        const char* what;
        bool opened;
    };
    for (const Case c : {Case{"opened, finger already down", true}, Case{"never opened", false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Launch("TalkScene"));
        drive().RunFrames(1);
        ShortTalkUI* bubble = drive().FindComponent<ShortTalkUI>();
        ASSERT_NE(bubble, nullptr);
        int closes = 0;
        bubble->OnClose.Subscribe([&] { ++closes; });
        drive().SetTouchCount(1);
        if (c.opened) {
            bubble->OpenUI();
        }
        drive().RunFrames(1);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(drive().Find("Canvas/Bubble"), nullptr);
        drive().RunFrames(3);
        EXPECT_EQ(closes, 1);
        drive().SetTouchCount(0);
    }
}

TEST_F(DialogueViewsTest, ATouchFirstSeenInTheFrameTheSlideEndsClosesTheBubbleInTheNextFrame) {
    int closes = 0;
    bubble_->OnClose.Subscribe([&] { ++closes; });
    bubble_->OpenUI();
    drive().RunFrames(59);
    drive().SetTouchCount(1);
    drive().RunFrames(1);  // the slide ends; the rest of this frame's step is skipped
    EXPECT_FALSE(bubble_->_isMoving);
    EXPECT_EQ(closes, 0);
    ASSERT_NE(drive().Find("Canvas/Bubble"), nullptr);
    drive().RunFrames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(drive().Find("Canvas/Bubble"), nullptr);
}

TEST_F(DialogueViewsTest, BubbleStartTalkWithNoLinesEndsAtOnceAndRemovesItselfSilently) {
    int ends = 0;
    int closes = 0;
    int opens = 0;
    bubble_->OnClose.Subscribe([&] { ++closes; });
    bubble_->OnOpen.Subscribe([&] { ++opens; });
    bubble_->StartTalk({}, [&] { ++ends; });
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(bubble_->_layer->activeSelf());
    drive().SetTouchCount(1);  // a touch in the same frame does not close it a second time
    drive().RunFrames(2);
    EXPECT_EQ(drive().Find("Canvas/Bubble"), nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(opens, 0);
}

TEST_F(DialogueViewsTest, BubbleChainOfThreeOpensInTurnAndOneTouchClosesAllOfThem) {
    const std::vector<TalkData> lines = {Line("Ghost", "Who is there?"), Line("Doll", "Only me."),
                                         Line("Ghost", "Liar.")};
    int ends = 0;
    bubble_->StartTalk(lines, [&] { ++ends; });

    std::vector<ShortTalkUI*> chain;
    for (int i = 0; ShortTalkUI* b = drive().FindComponent<ShortTalkUI>(i); ++i) {
        chain.push_back(b);
    }
    ASSERT_EQ(chain.size(), 3u) << "every bubble of the chain exists from the call on";
    ASSERT_EQ(chain[0], bubble_);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i]->gameObject().parent(), bubble_->gameObject().parent());
        EXPECT_FLOAT_EQ(chain[i]->transform().position().x, 540.0f);
        EXPECT_FLOAT_EQ(chain[i]->transform().position().y, 500.0f);
        EXPECT_EQ(chain[i]->_talkData.massage, lines[i].massage);
        EXPECT_EQ(chain[i]->_talkData.profileData, lines[i].profileData);
        EXPECT_EQ(chain[i]->_isMoving, i == 0) << "only the first bubble opens now";
    }

    // The first bubble's own control closes it: the second opens, the third waits.
    drive().RunFrames(10);
    std::vector<int> opened(3, 0);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        chain[i]->OnOpen.Subscribe([&opened, i] { ++opened[i]; });
    }
    chain[0]->OnClick();
    EXPECT_EQ(opened[1], 1);
    EXPECT_EQ(opened[2], 0);
    EXPECT_TRUE(chain[1]->_layer->activeSelf());
    EXPECT_FALSE(chain[2]->_layer->activeSelf());
    drive().RunFrames(1);
    ASSERT_EQ(drive().FindComponent<ShortTalkUI>(2), nullptr);
    EXPECT_EQ(ends, 0);

    ASSERT_TRUE(Launch("TalkScene"));
    drive().RunFrames(1);
    ShortTalkUI* first = drive().FindComponent<ShortTalkUI>();
    ASSERT_NE(first, nullptr);
    first->StartTalk(lines, [&] { ++ends; });
    drive().RunFrames(5);
    ASSERT_NE(drive().FindComponent<ShortTalkUI>(2), nullptr);
    drive().SetTouchCount(1);
    drive().RunFrames(1);
    EXPECT_EQ(ends, 1) << "the end comes with the last bubble, in the frame of the touch";
    EXPECT_EQ(drive().FindComponent<ShortTalkUI>(), nullptr);
    drive().RunFrames(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogueViewsTest, DialogueBoxShowsLinesAndAdvancesOnNewTouchesAfterTheGuard) {
    const std::vector<TalkData> lines = {Line("Ghost", "Who is there?"), Line("Doll", "Only me.")};
    std::vector<std::string> events;
    box_->OnOpen.Subscribe([&] { events.push_back("open"); });
    box_->OnClose.Subscribe([&] { events.push_back("close"); });
    box_->StartTalk(lines, [&] { events.push_back("end"); });

    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(events, std::vector<std::string>{"open"});
    EXPECT_EQ(box_->_profileImage->sprite, lines[0].profileData->sprite);
    EXPECT_EQ(box_->_nameText->text(), "Ghost");
    EXPECT_EQ(Message().text(), "Who is there?");

    drive().RunFrames(10);
    Touch();  // within the first 0.4 s shown: ignored
    EXPECT_EQ(box_->_currentTalkIndex, 0);
    EXPECT_EQ(box_->_nameText->text(), "Ghost");

    drive().RunFrames(20);  // 0.53 s shown
    drive().SetTouchCount(1);
    drive().RunFrames(1);
    EXPECT_EQ(box_->_currentTalkIndex, 1);
    EXPECT_EQ(box_->_profileImage->sprite, lines[1].profileData->sprite);
    EXPECT_EQ(box_->_nameText->text(), "Doll");
    EXPECT_EQ(Message().text(), "Only me.");
    drive().RunFrames(40);  // the finger stays down: one advance only
    EXPECT_EQ(box_->_currentTalkIndex, 1);
    EXPECT_TRUE(BoxShown());

    drive().SetTouchCount(0);
    drive().RunFrames(1);
    drive().SetTouchCount(1);
    drive().RunFrames(1);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close", "end"}));
    drive().SetTouchCount(0);
    drive().RunFrames(60);
    Touch();  // hidden: nothing happens
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close", "end"}));
}

TEST_F(DialogueViewsTest, AFingerHeldFromBeforeTheBoxOpenedCountsOnlyOnceTheGuardHasRunOut) {
    const std::vector<TalkData> lines = {Line("Ghost", "One."), Line("Doll", "Two.")};
    struct Case {
        const char* what;
        bool guardRunOut;  // a first dialogue left 0.5 s of shown time since the last touch
        int expectedIndex;
    };
    for (const Case c : {Case{"fresh box", false, 0}, Case{"guard already run out", true, 1}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Launch("TalkScene"));
        drive().RunFrames(1);
        VisualNovelTalkUI* box = drive().FindComponent<VisualNovelTalkUI>();
        ASSERT_NE(box, nullptr);
        if (c.guardRunOut) {
            box->StartTalk(lines, nullptr);
            drive().RunFrames(30);
            box->CloseUI();  // closed without a touch: the last shown frame had none
        }
        drive().SetTouchCount(1);
        drive().RunFrames(5);  // held while the box is hidden
        box->StartTalk(lines, nullptr);
        drive().RunFrames(1);
        EXPECT_EQ(box->_currentTalkIndex, c.expectedIndex);
        drive().RunFrames(60);
        EXPECT_EQ(box->_currentTalkIndex, c.expectedIndex) << "held, it is not a new touch";
        drive().SetTouchCount(0);
    }
}

TEST_F(DialogueViewsTest, CursorMarkShowsOnOddWholeSecondsOfShownTime) {
    const std::vector<TalkData> lines = {Line("Ghost", "Listen."), Line("Doll", "To what?")};
    box_->StartTalk(lines, nullptr);
    drive().RunFrames(30);  // 0.5 s
    EXPECT_EQ(Message().text(), "Listen.");
    drive().RunFrames(60);  // 1.5 s
    EXPECT_EQ(Message().text(), "Listen. \u25BC");

    // A new line keeps the count going: the mark is still on for this second.
    drive().SetTouchCount(1);
    drive().RunFrames(1);
    drive().SetTouchCount(0);
    drive().RunFrames(1);
    EXPECT_EQ(Message().text(), "To what? \u25BC");
    drive().RunFrames(58);  // 2.5 s
    EXPECT_EQ(Message().text(), "To what?");

    // Hidden time does not count.
    box_->CloseUI();
    drive().RunFrames(120);
    box_->OpenUI();
    drive().RunFrames(60);  // 3.5 s shown
    EXPECT_EQ(Message().text(), "To what? \u25BC");
}

TEST_F(DialogueViewsTest, MessageFollowsTheTableLocaleEveryFrameAndShowsTheErrorWithoutOne) {
    const std::vector<TalkData> lines = {Line("Ghost", "Cold in here."),
                                         Line("Doll", "Hush.", /*hasEnglish=*/false)};
    box_->StartTalk(lines, nullptr);
    drive().RunFrames(1);
    EXPECT_EQ(Message().text(), "Cold in here.");

    services::LocalizationSettings::SetSelectedLocale(services::LocaleId("ko"));
    drive().RunFrames(1);
    EXPECT_EQ(Message().text(), "(ko) Cold in here.");
    EXPECT_EQ(box_->_nameText->text(), "Ghost") << "the name changes only with the next line";

    services::LocalizationSettings::SetSelectedLocale(services::LocaleId("en"));
    drive().RunFrames(30);
    Touch();
    EXPECT_EQ(box_->_currentTalkIndex, 1);
    EXPECT_EQ(Message().text(), "LocalizedString Error");
}

TEST_F(DialogueViewsTest, DialogueBoxStartTalkWithNoLinesEndsAtOnceAndStaysHidden) {
    int ends = 0;
    int opens = 0;
    box_->OnOpen.Subscribe([&] { ++opens; });
    box_->StartTalk({}, [&] { ++ends; });
    drive().RunFrames(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(opens, 0);
    EXPECT_FALSE(BoxShown());
}

HM_LEGACY_USE_END

}  // namespace
}  // namespace game
