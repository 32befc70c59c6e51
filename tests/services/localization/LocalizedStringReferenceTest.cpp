#include <gtest/gtest.h>

#include "services/localization/LocalizedStringReference.h"
#include "tests/services/localization/StringTableFixture.h"

namespace services::testing {
namespace {

using Texts = std::vector<std::string>;

class LocalizedStringReferenceTest : public StringTableFixture {
protected:
    // Subscribes a handler that records every text delivered.
    engine::EventToken Record(LocalizedStringReference& reference, Texts& into) {
        return reference.StringChanged.Subscribe(
            [&into](const std::string& text) { into.push_back(text); });
    }
};

TEST_F(LocalizedStringReferenceTest, ASubscriptionBeforeInitialisationIsServedWhenItCompletes) {
    StartWorld("Empty");
    LocalizedStringReference reference;
    reference.SetReference("UITextTable", "Title");
    Texts texts;
    Record(reference, texts);
    // The text is there synchronously, but nothing is delivered before the tables are ready.
    EXPECT_EQ(reference.GetLocalizedString(), "제목");
    RunFrames(1);
    EXPECT_TRUE(texts.empty());
    RunUntilInitialized();
    EXPECT_EQ(texts, Texts{"제목"});
    RunFrames(10);
    EXPECT_EQ(texts, Texts{"제목"});
}

TEST_F(LocalizedStringReferenceTest, DeliveriesFollowSubscriptionLocaleChangesAndNewEntries) {
    StartInitialized();
    LocalizedStringReference reference;
    EXPECT_TRUE(reference.IsEmpty());
    EXPECT_EQ(reference.GetLocalizedString(), "");
    reference.SetReference("UITextTable", "Title");
    Texts texts;
    const engine::EventToken token = Record(reference, texts);
    EXPECT_EQ(texts, Texts{"제목"});  // at once, once ready

    LocalizationSettings::SetSelectedLocale(LocaleId("en"));
    EXPECT_EQ(texts, (Texts{"제목", "Title"}));
    reference.SetReference("CharacterName", "Hero");
    EXPECT_EQ(texts, (Texts{"제목", "Title", "Hajin"}));
    reference.SetReference("CharacterName", "Hero");  // the same entry: nothing new
    EXPECT_EQ(texts.size(), 3u);

    reference.StringChanged.Unsubscribe(token);
    LocalizationSettings::SetSelectedLocale(LocaleId("ja"));
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(reference.GetLocalizedString(), "ハジン");
}

TEST_F(LocalizedStringReferenceTest, AReferenceGoneBeforeALocaleChangeIsNotCalled) {
    StartInitialized();
    Texts kept;
    LocalizedStringReference survivor;
    survivor.SetReference("UITextTable", "Start");
    Record(survivor, kept);
    {
        LocalizedStringReference gone;
        gone.SetReference("UITextTable", "Title");
        Texts unused;
        Record(gone, unused);
    }
    LocalizationSettings::SetSelectedLocale(LocaleId("ja"));
    EXPECT_EQ(kept, (Texts{"시작", ""}));
}

}  // namespace
}  // namespace services::testing
