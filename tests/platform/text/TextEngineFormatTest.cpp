/*
 * Checks how a text engine stores and reports character and paragraph formats. A fixture gives
 * each test an engine whose default format has a known font and size; a test then sets text, lays
 * partial formats over byte ranges and reads them back. A field left unset in a partial format
 * changes nothing when applied, and comes back unset when the characters of the queried range
 * disagree on it. Order matters: setting text again discards range formats, so they are applied
 * after it.
 */
#include "platform/text/TextEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qx {
namespace {

class TextEngineFormatTest : public ::testing::Test {
protected:
    // Runs before each test, so the expected formats below are the built-in defaults plus this
    // font and size.
    TextEngineFormatTest() {
        TextFormat f;
        f.font = "Museo Sans Rounded 500";
        f.size = 20;
        engine.setDefaultTextFormat(f);
        engine.setEmbedFonts(true);
    }

    TextFormat withColor(std::uint32_t c) {
        TextFormat f;
        f.color = c;
        return f;
    }

    TextEngine engine;
};

TEST_F(TextEngineFormatTest, DefaultFormatFillsUnsetFieldsAndKeepsTheRest) {
    TextFormat expected = TextFormat::defaults();
    expected.font = "Museo Sans Rounded 500";
    expected.size = 20;
    EXPECT_EQ(engine.defaultTextFormat(), expected);
    TextFormat onlyBold;
    onlyBold.bold = true;
    // The second call merges into the first: font and size must survive although this format
    // leaves them unset.
    engine.setDefaultTextFormat(onlyBold);
    expected.bold = true;
    EXPECT_EQ(engine.defaultTextFormat(), expected);
    engine.setText("abc");
    EXPECT_EQ(engine.getTextFormat(), expected);
}

TEST_F(TextEngineFormatTest, RangesTakeFormatsAndReportWhatTheyShare) {
    engine.setText("abcdef");
    engine.setTextFormat(withColor(0xFF0000), 1, 3);  // "bc"
    engine.setTextFormat(withColor(0x00FF00), 4);     // "e" alone
    TextFormat bold;
    bold.bold = true;
    engine.setTextFormat(bold, 2, 5);                 // "cde"

    struct Case {
        int begin, end;
        std::optional<std::uint32_t> color;
        std::optional<bool> bold;
    };
    // After the three calls a is plain, b red, c red and bold, d bold, e green and bold, f plain.
    // So 2..5 spans red, black and green and has no common color, yet all of it is bold. An end of
    // -1 after a real begin means that one character; -1 for both means the whole text.
    const Case cases[] = {
        {0, 1, 0x000000, false},
        {1, 2, 0xFF0000, false},
        {2, 3, 0xFF0000, true},
        {1, 3, 0xFF0000, std::nullopt},
        {3, 4, 0x000000, true},
        {4, -1, 0x00FF00, true},
        {2, 5, std::nullopt, true},
        {5, 6, 0x000000, false},
        {-1, -1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.begin << ".." << c.end);
        const TextFormat f = engine.getTextFormat(c.begin, c.end);
        EXPECT_EQ(f.color, c.color);
        EXPECT_EQ(f.bold, c.bold);
        EXPECT_EQ(f.size, 20);  // shared everywhere
    }
}

TEST_F(TextEngineFormatTest, NewTextStartsFromTheDefaultFormat) {
    engine.setText("abc");
    engine.setTextFormat(withColor(0xFF0000));
    EXPECT_EQ(engine.getTextFormat().color, 0xFF0000u);
    EXPECT_EQ(engine.defaultTextFormat().color, 0x000000u);  // range formats never change the default
    engine.setText("xyz");
    EXPECT_EQ(engine.getTextFormat().color, 0x000000u);
}

TEST_F(TextEngineFormatTest, ParagraphFieldsCoverWholeParagraphs) {
    engine.setText("first\nsecond\nthird");
    TextFormat center;
    center.align = TextAlign::Center;
    center.color = 0x0000FF;
    // Byte 8 is the "c" of "second", whose paragraph runs from 6 up to 13, its line feed included.
    engine.setTextFormat(center, 8, 9);  // one character of "second"
    EXPECT_EQ(engine.getTextFormat(6, 13).align, TextAlign::Center);   // "second\n"
    EXPECT_EQ(engine.getTextFormat(0, 6).align, TextAlign::Left);
    EXPECT_EQ(engine.getTextFormat(13, 18).align, TextAlign::Left);
    EXPECT_EQ(engine.getTextFormat(8, 9).color, 0x0000FFu);           // character fields stay on the range
    EXPECT_EQ(engine.getTextFormat(7, 8).color, 0x000000u);
}

TEST_F(TextEngineFormatTest, BadRangesAndSizesAreRefusedSafely) {
    engine.setText("abc");
    const TextFormat before = engine.getTextFormat();
    // In turn: an end past the text, a negative begin, a reversed range, a begin equal to the
    // length, and a begin where adding one would overflow an int.
    engine.setTextFormat(withColor(0xFF0000), 2, 10);
    engine.setTextFormat(withColor(0xFF0000), -5, 2);
    engine.setTextFormat(withColor(0xFF0000), 2, 1);
    engine.setTextFormat(withColor(0xFF0000), 3);
    engine.setTextFormat(withColor(0xFF0000), std::numeric_limits<int>::max());
    TextFormat notANumber;
    notANumber.leading = std::nan("");
    notANumber.letterSpacing = std::numeric_limits<double>::infinity();
    engine.setTextFormat(notANumber);
    EXPECT_EQ(engine.getTextFormat(), before);
    EXPECT_EQ(engine.getTextFormat(1, 9), TextFormat{});  // nothing to report for a bad range

    TextFormat huge;
    huge.size = 100000;
    engine.setTextFormat(huge);
    EXPECT_EQ(engine.getTextFormat().size, TextFormat::MAX_SIZE);
    TextFormat none;
    none.size = -3;
    engine.setTextFormat(none);
    EXPECT_EQ(engine.getTextFormat().size, TextFormat::MIN_SIZE);
    // Even at the smallest size the text must still measure wider than nothing.
    EXPECT_GT(engine.textWidth(), 0);

    TextEngine empty;
    // There is no character to take the red, so the query falls back to the default format.
    empty.setTextFormat(withColor(0xFF0000));
    EXPECT_EQ(empty.getTextFormat(), empty.defaultTextFormat());
}

TEST_F(TextEngineFormatTest, RangesInsideACharacterCoverTheWholeCharacter) {
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xA9 escape.
    engine.setText("a\xC3\xA9" "b");  // "aéb": é is bytes 1..2
    // The range starts on the second byte of é, yet the color must reach back to byte 1 and stop
    // before "b".
    engine.setTextFormat(withColor(0xFF0000), 2, 3);
    EXPECT_EQ(engine.getTextFormat(1, 3).color, 0xFF0000u);
    EXPECT_EQ(engine.getTextFormat(0, 1).color, 0x000000u);
    EXPECT_EQ(engine.getTextFormat(3, 4).color, 0x000000u);
}

TEST_F(TextEngineFormatTest, PlainTextIsNeverParsed) {
    const char* text = "<b>not bold</b> &amp; <img src='x'> <br> line";
    // With multiline on, a parsed <br> would make a second line, so the single line counted below
    // shows the tag stayed text.
    engine.setMultiline(true);
    engine.setText(text);
    EXPECT_EQ(engine.text(), text);
    EXPECT_EQ(engine.getTextFormat().bold, false);
    EXPECT_EQ(engine.numLines(), 1);
}

TEST_F(TextEngineFormatTest, HtmlStartsFromTheDefaultFormat) {
    TextFormat red;
    red.color = 0xFF0000;
    // Merges with the fixture's default, which is why the bold "b" is still expected in the
    // fixture's font.
    engine.setDefaultTextFormat(red);
    engine.setHtmlText("a<b>b</b>");
    EXPECT_EQ(engine.text(), "ab");
    EXPECT_EQ(engine.getTextFormat(0, 1).color, 0xFF0000u);
    EXPECT_EQ(engine.getTextFormat(1, 2).bold, true);
    EXPECT_EQ(engine.getTextFormat(1, 2).font, "Museo Sans Rounded 500");
}

}  // namespace
}  // namespace qx
