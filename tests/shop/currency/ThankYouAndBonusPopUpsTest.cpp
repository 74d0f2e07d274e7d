/*
 * Drives the thank-you and bonus popups through the popup manager, on a loop whose clock the tests
 * advance by hand. A thank-you popup plays a crate intro, slides its panel in, and after a tap on
 * its button flies icons while the header counts up; the future from the show call completes once
 * the popup has slid out. Leaving during the intro completes that future too, but skips the count.
 * The bonus test reads the manager's current popup and the captured logs to tell an announced type
 * from a refused one. Advances add up within a test, so changing one moves the checks after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "shop/currency/BonusPopUp.h"
#include "shop/currency/CurrencyPopupsFixture.h"
#include "shop/currency/ThankYouBadgeCoinsPopup.h"
#include "shop/currency/ThankYouBadgeTicketsPopup.h"
#include "support/FakePartyBadgeView.h"

namespace qx::test {

// Names the popups' constructors so that their classes, registered by name, link into this
// binary (as the app's link of the whole game library does).
std::vector<std::shared_ptr<OneButtonPopup>> makeThankYouAndBonusPopups() {
    // External linkage, outside the unnamed namespace below, makes the compiler emit this body
    // even without a call, so the references to the three constructors reach the linker. Inside
    // the unnamed namespace it could be dropped, and the references with it.
    return {std::make_shared<ThankYouBadgeTicketsPopup>(0, 0), std::make_shared<ThankYouBadgeCoinsPopup>(0, 0),
            std::make_shared<BonusPopUp>("coin", 0)};
}

namespace {

// The intro counts as 316 frames at 60 a second. Dropping the fraction means that an advance of
// PANEL_MS stops just before the panel starts to move.
constexpr TimeMs PANEL_MS = 316 * 1000 / 60;  // 5266.67 ms, rounded down

class ThankYouPopupTest : public CurrencyPopupsFixture {
protected:
    std::shared_ptr<ThankYouBadgeTicketsPopup> current() const {
        return std::dynamic_pointer_cast<ThankYouBadgeTicketsPopup>(manager->getCurrentPopUp());
    }
    static std::string headerText(const std::shared_ptr<ThankYouBadgeTicketsPopup>& popup, const std::string& path) {
        return textAt(popup->header()->clip(), path);
    }
    // The click sound comes with the slide-out, not with the tap, so this count shows when the
    // popup begins to leave.
    int clicks() const { return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), "SoundButtonClick")); }

    FakePartyBadgeViewFactory badges;
};

TEST_F(ThankYouPopupTest, TheCrateIntroThenThePanelThenOkFliesTicketsInAndCountsUp) {
    FuturePtr finished = manager->showTicketPackThankYouPopUp(3, 50);
    auto popup = current();
    ASSERT_TRUE(popup);
    // The balance already includes the purchase (3 + 50 = 53) while the header still reads 3, the
    // first argument of the show call.
    user()->setTickets(53);
    EXPECT_EQ(headerText(popup, "ticketCounter.numTicketsText"), "3");
    EXPECT_EQ(textAt(popup->clip(), "text"), english("THANK_YOU_TICKETS_PACK_TEXT", Value::object({{"numTickets", "50"}})));
    EXPECT_EQ(textAt(popup->clip(), "title"), english("VIP_EXTENDED_HEADER"));
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(popup->clip()->getChildByName("topGraphic"))->currentLabel(),
              "thankYouBadgeTicket");
    EXPECT_EQ(manager->getOverlay()->alpha(), 1) << "dark at once";
    ASSERT_TRUE(popup->introAnimation());
    EXPECT_EQ(popup->introAnimation()->currentFrame(), 1);

    loop().advance(100);
    const double below = popup->clip()->y();
    loop().advance(PANEL_MS - 100);
    EXPECT_EQ(popup->clip()->y(), below) << "the panel waits for the intro";
    EXPECT_GT(popup->introAnimation()->currentFrame(), 300);
    loop().advance(100);
    EXPECT_LT(popup->clip()->y(), below);
    loop().advance(500);
    EXPECT_FALSE(popup->introAnimation()) << "the intro left when it ended";

    tap(popup->clip()->getChildByName("button"));
    tap(popup->clip()->getChildByName("button"));  // one tap counts
    EXPECT_EQ(badges.shown, (std::vector<std::string>{"thankYou:1"}));
    EXPECT_EQ(popup->icons().size(), 9u);
    // The icons set off one after another: 50 ms after the tap one of the nine is visible.
    loop().advance(50);
    EXPECT_EQ(std::count_if(popup->icons().begin(), popup->icons().end(), [](const auto& i) { return i->visible(); }), 1);
    loop().advance(970);  // the count takes a second from the frame after the tap
    EXPECT_EQ(headerText(popup, "ticketCounter.numTicketsText"), "53");
    EXPECT_DOUBLE_EQ(popup->badge()->scaleX(), 0.5);
    EXPECT_EQ(clicks(), 0);
    // 50 + 970 + 270 = 1290 ms after the tap, still short of the 1300 ms mark; the next 20 ms
    // cross it.
    loop().advance(270);
    EXPECT_EQ(clicks(), 0) << "the slide-out waits 1.3 s";
    loop().advance(20);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(finished->isComplete());
    loop().advance(200);
    EXPECT_TRUE(finished->isComplete());
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    EXPECT_TRUE(std::none_of(popup->icons().begin(), popup->icons().end(), [](const auto& i) { return i->visible(); }));
}

TEST_F(ThankYouPopupTest, EveryWayOutDuringTheIntroFinishesWithoutACountUp) {
    for (const char* how : {"back", "overlay", "another popup"}) {
        SCOPED_TRACE(how);
        // A balance of 4 differs from the 3 passed below, so the header's 3 at the end must come
        // from the argument and not from the user.
        user()->setTickets(4);
        FuturePtr finished = manager->showTicketPackThankYouPopUp(3, 50);
        auto popup = current();
        ASSERT_TRUE(popup);
        user()->setTickets(53);
        loop().advance(1000);
        // Holding the header here lets its text be read after the popup has been left.
        auto header = popup->header();
        ASSERT_TRUE(header);
        const std::string way = how;
        if (way == "back") backKey();
        if (way == "overlay") tap(manager->getOverlay());
        if (way == "another popup") manager->setCurrentPopUp(std::make_shared<Sprite>());
        // A whole intro length passes after leaving, so an intro that kept running would have had
        // time to bring the panel in.
        loop().advance(PANEL_MS);
        EXPECT_TRUE(finished->isComplete());
        EXPECT_EQ(textAt(header->clip(), "ticketCounter.numTicketsText"), "3");
        EXPECT_TRUE(badges.shown.empty());
        // Empties the manager for the next round; the last way out leaves a plain Sprite as the
        // current popup.
        manager->removePopup();
    }
}

TEST_F(ThankYouPopupTest, TheCoinPackHasItsOwnLookTextsAndHeader) {
    FuturePtr finished = manager->showCoinPackThankYouPopUp(120, 1500);
    auto popup = std::dynamic_pointer_cast<ThankYouBadgeCoinsPopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getTrackingName(), "thank you coins pack");
    EXPECT_EQ(textAt(popup->clip(), "text"), english("THANK_YOU_COINS_PACK_TEXT", Value::object({{"numCoins", "1,500"}})));
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(popup->clip()->getChildByName("topGraphic"))->currentLabel(),
              "thankYouBadgeCoin");
    auto header = std::dynamic_pointer_cast<CoinsHeader>(popup->header());
    ASSERT_TRUE(header);
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(header->clip())->currentLabel(), "coins");
    EXPECT_EQ(textAt(header->clip(), "coinCounter.numCoinsText"), "120");
    ASSERT_TRUE(popup->introAnimation());
    loop().advance(PANEL_MS + 600);
    tap(popup->clip()->getChildByName("button"));
    ASSERT_EQ(popup->icons().size(), 9u);
    EXPECT_EQ(popup->icons()[0]->scaleX(), 1) << "coins keep their size";
    loop().advance(1020);
    // The count stops at 500 and not at 120 + 1500 = 1620: the end value is not the sum of the two
    // arguments.
    EXPECT_EQ(textAt(header->clip(), "coinCounter.numCoinsText"), "500");
    loop().advance(600);
    EXPECT_TRUE(finished->isComplete());
}

class BonusPopUpTest : public CurrencyPopupsFixture {
protected:
    // Sets the levels for the console and the client log in that order; WARN lets the refusals
    // reach the console entries counted below.
    BonusPopUpTest() { Logger::init(LogLevel::WARN, LogLevel::ERROR); }
};

TEST_F(BonusPopUpTest, ACoinOrPowerUpBonusIsAnnouncedAndAnyOtherIsNot) {
    manager->showBonusPopUp(Value("coin"), 25);
    auto first = std::dynamic_pointer_cast<BonusPopUp>(manager->getCurrentPopUp());
    ASSERT_TRUE(first);
    EXPECT_EQ(textAt(first->clip(), "title"), english("BONUS_POPUP_TITLE"));
    EXPECT_EQ(textAt(first->clip(), "button.text"), english("BONUS_POPUP_BUTTON"));
    EXPECT_EQ(textAt(first->clip(), "text"), english("BONUS_POPUP_DESCRIPTION_COIN", Value::object({{"amount", 25}})));

    manager->showBonusPopUp(Value("powerup"));  // without an amount: 0
    auto second = std::dynamic_pointer_cast<BonusPopUp>(manager->getCurrentPopUp());
    ASSERT_TRUE(second);
    EXPECT_NE(second, first) << "a second call replaces the first";
    EXPECT_EQ(textAt(second->clip(), "text"), english("BONUS_POPUP_DESCRIPTION_POWERUP", Value::object({{"amount", 0}})));

    manager->removePopup();
    const std::size_t logged = console.size();
    for (const Value& type : {Value("gem"), Value()}) manager->showBonusPopUp(type, 5);
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    EXPECT_GT(console.size(), logged) << "a warning for each";
    // An empty manager could also mean that the popup's class was not found by name, so the client
    // log is searched to rule that out.
    EXPECT_TRUE(std::none_of(clientLogs.entries.begin(), clientLogs.entries.end(),
                             [](const auto& e) { return e.message.find("no screen registered") != std::string::npos; }));
}

}  // namespace
}  // namespace qx::test
