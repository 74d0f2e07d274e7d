#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "home/HomeFixture.h"
#include "home/carousel/CarouselPackSale.h"
#include "home/carousel/CarouselViewInfo.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "server/IPackSaleController.h"

namespace qx::test {
namespace {

class CarouselSaleSlideTest : public HomeFixture {
protected:
    // The slide stays on the stage until the caller removes it, so loops that make several take
    // each one off again where a leftover would matter.
    template <class Slide>
    std::shared_ptr<Slide> shown(const std::string& id = "CoinsTicketsSaleView") {
        auto slide = std::make_shared<Slide>(std::make_shared<CarouselViewInfo>(id, "", nullptr, 1));
        stage->addChild(slide);
        return slide;
    }
    static std::string text(const CarouselPackSale& slide, const char* name) {
        auto field = std::dynamic_pointer_cast<TextField>(slide.art()->getDescendant(name));
        return field ? field->text() : "<none>";
    }
    static double right(const DisplayObjectPtr& p) { return p->x() + p->width(); }
    // Sets up an unlimited-looking coin sale whose end lies the given seconds from the fixture's
    // time; a negative value means it is already over. The purchase limit is left alone, so tests
    // that need it set maxPurchaseSale themselves.
    void runningSale(std::int64_t secondsLeft) {
        packSale.saleStarted = true;
        packSale.coinSale = true;
        packSale.coinsEnded = false;
        packSale.saleEnd = static_cast<std::int64_t>(NOW) + secondsLeft;
    }
};

TEST_F(CarouselSaleSlideTest, ALimitedSaleShowsTheSecondFrameWithThePurchasesLeft) {
    runningSale(3600);
    packSale.maxPurchaseSale = true;
    packSale.coinsLeft = 2;
    auto slide = shown<CarouselCoinPackSale>();
    EXPECT_EQ(slide->art()->currentFrame(), 2);
    EXPECT_EQ(text(*slide, "buysLeft"), "Purchases left: 2");
    EXPECT_EQ(text(*slide, "title"), "Coin sale!");
    EXPECT_EQ(text(*slide, "button.textfield"), "Go shopping");
    EXPECT_EQ(text(*slide, "percentage"), "30%");
    stage->removeChild(slide);
    // The language is changed between two slides and a second one is built, so the French text
    // comes from a fresh set-up.
    settings.setLanguage("fr");
    EXPECT_EQ(text(*shown<CarouselCoinPackSale>(), "buysLeft"), "Achats restants\u00a0: 2") << "French spaces its colon";
}

TEST_F(CarouselSaleSlideTest, TheCountdownShowsWholeHoursAndZerosAfterTheEnd) {
    // Hours are not folded into days: 360061 seconds are 100 h, 1 min and 1 s. An end 50 seconds
    // in the past stops at zero and does not count below it.
    const struct {
        std::int64_t left;
        std::string shown;
    } cases[] = {{100 * 3600 + 61, "100:01:01"}, {9, "00:00:09"}, {-50, "00:00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        runningSale(c.left);
        auto slide = shown<CarouselCoinPackSale>();
        EXPECT_EQ(text(*slide, "time"), c.shown);
        stage->removeChild(slide);
    }
}

TEST_F(CarouselSaleSlideTest, TheCountdownTicksOnlyWhileOnTheStage) {
    runningSale(120);
    auto slide = shown<CarouselCoinPackSale>();
    EXPECT_TRUE(slide->isCountingDown());
    // Advancing by 1000 ms takes one second off the 120, which leaves 119 seconds, shown as
    // 00:01:59.
    loop().advance(1000);
    EXPECT_EQ(text(*slide, "time"), "00:01:59");
    stage->removeChild(slide);
    // Removal has to stop the timer, or a slide that is no longer displayed would go on ticking.
    EXPECT_FALSE(slide->isCountingDown());
}

// The line centres the label, the time as far as its text reaches and the purchases left; the
// purchases left stand apart from the time by the drawn room after its placeholder, well more
// than the label's gap to the time (Italian's long line no longer runs them together).
TEST_F(CarouselSaleSlideTest, TheExpiryLineIsCentredFromTheMeasuredWidths) {
    for (const char* language : {"en", "it", "ru"})
        for (bool limited : {false, true}) {
            SCOPED_TRACE(std::string(language) + (limited ? " limited" : ""));
            settings.setLanguage(language);
            // One minute short of a week, 167:59:00. The three-digit hours make the time text
            // wide, which is the harder case for fitting the line.
            runningSale(167 * 3600 + 59 * 60);
            packSale.maxPurchaseSale = limited;
            auto slide = shown<CarouselCoinPackSale>();
            auto expires = slide->art()->getDescendant("expires");
            auto time = std::dynamic_pointer_cast<TextField>(slide->art()->getDescendant("time"));
            auto buysLeft = limited ? slide->art()->getDescendant("buysLeft") : nullptr;
            ASSERT_TRUE(expires && time);
            // The art draws a gap of 10 between the label and the time.
            const double gap = 10;
            // The text starts one gutter inside the field, so the visible end is x + gutter +
            // textWidth. The field's own right edge lies further out and would make the line look
            // longer than it is.
            const double timeEnd = time->x() + TextEngine::GUTTER + time->textWidth();
            EXPECT_LE(timeEnd + TextEngine::GUTTER, right(time)) << "the time's text stays in its box";
            EXPECT_DOUBLE_EQ(time->x(), right(expires) + gap);
            double end = timeEnd;
            if (buysLeft) {
                // At least 25 units between the end of the time and the purchases left, against 10
                // between the label and the time.
                EXPECT_GE(buysLeft->x() - timeEnd, 2.5 * gap);
                end = right(buysLeft);
            }
            EXPECT_NEAR(expires->x(), std::floor((640 - (end - expires->x())) / 2), 1.0);
            // Together with the next check this keeps a margin of 10 on both sides, even for the
            // longest language with the limit shown.
            EXPECT_GE(expires->x(), 10);
            EXPECT_LE(end, 630);
            stage->removeChild(slide);
        }
}

TEST_F(CarouselSaleSlideTest, ALongTitleTakesTwoLinesOverTheButtonMovedDownAboveTheEndLine) {
    // lines is the number of lines the title is expected to take in that language for those goods.
    struct Case {
        const char* language;
        CarouselPackSale::Goods goods;
        int lines;
    };
    const Case cases[] = {
        {"en", CarouselPackSale::Goods::Coins, 1},     {"es", CarouselPackSale::Goods::PowerUps, 2},
        {"pl", CarouselPackSale::Goods::PowerUps, 2},  {"fr", CarouselPackSale::Goods::Playlists, 2},
        {"tr", CarouselPackSale::Goods::Playlists, 2}, {"en", CarouselPackSale::Goods::PowerUps, 1},
        // One word with a hyphen ("Power-upuitverkoop!") is never broken at its hyphen.
        {"nl", CarouselPackSale::Goods::PowerUps, 1},
        // Titles that ran up against the decoration beside them.
        {"es", CarouselPackSale::Goods::Tickets, 2},   {"nl", CarouselPackSale::Goods::Tickets, 1},
        {"pl", CarouselPackSale::Goods::Tickets, 1},   {"nl", CarouselPackSale::Goods::Playlists, 1},
        {"es", CarouselPackSale::Goods::Playlists, 1},
    };
    runningSale(3600);
    // The limit puts the purchases left on the end line too, so the button has to fit above the
    // fuller layout.
    packSale.maxPurchaseSale = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(static_cast<int>(c.goods)));
        settings.setLanguage(c.language);
        std::shared_ptr<CarouselPackSale> slide;
        switch (c.goods) {
            case CarouselPackSale::Goods::Coins: slide = shown<CarouselCoinPackSale>(); break;
            case CarouselPackSale::Goods::PowerUps: slide = shown<CarouselPowerupPackSale>(); break;
            case CarouselPackSale::Goods::Playlists: slide = shown<CarouselPlaylistPackSale>(); break;
            case CarouselPackSale::Goods::Tickets: slide = shown<CarouselTicketPackSale>(); break;
        }
        // Set up twice: the second set-up starts from the title as drawn.
        stage->removeChild(slide);
        // Adding the slide again repeats the set-up on the same art. A set-up that started from
        // the already shrunk or moved title would drift here, and the checks below would see it.
        stage->addChild(slide);
        auto title = std::dynamic_pointer_cast<TextField>(slide->art()->getDescendant("title"));
        auto button = slide->art()->getDescendant("button");
        auto expires = slide->art()->getDescendant("expires");
        ASSERT_TRUE(title && button && expires);
        EXPECT_EQ(title->numLines(), c.lines);
        // A format without a size reads as 0 and fails the checks below. For a one-line title in
        // another language the size is not checked, as it may be reduced to fit.
        const int size = title->getTextFormat().size.value_or(0);
        // The art draws the title at 40 and the button's label at 30.
        if (c.lines == 1 && std::string(c.language) == "en") {
            EXPECT_EQ(size, 40);
        }
        if (c.lines == 2) {
            EXPECT_GE(size, 32) << "a title no smaller than its button's label";
        }
        // The text needs a gutter on both sides, so its width plus two gutters must fit the field.
        EXPECT_LE(title->textWidth() + 2 * TextEngine::GUTTER, title->width());
        // Clear of the decoration beside its line (the coins, the ticket, the disc).
        const Rectangle line = title->getBounds(slide->art().get());
        // The right end of the letters themselves, not of the field, which may be wider than its
        // text.
        const double ink = title->x() + TextEngine::GUTTER + title->textWidth();
        for (const DisplayObjectPtr& part : slide->art()->children()) {
            // The background lies behind the title by design, and text fields are covered by the
            // vertical checks further down.
            if (part == slide->art()->getDescendant("background") || std::dynamic_pointer_cast<TextField>(part)) continue;
            const Rectangle drawn = part->getBounds(slide->art().get());
            // Counts a part only if it starts to the right of the title's left edge and shares
            // some height with it. For a title from 20 to 70, a part from 60 to 200 counts, while
            // one that starts at 70 does not.
            if (drawn.left() > title->x() && drawn.top() < line.bottom() && drawn.bottom() > line.top()) {
                EXPECT_GE(drawn.left() - ink, 15) << "the title's ink beside " << part->name();
            }
        }
        const double titleBottom = title->y() + TextEngine::GUTTER + title->textHeight();
        // From top to bottom the order is title, button, end line, and none may reach into the
        // next.
        EXPECT_LE(titleBottom, button->y());
        EXPECT_LE(button->y() + button->height(), expires->y());
        if (c.lines == 1) {
            EXPECT_DOUBLE_EQ(button->y(), 118) << "the button stays where it is drawn";
        }
        stage->removeChild(slide);
    }
}

TEST_F(CarouselSaleSlideTest, ATapPlaysTheClickAndOpensTheMatchingShop) {
    const struct {
        // Held as a function so that the slide is built inside the loop, not while the table is
        // being filled.
        std::function<std::shared_ptr<CarouselPackSale>()> make;
        std::string call;
    } cases[] = {
        {[this] { return shown<CarouselCoinPackSale>(); }, "ShopController.openCashShop:coinsPackCarousel"},
        {[this] { return shown<CarouselTicketPackSale>(); }, "ShopController.openTicketShop:ticketPackCarousel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        auto slide = c.make();
        // Cleared after the slide is made, so that calls and sounds from its set-up cannot satisfy
        // the checks on the tap.
        log.clear();
        sounds.played.clear();
        slide->handleClick(MouseEvent(MouseEvent::CLICK));
        EXPECT_EQ(sounds.played, (std::vector<std::string>{"SoundButtonClick"}));
        EXPECT_NE(std::find(log.begin(), log.end(), c.call), log.end());
    }
}

TEST_F(CarouselSaleSlideTest, WithoutASaleTheSlideShowsTheDefaults) {
    // Has to come before the slide is made, so that its set-up finds no controller at all, which
    // is different from a controller whose sale has not started.
    IPackSaleController::install(nullptr);
    auto slide = shown<CarouselPowerupPackSale>("PowerUpSaleView");
    EXPECT_EQ(slide->art()->getDescendant("background")->colorTransform().color(), 0x0030DCu);
    EXPECT_EQ(slide->art()->currentFrame(), 1);
    EXPECT_EQ(text(*slide, "percentage"), "50%");
    EXPECT_EQ(text(*slide, "time"), "00:00:00");
    // Puts the fixture's controller back, since the installed pointer is shared state. The checks
    // above are EXPECTs, which do not leave the test on failure, so this line is still reached.
    IPackSaleController::install(&packSale);
}

}  // namespace
}  // namespace qx::test
