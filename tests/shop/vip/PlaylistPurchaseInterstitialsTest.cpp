/*
 * Follows the two playlist purchase interstitials from opening to close: one advertises a
 * playlist, the other offers a playlist the player has tried. Each opens in a waiting state, asks
 * the fake controller for data, and builds its card when the test supplies the answer. A test then
 * taps, lets time pass or completes the pending purchase, and reads the log. The entry
 * "flowGoesOn" marks the close, and most tests insist it appears once, since time-outs, late
 * answers and purchase callbacks could all signal it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/MusicShopController.h"
#include "shop/vip/BuyPlaylistInterstitial.h"
#include "shop/vip/BuyTriedPlaylistInsterstitial.h"
#include "shop/vip/PlaylistInfo.h"
#include "shop/vip/PlaylistOffersFixture.h"

namespace qx::test {
namespace {

// An advertised playlist as the server sends it, with the extra keys given.
Value advertisedPlaylist(const Value& extra = Value::object()) {
    Value playlist = Value::object({{"id", "p7"}, {"name", "Disco Hits"}, {"picUrl", "disco.png"}});
    // Extra keys are set last, so they replace a default of the same name as well as adding new
    // ones.
    for (const std::string& key : extra.keys()) playlist.set(key, extra.get(key));
    return playlist;
}

class BuyPlaylistInterstitialTest : public PlaylistOffersFixture {
protected:
    std::shared_ptr<BuyPlaylistInterstitial> showAdvertised() {
        manager->showScreen("OpenerScreen");
        runFrames(30);
        // No time passes after the screen is shown, so the waits in the tests count from the
        // opening itself.
        return arrive<BuyPlaylistInterstitial>("buyPlaylist", "BuyPlaylistInterstitial");
    }
    static bool closeButtonShown(const std::shared_ptr<BuyPlaylistInterstitial>& screen) {
        // The button can exist before it is put on the screen, so its parent is checked along with
        // its visibility.
        return screen->closeButton() && screen->closeButton()->parent() == screen.get() && screen->closeButton()->visible();
    }
};

TEST_F(BuyPlaylistInterstitialTest, WithoutAnAnswerWithinFiveSecondsTheInterstitialClosesWithoutACard) {
    auto screen = showAdvertised();
    ASSERT_TRUE(screen);
    EXPECT_EQ(count("InterstitialController.getAdvertisedPlaylist"), 1);
    ASSERT_TRUE(screen->loadingAnimation());
    // 4990 ms stays just short of the limit and the next 10 ms reach 5000, which pins the time-out
    // to within 10 ms.
    wait(4990);
    EXPECT_FALSE(has("flowGoesOn"));
    wait(10);
    EXPECT_EQ(count("flowGoesOn"), 1);
    // An answer after the close must neither build a card nor signal the close again.
    controller.advertisedPlaylist(advertisedPlaylist());
    EXPECT_FALSE(screen->content()) << "a late answer is dropped";
    EXPECT_EQ(count("flowGoesOn"), 1);
}

TEST_F(BuyPlaylistInterstitialTest, ANullAnswerTracksADisplayWithoutReferenceAndCloses) {
    auto screen = showAdvertised();
    controller.advertisedPlaylist(Value());
    EXPECT_FALSE(screen->content());
    EXPECT_EQ(count("flowGoesOn"), 1);
    EXPECT_EQ(displays(), (Strings{"buyPlaylist/"}));
}

TEST_F(BuyPlaylistInterstitialTest, TheCardShowsUpToFourCoversTheBigPictureAndTheCloseButtonAfterThreeSeconds) {
    struct Case {
        const char* name;
        Value extra;
        Strings covers;
        Strings shop;
    };
    const Case cases[] = {
        {"six covers, a picture name", Value::object({{"albumPics", Value::list({"a", "b", "c", "d", "e", "f"})}}),
         {"albums/a", "albums/b", "albums/c", "albums/d"}, {storage("images/facebookBig/disco.png")}},
        {"no covers, a full address wins", Value::object({{"dynamicPicUrl", "https://pics.test/disco-big.png"}}), {},
         {"https://pics.test/disco-big.png"}},
    };
    for (const Case& c : cases) {
        // The fakes keep collecting requests, so both lists are emptied to compare a case with its
        // own requests alone.
        transport.sent.clear();
        pictures.loads.clear();
        auto screen = showAdvertised();
        controller.advertisedPlaylist(advertisedPlaylist(c.extra));
        ASSERT_TRUE(screen->content()) << c.name;
        Strings covers;
        // Cuts off the storage address, leaving "albums/a" and so on. Four remain of the six
        // covers sent.
        for (const std::string& url : otherPictures()) covers.push_back(url.substr(GameConfig::IMAGE_STORAGE_URL().size()));
        EXPECT_EQ(covers, c.covers) << c.name;
        EXPECT_EQ(shopPictures(), c.shop) << c.name;
        EXPECT_EQ(textOf(screen->content(), "title"), text("EXPAND_MUSIC_COLLECTION_LABEL")) << c.name;
        EXPECT_EQ(textOf(screen->content(), "playlistName"), "Disco Hits") << c.name;
        EXPECT_EQ(textOf(screen->content(), "button.text"), text("CHECK_IT_OUT_BTN")) << c.name;
        answerShopPictures();
        auto big = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->content()->getDescendant("bigImage"));
        ASSERT_TRUE(big->getChildByName("picture")) << c.name;
        // The picture's width is in the coordinates of its container, so it is multiplied by the
        // container's scale before comparison. This shows that the small 8 x 8 answer picture was
        // stretched to fill the frame.
        EXPECT_NEAR(big->getChildByName("picture")->width() * big->scaleX(), big->width(), 1) << c.name;
        ASSERT_TRUE(screen->loadingWheel()) << c.name;
        pressBackKey();
        EXPECT_FALSE(has("flowGoesOn")) << c.name << ": the back key waits for the close button";
        // The three seconds run from the arrival of the card: nothing at 2990 ms, the button at
        // 3000 ms, and the loading parts hidden with it.
        wait(2990);
        EXPECT_FALSE(closeButtonShown(screen)) << c.name;
        wait(10);
        EXPECT_TRUE(closeButtonShown(screen)) << c.name;
        EXPECT_FALSE(screen->loadingWheel()->visible()) << c.name;
        EXPECT_FALSE(screen->loadingAnimation()->visible()) << c.name;
        pressBackKey();
        EXPECT_EQ(count("flowGoesOn"), 1) << c.name;
        // Clears the call log so that the next case again counts one "flowGoesOn". The tracked
        // displays are kept apart from it, which is why two of them are expected after the loop.
        calls.clear();
    }
    EXPECT_EQ(displays(), (Strings{"buyPlaylist/p7", "buyPlaylist/p7"}));
}

// A tracker is added to the source with a hyphen and to the action with a slash: "summer" gives
// "interstitial-summer" and "click/summer". An empty one adds nothing, not even the separator.
TEST_F(BuyPlaylistInterstitialTest, CheckItOutGoesHomeAndOpensTheDetailsWithTheTrackerInTheSource) {
    struct Case {
        const char* tracker;
        const char* detailsCall;
        const char* action;
    };
    const Case cases[] = {
        {"", "ShopController.showPlaylistInfo:p7,interstitial,", "buyPlaylist/click"},
        {"summer", "ShopController.showPlaylistInfo:p7,interstitial-summer,", "buyPlaylist/click/summer"},
    };
    for (const Case& c : cases) {
        calls.clear();
        auto screen = showAdvertised();
        controller.advertisedPlaylist(advertisedPlaylist(Value::object({{"tracker", c.tracker}})));
        tap(child(screen->content(), "button"));
        EXPECT_TRUE(has("quizCancelled")) << c.tracker;
        EXPECT_TRUE(has(c.detailsCall)) << c.tracker;
        EXPECT_EQ(promoActions().back(), c.action);
        // Long enough for the close button's 3 s timer to fire if leaving had not stopped it.
        wait(3000);
        EXPECT_FALSE(closeButtonShown(screen)) << "the close button's timer was stopped";
    }
}

// The tried playlist's details reply: the playlist "p9" with the given keys.
std::string triedDetails(const Value& extra = Value::object(), const Value& coinPack = Value()) {
    Value details = Value::object({{"genreId", "p9"}, {"genreName", "Tried Hits"}, {"dynamicPicUrl", "https://pics.test/p9.png"}});
    for (const std::string& key : extra.keys()) details.set(key, extra.get(key));
    Value reply = Value::object({{"details", details}});
    // The coin pack sits beside the details, not inside them, and its key is left out entirely by
    // default. Its presence turns the offer into a promotional one.
    if (!coinPack.isNull()) reply.set("coinPack", coinPack);
    return Json::stringify(reply);
}

// A price of 0 counts as missing. The regular price falls back to 399 and the discounted one to
// 100 below the regular one, so 250 alone gives 150. Equal prices mean no discount.
TEST(PlaylistInfoTest, PricesFallBackAndTheDiscountShowsOnlyWhenThePricesDiffer) {
    struct Case {
        const char* name;
        Value details;
        int regular;
        int discounted;
        bool isDiscounted;
    };
    const Case cases[] = {
        {"both missing", Value::object(), 399, 299, true},
        {"both 0", Value::object({{"price", 0}, {"discountedPrice", 0}}), 399, 299, true},
        {"a price only", Value::object({{"price", 250}}), 250, 150, true},
        {"both given", Value::object({{"price", 500}, {"discountedPrice", 250}}), 500, 250, true},
        {"equal prices", Value::object({{"price", 300}, {"discountedPrice", 300}}), 300, 300, false},
    };
    for (const Case& c : cases) {
        const PlaylistInfo info(c.details);
        EXPECT_EQ(info.regularPrice, c.regular) << c.name;
        EXPECT_EQ(info.priceAfterDiscount, c.discounted) << c.name;
        EXPECT_EQ(info.isDiscounted(), c.isDiscounted) << c.name;
        EXPECT_TRUE(info.albumPics.isNull()) << c.name;
    }
    // The percentage is a whole number: 100 / 399 is 25.06 percent and 100 / 300 is 33.3 percent.
    EXPECT_EQ(BuyTriedPlaylistInsterstitial::percentageOff(399, 299), "25%");
    EXPECT_EQ(BuyTriedPlaylistInsterstitial::percentageOff(300, 200), "33%");
}

class BuyTriedPlaylistTest : public PlaylistOffersFixture {
protected:
    std::shared_ptr<BuyTriedPlaylistInsterstitial> showTried() {
        manager->showScreen("OpenerScreen");
        runFrames(30);
        return arrive<BuyTriedPlaylistInsterstitial>("buyTriedNewPlaylist", "BuyTriedPlaylistInsterstitial");
    }
    // Shows the thumbs card of the reply and lets its entry play.
    std::shared_ptr<BuyTriedPlaylistInsterstitial> thumbs(const std::string& reply) {
        auto screen = showTried();
        controller.answerPlaylistDetails(reply);
        // The entry animation must be over before the card is tapped or measured.
        wait(2000);
        return screen;
    }
    // "LIKED_IT" and the collapse of the card.
    void like(const std::shared_ptr<BuyTriedPlaylistInsterstitial>& screen) {
        tap(child(screen->contentB(), "likedIt"));
        wait(1500);
    }
};

TEST_F(BuyTriedPlaylistTest, EachShowingCountsTwoDisplaysAndAsksForTheDetailsByDevice) {
    auto screen = showTried();
    ASSERT_TRUE(screen);
    // One showing is reported twice, so the expected count is 2 and not 1.
    EXPECT_EQ(count("InterstitialManager.onDisplayed:buyTriedNewPlaylist"), 2);
    EXPECT_EQ(count("InterstitialController.consumeAndGetPlaylistInfo:iOS"), 1);
    EXPECT_FALSE(NativeApplicationBackButtonUtil::backButtonEnabled());
    wait(59990);
    EXPECT_FALSE(has("flowGoesOn"));
    wait(10);
    EXPECT_EQ(count("flowGoesOn"), 1) << "the 60 s time-out";
}

TEST_F(BuyTriedPlaylistTest, RepliesWithoutDetailsAndNothingToTryCloseAfterADisplayWithoutReference) {
    struct Case {
        const char* name;
        bool hasPlaylist;
        const char* reply;
        bool logsError;
    };
    const Case cases[] = {
        {"nothing to try", false, "", false},
        {"an error reply", true, R"({"error":"GenreNotAvailable"})", false},
        {"an unreadable reply", true, "not json", true},
    };
    for (const Case& c : cases) {
        calls.clear();
        // Set before the screen opens, because with nothing to try it closes straight away and
        // there is no request to answer.
        controller.hasPlaylistToTry = c.hasPlaylist;
        auto screen = showTried();
        if (c.hasPlaylist) controller.answerPlaylistDetails(c.reply);
        EXPECT_EQ(count("flowGoesOn"), 1) << c.name << ": closes at once";
        EXPECT_FALSE(screen->contentB()) << c.name;
        EXPECT_EQ(displays().back(), "buyTriedNewPlaylist/") << c.name;
        // Runs past the 60 s time-out, which must not signal a second close after the early one.
        wait(60000);
        EXPECT_EQ(count("flowGoesOn"), 1) << c.name << ": the close is signalled once";
    }
    loop().flush();
    bool logged = false;
    // Looks through the log entries of the whole test, so it asks that the message was sent, not
    // how often.
    for (const Value& r : records("clientLog")) logged = logged || r["message"].toText().find("Wrong data sent") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(BuyTriedPlaylistTest, TheThumbsCardShowsThePlaylistAndDidntLikeTracksAndCloses) {
    auto screen = thumbs(triedDetails());
    ASSERT_TRUE(screen->contentB());
    EXPECT_EQ(displays().back(), "buyTriedNewPlaylist/p9");
    EXPECT_EQ(textOf(screen->contentB(), "title"), text("POP_UP_THUMBS_UP_DOWN_TITLE", Value::object({{"playlist", "Tried Hits"}})));
    EXPECT_EQ(textOf(screen->contentB(), "likedIt.textfield"), text("LIKED_IT"));
    EXPECT_FALSE(child(screen->contentB(), "savings")->visible());
    EXPECT_FALSE(child(screen->contentB(), "playlistImg.trophy")->visible()) << "no race for an unknown playlist";
    EXPECT_EQ(shopPictures(), (Strings{"https://pics.test/p9.png"}));
    EXPECT_DOUBLE_EQ(child(screen->contentB(), "likedIt")->scaleX(), 1) << "the entry has played";
    pressBackKey();
    EXPECT_FALSE(has("flowGoesOn")) << "the back key is inert on the thumbs card";

    tap(child(screen->contentB(), "didntLike"));
    // The card plays its exit before closing: the flow is still held at 790 ms and goes on by 810
    // ms.
    wait(790);
    EXPECT_FALSE(has("flowGoesOn"));
    wait(20);
    EXPECT_EQ(promoActions(), (Strings{"buyTriedNewPlaylist/dontlike/p9"}));
    EXPECT_EQ(count("flowGoesOn"), 1);
}

// The lower price needs both membership and a real difference. A VIP pays 299 of 399 with a 25%
// badge, another player pays 399, and a VIP with two prices of 300 pays 300; the last two get no
// badge and no one-time text.
TEST_F(BuyTriedPlaylistTest, TheOfferCardPricesDependOnVipAndTheDiscount) {
    struct Case {
        const char* name;
        bool vip;
        Value prices;
        bool discountButton;
        const char* offered;  // what the genre is bought at
        const char* badge;
        bool oneTimeText;
    };
    const Case cases[] = {
        {"a VIP member, default prices", true, Value::object(), true, "299", "25%", true},
        {"another player, default prices", false, Value::object(), false, "399", "", false},
        {"a VIP member, equal prices", true, Value::object({{"price", 300}, {"discountedPrice", 300}}), false, "300", "", false},
    };
    for (const Case& c : cases) {
        calls.clear();
        host.currentUserVip = c.vip;
        auto screen = thumbs(triedDetails(c.prices));
        like(screen);
        ASSERT_TRUE(screen->contentA()) << c.name;
        EXPECT_EQ(promoActions().back(), "buyTriedNewPlaylist/like/p9") << c.name;
        EXPECT_TRUE(screen->closeButton() && screen->closeButton()->visible()) << c.name;
        ASSERT_TRUE(screen->keepButton()) << c.name;
        // keepButton() returns whichever button is in use, so comparing it with the clip named
        // "keepButton" tells the discount version from the plain one.
        EXPECT_EQ(screen->keepButton() == child(screen->contentA(), "keepButton"), c.discountButton) << c.name;
        EXPECT_EQ(textOf(screen->keepButton(), "keepItText"), text("KEEP_IT_FOR")) << c.name;
        if (c.discountButton) { EXPECT_EQ(textOf(screen->keepButton(), "discountPriceText"), c.offered) << c.name; }
        EXPECT_EQ(child(screen->contentB(), "savings")->visible(), *c.badge != 0) << c.name;
        if (*c.badge) { EXPECT_EQ(textOf(screen->contentB(), "savings.percentage"), c.badge) << c.name; }
        EXPECT_EQ(screen->contentA()->getDescendant("oneTimeOfferText")->visible(), c.oneTimeText) << c.name;
        EXPECT_FALSE(child(screen->contentA(), "bigImage")) << c.name;
        EXPECT_DOUBLE_EQ(child(screen->contentB(), "playlistImg")->width(), BuyTriedPlaylistInsterstitial::COLLAPSED_SIZE) << c.name;

        tap(screen->keepButton());
        // The genre's price is read after the tap, as that is the price the purchase goes out
        // with.
        EXPECT_EQ(std::to_string(screen->playlistInfo()->genre->getPrice()), c.offered) << c.name;
        ASSERT_FALSE(purchases.calls.empty()) << c.name;
        EXPECT_EQ(purchases.calls.back(), "PlaylistPurchaseManager.makePlaylistPurchaseWithFuture:p9,Try For Free Interstitial,"
                                          "PurchaseWithDiscountScenario,gameEnds") << c.name;
        // The purchase stays pending until the test completes it; success then leaves the click as
        // the latest action and closes the screen.
        purchases.pending->complete(Value("SUCCESS"));
        EXPECT_EQ(promoActions().back(), "buyTriedNewPlaylist/click/p9") << c.name;
        EXPECT_EQ(count("flowGoesOn"), 1) << c.name;
        purchases.pending.reset();
    }
}

// With upsells due, liking the playlist leads to a choice between VIP and coins in place of the
// offer card. The choice of coins arrives as a failure of the future with the value "coins", and
// the purchase starts without another tap.
TEST_F(BuyTriedPlaylistTest, LikedItWithUpsellsDueOpensTheVipChoiceAndCoinsStartTheKeepItPurchaseAtOnce) {
    host.vipUpsellPromos = true;
    auto screen = thumbs(triedDetails());
    like(screen);
    EXPECT_EQ(count("InterstitialController.showVipVsBuyAccessInterstitial"), 1);
    EXPECT_FALSE(screen->contentA()) << "no offer card";
    EXPECT_TRUE(purchases.calls.empty());
    controller.vipVsBuyAccess->fail(Value("coins"));
    ASSERT_EQ(purchases.calls.size(), 1u);
    purchases.pending->fail(Value(IPlaylistPurchaseManager::NOT_ENOUGH_CASH));
    EXPECT_EQ(count("flowGoesOn"), 1) << "a failed purchase closes too";
}

// The promotional purchase reports through two callbacks, and both can come: the player is short
// of coins, which cancels, and later buys the pack, which completes. The first one closes the
// screen and the second must leave the count at 1.
TEST_F(BuyTriedPlaylistTest, APromotionalPurchaseThatEndsLateSignalsTheCloseOnce) {
    auto screen = thumbs(triedDetails(Value::object(), Value::object({{"productId", "c500"}, {"amount", 500}})));
    ASSERT_TRUE(screen->isPromo());
    like(screen);
    tap(screen->keepButton());
    ASSERT_EQ(purchases.calls.size(), 1u);
    EXPECT_EQ(purchases.calls[0], "PlaylistPurchaseManager.makePromoPlaylistPurchase:p9,Try For Free Interstitial,"
                                  "PurchaseWithDiscountScenario,gameEnds");
    purchases.cancelled();
    EXPECT_EQ(count("flowGoesOn"), 1) << "short of coins: the cancellation closes";
    purchases.purchased();
    EXPECT_EQ(count("flowGoesOn"), 1) << "the coin pack bought later does not close again";
}

}  // namespace
}  // namespace qx::test
