/*
 * Checks how PackSaleUtil writes the word beside a saving badge's percentage, using three badge
 * clips built from the clip library. For each badge and word, the test records the field as drawn,
 * sets the translation, runs the layout and then measures the result. The disc's scale is the link
 * between the checks: it says how far the ring has grown, and so how far from the badge's origin
 * text may reach.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "shop/currency/GlobalPackInterstitial.h"
#include "shop/currency/PackSaleInterstitial.h"
#include "shop/currency/PackSaleUtil.h"
#include "shop/currency/PromoCoinShopPopUp.h"
#include "support/CoreFixture.h"
#include "support/FakeTranslationManager.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

class PackSaleUtilTest : public test::CoreFixture {
protected:
    // UIUtils takes its texts from the fake from here on, so a test chooses a word by filling the
    // fake's map before it calls the layout.
    PackSaleUtilTest() { UIUtils::setTranslationManager(&translations); }

    test::FakeTranslationManager translations;
};

// The corners of a field's lines, in its parent's plane.
double farthestCorner(const TextField& f) {
    // The lines are taken as centred across the field, so half the spare width lies to their left:
    // a field at x -50, 100 wide, with text 60 wide has lines from -30 to 30.
    const double left = f.x() + (f.width() - f.textWidth()) / 2, top = f.y() + TextEngine::GUTTER;
    double far = 0;
    // A circle is convex, so when the farthest of the four corners is inside it, the whole block
    // of lines is too.
    for (const double x : {left, left + f.textWidth()})
        for (const double y : {top, top + f.textHeight()}) far = std::max(far, std::hypot(x, y));
    return far;
}

TEST_F(PackSaleUtilTest, ACentredBadgesWordKeepsItsSizeInsideItsRingTheDiscGrowingWhereALongerWordNeedsIt) {
    const struct {
        const char* linkage;
        double radius;
    } badges[] = {
        {"currencyShop_SaleSavingBadge", PackSaleInterstitial::BADGE_TEXT_RADIUS},
        {"currencyShop_BundleSavingsBadge", GlobalPackInterstitial::BADGE_TEXT_RADIUS},
        {"currencyShop_SavingsBadge", PromoCoinShopPopUp::BADGE_TEXT_RADIUS},
    };
    // With asDrawn the badge must stay exactly as it was; the other words must make the disc grow.
    const struct {
        const char* word;
        bool asDrawn;
    } words[] = {{"off", true}, {"de descuento", false}, {"de remise", false}, {"indirim", false}, {"скидка", false}};
    for (const auto& b : badges)
        for (const auto& w : words) {
            SCOPED_TRACE(std::string(b.linkage) + " " + w.word);
            const auto badge = std::dynamic_pointer_cast<DisplayObjectContainer>(ClipLibrary::instance().create(b.linkage));
            ASSERT_TRUE(badge);
            const auto word = badge->getDescendantAs<TextField>("off");
            const auto percentage = badge->getDescendantAs<TextField>("percentage");
            ASSERT_TRUE(word && percentage);
            // The percentage is filled in first because the layout for longer words has to place
            // its lines as well.
            FontManager::setFormatedText(percentage, "40%");
            const int size = word->getTextFormat().size.value_or(0);
            const double x = word->x(), y = word->y();
            translations.texts["OFF_DISCOUNT"] = w.word;
            PackSaleUtil::writeCentredOffWord(*badge, b.radius);

            std::string read = word->text();
            // The word may be broken over several lines, so breaks count as spaces in the
            // comparison.
            std::replace(read.begin(), read.end(), '\n', ' ');
            EXPECT_EQ(read, w.word);
            EXPECT_EQ(word->getTextFormat().size.value_or(0), size);
            const DisplayObjectPtr disc = badge->getChildAt(0);
            ASSERT_TRUE(disc);
            // Child 0 is the disc, and its scale multiplies the radius: at 1.2 the text may reach
            // 1.2 times as far from the origin. The 1e-9 below only absorbs rounding.
            const double growth = disc->scaleX();
            EXPECT_LE(farthestCorner(*word), b.radius * growth + 1e-9);
            EXPECT_LE(word->textWidth(), word->width());
            if (w.asDrawn) {
                EXPECT_EQ(growth, 1);
                EXPECT_EQ(word->x(), x);
                EXPECT_EQ(word->y(), y);
                continue;
            }
            // Laid out again: both texts' lines inside the grown ring, the percentage above the word.
            EXPECT_GT(growth, 1);
            EXPECT_LE(farthestCorner(*percentage), b.radius * growth + 1e-9);
            EXPECT_LE(percentage->y() + TextEngine::GUTTER + percentage->textHeight(), word->y() + TextEngine::GUTTER + 1e-9);
        }
}

}  // namespace
}  // namespace qx
