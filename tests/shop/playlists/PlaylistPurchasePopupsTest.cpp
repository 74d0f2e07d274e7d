/*
 * Each test has the real screen manager show one of the three purchase popups, waits for it with
 * current(), closes it by a named route and checks the texts and the callbacks that ran. The
 * offered price travels in the Genre object, while the base price it is compared with comes from
 * the catalogue entry of the same id, so entry() must run before the popup is shown. The tests
 * loop over ways to close, with fresh counters on each turn, so that a callback that runs twice or
 * not at all is seen.
 */
#include <gtest/gtest.h>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "quiz/Genre.h"
#include "shop/ShopUIUtils.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "shop/playlists/BuyPlaylistConfirmationPopup.h"
#include "shop/playlists/PlayWithBoughtPlaylistPopup.h"
#include "shop/playlists/PlaylistBoughtPopup.h"
#include "shop/playlists/PlaylistShopFixture.h"

namespace qx::test {
namespace {

class PlaylistPurchasePopupsTest : public PlaylistShopFixture {
protected:
    // The back key as Android has it.
    PlaylistPurchasePopupsTest() { NativeApplicationBackButtonUtil::initBackButtonForAndroid(true); }
    std::shared_ptr<Genre> genre(const std::string& id, int price) {
        return Genre::createFromObject(Value::object({{"genreId", id}, {"genreName", "Playlist " + id}, {"price", price}}));
    }
    // Lets 30 frames pass for the popup to come up. The result is null when no popup or one of
    // another type is on show, so callers have to check it before use.
    template <class T>
    std::shared_ptr<T> current() {
        runFrames(30);
        return std::dynamic_pointer_cast<T>(manager->getCurrentPopUp());
    }
    // "overlay" and "back" are special names; other values are taken as the name of a direct child
    // of the clip, such as "noButton". The back key goes straight to the handler, not through the
    // stage. The frames at the end let the closing finish before the caller looks at its
    // callbacks.
    void closeBy(const std::string& how, const std::shared_ptr<TwoButtonPopup>& popup) {
        if (how == "overlay")
            tap(manager->getOverlay());
        else if (how == "back")
            NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
        else
            tap(popup->clip()->getChildByName(how));
        runFrames(30);
    }
};

TEST_F(PlaylistPurchasePopupsTest, TheConfirmationShowsTheSavingBelowTheBasePrice) {
    entry("700", Value::object({{"basePrice", 150}}));
    struct Case {
        int price;
        int freeTokens;
        const char* frame;
        const char* shownPrice;
        int discount;
    };
    // With a base of 150, a price of 150 saves nothing and keeps the plain frame. A price of 100
    // saves 50 of 150, which is 33.3% and shown as 33. One free token brings the shown price to 0
    // and the saving to 100%, though the genre still says 100.
    for (const Case& c : {Case{150, 0, "noElement", "150", 0}, Case{100, 0, "salePlaylist", "100", 33}, Case{100, 1, "salePlaylist", "0", 100}}) {
        SCOPED_TRACE(std::to_string(c.price) + "/" + std::to_string(c.freeTokens));
        user()->setNumberOfFreePlaylistsAvailable(c.freeTokens);
        manager->showBuyPlaylistConfirmationPopup(Value(std::static_pointer_cast<Object>(genre("700", c.price))), nullptr, nullptr);
        auto popup = current<BuyPlaylistConfirmationPopup>();
        ASSERT_TRUE(popup && popup->clip());
        EXPECT_EQ(popup->clip()->currentLabel(), c.frame);
        EXPECT_EQ(popup->percentDiscount(), c.discount);
        EXPECT_EQ(textAt(*popup->clip(), "additionalElement.price"), c.shownPrice);
        EXPECT_EQ(textAt(*popup->clip(), "title"), "Playlist 700");
        if (c.discount > 0) {
            // Despite its name, "newPrice" carries the old base price in this clip; the price to
            // pay is in "additionalElement.price". The stroke below is therefore measured against
            // "newPrice".
            EXPECT_EQ(textAt(*popup->clip(), "newPrice"), "150");
            EXPECT_EQ(textAt(*popup->clip(), "savings.percentage"), std::to_string(c.discount) + "%");
            // The stroke lies across the old price's digits, not over the room left of them.
            const auto base = popup->clip()->getDescendantAs<TextField>("newPrice");
            const DisplayObjectPtr stroke = popup->clip()->getChildByName("stroke");
            ASSERT_TRUE(base && stroke);
            const double right = base->x() + base->width() - TextEngine::GUTTER;
            const Rectangle line = stroke->getBounds(popup->clip().get());
            EXPECT_NEAR(line.left(), right - base->textWidth() - ShopUIUtils::STROKE_OVERHANG, 0.5);
            EXPECT_NEAR(line.right(), right + ShopUIUtils::STROKE_OVERHANG, 0.5);
            // The buy button's rim under its tinted face is tinted too, darker: not the plain green.
            const DisplayObjectPtr face = popup->clip()->getDescendant("yesButton.background");
            const DisplayObjectPtr rim = popup->clip()->getDescendant("yesButton.rim");
            ASSERT_TRUE(face && rim);
            const ColorTransform& top = face->colorTransform();
            const ColorTransform& under = rim->colorTransform();
            // Each side adds up what the transform makes of a white pixel over the three channels.
            // A transform that changes nothing scores 0 + 255 * 3 = 765, so a rim left untinted
            // passes only if its face scores above that.
            EXPECT_LT(under.redOffset + under.greenOffset + under.blueOffset + 255 * (under.redMultiplier + under.greenMultiplier + under.blueMultiplier),
                      top.redOffset + top.greenOffset + top.blueOffset + 255 * (top.redMultiplier + top.greenMultiplier + top.blueMultiplier));
        }
        // Takes the popup away without using a button, which matters as both callbacks are null
        // here, and keeps the next row from finding this one.
        manager->removePopup();
    }
}

TEST_F(PlaylistPurchasePopupsTest, EveryCloseButBuyItCancelsThePurchase) {
    entry("700");
    for (const char* how : {"yesButton", "noButton", "overlay", "back"}) {
        SCOPED_TRACE(how);
        // A list and not two flags: comparing it whole also fails when both callbacks run, or one
        // runs twice. The lambdas hold it by reference, so the popup has to be done with them
        // before this turn of the loop ends.
        std::vector<std::string> outcome;
        manager->showBuyPlaylistConfirmationPopup(Value(std::static_pointer_cast<Object>(genre("700", 400))),
                                                  [&outcome] { outcome.push_back("buy"); }, [&outcome] { outcome.push_back("cancel"); });
        auto popup = current<BuyPlaylistConfirmationPopup>();
        ASSERT_TRUE(popup);
        closeBy(how, popup);
        EXPECT_EQ(outcome, std::vector<std::string>{std::string(how) == "yesButton" ? "buy" : "cancel"});
    }
}

TEST_F(PlaylistPurchasePopupsTest, PlayStartsTheTurnAndEndsTheProposalOtherClosesOnlyCallBack) {
    entry("700");
    for (const char* how : {"yesButton", "noButton", "overlay"}) {
        SCOPED_TRACE(how);
        log.clear();
        int callbacks = 0;
        // The third argument picks the popup: true gives the one that offers to play, false the
        // plain one with a single button.
        manager->showPlaylistBoughtThankYouPopup(Value(std::static_pointer_cast<Object>(genre("700", 400))), Value("shop"), true,
                                                 [&callbacks] { ++callbacks; });
        auto popup = current<PlayWithBoughtPlaylistPopup>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(textAt(*popup->clip(), "title"), "THANKYOU2_INTERSTITIAL_TITLE");
        closeBy(how, popup);
        EXPECT_EQ(callbacks, 1);
        std::vector<std::string> played;
        // actions() would drop the setProposeToPlay line, so the log is filtered here. Order
        // counts in the comparison: the proposal has to be ended before the game starts.
        for (const std::string& line : log)
            if (line.find("setProposeToPlay") != std::string::npos || line.rfind("start:", 0) == 0) played.push_back(line);
        if (std::string(how) == "yesButton")
            EXPECT_EQ(played, (std::vector<std::string>{"ShopController.setProposeToPlayWithTheBoughtPlaylist:false", "start:700"}));
        else
            EXPECT_TRUE(played.empty());
    }
}

TEST_F(PlaylistPurchasePopupsTest, ThePlainBoughtPopupCallsBackOnceHoweverItCloses) {
    useEnglish();
    entry("700");
    for (const char* how : {"button", "overlay"}) {
        SCOPED_TRACE(how);
        int callbacks = 0;
        manager->showPlaylistBoughtThankYouPopup(Value(std::static_pointer_cast<Object>(genre("700", 400))), Value("shop"), false,
                                                 [&callbacks] { ++callbacks; });
        auto popup = current<PlaylistBoughtPopup>();
        ASSERT_TRUE(popup && popup->clip());
        EXPECT_EQ(textAt(*popup->clip(), "text"), "Playlist 700 was added to your collection.");
        // Tapped by hand because closeBy() takes a TwoButtonPopup, and this popup's one button is
        // called "button".
        tap(std::string(how) == "overlay" ? manager->getOverlay() : popup->clip()->getChildByName("button"));
        runFrames(30);
        // A second tap once the popup has closed must not call back again. The overlay object
        // still has to exist then, since tap() fails on null.
        tap(manager->getOverlay());
        runFrames(30);
        EXPECT_EQ(callbacks, 1);
    }
}

}  // namespace
}  // namespace qx::test
