/*
 * Checks a text field by comparing what it reports about its text with the pixels it draws, and by
 * setting its size, format and HTML text. Helpers find the bounds of chosen pixels and count the
 * drawn lines; makeField gives most tests the same blue 20-pixel text, so one character turned red
 * can be found by its colour. The fixture supplies the stage, the loop and the rendering. Sizes
 * are checked in both the field's own units and its parent's, as the two part once the field or
 * its holder is scaled.
 */
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "DisplayTestSupport.h"
#include "platform/text/TextInk.h"
#include "platform/tween/Tween.h"

namespace qx {
namespace {

using test::DisplayFixture;
using test::reddish;
using test::visible;

// Ink may spill a pixel past a glyph's advance (antialiasing, side bearings), scaled.
constexpr double SLACK = 1.5;

// As both ends are included, a box's width is right - left + 1, and the edge to compare with a
// metric is right + 1.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
};

// Bounds of the pixels for which keep(0xAARRGGBB) holds.
std::optional<PixelBox> inkOf(const BitmapData& b, const std::function<bool(std::uint32_t)>& keep) {
    std::optional<PixelBox> ink;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            if (!keep(b.getPixel32(x, y))) continue;
            // The first pixel found starts the box, so the minimums and maximums begin from real
            // values. With no such pixel the result stays empty, which callers use to show that a
            // colour is absent.
            if (!ink) ink = PixelBox{x, y, x, y};
            ink->left = std::min(ink->left, x), ink->right = std::max(ink->right, x);
            ink->top = std::min(ink->top, y), ink->bottom = std::max(ink->bottom, y);
        }
    return ink;
}

// Rows of the picture that hold ink, grouped into bands.
int inkBands(const BitmapData& b) {
    // A band starts at a row with ink that follows a row without. Ink on rows 3 to 10 and 15 to 22
    // gives 2, so lines are told apart only if at least one empty row lies between them.
    int bands = 0;
    bool inside = false;
    for (int y = 0; y < b.height(); ++y) {
        bool any = false;
        for (int x = 0; x < b.width() && !any; ++x) any = visible(b.getPixel32(x, y));
        if (any && !inside) ++bands;
        inside = any;
    }
    return bands;
}

// A field left as nullopt is unset in the format. Calls that only recolour a character leave align
// unset.
TextFormat format(std::optional<std::uint32_t> color = 0x0000FF, std::optional<TextAlign> align = std::nullopt) {
    TextFormat f;
    f.font = "Museo Sans Rounded 500";
    f.size = 20;
    f.color = color;
    f.align = align;
    return f;
}

// The height is fixed at 120, so tests that touch the box or its edges can count on it.
TextFieldPtr makeField(const std::string& text, double width, bool wrap, TextAlign align = TextAlign::Left) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(format(0x0000FF, align));
    field->setEmbedFonts(true);
    field->setWordWrap(wrap);
    field->setWidth(width);
    field->setHeight(120);
    field->setText(text);
    return field;
}

class TextFieldTest : public DisplayFixture {};

TEST_F(TextFieldTest, WhatIsDrawnMatchesTheMetrics) {
    struct Case {
        const char* text;
        double width;
        bool wrap;
        TextAlign align;
        double scale;
    };
    const Case cases[] = {
        {"Hello, World!", 300, false, TextAlign::Left, 1},
        {"Centred", 300, false, TextAlign::Center, 1},
        {"wrap these words over lines", 130, true, TextAlign::Left, 1},
        {"Scaled twice", 200, false, TextAlign::Right, 2},
        {"two lines\nscaled", 200, false, TextAlign::Left, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The field at (12, 8) in a scaled holder: the renderer places it as the tree says.
        auto root = std::make_shared<Sprite>();
        auto holder = root->addChild(std::make_shared<Sprite>());
        holder->setScaleX(c.scale);
        holder->setScaleY(c.scale);
        auto field = holder->addChild(makeField(c.text, c.width, c.wrap, c.align));
        field->setX(12);
        field->setY(8);
        auto all = render(*root, 700, 400);
        EXPECT_EQ(inkBands(*all), field->numLines());

        const std::string text = field->text();
        for (int i = 0; i < static_cast<int>(text.size()); ++i) {
            // The test texts are plain ASCII, so a byte's index is also the character's index.
            const char ch = text[static_cast<std::size_t>(i)];
            if (ch == ' ' || ch == '\n') continue;
            SCOPED_TRACE(testing::Message() << "character " << i);
            const auto box = field->getCharBoundaries(i);
            ASSERT_TRUE(box.has_value());
            // Only this character is red while the rest is blue, so the reddish pixels are its own
            // ink. It is turned blue again after the render, before the next one is tried.
            field->setTextFormat(format(0xFF0000), i);
            const auto ink = inkOf(*render(*root, 700, 400), reddish);
            field->setTextFormat(format(0x0000FF), i);
            ASSERT_TRUE(ink.has_value());
            // Position and slack both grow with the scale. At scale 2 a character at x 10 in the
            // field must not start left of (12 + 10) * 2 - 3 = 41.
            const double s = c.scale, slack = SLACK * s;
            EXPECT_GE(ink->left, (12 + box->x) * s - slack);
            EXPECT_LE(ink->right + 1, (12 + box->x + box->width) * s + slack);
            EXPECT_GE(ink->top, (8 + box->y) * s - slack);
            EXPECT_LE(ink->bottom + 1, (8 + box->y + box->height) * s + slack);
        }
    }
}

TEST_F(TextFieldTest, APictureOfUnchangedTextDrawsTheSameAsTheText) {
    auto holder = std::make_shared<Sprite>();
    auto field = holder->addChild(makeField("Same text, same pixels", 300, false));
    // A position between pixels, where a kept picture could easily differ from freshly drawn text.
    field->setX(10.25);
    auto first = render(*holder, 320, 60);
    // The result isn't needed: this render gives the field the chance to switch from drawing text
    // to using a picture before the one that is compared.
    render(*holder, 320, 60);
    auto cached = render(*holder, 320, 60);  // served from the field's picture
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_TRUE(test::colorNear(cached->getPixel32(x, y), first->getPixel32(x, y), 8));
}

TEST_F(TextFieldTest, TintAndOpacityReachTheText) {
    auto holder = std::make_shared<Sprite>();
    auto field = holder->addChild(makeField("Tinted", 200, false));
    // A full tint replaces the text's blue, so red must be found and no visible pixel may keep
    // much blue.
    field->setColorTransform(ColorTransform::tint(0xFF0000, 1));
    EXPECT_TRUE(inkOf(*render(*holder, 220, 60), reddish).has_value());
    EXPECT_FALSE(inkOf(*render(*holder, 220, 60), [](std::uint32_t c) { return visible(c) && (c & 0xFF) > 100; }).has_value());
    // The tint is taken off first, so that only the opacity acts on the next render.
    field->setColorTransform({});
    field->setAlpha(0.5);
    // Half of 255 is about 128; the limit of 160 leaves room for rounding and smoothing.
    const auto ink = inkOf(*render(*holder, 220, 60), [](std::uint32_t c) { return (c >> 24) > 160; });
    EXPECT_FALSE(ink.has_value()) << "half-transparent text has no pixel above half opacity";
}

TEST_F(TextFieldTest, AutoSizeFollowsTheTextAndKeepsItsEdge) {
    struct Case {
        TextAutoSize mode;
        bool wrap;
        double keptEdge;  // 0 left, 0.5 middle, 1 right
    };
    const Case cases[] = {
        {TextAutoSize::Left, false, 0},
        {TextAutoSize::Center, false, 0.5},
        {TextAutoSize::Right, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto field = makeField("short", 300, c.wrap);
        field->setX(100);
        // The point that must stay put, taken from the box before auto size: 100, 250 or 400 for
        // the three modes.
        const double edge = 100 + 300 * c.keptEdge;
        field->setAutoSize(c.mode);
        EXPECT_NEAR(field->width(), field->textWidth() + 2 * TextEngine::GUTTER, 0.01);
        // For Center, a box that shrinks to 64 wide has to move to x 218, as 218 + 32 is still
        // 250.
        EXPECT_NEAR(field->x() + field->width() * c.keptEdge, edge, 0.01);
        // The same point must hold when the box grows again, so the kept edge may not drift from
        // one change to the next.
        field->setText("a much longer text than before");
        EXPECT_NEAR(field->width(), field->textWidth() + 2 * TextEngine::GUTTER, 0.01);
        EXPECT_NEAR(field->x() + field->width() * c.keptEdge, edge, 0.01);
        EXPECT_NEAR(field->height(), field->textHeight() + 2 * TextEngine::GUTTER, 0.01);
        // The box is where it is drawn and touched.
        EXPECT_NEAR(field->getBounds(nullptr).x, field->x(), 0.01);
    }
    // With word wrap only the height follows.
    auto wrapped = makeField("words that wrap over several lines of the box", 120, true);
    // Wrapping needs a given width, so auto size leaves the 120 alone whatever the mode.
    wrapped->setAutoSize(TextAutoSize::Center);
    EXPECT_DOUBLE_EQ(wrapped->width(), 120);
    EXPECT_GT(wrapped->numLines(), 2);
    EXPECT_NEAR(wrapped->height(), wrapped->textHeight() + 2 * TextEngine::GUTTER, 0.01);
}

TEST_F(TextFieldTest, HtmlTextTakesTheSafeSubset) {
    auto field = makeField("", 400, false);
    field->setHtmlText("<font color=\"#ff0000\">Red</font> <b>bold</b><br>next<script>alert(1)</script><img src=\"x\">");
    // The script goes together with its content, and the br leaves no break because the field is
    // not multiline yet.
    EXPECT_EQ(field->text(), "Red boldnext");
    EXPECT_EQ(field->getTextFormat(0).color, 0xFF0000u);
    // Index 4 is the "b" of "bold", after "Red" and a space.
    EXPECT_EQ(field->getTextFormat(4).bold, true);
    EXPECT_EQ(field->getTextFormat(0).bold, false);
    EXPECT_EQ(field->numLines(), 1);
    // From here on a br becomes a line break, as the next text shows.
    field->setMultiline(true);
    field->setHtmlText("one<br>two &amp; three");
    EXPECT_EQ(field->text(), "one\ntwo & three");
    EXPECT_EQ(field->numLines(), 2);
    // Plain text is never parsed.
    field->setText("<b>x</b>");
    EXPECT_EQ(field->text(), "<b>x</b>");
}

TEST_F(TextFieldTest, TextColourAndFormatsByRange) {
    auto field = makeField("abc", 200, false);
    field->setTextColor(0x00FF00);
    EXPECT_EQ(field->textColor(), 0x00FF00u);
    // The colour also goes into the default format, not only to the characters already there.
    EXPECT_EQ(field->defaultTextFormat().color, 0x00FF00u);
    TextFormat big;
    big.size = 30;
    // The end is not included: only "b" becomes 30, while "a" and "c" stay at 20.
    field->setTextFormat(big, 1, 2);
    EXPECT_EQ(field->getTextFormat(1).size, 30);
    EXPECT_EQ(field->getTextFormat(0, 3).size, std::nullopt);  // the characters disagree
    field->setTextFormat(big, 2, 9);  // outside the text: logged, nothing changes
    // The range 2 to 9 runs past the three characters, so the whole call is dropped, even for
    // index 2, which does exist.
    EXPECT_EQ(field->getTextFormat(2).size, 20);
}

TEST_F(TextFieldTest, WidthAndHeightSetTheBoxNotTheScale) {
    auto field = makeField("box", 100, false);
    field->setScaleX(2);
    field->setWidth(300);
    EXPECT_DOUBLE_EQ(field->scaleX(), 2);
    // width() is measured outside the scale and boxWidth() inside it: 300 / 2 = 150.
    EXPECT_DOUBLE_EQ(field->boxWidth(), 150);
    EXPECT_DOUBLE_EQ(field->width(), 300);
    // Through a base pointer and through a tween alike.
    DisplayObject& base = *field;
    // The call has to reach the field's own setter through the base type, or the height would turn
    // into a scale.
    base.setHeight(50);
    EXPECT_DOUBLE_EQ(field->boxHeight(), 50);
    EXPECT_DOUBLE_EQ(field->scaleY(), 1);
    Tween::to(std::weak_ptr<ITweenTarget>(field), 0.1, {{"width", 100}});
    // Runs longer than the tween's 0.1 seconds, so its end value is reached: a width of 100 at
    // scale 2 is a box of 50.
    loop().advance(200);
    EXPECT_DOUBLE_EQ(field->boxWidth(), 50);
    Tween::killAll();
}

TEST_F(TextFieldTest, TouchesHitTheWholeBox) {
    // Added first, so it lies beneath the field and takes the touches that the field doesn't.
    auto under = stage->addChild(box("under", 0, 0, 400, 400));
    auto field = stage->addChild(makeField("hi", 300, false));
    field->setName("field");
    field->setX(50);
    field->setY(50);
    struct Case {
        Point p;
        const char* target;
    };
    // The field covers x 50 to 350 and y 50 to 170. So (340, 160) is within it, though far from
    // the text, and (360, 60) is past its right edge.
    const Case cases[] = {
        {{55, 60}, "field"},    // on the text
        {{340, 160}, "field"},  // empty part of the box
        {{360, 60}, "under"},   // beside the box
    };
    for (const auto& c : cases) EXPECT_EQ(stage->pointerTargetAt(c.p)->name(), c.target) << c.p.x << "," << c.p.y;
    // With the mouse switched off, the same point falls through to the box beneath.
    field->setMouseEnabled(false);
    EXPECT_EQ(stage->pointerTargetAt({340, 160})->name(), "under");
}

}  // namespace
}  // namespace qx
