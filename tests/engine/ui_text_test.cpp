/*
 * Checks how marked-up text becomes characters on screen. One half feeds strings to ParseRichText
 * and inspects the plain text, the style held for individual characters and the list of links. The
 * other half puts a Text on a node of known size and reads back wrapping, best fit, preferred
 * sizes, link hits and caret positions. A laid glyph carries a charIndex into the parsed
 * characters, and that index ties the two halves together. Tests change text or a setting and ask
 * again, so each answer has to reflect the current values.
 */
#include "engine/ui/Text.h"
#include "ui_fixture.h"

namespace eng::ui::testing {

TEST(RichText, TagsStyleTheTextAndUnknownOnesShowAsWritten) {
    // The last argument is the base size that absolute sizes are divided by: 80 on 40 gives a
    // scale of 2, while 50% gives 0.5 directly. Indices below count characters of the plain text,
    // so tags take none: "red" starts at 3, "bold" at 7, "big" at 12 and "Terms" at 17.
    const ParsedText p = ParseRichText(
        "Hi <color=#FF0000>red <b>bold</b></color> <size=80>big</size><size=50%>s</size> "
        "<link=\"tos\">Terms</link> "
        "<wink> a<b",
        true, 40);
    EXPECT_EQ(p.plain, "Hi red bold bigs Terms <wink> a<b");
    auto at = [&](std::size_t i) { return p.chars[i]; };
    EXPECT_FALSE(at(0).colored);
    EXPECT_TRUE(at(3).colored);
    EXPECT_NEAR(at(3).color.r, 1, 1e-6);
    EXPECT_NEAR(at(3).color.g, 0, 1e-6);
    EXPECT_FALSE(at(3).bold);
    EXPECT_TRUE(at(7).bold && at(7).colored);
    EXPECT_FALSE(at(12).colored) << "closed";
    EXPECT_NEAR(at(12).sizeScale, 2.0f, 1e-6) << "80 units on a 40-unit text";
    EXPECT_NEAR(at(15).sizeScale, 0.5f, 1e-6);
    ASSERT_EQ(p.links.size(), 1u);
    EXPECT_EQ(p.links[0].id, "tos");
    EXPECT_EQ(p.links[0].text, "Terms");
    // A character's link is an index into p.links, so 0 is the first link and -1 means none.
    EXPECT_EQ(at(17).link, 0);
    EXPECT_EQ(at(16).link, -1);
    const ParsedText u = ParseRichText("a<link=\"p\"><b><u>Privacy Policy</u></b></link>.", true, 40);
    EXPECT_EQ(u.plain, "aPrivacy Policy.");
    EXPECT_FALSE(u.chars[0].underline);
    EXPECT_TRUE(u.chars[1].underline && u.chars[1].bold && u.chars[1].link == 0);
    EXPECT_FALSE(u.chars[15].underline);
    // A tag given a value it does not take is left as text, and its closing tag, now matching
    // nothing, stays too.
    EXPECT_EQ(ParseRichText("<u=1>x</u>", true, 40).plain, "<u=1>x</u>");
    EXPECT_EQ(ParseRichText("<b>plain</b>", false, 40).plain, "<b>plain</b>") << "rich text off";
    EXPECT_EQ(ParseRichText("</b>x<color=nope>y", true, 40).plain, "</b>x<color=nope>y");
    EXPECT_EQ(ParseRichText("caf\xC3\xA9 \xFF!", true, 40).plain, "caf\xC3\xA9 \xEF\xBF\xBD!")
        << "bad bytes replaced";
}

using TextTest = UiTest;

TEST_F(TextTest, WrapsAtSpacesWithinTheWidthAndBreaksLongWords) {
    Node& n = Box(*root, "label", {0, 0}, {300, 600});
    Text& t = n.Add<Text>();
    t.fontSize = 40;
    t.text = "Pick the dress that fits the topic best";
    const TextLayoutResult& r = t.layout();
    ASSERT_GE(r.lines.size(), 3u);
    for (const TextLine& line : r.lines) EXPECT_LE(line.width, 300.01f);
    // Lines start with a word, not a space.
    const ParsedText& p = t.parsed();
    for (const LaidGlyph& g : r.glyphs) {
        // Glyph x counts from the start of its own line, so 0 marks the first glyph whatever the
        // alignment.
        if (g.x == 0) {
            EXPECT_NE(p.chars[static_cast<std::size_t>(g.charIndex)].c, U' ');
        }
    }
    t.text = "Supercalifragilisticexpialidocious";
    EXPECT_GE(t.layout().lines.size(), 2u) << "one word wider than the box breaks between letters";
    EXPECT_LE(t.layout().width, 300.01f);
    t.text = "royal_2_ballGown";
    ASSERT_EQ(t.layout().lines.size(), 2u) << "a name wraps after one of its underscores";
    for (const LaidGlyph& g : t.layout().glyphs) {
        // The second line must start at "ballGown", which puts the break after the last underscore
        // that still fits rather than the first.
        if (g.line == 1 && g.x == 0) {
            EXPECT_EQ(t.parsed().chars[static_cast<std::size_t>(g.charIndex)].c, U'b');
        }
    }
    // The empty line between two line feeds counts as a line of its own.
    t.text = "one\n\ntwo";
    EXPECT_EQ(t.layout().lines.size(), 3u);
    t.wrap = false;
    t.text = "Pick the dress that fits the topic best";
    EXPECT_EQ(t.layout().lines.size(), 1u);
    EXPECT_GT(t.layout().width, 300);
}

TEST_F(TextTest, BestFitShrinksUntilTheWholeTextFits) {
    Node& n = Box(*root, "label", {0, 0}, {400, 120});
    Text& t = n.Add<Text>();
    t.fontSize = 90;
    t.bestFit = true;
    t.minFontSize = 10;
    t.text = "You are the queen of the runway tonight!";
    const TextLayoutResult& r = t.layout();
    EXPECT_TRUE(r.fits);
    EXPECT_LT(r.size, 90);
    EXPECT_LE(r.width, 400.01f);
    EXPECT_LE(r.height, 120.01f);
    // Copied out before the text changes, because r is only a reference to a layout.
    const float fitted = r.size;
    t.text = "Short";
    EXPECT_NEAR(t.layout().size, 90, 1e-4) << "never grows past its size";
    t.text = "You are the queen of the runway tonight! And of every stage after it, too.";
    EXPECT_LT(t.layout().size, fitted);
    EXPECT_TRUE(t.layout().fits);
    // Without best fit the text stays at 90 and overflows the 400 by 120 box.
    t.bestFit = false;
    EXPECT_FALSE(t.layout().fits);
}

TEST_F(TextTest, PreferredSizesFollowTheWords) {
    Node& n = Box(*root, "label", {0, 0}, {100, 100});
    Text& t = n.Add<Text>();
    t.fontSize = 50;
    t.text = "Queen";
    const float one = t.PreferredWidth();
    t.text = "Queen Queen";
    EXPECT_GT(t.PreferredWidth(), 2 * one);
    EXPECT_NEAR(t.PreferredHeight(10000), 50 * t.resolvedFont()->lineHeight(), 1e-3);
    // A width of 1.2 words holds one "Queen" but not two, so the height doubles.
    EXPECT_NEAR(t.PreferredHeight(one * 1.2f), 2 * 50 * t.resolvedFont()->lineHeight(), 1e-3);
    t.text = "<b>Queen</b>";
    EXPECT_GT(t.PreferredWidth(), one) << "bold is wider";
}

TEST_F(TextTest, LinkAtFindsTheLinkUnderAScreenPoint) {
    Node& n = Box(*root, "consent", {0, 200}, {900, 200});
    Text& t = n.Add<Text>();
    t.raycastTarget = true;
    t.fontSize = 48;
    t.alignment = Alignment::Center;
    t.text = "Read our <link=\"privacy\">Privacy Policy</link> and <link=terms>Terms</link>.";
    ui.UpdateLayout();
    // Find where "Terms" is drawn and aim at the middle of its first letter.
    const TextLayoutResult& r = t.layout();
    const ParsedText& p = t.parsed();
    const LaidGlyph* terms = nullptr;
    const LaidGlyph* read = nullptr;
    for (const LaidGlyph& g : r.glyphs) {
        const int link = p.chars[static_cast<std::size_t>(g.charIndex)].link;
        if (link == 1 && !terms) terms = &g;
        if (g.charIndex == 0) read = &g;
    }
    ASSERT_TRUE(terms && read);
    const Rect rect = Rt(n).rect();
    // The text block is centred vertically and y points up. In a rect 200 high with 60 of text,
    // the top lies 60 + 70 = 130 above the bottom edge; line.top is then measured downwards from
    // there.
    const float top = rect.min.y + r.height + (rect.height() - r.height) * 0.5f;
    auto screenOf = [&](const LaidGlyph& g) {
        const TextLine& line = r.lines[static_cast<std::size_t>(g.line)];
        const glm::vec2 local{rect.min.x + line.x + g.x + g.advance * 0.5f,
                              top - line.top - line.height * 0.5f};
        return Screen(glm::vec2(Rt(n).ToCanvas() * glm::vec4(local, 0, 1)));
    };
    auto hit = t.LinkAt(screenOf(*terms));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, "terms");
    EXPECT_EQ(hit->text, "Terms");
    EXPECT_EQ(hit->index, 1);
    EXPECT_FALSE(t.LinkAt(screenOf(*read))) << "plain words are not links";
    EXPECT_FALSE(t.LinkAt(Screen({0, -600}))) << "beside the label";
}

TEST_F(TextTest, CaretStandsAfterTheCharacterBeforeIt) {
    Node& n = Box(*root, "field", {0, 0}, {600, 100});
    Text& t = n.Add<Text>();
    t.alignment = Alignment::Left;
    t.richText = false;
    t.text = "ab";
    const Text::Caret start = t.CaretAt(0), middle = t.CaretAt(1), end = t.CaretAt(2);
    // Positions are local to the centred 600-wide box, so its left edge is at -300.
    EXPECT_NEAR(start.bottom.x, -300, 1e-3);
    EXPECT_GT(middle.bottom.x, start.bottom.x);
    EXPECT_GT(end.bottom.x, middle.bottom.x);
    EXPECT_GT(end.height, 0);
}

}  // namespace eng::ui::testing
