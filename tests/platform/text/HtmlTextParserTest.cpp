/*
 * Checks HtmlTextParser::parse, which turns markup, a base format and a multiline flag into text
 * with formats. Most tests compare the plain text from tables of cases, and formatOf reads back
 * the format of one stretch where styling matters. Parsing has no failure result: input that can't
 * be read as a tag stays in the text, and tags or attributes that aren't supported are dropped.
 */
#include "platform/text/HtmlTextParser.h"

#include <gtest/gtest.h>

#include <string>

namespace qx {
namespace {

// Text outside any tag must keep exactly this format. Size 20 is also the starting point for
// relative sizes: "+4" gives 24 and "-5" gives 15.
TextFormat base() {
    TextFormat f = TextFormat::defaults();
    f.font = "Museo Sans Rounded 500";
    f.size = 20;
    f.color = 0x112233;
    return f;
}

// The format of the first occurrence of needle in the parsed text.
TextFormat formatOf(const FormattedText& t, const std::string& needle) {
    // Only the first match counts, so a needle must not also occur earlier in the parsed text.
    const std::size_t at = t.text().find(needle);
    EXPECT_NE(at, std::string::npos) << needle << " in " << t.text();
    // EXPECT_NE records a failure but doesn't stop the test, so the missing needle has to be
    // handled before at is used as a position.
    if (at == std::string::npos) return {};
    return t.commonFormat(at, at + needle.size()).value_or(TextFormat{});
}

// The markup deliberately mixes upper and lower case tags with single-quoted, double-quoted and
// unquoted attribute values.
TEST(HtmlTextParserTest, AllowedTagsFormatTheirText) {
    const FormattedText t = HtmlTextParser::parse(
        "plain <b>bold <i>both</i></b> <u>under</u> <FONT COLOR='#FF0000' size=\"30\">red</FONT> "
        "<font size='+4'>up</font> <font size=-5>down</font> <font face=\"Futura-Bold\">face</font> end",
        base(), true);
    EXPECT_EQ(t.text(), "plain bold both under red up down face end");
    TextFormat expected = base();
    EXPECT_EQ(formatOf(t, "plain"), expected);
    EXPECT_EQ(formatOf(t, "end"), expected);
    expected.bold = true;
    EXPECT_EQ(formatOf(t, "bold"), expected);
    // bold stays set from the step before, because "both" lies inside <b> as well as <i>. The
    // later checks start again from base(), which shows that a closed tag leaves nothing behind.
    expected.italic = true;
    EXPECT_EQ(formatOf(t, "both"), expected);
    expected = base();
    expected.underline = true;
    EXPECT_EQ(formatOf(t, "under"), expected);
    expected = base();
    expected.color = 0xFF0000;
    expected.size = 30;
    EXPECT_EQ(formatOf(t, "red"), expected);
    EXPECT_EQ(formatOf(t, "up").size, 24);
    EXPECT_EQ(formatOf(t, "down").size, 15);
    EXPECT_EQ(formatOf(t, "face").font, "Futura-Bold");
}

TEST(HtmlTextParserTest, BreaksAndParagraphsOnlyInMultilineFields) {
    struct Case {
        const char* html;
        const char* multiline;
        const char* singleLine;
    };
    // A paragraph break separates text rather than ending it: two paragraphs give one line feed
    // with none at the end, though an empty first paragraph still takes up a line. A single-line
    // field drops breaks without putting a space in their place, but a raw line feed isn't a tag
    // and stays in both modes.
    const Case cases[] = {
        {"one<br>two<BR/>three", "one\ntwo\nthree", "onetwothree"},
        {"<p>one</p><p>two</p>", "one\ntwo", "onetwo"},
        {"lead<p>para</p>tail", "lead\npara\ntail", "leadparatail"},
        {"<p></p><p>x</p>", "\nx", "x"},
        {"raw\nnewline", "raw\nnewline", "raw\nnewline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(HtmlTextParser::parse(c.html, base(), true).text(), c.multiline);
        EXPECT_EQ(HtmlTextParser::parse(c.html, base(), false).text(), c.singleLine);
    }
}

TEST(HtmlTextParserTest, NothingThatLoadsOrRunsSurvives) {
    struct Case {
        const char* html;
        const char* text;
    };
    // script and style lose their content too, while other unsupported tags lose only themselves
    // and keep the text inside. A '</b>' within a script doesn't end it, "</SCRIPT >" does, and a
    // script that is never closed swallows the rest of the input.
    const Case cases[] = {
        {"a<script>alert('x')</script>b", "ab"},
        {"a<SCRIPT type=\"text/javascript\">var s = '</b>';</SCRIPT >b", "ab"},
        {"a<style>body{color:red}</style>b", "ab"},
        {"a<script>never closed", "a"},
        {"<img src=\"http://example.com/x.png\">pic", "pic"},
        {"<a href=\"javascript:alert(1)\">link</a>", "link"},
        {"<a href='event:buy'>shop</a>", "shop"},
        {"<iframe src=x></iframe>frame", "frame"},
        {"<div onclick=\"steal()\">div</div>", "div"},
        {"<b onmouseover=\"x()\">bold</b>", "bold"},
        {"<!-- <img src=x> -->visible", "visible"},
        {"<!DOCTYPE html><?xml version=\"1.0\"?>doc", "doc"},
        {"<textformat leading='30'>kept</textformat>", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(HtmlTextParser::parse(c.html, base(), true).text(), c.text);
    }
    // An unknown attribute on an allowed tag is dropped; the known ones still apply.
    const FormattedText t = HtmlTextParser::parse("<font href='x' color='#00FF00' style='x'>g</font>", base(), true);
    EXPECT_EQ(formatOf(t, "g").color, 0x00FF00u);
    EXPECT_EQ(formatOf(t, "g").font, base().font);
}

TEST(HtmlTextParserTest, EntitiesAreDecoded) {
    struct Case {
        const char* html;
        const char* text;
    };
    // Entities are decoded after tags are recognized, so "&lt;b&gt;" becomes visible text and not
    // a tag. Code points that can't stand for a character (0, the surrogate D800, and 110000,
    // which is past the Unicode range) each become U+FFFD. Unknown or incomplete entities stay as
    // written.
    const Case cases[] = {
        {"&amp; &lt; &gt; &quot; &apos;", "& < > \" '"},
        {"a&nbsp;b", "a\xC2\xA0" "b"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#233;&#x4E2D;&#128512;", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {"&lt;b&gt;not bold&lt;/b&gt;", "<b>not bold</b>"},
        {"&#0; &#xD800; &#x110000;", "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"&unknown; & alone &#; &#xZZ;", "&unknown; & alone &#; &#xZZ;"},
        {"<font face='A&amp;B'>x</font>", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(HtmlTextParser::parse(c.html, base(), true).text(), c.text);
    }
    // Attribute values are decoded as well, so the font name holds a plain ampersand.
    EXPECT_EQ(formatOf(HtmlTextParser::parse("<font face='A&amp;B'>x</font>", base(), true), "x").font, "A&B");
}

TEST(HtmlTextParserTest, MalformedMarkupNeverFails) {
    struct Case {
        const char* html;
        const char* text;
    };
    // A "<" that starts no complete tag is kept as text. An attribute quote that never closes
    // hides the ">" after it, so the whole would-be tag remains. Closing tags without an opening
    // one vanish, and each invalid byte turns into one U+FFFD.
    const Case cases[] = {
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<b>unclosed", "unclosed"},
        {"stray</b></font></p>", "stray"},
        {"<b attr=\"never closed>x", "<b attr=\"never closed>x"},
        {"<", "<"},
        {"<b", "<b"},
        {"</", "</"},
        {"<font color='#12'>bad colour</font>", "bad colour"},
        {"\xFF\xFEinvalid", "\xEF\xBF\xBD\xEF\xBF\xBDinvalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(HtmlTextParser::parse(c.html, base(), true).text(), c.text);
    }
    const FormattedText t = HtmlTextParser::parse("<b>a<i>b</b>c</i>d", base(), true);
    EXPECT_EQ(t.text(), "abcd");
    // The fallbacks passed to value_or are chosen so that an unset style fails the check, here and
    // on the next line.
    EXPECT_TRUE(formatOf(t, "b").italic.value_or(false));
    EXPECT_FALSE(formatOf(t, "c").bold.value_or(true));  // </b> closes the <i> inside it too
    // The late </i> finds nothing left to close and is ignored, so "d" has the plain base format.
    EXPECT_EQ(formatOf(t, "d"), base());
    // "#12" is too short to be a colour; the attribute is ignored and the base colour stays.
    EXPECT_EQ(formatOf(HtmlTextParser::parse("<font color='#12'>x</font>", base(), true), "x").color, base().color);
}

}  // namespace
}  // namespace qx
