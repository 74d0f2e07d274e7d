/*
 * Tests the popup that offers a last purchase at a sale price for coins, tickets or power-ups. A
 * test opens it by class name with a pack's position, offer and free amount, lets it slide in,
 * then reads its texts, frames and colours or answers it. The future given to the caller succeeds
 * after yes and fails after the other ways out tested here, once the popup has gone. A running
 * sale, when there is one, supplies the percentage and the colour in place of the defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "shop/currency/CoinFinalPurchaseSalePopup.h"
#include "shop/currency/CurrencyPopupsFixture.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PowerUpFinalPurchaseSalePopup.h"
#include "shop/currency/TicketsFinalPurchaseSalePopup.h"

namespace qx::test {

// Names the popups' makers so that their classes, registered by name, link into this binary
// (as the app's link of the whole game library does).
std::vector<std::shared_ptr<BaseFinalPurchaseSalePopup>> makeLastPurchasePopups() {
    // The popups are made with neither a stage nor an offer: the point is to name the three
    // classes, not to show them.
    return {BaseFinalPurchaseSalePopup::create<CoinFinalPurchaseSalePopup>(nullptr, {}),
            BaseFinalPurchaseSalePopup::create<TicketsFinalPurchaseSalePopup>(nullptr, {}),
            BaseFinalPurchaseSalePopup::create<PowerUpFinalPurchaseSalePopup>(nullptr, {})};
}

namespace {

Value coinPack() {
    return Value::object({{"productId", "coins.1200"}, {"amount", 1200}, {"price", 4.99}, {"basePrice", 9.99}});
}
// Power-ups are paid for in coins, so their offers carry whole prices and name the former one
// oldPrice.
Value powerUpPack(double price, double oldPrice) {
    return Value::object({{"productId", "refill"}, {"amount", 30}, {"price", price}, {"oldPrice", oldPrice}});
}

class FinalPurchaseSalePopupTest : public CurrencyPopupsFixture {
protected:
    // Opens a popup of the class as the pack lists do and lets it slide in.
    FuturePtr open(const std::string& popupClass, const Value& offer, int freeAmount = 0, int position = 0) {
        FuturePtr future = manager->showPopUpWithFuture(popupClass, {PackSaleInfo{position, offer, freeAmount}.toValue()});
        popup = std::dynamic_pointer_cast<BaseFinalPurchaseSalePopup>(manager->getCurrentPopUp());
        // An ASSERT can't be used in a function that returns a value, so a failure here is
        // recorded and the function goes on.
        EXPECT_TRUE(popup) << popupClass;
        loop().advance(700);
        return future;
    }
    // Both helpers read the popup that open stored last, so open must have been called first.
    std::string text(const std::string& path) const { return textAt(popup->clip(), path); }
    DisplayObjectPtr child(const std::string& path) const { return popup->clip()->getDescendant(path); }

    std::shared_ptr<BaseFinalPurchaseSalePopup> popup;
};

TEST_F(FinalPurchaseSalePopupTest, ACoinPackShowsItsBaseAmountItsBonusAndBothPrices) {
    open("CoinFinalPurchaseSalePopup", coinPack(), 200, 2);
    // The amount of 1200 includes the 200 free coins, so the title names 1000 and the line below
    // it names the bonus.
    EXPECT_EQ(text("title"), english("PARTY_NUM_COINS", Value::object({{"num", 1000}})));
    EXPECT_TRUE(child("titleSub")->visible());
    EXPECT_EQ(text("titleSub"), english("FINAL_PURCHASE_POWERUPS_BONUS_DESC", Value::object({{"amount", 200}})));
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(popup->clip())->currentFrame(), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(child("topGraphic"))->currentLabel(), "lastBuyCoins");
    // Positions count from 0 and frames from 1, so the pack at position 2 shows frame 3.
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(child("topGraphic.pack"))->currentFrame(), 3);
    // With no sale running a coin pack shows a set 30%, not the saving in its prices, which would
    // be about half.
    EXPECT_EQ(text("topGraphic.savings.percentage"), "30%");
    EXPECT_EQ(text("newPrice"), "$4.99");
    EXPECT_EQ(text("oldPrice"), "$9.99");
    EXPECT_EQ(text("yesSaleButton.newPrice"), "$4.99");
    EXPECT_EQ(text("yesSaleButton.oldPrice"), "$9.99");
    EXPECT_EQ(text("noSaleButton.text"), english("NOPE_DESC"));
    EXPECT_EQ(text("price"), english("FINAL_PURCHASE_SALE_PRICE"));
    EXPECT_NE(text("description").find("last purchase"), std::string::npos) << "the HTML is read as HTML";
    EXPECT_EQ(text("description").find("font"), std::string::npos);
    auto salePrice = popup->clip()->getDescendantAs<TextField>("newPrice");
    // The old price stands 20 to the right of where the new price's text ends, not of the field's
    // edge, so it moves with the length of the price.
    EXPECT_NEAR(child("oldPrice")->x(), salePrice->x() + salePrice->textWidth() + 20, 0.01);
    // This is the colour used when no sale gives one, the same that htmlColor falls back to.
    EXPECT_EQ(child("newPrice")->colorTransform(), ColorTransform::tint(0x0030DC, 1));
    // The balance header shows the power-ups as they were, beside the coins.
    auto header = std::dynamic_pointer_cast<PowerUpsHeader>(popup->header());
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->autoUpdate());

    // Without a free amount the bonus line is hidden and the title names the full 1200.
    open("CoinFinalPurchaseSalePopup", coinPack());
    EXPECT_FALSE(child("titleSub")->visible()) << "a pack without bonus";
    EXPECT_EQ(text("title"), english("PARTY_NUM_COINS", Value::object({{"num", 1200}})));
}

TEST_F(FinalPurchaseSalePopupTest, EachKindHasItsTitleLookAndSaving) {
    struct Case {
        const char* popupClass;
        Value offer;
        std::string title;
        const char* look;
        const char* saving;
        const char* newPrice;
    };
    // Power-ups show the real saving: 100 instead of 150 is 33%, and 150 instead of 300 is 50%.
    // Tickets show the set 30% although their prices would give about 33%. Power-up prices are in
    // coins and have no dollar sign.
    const std::vector<Case> cases{
        {"PowerUpFinalPurchaseSalePopup", powerUpPack(100, 150), english("COIN_POPUP_POWERUP_TEXT", Value::object({{"value", 30}})),
         "lastBuyPowerUps", "33%", "100"},
        {"PowerUpFinalPurchaseSalePopup", powerUpPack(150, 300), english("COIN_POPUP_POWERUP_TEXT", Value::object({{"value", 30}})),
         "lastBuyPowerUps", "50%", "150"},
        {"TicketsFinalPurchaseSalePopup", Value::object({{"amount", 50}, {"price", 1.99}, {"basePrice", 2.99}}),
         english("PARTY_NUM_TICKETS", Value::object({{"num", 50}})), "lastBuyTickets", "30%", "$1.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saving);
        open(c.popupClass, c.offer);
        EXPECT_EQ(text("title"), c.title);
        EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(child("topGraphic"))->currentLabel(), c.look);
        EXPECT_EQ(text("topGraphic.savings.percentage"), c.saving);
        EXPECT_EQ(text("newPrice"), c.newPrice);
    }
}

TEST_F(FinalPurchaseSalePopupTest, TheRunningSaleGivesThePercentageAndTheColour) {
    // The controller isn't passed to the popup, which finds the running sale without it.
    PackSaleController sales;
    Value kinds = Value::list();
    kinds.push(Value("tkt"));
    // The start of 0 and the distant end keep the sale running at the time of the test.
    Value sale = Value::object({{"id", "s"}, {"saleTypes", kinds}, {"startDate", 0}, {"endDate", 4102444800.0},
                                {"color", "0xFF8800"}});
    // The ticket popup takes its 40% from the co entry, although the sale itself is for tkt.
    Value percents = Value::object({{"co", 40}});
    sale.set("saleOffPercents", percents);
    sales.updateSale(sale);
    open("TicketsFinalPurchaseSalePopup", Value::object({{"amount", 50}, {"price", 1.99}, {"basePrice", 2.99}}));
    EXPECT_EQ(text("topGraphic.savings.percentage"), "40%");
    // One tint is shared by the savings badge, the yes button and the stroke, so a new coloured
    // part should follow it too.
    const ColorTransform tint = sales.getSaleColor();
    EXPECT_EQ(child("topGraphic.savings.background")->colorTransform(), tint);
    EXPECT_EQ(child("yesSaleButton.background")->colorTransform(), tint);
    EXPECT_EQ(child("stroke")->colorTransform(), tint);
    auto description = popup->clip()->getDescendantAs<TextField>("description");
    // If the phrase isn't found, the cast turns npos into a negative number, which the assertion
    // below catches before it is used as an index.
    const int at = static_cast<int>(description->text().find("last purchase"));
    ASSERT_GE(at, 0);
    // The HTML colour is checked on the first letter of the phrase, since it applies to that part
    // of the description and not to the field as a whole.
    EXPECT_EQ(description->getTextFormat(at, at + 1).color, std::optional<std::uint32_t>(0xFF8800u));
}

TEST_F(FinalPurchaseSalePopupTest, OnlyYesLetsTheCallerGoOnAndOnlyOnceThePopupIsGone) {
    struct Case {
        const char* how;
        const char* outcome;
    };
    // In the last two cases the first answer counts: a second tap during the slide changes neither
    // the result nor the sounds.
    for (const Case c : {Case{"yes", "success"}, Case{"no", "failure"}, Case{"overlay", "failure"},
                         Case{"back", "failure"}, Case{"yes then no", "success"}, Case{"no then yes", "failure"}}) {
        SCOPED_TRACE(c.how);
        FuturePtr future = open("PowerUpFinalPurchaseSalePopup", powerUpPack(100, 150));
        const std::string how = c.how;
        // Matches both "yes" and "yes then no", so the combined cases make their first tap here
        // and their second one below.
        if (how.starts_with("yes")) tap(child("yesSaleButton"));
        if (how.starts_with("no")) tap(child("noSaleButton"));
        if (how == "yes then no") tap(child("noSaleButton"));
        if (how == "no then yes") tap(child("yesSaleButton"));
        if (how == "overlay") tap(manager->getOverlay());
        if (how == "back") backKey();
        // The back key is left out because the check for a popup still sliding out is made only
        // for taps.
        if (how != "back") {
            EXPECT_EQ(outcome(future), "pending") << "the popup is still sliding out";
            EXPECT_EQ(manager->getCurrentPopUp(), popup);
        }
        loop().advance(300);
        EXPECT_EQ(outcome(future), c.outcome);
        EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    }
    // Four sounds for six rounds: yes plays the purchase sound and no plays the click, while the
    // overlay, the back key and a second tap are silent.
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"SoundPurchase", "SoundButtonClick", "SoundPurchase", "SoundButtonClick"}));
}

TEST_F(FinalPurchaseSalePopupTest, APopupTakenAwayByAnotherFailsTheCaller) {
    FuturePtr future = open("TicketsFinalPurchaseSalePopup", Value::object({{"amount", 10}, {"price", 1}, {"basePrice", 2}}));
    manager->setCurrentPopUp(std::make_shared<Sprite>());
    // No time has passed since the replacement, so the caller hears of it at once and doesn't wait
    // for a slide.
    EXPECT_EQ(outcome(future), "failure");
}

TEST(FinalPurchaseSaleColorTest, TheSaleColourReachesTheHtmlOnlyAsAColour) {
    // Six hex digits after 0x or # are accepted and come out after a #, with their case kept.
    EXPECT_EQ(BaseFinalPurchaseSalePopup::htmlColor("0xFF8800"), "#FF8800");
    EXPECT_EQ(BaseFinalPurchaseSalePopup::htmlColor("#12ab34"), "#12ab34");
    // An empty text, a colour name, five digits and markup in or after the value all give the
    // default colour, so no part of them gets into the HTML.
    for (const char* bad : {"", "red", "0x12345", "\"><b>x</b>", "0xFF8800\" size=\"90"})
        EXPECT_EQ(BaseFinalPurchaseSalePopup::htmlColor(bad), "#0030DC") << bad;
}

}  // namespace
}  // namespace qx::test
