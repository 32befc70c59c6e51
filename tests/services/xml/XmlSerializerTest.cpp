#include "services/xml/XmlSerializer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Mood : std::int32_t { Calm = 0, Scared = 1 };

struct Item {
    std::optional<std::string> label;
    std::int32_t count = 0;

    friend bool operator==(const Item&, const Item&) = default;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(Item, label), HM_FIELD(Item, count)};
    }
};

struct Sample {
    std::string title;
    std::optional<std::string> note;
    std::int32_t number = 0;
    float ratio = 0.0f;
    bool flag = false;
    Mood mood = Mood::Calm;
    std::vector<Item> items;
    Item nested;
    std::int32_t secret = 0;

    friend bool operator==(const Sample&, const Sample&) = default;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(Sample, title),
                          HM_FIELD(Sample, note),
                          HM_FIELD(Sample, number),
                          HM_FIELD(Sample, ratio),
                          HM_FIELD(Sample, flag),
                          HM_FIELD(Sample, mood),
                          HM_FIELD(Sample, items),
                          HM_FIELD(Sample, nested),
                          HM_FIELD_MARKED(Sample, secret, .xmlIgnore = true)};
    }
};

}  // namespace

HM_ENUM_NAMES(Mood, "Calm", "Scared");
HM_XML_RECORD(Item);
HM_XML_RECORD(Sample);

namespace services {
namespace {

Sample MakeSample() {
    Sample s;
    s.title = "";
    s.number = -42;
    s.ratio = 0.1f;
    s.flag = true;
    s.mood = Mood::Scared;
    s.items = {Item{"first", 1}, Item{std::nullopt, 2}};
    s.nested = Item{"", 3};
    s.secret = 99;
    return s;
}

TEST(XmlSerializerTest, WritesFieldsInOrderLeavingOutAbsentTextsAndIgnoredFields) {
    EXPECT_EQ(XmlSerializer::Serialize(MakeSample()),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Sample>\n"
              "  <title />\n"
              "  <number>-42</number>\n"
              "  <ratio>0.1</ratio>\n"
              "  <flag>true</flag>\n"
              "  <mood>Scared</mood>\n"
              "  <items>\n"
              "    <Item>\n"
              "      <label>first</label>\n"
              "      <count>1</count>\n"
              "    </Item>\n"
              "    <Item>\n"
              "      <count>2</count>\n"
              "    </Item>\n"
              "  </items>\n"
              "  <nested>\n"
              "    <label />\n"
              "    <count>3</count>\n"
              "  </nested>\n"
              "</Sample>\n");
}

TEST(XmlSerializerTest, ReadsBackWhatItWrites) {
    Sample expected = MakeSample();
    expected.secret = 0;  // not in the XML
    for (const XmlReadMode mode : {XmlReadMode::Lenient, XmlReadMode::Strict}) {
        EXPECT_EQ(XmlSerializer::Deserialize<Sample>(XmlSerializer::Serialize(MakeSample()), mode),
                  expected);
    }
}

TEST(XmlSerializerTest, TextsComeBackExactly) {
    const std::vector<std::optional<std::string>> texts = {
        std::nullopt,
        "",
        "   ",
        "  leading and trailing  ",
        "line\nbreak",
        "windows\r\nbreak and a lone \r",
        "tab\there",
        "<color=#ff0000>빨강</color> & \"quotes\" 'too'",
        "]]> looks like the end of a CDATA section",
    };
    for (const auto& text : texts) {
        Item item{text, 0};
        const std::string xml = XmlSerializer::Serialize(item);
        EXPECT_EQ(XmlSerializer::Deserialize<Item>(xml, XmlReadMode::Strict).label, text) << xml;
    }
}

// References written by hand mean what XML says; a CDATA section holds its text as it stands.
TEST(XmlSerializerTest, ReferencesAreExpandedAndCdataIsTakenAsWritten) {
    const Item item = XmlSerializer::Deserialize<Item>(
        "<Item><label>&#x41;&#66;&lt;&gt;&amp;&apos;&quot;&#x1F47B;<![CDATA[&amp;]]></label>"
        "<count>1</count></Item>",
        XmlReadMode::Strict);
    EXPECT_EQ(item.label, "AB<>&'\"\xF0\x9F\x91\xBB&amp;");
}

TEST(XmlSerializerTest, FloatsUseXmlSchemaFormsAndReadBackBitForBit) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1e20f, "1e+20"},
        {-0.0f, "-0"},
        {1.0f / 3.0f, "0.33333334"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlLeafText::FormatFloat(c.value), c.text);
        const auto back = XmlLeafText::ParseFloat(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(c.value))
            << c.text;
    }
    EXPECT_EQ(XmlLeafText::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
    const auto nan = XmlLeafText::ParseFloat("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(XmlSerializerTest, LeafParsersTakeTheLexicalSpaceAndNothingElse) {
    EXPECT_EQ(XmlLeafText::ParseFloat(" +1.5 "), 1.5f);
    EXPECT_EQ(XmlLeafText::ParseFloat("1E3"), 1000.0f);
    EXPECT_EQ(XmlLeafText::ParseFloat(".5"), 0.5f);
    EXPECT_EQ(XmlLeafText::ParseFloat("+INF"), std::numeric_limits<float>::infinity());
    for (const char* bad :
         {"", "inf", "nan", "Infinity", "0x10", "1,5", "1e", "--1", "+", "1e99"}) {
        EXPECT_FALSE(XmlLeafText::ParseFloat(bad).has_value()) << bad;
    }

    EXPECT_EQ(XmlLeafText::ParseInt("+7"), 7);
    EXPECT_EQ(XmlLeafText::ParseInt("\n -2147483648\t"), std::numeric_limits<std::int32_t>::min());
    for (const char* bad : {"", "2147483648", "1.0", "1e3", "0x1F", "+-1", "seven"}) {
        EXPECT_FALSE(XmlLeafText::ParseInt(bad).has_value()) << bad;
    }

    EXPECT_EQ(XmlLeafText::ParseBool(" true "), true);
    EXPECT_EQ(XmlLeafText::ParseBool("1"), true);
    EXPECT_EQ(XmlLeafText::ParseBool("0"), false);
    for (const char* bad : {"", "True", "yes", "2"}) {
        EXPECT_FALSE(XmlLeafText::ParseBool(bad).has_value()) << bad;
    }
}

TEST(XmlSerializerTest, RefusesRecordsThatXmlCannotCarry) {
    Sample control = MakeSample();
    control.items[1].label = std::string("bell\x07");
    try {
        (void)XmlSerializer::Serialize(control);
        FAIL() << "a control character was written";
    } catch (const XmlError& e) {
        EXPECT_EQ(e.detail(),
                  "Sample.items[1].label: the text holds the control character U+0007, which XML "
                  "cannot carry");
    }

    Sample unnamed = MakeSample();
    unnamed.mood = static_cast<Mood>(7);
    try {
        (void)XmlSerializer::Serialize(unnamed);
        FAIL() << "an enum value without a name was written";
    } catch (const XmlError& e) {
        EXPECT_EQ(e.detail(), "Sample.mood: the value 7 has no name in its enumeration");
    }
}

// The sample's XML with one thing wrong: `from` replaced by `to` (or the whole text when
// `from` is empty), what the error says and on which line it points.
struct BadDocument {
    const char* what;
    const char* from;
    const char* to;
    const char* detail;
    std::size_t line;
    bool lenientFails;  // the lenient reader fails on it too
};

const BadDocument kBadDocuments[] = {
    {"empty", "", "  \n", "the XML text is empty", 0, true},
    {"cut short", "", "<Sample>\n  <title />\n  <items>\n    <Item>\n",
     "malformed XML: Start-end tags mismatch", 4, true},
    {"wrong root", "", "<?xml version=\"1.0\"?>\n<Item />",
     "the root element is <Item>, expected <Sample>", 2, true},
    {"two roots", "</Sample>\n", "</Sample>\n<Sample />\n",
     "malformed XML: a second root element <Sample>", 22, true},
    {"bad number", "<number>-42</number>", "<number>12a</number>",
     "Sample.number: \"12a\" is not a 32-bit integer", 4, true},
    {"bad float", "<ratio>0.1</ratio>", "<ratio>inf</ratio>",
     "Sample.ratio: \"inf\" is not a float", 5, true},
    {"bad bool", "<flag>true</flag>", "<flag>yes</flag>",
     "Sample.flag: \"yes\" is not true or false", 6, true},
    {"bad enum", "<mood>Scared</mood>", "<mood>Angry</mood>",
     "Sample.mood: \"Angry\" is not one of Calm, Scared", 7, true},
    {"markup in a text", "<label>first</label>", "<label>a <b>bold</b></label>",
     "Sample.items[0].label: <label> holds the element <b>, but a text holds no markup (write < as "
     "&lt;)",
     10, true},
    {"missing element", "  <nested>\n    <label />\n    <count>3</count>\n  </nested>\n", "",
     "Sample: missing element <nested>", 2, false},
    {"missing element in an item", "      <count>1</count>\n", "",
     "Sample.items[0]: missing element <count>", 9, false},
    {"unknown element", "<title />", "<titel />", "Sample: unexpected element <titel>", 3, false},
    {"twice", "<flag>true</flag>", "<flag>true</flag><flag>false</flag>",
     "Sample: the element <flag> appears twice", 6, false},
    {"wrong item", "<Item>\n      <label>first</label>\n      <count>1</count>\n    </Item>",
     "<Thing />", "Sample.items: unexpected element <Thing>, items are <Item>", 9, false},
    {"stray text", "<title />", "hello<title />",
     "Sample: text \"hello\" outside any field element", 3, false},
};

std::string BadXml(const BadDocument& bad) {
    std::string xml = XmlSerializer::Serialize(MakeSample());
    if (std::string_view(bad.from).empty()) {
        return bad.to;
    }
    const auto at = xml.find(bad.from);
    EXPECT_NE(at, std::string::npos) << bad.from;
    return at == std::string::npos ? xml
                                   : xml.replace(at, std::string_view(bad.from).size(), bad.to);
}

class XmlSerializerBadDocumentTest : public testing::TestWithParam<BadDocument> {};

TEST_P(XmlSerializerBadDocumentTest, StrictReadingSaysWhatIsWrongAndWhere) {
    const BadDocument& bad = GetParam();
    try {
        (void)XmlSerializer::Deserialize<Sample>(BadXml(bad), XmlReadMode::Strict);
        FAIL() << "read without an error";
    } catch (const XmlError& e) {
        EXPECT_EQ(e.detail(), bad.detail);
        EXPECT_EQ(e.line(), bad.line);
    }
}

TEST_P(XmlSerializerBadDocumentTest, LenientReadingFailsOnlyOnWhatCannotBeRead) {
    const BadDocument& bad = GetParam();
    if (bad.lenientFails) {
        EXPECT_THROW((void)XmlSerializer::Deserialize<Sample>(BadXml(bad)), XmlError);
    } else {
        EXPECT_NO_THROW((void)XmlSerializer::Deserialize<Sample>(BadXml(bad)));
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, XmlSerializerBadDocumentTest, testing::ValuesIn(kBadDocuments),
                         [](const testing::TestParamInfo<BadDocument>& param) {
                             std::string name;
                             for (const char* c = param.param.what; *c != '\0'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST(XmlSerializerTest, LenientReadingKeepsDefaultsForMissingElementsAndSkipsUnknownOnes) {
    const Sample read = XmlSerializer::Deserialize<Sample>(
        "<Sample><extra>1</extra><number>5</number><items><Other/><Item><count>2</count></Item>"
        "</items></Sample>");
    Sample expected;
    expected.number = 5;
    expected.items = {Item{std::nullopt, 2}};
    EXPECT_EQ(read, expected);
}

TEST(XmlSerializerTest, StrictReadingTakesAnAbsentTextAsNoText) {
    const Item item =
        XmlSerializer::Deserialize<Item>("<Item><count>4</count></Item>", XmlReadMode::Strict);
    EXPECT_EQ(item, (Item{std::nullopt, 4}));
}

}  // namespace
}  // namespace services
