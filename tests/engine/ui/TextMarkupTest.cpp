#include "engine/ui/TextMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TextRun Plain(std::string text) {
    TextRun r;
    r.text = std::move(text);
    return r;
}
TextRun Bold(TextRun r) {
    r.bold = true;
    return r;
}
TextRun Italic(TextRun r) {
    r.italic = true;
    return r;
}
TextRun Colored(TextRun r, Color c) {
    r.color = c;
    return r;
}
TextRun Sized(TextRun r, float size) {
    r.size = size;
    return r;
}
TextRun Scaled(TextRun r, float scale) {
    r.sizeScale = scale;
    return r;
}
TextRun Break() {
    TextRun r;
    r.lineBreak = true;
    return r;
}

struct MarkupCase {
    const char* source;
    std::vector<TextRun> runs;
};

TEST(TextMarkupTest, ParsesTagsIntoStyledRuns) {
    const Color red = Color::FromBytes(255, 0, 0);
    const Color blue = Color::FromBytes(0, 0, 255);
    const MarkupCase cases[] = {
        {"plain text", {Plain("plain text")}},
        {"", {}},
        {"a<b>b</b>c", {Plain("a"), Bold(Plain("b")), Plain("c")}},
        {"<B>upper</B>", {Bold(Plain("upper"))}},
        {"<i>x<b>y</b></i>z", {Italic(Plain("x")), Bold(Italic(Plain("y"))), Plain("z")}},
        {"<b><b>two</b>one</b>none", {Bold(Plain("two")), Bold(Plain("one")), Plain("none")}},
        {"<color=#FF0000>r</color>", {Colored(Plain("r"), red)}},
        {"<color=#FF000080>half</color>",
         {Colored(Plain("half"), Color::FromBytes(255, 0, 0, 128))}},
        {"<color=\"#0000ff\">quoted", {Colored(Plain("quoted"), blue)}},
        {"<color=#FF0000>r<color=#0000FF>b</color>r</color>",
         {Colored(Plain("r"), red), Colored(Plain("b"), blue), Colored(Plain("r"), red)}},
        {"<size=48>big</size>n", {Sized(Plain("big"), 48), Plain("n")}},
        {"<size=50%>half", {Scaled(Plain("half"), 0.5f)}},
        {"one\ntwo", {Plain("one"), Break(), Plain("two")}},
        {"one\\ntwo", {Plain("one"), Break(), Plain("two")}},
        {"crlf\r\nend", {Plain("crlf"), Break(), Plain("end")}},
        {"a\n\n", {Plain("a"), Break(), Break()}},
        {"<b>a\nb</b>", {Bold(Plain("a")), Bold(Break()), Bold(Plain("b"))}},
        // Unknown or malformed tags are text; a stray closing tag is dropped.
        {"<u>x</u>", {Plain("<u>x</u>")}},
        {"a < b > c", {Plain("a < b > c")}},
        {"1 < 2", {Plain("1 < 2")}},
        {"<<b>x</b>", {Plain("<"), Bold(Plain("x"))}},
        {"<color=#GG0000>x", {Plain("<color=#GG0000>x")}},
        {"<color=#F00>x", {Plain("<color=#F00>x")}},
        {"<color>x", {Plain("<color>x")}},
        {"<size=0>x", {Plain("<size=0>x")}},
        {"<size=big>x", {Plain("<size=big>x")}},
        {"<b=1>x", {Plain("<b=1>x")}},
        {"</b>x</color>", {Plain("x")}},
        {"<b></b>", {}},
        {"헌 집<b>새</b> 집", {Plain("헌 집"), Bold(Plain("새")), Plain(" 집")}},
    };
    for (const MarkupCase& c : cases) {
        std::vector<TextRun> runs;
        TextMarkup::Parse(c.source, runs);
        EXPECT_EQ(runs, c.runs) << c.source;
    }
}

TEST(TextMarkupTest, PlainTextDropsMarkupAndKeepsLineBreaks) {
    std::vector<TextRun> runs;
    TextMarkup::Parse("<b>Stage</b> <color=#FFFFFF>1</color>\\nbegins <u>now</u>", runs);
    EXPECT_EQ(TextMarkup::Plain(runs), "Stage 1\nbegins <u>now</u>");
}

}  // namespace
}  // namespace engine
