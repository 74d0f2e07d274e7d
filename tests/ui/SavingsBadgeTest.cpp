/*
 * Checks the two steps that fit a word into a round badge: fitWord lays out the texts and returns
 * a growth factor, and growDisc applies such a factor to a drawn disc. The first test builds a
 * fresh pair of text fields for each word, lets fitWord change them in place and measures the
 * result against the enlarged circle. The second test uses bare sprites, so neither step depends
 * on the other here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "support/CoreFixture.h"
#include "ui/FontManager.h"
#include "ui/SavingsBadge.h"

namespace qx {
namespace {

// The coin popup's badge: a disc of radius 40 at (400, 36), its percentage above its word.
class SavingsBadgeTest : public test::CoreFixture {
protected:
    // Both fields span 360 to 440, so their centred lines sit on the disc's vertical axis at 400.
    // Only the size, y and height differ between them.
    static std::shared_ptr<TextField> field(const std::string& text, int size, double y, double height) {
        auto f = std::make_shared<TextField>();
        TextFormat format;
        format.font = FontManager::MUSEO_500_FONT;
        format.size = size;
        format.align = TextAlign::Center;
        f->setDefaultTextFormat(format);
        f->setWordWrap(false);
        f->setEmbedFonts(true);
        f->setX(360);
        f->setY(y);
        f->setWidth(80);
        f->setHeight(height);
        f->setText(text);
        return f;
    }
    static int sizeOf(const TextField& f) { return f.getTextFormat().size.value_or(-1); }
    static constexpr Point CENTRE{400, 36};
    static constexpr double RADIUS = 40;
};

TEST_F(SavingsBadgeTest, AWordTheBadgeHoldsStaysAsDrawnALongerOneTakesTwoLinesAtItsSizeInsideTheGrownDisc) {
    struct Case {
        const char* word;
        int lines;
        bool grows;
    };
    for (const Case c : {Case{"off", 1, false}, Case{"de descuento", 2, true}, Case{"de remise", 2, true},
                         Case{"Rabattpreisnachlass", 1, true},
                         // Its field holds it, the disc does not where its line is.
                         Case{"Korting", 1, true}}) {
        SCOPED_TRACE(c.word);
        auto percentage = field("30%", 26, 8, 36);
        auto word = field(c.word, 18, 40, 26);
        const double growth = SavingsBadge::fitWord(word, percentage, CENTRE, RADIUS, SavingsBadge::RING_EDGE_MARGIN);
        EXPECT_EQ(word->numLines(), c.lines);
        EXPECT_EQ(sizeOf(*word), 18);
        // The 4 is the field's inner gap, 2 on each side; the box positions below add the same 2.
        // The 1e-9 absorbs rounding.
        EXPECT_LE(word->textWidth() + 4, word->width() + 1e-9);
        EXPECT_LE(word->textHeight() + 4, word->height() + 1e-9);
        EXPECT_EQ(growth > 1, c.grows);
        if (!c.grows) {
            EXPECT_EQ(word->x(), 360);
            EXPECT_EQ(word->y(), 40);
            EXPECT_EQ(percentage->y(), 8);
            continue;
        }
        // Each text's box of lines inside the grown disc with room to its edge, the percentage
        // above the word.
        const double radius = RADIUS * growth - 5;
        // A circle is convex, so a rectangle whose four corners lie within the radius lies within
        // it entirely.
        for (const TextField* f : {percentage.get(), word.get()}) {
            const double left = f->x() + (f->width() - f->textWidth()) / 2, top = f->y() + 2;
            for (const double x : {left, left + f->textWidth()})
                for (const double y : {top, top + f->textHeight()})
                    EXPECT_LE(std::hypot(x - CENTRE.x, y - CENTRE.y), radius);
        }
        EXPECT_LE(percentage->y() + 2 + percentage->textHeight(), word->y() + 2 + 1e-9);
    }
}

TEST_F(SavingsBadgeTest, TheDiscGrowsAboutTheCentre) {
    Sprite disc;  // a circle about its origin; then one drawn from its corner
    disc.setX(400);
    disc.setY(36);
    SavingsBadge::growDisc(disc, CENTRE, 1.5);
    EXPECT_EQ(disc.x(), 400);
    EXPECT_EQ(disc.y(), 36);
    EXPECT_EQ(disc.scaleX(), 1.5);
    Sprite corner;
    // The given centre stays fixed while the scale changes: 55 - 55 * 2 = -55. The first disc's
    // origin already is the centre, so it did not move.
    SavingsBadge::growDisc(corner, Point{55, 55}, 2);
    EXPECT_EQ(corner.x(), -55);
    EXPECT_EQ(corner.y(), -55);
    EXPECT_EQ(corner.scaleY(), 2);
    // A growth of 1 keeps the scale reached before; it does not reset it to 1.
    SavingsBadge::growDisc(corner, Point{55, 55}, 1);
    EXPECT_EQ(corner.scaleY(), 2);
}

}  // namespace
}  // namespace qx
