/*
 * Drives the three-star VIP offer from its interstitial record to its removal, checking prices,
 * timeline texts, purchase and closing. A test scripts the store's items first, then shows the
 * offer, which settles pending work and plays the timeline to a chosen frame. Buttons are tapped
 * on the content clip, and results are read from the calls recorded by the fake store, host, quiz
 * controller and interstitial controller. Because the quiz controller is a fake, ending the
 * interstitial is merely recorded; a test that needs the screen gone replaces it by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "shop/vip/ThreeStarOfferInterstitial.h"
#include "shop/vip/VipFixture.h"
#include "support/FakeInterstitialController.h"
#include "support/FakeInterstitialManager.h"
#include "support/FakeQuizController.h"

namespace qx::test {
namespace {

// Used both as the storeId of the scripted weekly item and as the record's product parameter. The
// offer finds its discounted item only when the two match.
constexpr const char* THREE_STAR_DISCOUNTED_ID = "invalid.quavix.ios.vip.week.half";

// The three-star offer over the real screen manager and shop service, the store's VIP items
// answered by the loopback server, the interstitial controller and the game flow faked.
class ThreeStarOfferInterstitialTest : public VipFixture {
protected:
    // The 3 is the number of stars reached. It returns in the subtitle and in the
    // "storeStarInterstitialInfo:3" call.
    ThreeStarOfferInterstitialTest() {
        interstitials.playlistInfo = IInterstitialController::PlaylistInfo{"Disco Hits", "disco.png", 3};
    }
    // The VIP items of the store: the monthly one and, when price is above 0, the week at that price.
    void scriptItems(double price) {
        std::string items = R"({"id":"vono.vip.1month","type":"vipOffer","storeName":"AppStore","storeId":")" +
                            std::string(MONTHLY_ID) + R"(","price":4.99,"quantity":30})";
        // The leading comma joins the week to the monthly item, so price 0 leaves a valid array of
        // one. std::to_string writes six decimals, 1.49 becoming 1.490000, which is still a JSON
        // number.
        if (price > 0)
            items += R"(,{"id":"vono.vip.week.half","type":"vipOffer","storeName":"AppStore","storeId":")" +
                     std::string(THREE_STAR_DISCOUNTED_ID) + R"(","price":)" + std::to_string(price) + R"(,"quantity":7})";
        server.respond(VIP, LoopbackHttpServer::Response::ok(R"({"shopItem":[)" + items + "]}"));
    }
    // The offer shown by the slot with the record's parameters, its timeline played to frame.
    std::shared_ptr<ThreeStarOfferInterstitial> show(const Value& params, int frame = 84) {
        Value record = Value::object({{"id", "threeStarOffer"}, {"displayClass", "ThreeStarOfferInterstitial"}, {"params", params}});
        // The cast gives null when the slot shows nothing or another class, so callers assert on
        // the result before using it.
        auto screen = std::dynamic_pointer_cast<ThreeStarOfferInterstitial>(manager->showInterstitial(record));
        settle();
        if (screen) playTo(screen, frame);
        return screen;
    }
    void playTo(const std::shared_ptr<ThreeStarOfferInterstitial>& screen, int frame) {
        // Steps of 17 ms are close to one frame at 60 per second. The limit of 400 steps, 6.8
        // seconds of loop time, keeps a timeline that stops early from hanging the test; the
        // expectations that follow then fail instead.
        for (int i = 0; i < 400 && screen->content() && screen->content()->currentFrame() < frame; ++i) loop().advance(17);
    }
    static Value withProduct() { return Value::object({{ThreeStarOfferInterstitial::productIdKey(), THREE_STAR_DISCOUNTED_ID}}); }
    // Matches the whole recorded string, including any argument after the colon.
    static int count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    int flowCloses() const { return static_cast<int>(std::count(quiz.calls.begin(), quiz.calls.end(), "QuizController.closeInterstitial")); }

    // Members of the derived fixture, so they are built after VipFixture and destroyed before it.
    FakeQuizController quiz;
    FakeInterstitialController interstitials;
    FakeInterstitialManager rotation;
};

TEST_F(ThreeStarOfferInterstitialTest, ThePricesComeFromTheDiscountedItemOrFallBack) {
    struct Case {
        const char* name;
        // Items are kept once fetched, so this price describes what the store has during the case,
        // not merely the latest answer.
        double itemPrice;  // 0: the store has no such item
        bool withParam;
        const char* offer;
        // The struck price expected is twice the offer plus a cent: 0.99 gives 1.98 and then 1.99,
        // 1.49 gives 2.98 and then 2.99. Without a usable item the pair is 0.99 and 1.99.
        const char* regular;
    };
    // The store keeps the items it got: the case without the item comes first.
    const Case cases[] = {
        {"no such item in the store", 0, true, "0.99", "1.99"},
        {"an item at 0.99", 0.99, true, "0.99", "1.99"},
        {"an item at 1.49", 1.49, true, "1.49", "2.99"},
        {"no parameter in the record", 1.49, false, "0.99", "1.99"},
    };
    for (const Case& c : cases) {
        scriptItems(c.itemPrice);
        auto screen = show(c.withParam ? withProduct() : Value::object());
        ASSERT_TRUE(screen) << c.name;
        // The product id comes from the record alone, while the item also needs the store to have
        // it. The first case has an id and no item; the last has the item in the store but no id,
        // and so falls back too.
        EXPECT_EQ(screen->productId().has_value(), c.withParam) << c.name;
        EXPECT_EQ(screen->discountedItem() != nullptr, c.itemPrice > 0 && c.withParam) << c.name;
        // Searches for the price inside the button's text, since the translated words around it
        // are not what is tested.
        EXPECT_NE(textAt(screen->content(), "buyButton.text").find(c.offer), std::string::npos)
            << c.name << ": " << textAt(screen->content(), "buyButton.text");
        EXPECT_NE(textAt(screen->content(), "bigBox.chatButton.text").find(c.regular), std::string::npos)
            << c.name << ": " << textAt(screen->content(), "bigBox.chatButton.text");
        // Putting a blank sprite in place removes the offer, so the next case constructs a new one
        // that reads its prices afresh.
        manager->setCurrentScreen(std::make_shared<Sprite>(), false, 0);
        loop().flush();
    }
}

TEST_F(ThreeStarOfferInterstitialTest, TheTextsAppearAtTheTimelinesEventsAndTheShowingIsReported) {
    scriptItems(0.99);
    // Stops one frame short of the title's event, so that its absence can be seen before its
    // arrival.
    auto screen = show(withProduct(), 5);
    ASSERT_TRUE(screen);
    EXPECT_EQ(interstitials.calls, (std::vector<std::string>{"InterstitialController.updateOneTimeOffer:3stars"}));
    EXPECT_EQ(textAt(screen->content(), "titleBox.title"), "<none>") << "the title comes at frame 6";
    playTo(screen, 6);
    EXPECT_EQ(textAt(screen->content(), "titleBox.title"), english("THREE_STAR_OFFER_TITLE"));
    // Written out in full to show both placeholders filled, with 3 and Disco Hits.
    EXPECT_EQ(textAt(screen->content(), "titleBox.subtitle"), "You reached 3 stars on Disco Hits!");
    EXPECT_EQ(textAt(screen->content(), "bigBox.oneTimeOffer"), "<none>") << "the box comes at frame 25";
    playTo(screen, 25);
    EXPECT_EQ(textAt(screen->content(), "bigBox.oneTimeOffer"), english("THREE_STAR_OFFER_ONE_TIME"));
    EXPECT_EQ(textAt(screen->content(), "bigBox.whatsVIP"), english("THREE_STAR_OFFER_WHATS_VIP"));
    EXPECT_EQ(textAt(screen->content(), "fiftyBadge.fiftyPercent"), "<none>");
    playTo(screen, 68);
    EXPECT_EQ(textAt(screen->content(), "fiftyBadge.fiftyPercent"), english("THREE_STAR_OFFER_FIFTY_PERCENT"));
    playTo(screen, 84);
    // Half a second would be many more frames at this pace, so an unchanged 84 means the timeline
    // has stopped.
    loop().advance(500);
    EXPECT_EQ(screen->content()->currentFrame(), 84) << "it stops there";
}

TEST_F(ThreeStarOfferInterstitialTest, TheSubtitleReplacesOnlyTheFirstPlaceholdersAndKeepsThePlaylistWithoutAName) {
    UIUtils::setTranslationManager(&translations);
    // Each placeholder appears twice to tell replacing the first occurrence from replacing all:
    // "{nb} {nb}" must become "3 {nb}".
    translations.texts["STAR_OFFER_DESCRIPTION"] = "{nb} {nb} on {playlist} {playlist}";
    interstitials.playlistInfo = IInterstitialController::PlaylistInfo{"Rock", "", 3};
    scriptItems(0);
    auto screen = show(Value::object(), 10);
    ASSERT_TRUE(screen);
    EXPECT_EQ(textAt(screen->content(), "titleBox.subtitle"), "3 {nb} on Rock {playlist}");
    manager->setCurrentScreen(std::make_shared<Sprite>(), false, 0);
    // With no name the {playlist} placeholder stays as it is, while the star count is still filled
    // in.
    interstitials.playlistInfo = IInterstitialController::PlaylistInfo{std::nullopt, std::nullopt, 3};
    screen = show(Value::object(), 10);
    EXPECT_EQ(textAt(screen->content(), "titleBox.subtitle"), "3 {nb} on {playlist} {playlist}");
}

TEST_F(ThreeStarOfferInterstitialTest, BuyingSubscribesToTheItemAndEndsTheInterstitialWhateverTheOutcome) {
    scriptItems(0.99);
    auto screen = show(withProduct());
    ASSERT_TRUE(screen);
    // "pending" leaves the purchase open until settlePurchase is called, which gives the test a
    // moment to look at the state in between.
    store().purchaseAnswer = "pending";
    tap(screen->content()->getDescendant("buyButton"));
    settle();
    EXPECT_GE(count(host.calls, "loadingScreen"), 1);
    ASSERT_EQ(store().purchases.size(), 1u) << "the store is asked for the discounted item";
    EXPECT_EQ(store().purchases[0], THREE_STAR_DISCOUNTED_ID);
    EXPECT_EQ(flowCloses(), 0) << "not while the purchase runs";
    // A second tap during the open purchase must not reach the store, so the count stays at one.
    tap(screen->content()->getDescendant("buyButton"));
    EXPECT_EQ(store().purchases.size(), 1u) << "one purchase at a time";
    // The answer has to be changed before settling, as it decides how the open purchase ends.
    store().purchaseAnswer = "cancel";
    store().settlePurchase();
    settle();
    EXPECT_EQ(flowCloses(), 1) << "abandoned ends as bought";
    // Compares the two counts rather than a fixed number: however many times the overlay was
    // shown, each showing needs its removal.
    EXPECT_EQ(count(host.calls, "removeLoadingScreen"), count(host.calls, "loadingScreen")) << "the overlay has gone";
}

TEST_F(ThreeStarOfferInterstitialTest, BuyingWithoutTheItemShowsTheOverlayThenEndsWithoutAPurchase) {
    scriptItems(0);
    auto screen = show(Value::object());
    ASSERT_TRUE(screen);
    // With no item there is nothing to buy, yet the tap still ends the interstitial, so the player
    // is not left stuck on the offer.
    tap(screen->content()->getDescendant("buyButton"));
    settle();
    EXPECT_TRUE(store().purchases.empty());
    EXPECT_EQ(count(host.calls, "loadingScreen"), 1);
    EXPECT_EQ(count(host.calls, "removeLoadingScreen"), 1);
    EXPECT_EQ(flowCloses(), 1);
}

TEST_F(ThreeStarOfferInterstitialTest, TheWhatIsVipLinksOpenThePopupAndAnyRemovalMarksTheOfferSeen) {
    scriptItems(0.99);
    auto screen = show(withProduct());
    ASSERT_TRUE(screen);
    tap(screen->content()->getDescendant("bigBox.whatsVIP"));
    tap(screen->content()->getDescendant("bigBox.helpButton"));
    EXPECT_EQ(count(interstitials.calls, "InterstitialController.showVipPopUp"), 2);
    // Reading about VIP is not leaving the offer, so it is not yet marked as seen.
    EXPECT_EQ(count(interstitials.calls, "InterstitialController.storeStarInterstitialInfo:3"), 0);
    backKey();
    EXPECT_EQ(flowCloses(), 1);
    // The back key only reached the fake flow, so the removal that marks the offer as seen is made
    // here. The count of exactly one shows that closing and removal together store it once.
    manager->setCurrentScreen(std::make_shared<Sprite>(), false, 0);
    loop().flush();
    EXPECT_EQ(count(interstitials.calls, "InterstitialController.storeStarInterstitialInfo:3"), 1);
}

TEST_F(ThreeStarOfferInterstitialTest, ThePlaylistPictureIsDrawnInItsHolder) {
    interstitials.playlistInfo = IInterstitialController::PlaylistInfo{"Disco", server.url() + "content/disco.png", 3};
    const auto png = BitmapData(32, 32, false, 0xFF336699u).encodePng();
    // Scripted before the offer is shown, because the picture is requested from this address once
    // the screen exists.
    server.respond("content/disco.png", LoopbackHttpServer::Response::ok(std::string(png.begin(), png.end())));
    scriptItems(0);
    auto screen = show(Value::object());
    ASSERT_TRUE(screen);
    // The picture arrives through a real loopback request, so events are processed until it is
    // there instead of advancing the loop's clock.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return screen->content()->getDescendant("playlistImage.playlistPicture") != nullptr; }));
    auto picture = screen->content()->getDescendant("playlistImage.playlistPicture");
    // The source is 32 pixels wide, so a width of 120 shows that the picture is scaled to its
    // holder and not drawn at its own size.
    EXPECT_EQ(picture->width(), 120);
    EXPECT_EQ(picture->x(), 10);
    EXPECT_EQ(picture->y(), 10);
}

}  // namespace
}  // namespace qx::test
