#include "platform/text/TextEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "TextInk.h"
#include "platform/text/TextImage.h"
#include "platform/text/TextLanguage.h"

namespace qx {
namespace {

using test::Ink;
using test::inkBands;
using test::inkBounds;
using test::reddish;
using test::visible;

// Ink may spill a pixel past a glyph's advance (antialiasing, side bearings).
constexpr double TEXT_ENGINE_LAYOUT_SLACK = 1.5;

class TextEngineLayoutTest : public ::testing::Test {
protected:
    TextEngineLayoutTest() { setUp(engine); }

    static void setUp(TextEngine& e, TextAlign align = TextAlign::Left) {
        TextFormat f;
        f.font = "Museo Sans Rounded 500";
        f.size = 20;
        f.color = 0x0000FF;
        f.align = align;
        e.setDefaultTextFormat(f);
        e.setEmbedFonts(true);
    }

    // The lines a wrapping engine w wide and height high lays the text out in, each character's ink inside its box.
    static std::vector<std::string> wrappedLines(const std::string& text, double width, bool embedded = true,
                                                 double height = 100) {
        TextEngine e;
        setUp(e);
        e.setEmbedFonts(embedded);
        e.setWidth(width);
        e.setHeight(height);
        e.setMultiline(true);
        e.setWordWrap(true);
        e.setText(text);
        std::vector<std::string> lines;
        for (int i = 0; i < e.numLines(); ++i) lines.push_back(e.getLineText(i));
        expectCharactersInsideTheirBoundaries(e);
        return lines;
    }

    static TextFormat red() {
        TextFormat f;
        f.color = 0xFF0000;
        return f;
    }

    // Checks that the ink of every visible character lies inside its boundaries.
    static void expectCharactersInsideTheirBoundaries(TextEngine& e) {
        const std::string text = e.text();
        for (int i = 0; i < static_cast<int>(text.size()); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
            if (c == ' ' || c == '\n' || (c & 0xC0) == 0x80) continue;
            SCOPED_TRACE(testing::Message() << "character at " << i << " of \"" << text << "\"");
            const auto box = e.getCharBoundaries(i);
            ASSERT_TRUE(box.has_value());
            e.setTextFormat(red(), i);
            const auto ink = inkBounds(TextImage::render(e), reddish);
            TextFormat blue;
            blue.color = 0x0000FF;
            e.setTextFormat(blue, i);
            ASSERT_TRUE(ink.has_value());
            EXPECT_GE(ink->left, box->x - TEXT_ENGINE_LAYOUT_SLACK);
            EXPECT_LE(ink->right + 1, box->x + box->width + TEXT_ENGINE_LAYOUT_SLACK);
            EXPECT_GE(ink->top, box->y - TEXT_ENGINE_LAYOUT_SLACK);
            EXPECT_LE(ink->bottom + 1, box->y + box->height + TEXT_ENGINE_LAYOUT_SLACK);
        }
    }

    TextEngine engine;
};

TEST_F(TextEngineLayoutTest, CharacterBoundariesHoldTheInkOfTheirCharacter) {
    struct Case {
        const char* text;
        double width;
        bool wrap;
        TextAlign align;
    };
    const Case cases[] = {
        {"Hello, World!", 300, false, TextAlign::Left},
        {"Centred", 300, false, TextAlign::Center},
        {"Right", 300, false, TextAlign::Right},
        {"Zoë Ğüç Łódź Привет", 400, false, TextAlign::Left},
        {"wrap these words over lines", 130, true, TextAlign::Left},
        {"justify these words over several lines", 160, true, TextAlign::Justify},
        {"first\nsecond line", 300, false, TextAlign::Center},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextEngine e;
        setUp(e, c.align);
        e.setWidth(c.width);
        e.setHeight(200);
        e.setWordWrap(c.wrap);
        e.setText(c.text);
        expectCharactersInsideTheirBoundaries(e);
    }
}

TEST_F(TextEngineLayoutTest, TextWidthAndLineMetricsMatchTheInk) {
    engine.setWidth(400);
    engine.setText("Measured text");
    const auto ink = inkBounds(TextImage::render(engine), visible);
    ASSERT_TRUE(ink.has_value());
    const auto line = engine.getLineMetrics(0);
    ASSERT_TRUE(line.has_value());
    EXPECT_DOUBLE_EQ(line->x, TextEngine::GUTTER);
    EXPECT_DOUBLE_EQ(line->width, engine.textWidth());
    EXPECT_NEAR(ink->right + 1 - ink->left, engine.textWidth(), 3.0);
    EXPECT_GE(ink->left, line->x - TEXT_ENGINE_LAYOUT_SLACK);
    EXPECT_LE(ink->right + 1, line->x + line->width + TEXT_ENGINE_LAYOUT_SLACK);
    // Capitals reach from near the ascent to the baseline.
    const double baseline = TextEngine::GUTTER + line->ascent;
    EXPECT_NEAR(ink->bottom + 1, baseline, 1.5);
    EXPECT_GE(ink->top, TextEngine::GUTTER);
    EXPECT_DOUBLE_EQ(engine.textHeight(), line->ascent + line->descent);
}

TEST_F(TextEngineLayoutTest, NumLinesMatchesTheBandsOfInk) {
    struct Case {
        const char* text;
        double width;
        bool wrap;
        int lines;
    };
    const Case cases[] = {
        {"ace", 200, false, 1},
        {"ace\nmoan\nsure", 200, false, 3},
        {"ace moan sure ran more", 80, true, 0},       // as many as the wrap makes
        {"ace moan sure ran more", 80, false, 1},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 90, true, 0},  // one long word breaks anywhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextEngine e;
        setUp(e);
        e.setWidth(c.width);
        e.setHeight(400);
        e.setWordWrap(c.wrap);
        e.setText(c.text);
        if (c.lines) {
            EXPECT_EQ(e.numLines(), c.lines);
        }
        const auto bands = inkBands(TextImage::render(e));
        ASSERT_EQ(static_cast<int>(bands.size()), e.numLines());
        for (int i = 0; i < e.numLines(); ++i) {
            const auto m = e.getLineMetrics(i);
            ASSERT_TRUE(m.has_value());
            const auto first = e.getCharBoundaries(e.getLineOffset(i));
            ASSERT_TRUE(first.has_value());
            EXPECT_GE(bands[static_cast<std::size_t>(i)].first, first->y - TEXT_ENGINE_LAYOUT_SLACK);
            EXPECT_LE(bands[static_cast<std::size_t>(i)].second + 1, first->y + m->ascent + m->descent + TEXT_ENGINE_LAYOUT_SLACK);
            if (c.wrap) {
                EXPECT_LE(m->width, c.width - 2 * TextEngine::GUTTER + 0.01);
            }
        }
    }
}

TEST_F(TextEngineLayoutTest, WrappedLinesKeepEveryCharacterInOrder) {
    const std::string text = "The quick brown fox jumps over the lazy dog again";
    engine.setWidth(120);
    engine.setWordWrap(true);
    engine.setText(text);
    ASSERT_GT(engine.numLines(), 2);
    std::string joined;
    for (int i = 0; i < engine.numLines(); ++i) {
        EXPECT_EQ(engine.getLineOffset(i), static_cast<int>(joined.size()));
        joined += engine.getLineText(i);
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(engine.getLineText(engine.numLines()), "");
    EXPECT_EQ(engine.getLineOffset(-1), -1);
    EXPECT_FALSE(engine.getLineMetrics(engine.numLines()).has_value());
}

TEST_F(TextEngineLayoutTest, LineBreakRules) {
    struct Case {
        const char* what;
        bool html;
        bool multiline;
        bool wrap;
        const char* text;
        int lines;
    };
    const Case cases[] = {
        {"plain line feeds always break", false, false, false, "a\nb\r\nc\rd", 4},
        {"a trailing line feed opens a line", false, false, false, "a\n", 2},
        {"an empty text has one line", false, false, false, "", 1},
        {"html breaks in a multiline field", true, true, false, "a<br>b<p>c</p>", 3},
        {"html breaks ignored in a single-line field", true, false, false, "a<br>b<p>c</p>", 1},
        {"no wrap keeps a long line", false, false, false, "one two three four five six seven eight nine ten", 1},
        {"wrap breaks a long line", false, false, true, "one two three four five six seven eight nine ten", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextEngine e;
        setUp(e);
        e.setWidth(150);
        e.setMultiline(c.multiline);
        e.setWordWrap(c.wrap);
        c.html ? e.setHtmlText(c.text) : e.setText(c.text);
        if (c.lines) {
            EXPECT_EQ(e.numLines(), c.lines);
        } else {
            EXPECT_GT(e.numLines(), 2);
        }
    }
    TextEngine e;
    setUp(e);
    e.setWidth(150);
    e.setText("one two three four five six seven eight nine ten");
    EXPECT_GT(e.textWidth(), 150);
    // Unwrapped text beyond the box is clipped.
    const auto ink = inkBounds(TextImage::render(e), visible);
    ASSERT_TRUE(ink.has_value());
    EXPECT_LT(ink->right, 150);
}

// A wrapped line keeps a hyphenated word whole where a line holds it; a word too long for a
// line breaks at its hyphens, and one beside it that a line holds stays whole.
TEST_F(TextEngineLayoutTest, AHyphenatedWordStaysWholeWhereALineHoldsIt) {
    const auto linesOf = [](const std::string& text, double width) { return wrappedLines(text, width); };
    TextEngine word;
    setUp(word);
    word.setText("Gratis-Power-ups");
    EXPECT_EQ(linesOf("+7 Gratis-Power-ups", word.textWidth() + 2 * TextEngine::GUTTER + 2),
              (std::vector<std::string>{"+7 ", "Gratis-Power-ups"}));
    for (const std::string text : {"Rock-and-roll-and-rhythm-and-blues", "Power-ups Rock-and-roll-and-rhythm"}) {
        SCOPED_TRACE(text);
        const std::vector<std::string> lines = linesOf(text, 150);
        ASSERT_GE(lines.size(), 3u);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            joined += lines[i];
            if (i + 1 < lines.size()) {
                EXPECT_TRUE(lines[i].back() == '-' || lines[i].back() == ' ') << lines[i];
            }
        }
        EXPECT_EQ(joined, text);
        if (text.starts_with("Power-ups")) {
            EXPECT_EQ(lines.front(), "Power-ups ");
        }
    }
}

// A wrapped line that would end in a figure takes the figure to the next line with its unit (a
// short word after it); a longer word after a figure starts a line of its own.
TEST_F(TextEngineLayoutTest, AFigureKeepsItsUnitOnItsLine) {
    struct Case {
        const char* upTo;  // the box is as wide as this, the break falling right after it
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Sonraki bonus 23", "Sonraki bonus 23 sa", {"Sonraki bonus ", "23 sa"}},
        {"\u0447\u0435\u0440\u0435\u0437 12", "\u0447\u0435\u0440\u0435\u0437 12 \u0447", {"\u0447\u0435\u0440\u0435\u0437 ", "12 \u0447"}},
        {"bonus za 5", "bonus za 5 godz.", {"bonus za ", "5 godz."}},
        {"Round 3", "Round 3 players", {"Round 3 ", "players"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextEngine measure;
        setUp(measure);
        measure.setText(c.upTo);
        EXPECT_EQ(wrappedLines(c.text, measure.textWidth() + 2 * TextEngine::GUTTER + 2), c.lines);
    }
}

TEST_F(TextEngineLayoutTest, CjkWrapsBetweenCharactersInTheDeviceFont) {
    engine.setEmbedFonts(false);
    engine.setWidth(104);
    engine.setWordWrap(true);
    engine.setText("\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95");  // 8 ideographs
    EXPECT_EQ(engine.numLines(), 2);
    EXPECT_EQ(engine.getLineOffset(1), 15);  // five 20-pixel ideographs fill the 100 pixels inside the gutters
    expectCharactersInsideTheirBoundaries(engine);
}

// In a Chinese text a wrapped line keeps the two ideographs at the end of a run (beside a mark or
// another script) together, and an ordinal with its numerals and measure word, breaking earlier
// where that costs the paragraph no line or the box has the height for the line more; elsewhere,
// and in other languages, it breaks between any two.
TEST_F(TextEngineLayoutTest, AChineseLineKeepsTheTwoIdeographsAtARunsEndTogether) {
    // "Go see the new playlists, coins" and "support stopped. Download Quavix 2".
    const std::string tip = "\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u3001\u91D1\u5E63";
    const std::string notice = "\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B\u8F09 Quavix 2";
    // "Join your first party": an ordinal inside a run.
    const std::string party = "\u52A0\u5165\u4F60\u7684\u7B2C\u4E00\u5834\u6D3E\u5C0D";
    // The tip and coins "and power-ups, the new playlists", a second line that the first line's
    // last word fills.
    const std::string longTail = "\u548C\u9053\u5177\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u65B0\u7684";
    const std::string tipUpTo = "\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u3001\u91D1\u5E63";
    // A box as high as two lines, or four.
    constexpr double TWO_LINES = 56, FOUR_LINES = 110;
    const auto linesOf = [](const std::string& language, const std::string& text, const std::string& upTo, double height) {
        TextLanguage::set(language);
        TextEngine measure;
        setUp(measure);
        measure.setEmbedFonts(false);
        measure.setText(upTo);
        std::vector<std::string> lines =
            wrappedLines(text, measure.textWidth() + 2 * TextEngine::GUTTER + 2, false, height);
        TextLanguage::set("");
        return lines;
    };
    struct Case {
        const char* name;
        std::string language, text, upTo;
        std::vector<std::string> lines;
        double height = TWO_LINES;
    };
    const std::vector<Case> cases = {
        {"a run's last two before a mark", "zh", tip, "\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684\u6B4C",
         {"\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684", "\u6B4C\u55AE\u3001\u91D1\u5E63"}},
        {"a run's first two after a mark", "zh", notice, "\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B",
         {"\u5DF2\u505C\u6B62\u652F\u63F4\u3002", "\u4E0B\u8F09 Quavix 2"}},
        {"inside a run", "zh", tip, "\u53BB\u5546\u5E97\u770B\u770B",
         {"\u53BB\u5546\u5E97\u770B\u770B", "\u65B0\u7684\u6B4C\u55AE\u3001", "\u91D1\u5E63"}},
        {"not where the pair would take a line more than the box holds", "zh",
         "\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B\u8F09\u505C\u6B62\u652F\u63F4\u505C\u6B62",
         "\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B",
         {"\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B", "\u8F09\u505C\u6B62\u652F\u63F4\u505C\u6B62"}},
        {"on a line more where the box holds it", "zh",
         "\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B\u8F09\u505C\u6B62\u652F\u63F4\u505C\u6B62",
         "\u5DF2\u505C\u6B62\u652F\u63F4\u3002\u4E0B",
         {"\u5DF2\u505C\u6B62\u652F\u63F4\u3002", "\u4E0B\u8F09\u505C\u6B62\u652F\u63F4\u505C", "\u6B62"}, FOUR_LINES},
        {"an ordinal with its numeral and measure word", "zh", party, "\u52A0\u5165\u4F60\u7684\u7B2C\u4E00",
         {"\u52A0\u5165\u4F60\u7684", "\u7B2C\u4E00\u5834\u6D3E\u5C0D"}},
        {"at a mark past the line's middle where that costs no line", "zh", tip + "\u5E63",
         "\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u3001\u91D1\u5E63",
         {"\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u3001", "\u91D1\u5E63\u5E63"}},
        {"at a mark on a line more where the box holds it", "zh", tip + longTail, tipUpTo,
         {"\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u3001",
          "\u91D1\u5E63\u548C\u9053\u5177\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u65B0", "\u7684"},
         FOUR_LINES},
        {"inside the run where the box holds no line more", "zh", tip + longTail, tipUpTo,
         {"\u53BB\u5546\u5E97\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u3001\u91D1\u5E63",
          "\u548C\u9053\u5177\u770B\u770B\u65B0\u7684\u6B4C\u55AE\u65B0\u7684"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linesOf(c.language, c.text, c.upTo, c.height), c.lines);
    }
}

TEST_F(TextEngineLayoutTest, AutoSizeGrowsTheBoxAroundItsAnchor) {
    struct Case {
        TextAutoSize mode;
        bool wrap;
        double left;  // box left edge as a share of the width change: 0, 0.5 or 1
    };
    const Case cases[] = {
        {TextAutoSize::Left, false, 0},
        {TextAutoSize::Center, false, 0.5},
        {TextAutoSize::Right, false, 1},
        {TextAutoSize::Center, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.wrap);
        TextEngine e;
        setUp(e);
        e.setWidth(100);
        e.setHeight(10);
        e.setWordWrap(c.wrap);
        e.setAutoSize(c.mode);
        e.setText("a fairly long line of text");
        const double expectedWidth = c.wrap ? 100 : e.textWidth() + 2 * TextEngine::GUTTER;
        EXPECT_DOUBLE_EQ(e.width(), expectedWidth);
        EXPECT_DOUBLE_EQ(e.height(), e.textHeight() + 2 * TextEngine::GUTTER);
        EXPECT_DOUBLE_EQ(e.boxLeft(), (100 - expectedWidth) * c.left);
        if (c.wrap) {
            EXPECT_GT(e.numLines(), 1);
        }
        // Shrinking again follows the same anchor from the grown box.
        const double grown = e.width();
        const double left = e.boxLeft();
        e.setText("ab");
        const double shrunk = e.width();
        EXPECT_DOUBLE_EQ(e.boxLeft(), left + (grown - shrunk) * c.left);
        const auto ink = inkBounds(TextImage::render(e), visible);
        ASSERT_TRUE(ink.has_value());
        EXPECT_LE(ink->bottom + 1, e.height());
    }
    TextEngine none;
    setUp(none);
    none.setText("a fairly long line of text");
    EXPECT_DOUBLE_EQ(none.width(), 100);
    EXPECT_DOUBLE_EQ(none.height(), 100);
}

TEST_F(TextEngineLayoutTest, AnExplicitBoxSizeHoldsUntilTheTextChanges) {
    engine.setAutoSize(TextAutoSize::Left);
    engine.setText("Label");
    const double fitted = engine.height();
    engine.setHeight(fitted + 30);  // e.g. after centring the text vertically
    EXPECT_DOUBLE_EQ(engine.height(), fitted + 30);
    EXPECT_EQ(engine.numLines(), 1);
    EXPECT_DOUBLE_EQ(engine.height(), fitted + 30);
    engine.setText("Label two");
    EXPECT_DOUBLE_EQ(engine.height(), fitted);
}

TEST_F(TextEngineLayoutTest, LinesStackByTheirTallestFontAndTheirLeading) {
    engine.setWidth(300);
    engine.setHeight(300);
    engine.setText("one\ntwo BIT");
    const TextLineMetrics plain = *engine.getLineMetrics(0);
    TextFormat leading;
    leading.leading = 10;
    engine.setTextFormat(leading);
    TextFormat big;
    big.size = 40;
    engine.setTextFormat(big, 8, 11);  // "BIT"
    const TextLineMetrics first = *engine.getLineMetrics(0);
    const TextLineMetrics second = *engine.getLineMetrics(1);
    EXPECT_DOUBLE_EQ(first.ascent, plain.ascent);
    EXPECT_DOUBLE_EQ(first.leading, 10);
    EXPECT_DOUBLE_EQ(first.height, plain.ascent + plain.descent + 10);
    EXPECT_NEAR(second.ascent, 2 * plain.ascent, 0.01);
    EXPECT_DOUBLE_EQ(engine.textHeight(), first.height + second.ascent + second.descent);
    // Both sizes share the second line's baseline.
    const TextRect small = *engine.getCharBoundaries(4);
    const TextRect large = *engine.getCharBoundaries(8);
    EXPECT_DOUBLE_EQ(small.y, TextEngine::GUTTER + first.height);
    EXPECT_DOUBLE_EQ(large.y, small.y);
    const auto bands = inkBands(TextImage::render(engine));
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_NEAR(bands[1].second + 1, small.y + second.ascent, 1.5);  // "two BIT" has no descenders
}

TEST_F(TextEngineLayoutTest, MarginsIndentAndAlignmentPlaceLines) {
    struct Case {
        TextAlign align;
        double left, right, indent;
        double firstX;  // expected x of the first line for a line of width w in a 300 box: a + b * w
        double perWidth;
    };
    const Case cases[] = {
        {TextAlign::Left, 0, 0, 0, 2, 0},
        {TextAlign::Left, 10, 0, 5, 17, 0},
        {TextAlign::Center, 0, 0, 0, 2 + 148, -0.5},
        {TextAlign::Center, 20, 40, 0, 2 + 20 + 118, -0.5},
        {TextAlign::Right, 0, 10, 0, 2 + 286, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextEngine e;
        setUp(e, c.align);
        e.setWidth(300);
        TextFormat f;
        f.leftMargin = c.left;
        f.rightMargin = c.right;
        f.indent = c.indent;
        e.setDefaultTextFormat(f);
        e.setText("Placed");
        const TextLineMetrics m = *e.getLineMetrics(0);
        EXPECT_NEAR(m.x, c.firstX + c.perWidth * m.width, 1e-9);
        EXPECT_NEAR(e.getCharBoundaries(0)->x, m.x, 1e-9);
    }
}

TEST_F(TextEngineLayoutTest, JustifiedLinesFillTheWidthExceptTheLast) {
    TextEngine e;
    setUp(e, TextAlign::Justify);
    e.setWidth(160);
    e.setWordWrap(true);
    e.setText("justify these words over several lines");
    ASSERT_GT(e.numLines(), 2);
    const auto rightOfLine = [&](int line) {
        int last = e.getLineOffset(line + 1) - 1;
        while (e.text()[static_cast<std::size_t>(last)] == ' ') --last;
        const TextRect r = *e.getCharBoundaries(last);
        return r.x + r.width;
    };
    for (int i = 0; i + 1 < e.numLines(); ++i) EXPECT_NEAR(rightOfLine(i), 160 - TextEngine::GUTTER, 0.5) << i;
    const int last = e.numLines() - 1;
    const TextLineMetrics m = *e.getLineMetrics(last);
    const TextRect lastChar = *e.getCharBoundaries(e.length() - 1);
    EXPECT_NEAR(lastChar.x + lastChar.width, m.x + m.width, 0.01);
    EXPECT_LT(m.x + m.width, 160 - TextEngine::GUTTER - 5);
}

TEST_F(TextEngineLayoutTest, CharIndexAtPointFindsTheCharacterUnderIt) {
    engine.setWidth(300);
    engine.setText("ab\ncd");
    for (int i : {0, 1, 3, 4}) {
        const TextRect r = *engine.getCharBoundaries(i);
        EXPECT_EQ(engine.getCharIndexAtPoint(r.x + r.width / 2, r.y + r.height / 2), i);
    }
    const TextRect b = *engine.getCharBoundaries(1);
    EXPECT_EQ(engine.getCharIndexAtPoint(b.x + b.width + 5, b.y + 2), -1);  // past the line's end
    EXPECT_EQ(engine.getCharIndexAtPoint(0.5, b.y + 2), -1);               // in the gutter
    EXPECT_EQ(engine.getCharIndexAtPoint(b.x, 250), -1);                  // below the text
    EXPECT_FALSE(engine.getCharBoundaries(2).has_value());                 // the line feed
    EXPECT_FALSE(engine.getCharBoundaries(5).has_value());
    EXPECT_FALSE(engine.getCharBoundaries(-1).has_value());
}

TEST_F(TextEngineLayoutTest, MultiByteCharactersAreIndexedByTheirBytes) {
    engine.setWidth(300);
    engine.setText("a\xC3\xA9\xF0\x9F\x98\x80z");  // a, é (2 bytes), emoji (4 bytes), z
    const TextRect e1 = *engine.getCharBoundaries(1);
    EXPECT_EQ(engine.getCharBoundaries(2)->x, e1.x);  // inside é: still é
    const TextRect z = *engine.getCharBoundaries(7);
    EXPECT_GT(z.x, e1.x + e1.width);
    EXPECT_EQ(engine.getCharIndexAtPoint(e1.x + e1.width / 2, e1.y + 5), 1);
    EXPECT_EQ(engine.getCharIndexAtPoint(z.x + z.width / 2, z.y + 5), 7);
}

TEST_F(TextEngineLayoutTest, EmbeddedFontsBorrowWhatTheyLackFromTheDeviceFonts) {
    const char* cjk = "\xE4\xB8\xAD\xE6\x96\x87";  // two ideographs
    EXPECT_TRUE(engine.hasGlyphs("Hello"));
    // The glyph test answers for the face alone (the font choice of the toolkit reads it)...
    EXPECT_FALSE(engine.hasGlyphs(cjk));
    // ...but what it lacks is drawn from a device font, never as an empty box.
    engine.setText(cjk);
    EXPECT_EQ(engine.charactersWithoutGlyphs(), "");
    engine.setText("Ab");
    const TextLineMetrics embedded = *engine.getLineMetrics(0);
    engine.setText(std::string("Ab") + cjk);
    // The borrowed glyphs sit on the face's own line: no taller than the face makes it.
    EXPECT_DOUBLE_EQ(engine.getLineMetrics(0)->ascent, embedded.ascent);
    EXPECT_DOUBLE_EQ(engine.getLineMetrics(0)->descent, embedded.descent);
    // A character that no installed font has shows as missing (a private-use code point).
    engine.setText("A\xEE\x80\x80 \xEE\x80\x80" "b");
    EXPECT_EQ(engine.charactersWithoutGlyphs(), "\xEE\x80\x80");
    engine.setEmbedFonts(false);
    EXPECT_TRUE(engine.hasGlyphs(cjk));
    EXPECT_TRUE(engine.hasGlyphs("Hello"));

    // The device font draws the ideographs in a CJK face: wide glyphs, real ink, all of it
    // inside the line that the first device font makes.
    engine.setWidth(300);
    engine.setText("Ab");
    const TextLineMetrics latin = *engine.getLineMetrics(0);
    engine.setText(cjk);
    EXPECT_DOUBLE_EQ(engine.getLineMetrics(0)->ascent, latin.ascent);
    EXPECT_NEAR(engine.textWidth(), 40, 1);
    const auto ink = inkBounds(TextImage::render(engine), visible);
    ASSERT_TRUE(ink.has_value());
    EXPECT_GT(ink->right - ink->left, 30);
    EXPECT_GE(ink->top, TextEngine::GUTTER - 1);
    EXPECT_LE(ink->bottom, TextEngine::GUTTER + latin.ascent + latin.descent + 1);

    // A name outside the table draws with the device font rather than nothing.
    TextEngine unknown;
    TextFormat f;
    f.font = "Missing Font";
    f.size = 20;
    unknown.setDefaultTextFormat(f);
    unknown.setEmbedFonts(true);
    unknown.setText(cjk);
    EXPECT_TRUE(unknown.hasGlyphs(cjk));
    EXPECT_NEAR(unknown.textWidth(), 40, 1);
}

TEST_F(TextEngineLayoutTest, ACombiningMarkIsDrawnOverItsLetter) {
    // A light face may lack the letters but hold the mark: the mark must still sit on the
    // letter the fallback font draws. Each text is a letter, a combining acute (U+0301) and a
    // letter after it; the ink the mark adds lies above the first letter, inside its advance.
    struct Case {
        const char* font;
        bool embed;
        const char* plain;
        const char* marked;
    };
    const Case cases[] = {
        {"Museo Sans Rounded 300", true, "\xD1\x83\xD1\x81", "\xD1\x83\xCC\x81\xD1\x81"},  // у́с
        {"Museo Sans Rounded 500", true, "\xD1\x83\xD1\x81", "\xD1\x83\xCC\x81\xD1\x81"},
        {"Museo Sans Rounded 300", true, "an", "a\xCC\x81n"},
        {"Museo Sans Rounded 300", false, "\xD1\x8B\xD0\xBA", "\xD1\x8B\xCC\x81\xD0\xBA"},  // ы́к
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + (c.embed ? " " : " device ") + c.marked);
        auto render = [&c](const char* text, TextEngine& e) {
            TextFormat f;
            f.font = c.font;
            f.size = 40;
            f.color = 0x0000FF;
            e.setDefaultTextFormat(f);
            e.setEmbedFonts(c.embed);
            e.setWidth(200);
            e.setHeight(80);
            e.setText(text);
            return TextImage::render(e);
        };
        TextEngine plainEngine, markedEngine;
        const auto plain = inkBounds(render(c.plain, plainEngine), visible);
        const TextImage image = render(c.marked, markedEngine);
        ASSERT_TRUE(plain.has_value());
        // The ink in the rows above the letters.
        const std::optional<Ink> added = inkBounds(image, visible, plain->top - 3);
        ASSERT_TRUE(added.has_value()) << "no ink above the letters: the mark is not drawn";
        const TextRect letter = *markedEngine.getCharBoundaries(0);
        EXPECT_GE(added->left, letter.x - TEXT_ENGINE_LAYOUT_SLACK);
        EXPECT_LE(added->right + 1, letter.x + letter.width + TEXT_ENGINE_LAYOUT_SLACK);
        // The letters keep their places: the mark takes no room of its own.
        EXPECT_NEAR(markedEngine.textWidth(), plainEngine.textWidth(), 1.0);
    }
}

TEST_F(TextEngineLayoutTest, RenderingNeverAllocatesBeyondTheBoxLimit) {
    engine.setText("x");
    engine.setWidth(1e9);
    const TextImage huge = TextImage::render(engine);
    EXPECT_EQ(huge.width(), 0);
    EXPECT_TRUE(huge.rgba().empty());
    engine.setWidth(0);
    EXPECT_EQ(TextImage::render(engine).width(), 0);
    engine.setWidth(-5);
    EXPECT_DOUBLE_EQ(engine.width(), 0);
}

TEST_F(TextEngineLayoutTest, StylesChooseTheirFace) {
    engine.setWidth(400);
    engine.setText("Weight");
    const double regular = engine.textWidth();
    TextFormat bold;
    bold.bold = true;
    engine.setTextFormat(bold);
    EXPECT_GT(engine.textWidth(), regular);
    TextFormat spaced;
    spaced.letterSpacing = 3;
    engine.setTextFormat(spaced);
    const double boldWidth = engine.getCharBoundaries(0)->width;
    EXPECT_GT(engine.textWidth(), regular + 6 * 3 - 0.01);
    EXPECT_GT(boldWidth, 3);

    TextEngine underline;
    setUp(underline);
    underline.setWidth(200);
    underline.setText("ace");
    const int plainBottom = inkBounds(TextImage::render(underline), visible)->bottom;
    TextFormat u;
    u.underline = true;
    underline.setTextFormat(u);
    EXPECT_GT(inkBounds(TextImage::render(underline), visible)->bottom, plainBottom);
}

}  // namespace
}  // namespace qx
