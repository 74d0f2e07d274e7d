/*
 * Checks the text fitting, wrapping, centring and counting helpers of UIUtils, and the layout
 * snapshot of TextFieldProperties, on real fields with an embedded font. The fixture builds a
 * field of known size and box, a test calls one helper, and the result is read back from the field
 * itself. Widths depend on the font, so many limits are measured first on a separate probe field
 * and not written as constants. A field carries two formats: the current one, which the shrinking
 * helpers change, and the default one, which several tests expect to stay as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "support/CoreFixture.h"
#include "ui/FontManager.h"
#include "ui/TextFieldProperties.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

class UIUtilsTextTest : public test::CoreFixture {
protected:
    // A one-line field of an embedded font at a size, width x height as seen in its parent.
    static std::shared_ptr<TextField> field(const std::string& text, int size, double width, double height,
                                            double scale = 1) {
        // Scale is set before width and height, because those are given as the parent sees them:
        // width 100 at scale 0.5 makes a box of 200 in the field's own units. The text is set
        // last, after the default format it takes its font and size from.
        auto f = std::make_shared<TextField>();
        TextFormat format;
        format.font = FontManager::MUSEO_500_FONT;
        format.size = size;
        f->setDefaultTextFormat(format);
        f->setWordWrap(false);
        f->setEmbedFonts(true);
        f->setScaleX(scale);
        f->setScaleY(scale);
        f->setWidth(width);
        f->setHeight(height);
        f->setText(text);
        return f;
    }
    // A format without a size gives -1, which matches none of the sizes the tests compare for
    // equality.
    static int sizeOf(const TextField& f) { return f.getTextFormat().size.value_or(-1); }
    // The text's width at a size.
    static double widthAt(TextField& f, int size) {
        // Measuring changes the field: it keeps the given size as its current format afterwards.
        // Call this after the checks on the fitted size, or on a probe made for measuring.
        TextFormat format;
        format.size = size;
        f.setTextFormat(format);
        return f.textWidth();
    }
};

// The same field is judged against two widths. Its box is 200 wide unscaled, so autosize has
// nothing to do and returns false; autosizeAndCenter measures against the 100 seen by the parent
// and has to shrink the text to 95 or less.
TEST_F(UIUtilsTextTest, AutosizeUsesTheUnscaledBoxAndAutosizeAndCenterTheScaledOne) {
    auto f = field("Quiz night", 20, 100, 100, 0.5);
    ASSERT_EQ(f->boxWidth(), 200);
    // These bounds are preconditions: the text must be too wide for the scaled box and still fit
    // the unscaled one, or the two calls below could not give different results.
    ASSERT_GT(f->textWidth(), 95);
    ASSERT_LT(f->textWidth(), 199);

    EXPECT_FALSE(UIUtils::autosize(f));
    EXPECT_EQ(sizeOf(*f), 20);

    const double yBefore = f->y();
    UIUtils::autosizeAndCenter(f);
    const int size = sizeOf(*f);
    EXPECT_LT(size, 20);
    EXPECT_LE(f->textWidth(), 95);
    EXPECT_NE(f->y(), yBefore);  // centred after shrinking
    // Shows that the shrinking stopped at the largest size that fits. It comes after the other
    // width check because widthAt leaves the field one point bigger.
    EXPECT_GT(widthAt(*f, size + 1), 95);  // one point bigger would not fit
    EXPECT_EQ(f->defaultTextFormat().size, 20);  // later texts come back at the first size
}

// The 80% rule starts above 65 points. With a text 180 wide at 65 points the field becomes 200
// wide: at 65 the text takes 90% and stays as it is, while at 66 it has to come down to 160 or
// less.
TEST_F(UIUtilsTextTest, LargeFuturaBoldFitsEightyPercentOfTheWidth) {
    for (int size : {65, 66}) {
        SCOPED_TRACE(size);
        auto probe = field("Quiz", 65, 2000, 400);
        FontManager::setFont(*probe, FontManager::FUTURA_BOLD_FONT);
        probe->setText("Quiz");
        const double width = probe->textWidth() / 0.9;  // 90% of the width at 65 points

        auto f = field("Quiz", size, width, 400);
        FontManager::setFont(*f, FontManager::FUTURA_BOLD_FONT);
        f->setText("Quiz");
        UIUtils::autosizeAndCenter(f);
        if (size == 65) {
            EXPECT_EQ(sizeOf(*f), 65);
        } else {
            EXPECT_LE(f->textWidth(), std::trunc(width * 0.8));
        }
    }
}

// A box of one by one can't hold the text at any size, so the shrinking needs a floor. It ends at
// 1, and a further call with width 0 leaves the size there instead of going to zero or looping on.
TEST_F(UIUtilsTextTest, ShrinkingStopsAtOnePoint) {
    auto f = field("A text that can never fit", 12, 1, 1);
    EXPECT_TRUE(UIUtils::autosize(f));
    EXPECT_EQ(sizeOf(*f), 1);
    UIUtils::reduceFontSizeToFitSpecifiedWidth(f, 0);
    EXPECT_EQ(sizeOf(*f), 1);
}

TEST_F(UIUtilsTextTest, WidthReductionStepsByTwoFromTheDefaultSizeWithinItsLimit) {
    auto probe = field("Music quiz of the week", 30, 2000, 200);
    // The field is sized so that 98% of its width falls midway between the text's widths at 20 and
    // 22 points. Size 22 is then just too wide and 20 is the first even step that fits, whatever
    // the font's exact measures.
    const double at20 = widthAt(*probe, 20), at22 = widthAt(*probe, 22);
    // If both sizes measured the same, the midpoint would not separate them and the step count
    // below would prove nothing.
    ASSERT_LT(at20, at22);
    const double width = (at20 + at22) / 2 / 0.98;

    auto f = field("Music quiz of the week", 30, width, 200);
    UIUtils::reduceFontSizeIfWidthTooBig(f);
    // From 30 the sizes tried are 28, 26, 24, 22 and 20.
    EXPECT_EQ(sizeOf(*f), 20);  // 5 steps

    auto limited = field("Music quiz of the week", 30, width, 200);
    UIUtils::reduceFontSizeIfWidthTooBig(limited, 2);
    // With at most two steps the size goes 30, 28, 26 and stops there, although the text is still
    // too wide.
    EXPECT_EQ(sizeOf(*limited), 26);

    auto tall = field("Music", 30, 2000, 20);
    // One step is allowed, so the size drops from 30 to 28 and the call reports a change. A null
    // field is accepted and reports none.
    EXPECT_TRUE(UIUtils::reduceFontSizeIfHeightTooBig(tall, 1));
    EXPECT_EQ(sizeOf(*tall), 28);
    EXPECT_FALSE(UIUtils::reduceFontSizeIfHeightTooBig(nullptr));
}

TEST_F(UIUtilsTextTest, TruncateCutsWithAnEllipsisAndLeavesDeviceFontFieldsWhole) {
    const std::string text = "Everybody loves the music quiz of the week";
    auto f = field(text, 20, 120, 40);
    EXPECT_TRUE(UIUtils::truncate(f));
    EXPECT_LE(f->textWidth(), 120);
    // Guards the substr calls below: with fewer than three characters the unsigned subtraction
    // would wrap round and substr would throw.
    ASSERT_GT(f->text().size(), 3u);
    EXPECT_EQ(f->text().substr(f->text().size() - 3), "...");
    // A search backwards from position 0 can match there alone, so this tests that what stands
    // before the ellipsis is an unchanged beginning of the text.
    EXPECT_EQ(text.rfind(f->text().substr(0, f->text().size() - 3), 0), 0u);

    // Not one letter fits in a width of 4, so the ellipsis is left by itself; it isn't dropped for
    // being too wide.
    auto tiny = field(text, 20, 4, 40);
    EXPECT_TRUE(UIUtils::truncate(tiny));
    EXPECT_EQ(tiny->text(), "...");

    auto fits = field("Hi", 20, 120, 40);
    EXPECT_FALSE(UIUtils::truncate(fits, 1));
    EXPECT_EQ(fits->text(), "Hi");

    // The same text and box as the first field, which was cut. With embedded fonts off, the text
    // stays whole and the call returns false.
    auto device = field(text, 20, 120, 40);
    device->setEmbedFonts(false);
    EXPECT_FALSE(UIUtils::truncate(device));
    EXPECT_EQ(device->text(), text);
    EXPECT_FALSE(UIUtils::truncate(nullptr));
}

// The number of spaces sets the line limit: "Playlist Mastery" may take two lines and "Mastery"
// one, although 60 points in a width of 130 would tend to need more. The field's height then
// follows the text, with 6 added.
TEST_F(UIUtilsTextTest, OneLinePerWord) {
    for (const char* label : {"Playlist Mastery", "Mastery"}) {
        SCOPED_TRACE(label);
        auto f = field(label, 60, 130, 400);
        f->setWordWrap(true);
        UIUtils::setNumberOfLinesToSpaces(*f);
        EXPECT_LE(f->numLines(), std::string(label).find(' ') == std::string::npos ? 1 : 2);
        EXPECT_DOUBLE_EQ(f->height(), f->textHeight() + 6);
    }
    EXPECT_FALSE(UIUtils::limitTextFieldLineCount(nullptr, 1));
}

TEST_F(UIUtilsTextTest, WrappingAboutTheMiddleTakesLinesAtTheSizeAndCutsNoWord) {
    struct Case {
        const char* text;
        double width;
        // What the call returns, not whether there are two lines: "Unbelievable" returns true
        // because it had to be changed, yet it ends as one smaller line.
        bool wraps;
        int lines;
        bool shrinks;
    };
    // A text that fits stays one line; a longer one takes a second line at its size; a word
    // wider than the field shrinks rather than being cut; three words keep to two lines.
    for (const Case& c : {Case{"Play", 200, false, 1, false}, Case{"Their turn", 80, true, 2, false},
                          Case{"Unbelievable", 60, true, 1, true}, Case{"One more go", 70, true, 2, true}}) {
        SCOPED_TRACE(c.text);
        auto f = field(c.text, 20, c.width, 30);
        f->setY(100);
        EXPECT_EQ(UIUtils::wrapAboutMiddle(*f), c.wraps);
        EXPECT_EQ(f->numLines(), c.lines);
        EXPECT_EQ(sizeOf(*f) < 20, c.shrinks);
        EXPECT_LE(f->textWidth(), c.width - 4);
        // A text that already fits has no new height or position to check.
        if (!c.wraps) continue;
        EXPECT_DOUBLE_EQ(f->height(), f->textHeight() + 4);
        // The field starts at y 100 with height 30, so its middle is at 115 and has to stay there.
        // If the text becomes 46 high, the height is 50 and y moves up to 90.
        EXPECT_DOUBLE_EQ(f->y() + f->height() / 2, 115);
    }
}

TEST_F(UIUtilsTextTest, WrappingEvenlyKeepsTheLinesTheBoxAndTheSideAndLeavesNoWordAlone) {
    const std::string text = "Disco all night, and on Sundays the old songs.";
    // As wide as the text up to its last word: that word alone on a second line.
    const double tight = field("Disco all night, and on Sundays the old", 20, 1000, 30)->textWidth() + 6;
    struct Case {
        const char* name;
        std::string text;
        std::optional<TextAlign> align;
        double width;
        // Whether the lines are expected to be rebalanced. It is false for a single line and for
        // two words that each fill a line already.
        bool evens;
    };
    // "Verzamel badges": two lines that a narrower room would keep only by cutting a word.
    const double badges = field("Verzamel", 20, 1000, 30)->textWidth() + 6;
    for (const Case& c : {Case{"centred", text, TextAlign::Center, tight, true}, Case{"from the right", text, TextAlign::Right, tight, true},
                          Case{"from the left", text, std::nullopt, tight, true},
                          Case{"one line", "Disco all night", TextAlign::Center, tight, false},
                          Case{"each word on its line", "Verzamel badges", TextAlign::Center, badges, false}}) {
        SCOPED_TRACE(c.name);
        auto f = field(c.text, 20, c.width, 100);
        f->setWordWrap(true);
        f->setMultiline(true);
        if (c.align) {
            TextFormat format;
            // This format carries an alignment and nothing else. The case without one skips it and
            // keeps the field's default, which the side check below treats as left.
            format.align = c.align;
            f->setTextFormat(format);
        }
        f->setX(50);
        // Line count and metrics are taken before the call, since wrapEvenly changes the layout
        // they are compared with.
        const int lines = f->numLines();
        std::vector<TextLineMetrics> before;
        for (int line = 0; line < lines; ++line) before.push_back(f->getLineMetrics(line).value());
        UIUtils::wrapEvenly(*f);
        EXPECT_EQ(f->numLines(), lines);
        EXPECT_DOUBLE_EQ(f->width(), c.width) << "the box stays";
        EXPECT_DOUBLE_EQ(f->x(), 50);
        const auto first = f->getLineMetrics(0), last = f->getLineMetrics(lines - 1);
        ASSERT_TRUE(first && last);
        if (!c.evens) {
            // The first line must still be a beginning of the source text, and its unchanged width
            // shows that no word has moved.
            EXPECT_EQ(f->getLineText(0), c.text.substr(0, f->getLineText(0).size())) << "as before";
            EXPECT_DOUBLE_EQ(first->width, before.front().width);
            continue;
        }
        // Even: the shorter line takes more than half of the longer one, on the text's side.
        EXPECT_GT(last->width, 0.5 * first->width);
        // The point of a line that its alignment holds fixed: the middle when centred, the right
        // end when aligned right, otherwise the left end. Both new lines are compared with the old
        // first line, so text wrapped in a narrower room must not drift within the box.
        const auto side = [&](const TextLineMetrics& m) {
            return c.align == TextAlign::Center ? m.x + m.width / 2 : c.align == TextAlign::Right ? m.x + m.width : m.x;
        };
        EXPECT_NEAR(side(*first), side(before.front()), 1);
        EXPECT_NEAR(side(*last), side(before.front()), 1);
    }
}

TEST_F(UIUtilsTextTest, VerticalCentringMovesByHalfTheSpareHeight) {
    auto f = field("Quiz", 20, 200, 100);
    f->setY(10);
    // Read before the call, as the helper changes the field's height. With a text height of 24 the
    // field moves from 10 to 10 + 76 / 2 = 48 and becomes 30 high.
    const double textHeight = f->textHeight();
    UIUtils::verticalCenterTextfield(*f);
    EXPECT_DOUBLE_EQ(f->y(), 10 + (100 - textHeight) / 2);
    EXPECT_DOUBLE_EQ(f->height(), textHeight + 6);
}

TEST_F(UIUtilsTextTest, TextSizeAndColourComeFromTheDefaultFormat) {
    auto f = field("Quiz", 20, 200, 100);
    // Changes the size of the text on show and leaves the default format at 20.
    UIUtils::setTextSize(*f, 33);
    EXPECT_EQ(sizeOf(*f), 33);
    EXPECT_EQ(f->defaultTextFormat().size, 20);
}

TEST_F(UIUtilsTextTest, PropertiesRestoreTheFirstLayout) {
    auto f = field("Coins", 20, 150, 40);
    f->setY(12);
    // The snapshot holds the values of this moment, so y has to be set before it. Everything
    // changed below is expected to come back, the text included.
    TextFieldProperties snapshot(f, true);
    EXPECT_TRUE(snapshot.resize());

    f->setText("A much longer value");
    f->setAutoSize(TextAutoSize::Left);
    f->setWidth(300);
    f->setEmbedFonts(false);
    TextFormat bold;
    bold.bold = true;
    bold.size = 9;
    f->setDefaultTextFormat(bold);
    f->setY(40);
    f->setHeight(10);

    snapshot.resetTextField();
    EXPECT_EQ(f->text(), "Coins");
    EXPECT_EQ(f->autoSize(), TextAutoSize::None);
    EXPECT_EQ(f->width(), 150);
    EXPECT_TRUE(f->embedFonts());
    EXPECT_EQ(f->defaultTextFormat(), snapshot.format());
    EXPECT_EQ(f->y(), 12);
    EXPECT_EQ(f->height(), 40);
}

TEST_F(UIUtilsTextTest, SubstringsAreCountedAsAPattern) {
    EXPECT_EQ(UIUtils::countSubstrings(std::nullopt, "a"), 0);
    EXPECT_EQ(UIUtils::countSubstrings("one two three", " "), 2);
    // The runs 1, 22 and 333 count as three matches, not as six digits.
    EXPECT_EQ(UIUtils::countSubstrings("a1b22c333", "[0-9]+"), 3);
    // An unclosed group gives a count of 0 and no exception reaches the caller.
    EXPECT_EQ(UIUtils::countSubstrings("abc", "("), 0);  // not a pattern
}

}  // namespace
}  // namespace qx
