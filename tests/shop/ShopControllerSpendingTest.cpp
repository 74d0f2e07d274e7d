/*
 * Follows the shop controller through spending coins, switching playlists on and off, and filling
 * the playlist details screen. The usual path is to set the player's balance, script a server
 * reply, call the controller, wait for its future, and then check the player record, the popups
 * and the requests sent. A refusal decided before anything is sent shows in the future at once,
 * while a reply has to be waited for through the loopback server's events. The player, the
 * recorded host calls and the current popup outlive a single step, so tests that loop over cases
 * reset what they compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "playlists/MasteryRaceInfo.h"
#include "quiz/Genre.h"
#include "shop/MusicShopController.h"
#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/ShopController.h"
#include "shop/ShopFixture.h"
#include "shop/UserPlaylistInfo.h"
#include "support/FakePackSaleController.h"
#include "support/FakePowerupPackController.h"
#include "support/RecordingPopup.h"

namespace qx::test {
namespace {

using Response = LoopbackHttpServer::Response;
using Texts = std::vector<std::string>;

// The paths have no leading slash, the form in which the loopback server records them; the
// free-playlist test compares one with request.path.
constexpr const char* SHOP_CONTROLLER_SPENDING_PURCHASE = "api/v3/playlist/purchase";
constexpr const char* POWERUP_PURCHASE = "api/v3/shop/powerups/purchase";
constexpr const char* ACTIVATION = "api/v3/playlist/activation/batch";
constexpr const char* DETAILS = "api/v3/playlist/details";
constexpr const char* LIST = "api/v3/playlist/list";

// The spending half of the shop controller against the loopback server, player "42" signed in
// with a player record.
class ShopControllerSpendingTest : public ShopFixture {
protected:
    ShopControllerSpendingTest() {
        standIns.screen("PlaylistInfoScreen");
        popups.popup("BuyPlaylistConfirmationPopup");
        popups.popup("PlaylistBoughtPopup");
        startSession();
    }
    std::shared_ptr<User> user() const { return session->currentUser(); }
    static GenrePtr genre(const std::string& id, int price) {
        return Genre::createFromObject(Value::object({{"genreId", id}, {"genreName", "Pop " + id}, {"price", price}}));
    }
    // Needs a recorder to have been created already, as the pointer is dereferenced without a
    // check.
    RecordingShopPopupController& shopPopups() const { return *RecordingShopPopupController::last; }
    // The popups the host showed, as "errorPopup:title/text".
    Texts errorPopups() const {
        Texts out;
        // The host also records calls such as "loadingScreen", which would spoil an exact
        // comparison of the popups.
        for (const auto& call : host.calls)
            if (call.starts_with("errorPopup:")) out.push_back(call);
        return out;
    }
    std::shared_ptr<RecordingScreen> showDetailsScreen() {
        manager->showPlaylistInfo(Value("p1"), Value("shop"), Value(), true);
        // The time lets the screen change finish. If another kind of screen is current afterwards,
        // the cast gives null, so callers assert the result first.
        loop().advance(1000);
        return std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    }
    // Runs until the future ends and the replies in flight were read.
    bool untilDone(const FuturePtr& future) {
        const bool done = LoopbackHttpServer::processEventsUntil([&] { return future->isComplete(); });
        // Settling after completion lets work that follows the future, such as popups or signals,
        // run before the test looks. It is done after a timeout too.
        settle();
        return done;
    }

    PopupStandIns popups;
};

TEST_F(ShopControllerSpendingTest, APlaylistIsAffordableWithCoinsAbovePriceZeroOrWithAFreePlaylistLeft) {
    struct Case {
        int price, coins, freePlaylists;
        bool affordable;
    };
    // Equal coins are enough: 100 for 100 passes, 99 fails. Price 0 is not a gift, so 500 coins do
    // not buy it, but one free playlist left does, and it covers a price of 300 with no coins as
    // well.
    const Case cases[] = {
        {100, 100, 0, true},  {100, 99, 0, false}, {0, 500, 0, false},
        {0, 0, 1, true},      {300, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " for " + std::to_string(c.coins) + ", free " + std::to_string(c.freePlaylists));
        user()->setCash(c.coins);
        user()->setNumberOfFreePlaylistsAvailable(c.freePlaylists);
        EXPECT_EQ(ShopController::isAffordable(*genre("p1", c.price)), c.affordable);
    }
}

TEST_F(ShopControllerSpendingTest, AFreePlaylistIsBoughtWithTheFreeOfferAtTheRootWithOneSlash) {
    user()->setNumberOfFreePlaylistsAvailable(1);
    // With no coins, the free playlist is the only way this purchase can pass the check.
    user()->setCash(0);
    int pending = 0;
    controller->playlistsPendingUpdate.add([&] { ++pending; });
    bool affordable = false;
    // The answer comes through the callbacks before the call returns, so it can be asserted on the
    // next line without waiting.
    controller->checkEnoughCash(genre("p1", 0), [&] { affordable = true; }, [] {});
    ASSERT_TRUE(affordable);
    server.respond(SHOP_CONTROLLER_SPENDING_PURCHASE, Response::ok(R"({"cash":0,"genreId":"p1","genreName":"Pop p1","activated":true})"));
    ServerCallEventPtr reply;
    controller->purchasePlaylistOnServer(genre("p1", 0), false, "playlist info",
                                         [&](const ServerCallEventPtr& event) { reply = event; });
    // The pending signal fires as the purchase is sent; no events have been processed yet, so the
    // reply cannot have caused it.
    EXPECT_EQ(pending, 1);
    ASSERT_TRUE(untilRequests(1));
    const auto& request = server.requests().front();
    EXPECT_EQ(request.path, SHOP_CONTROLLER_SPENDING_PURCHASE);
    EXPECT_EQ(request.field("purchasedWithFreeOffer"), "true");
    // The field for the trial price is left out altogether, not sent as "false".
    EXPECT_FALSE(request.hasField("purchaseWithTrialPrice"));
    EXPECT_EQ(request.field("genreId"), "p1");
    ASSERT_TRUE(reply);
    // The purchase call hands over the raw reply. Parsing it is the step that applies it to the
    // player, here by making p1 an owned playlist.
    const auto parsed = controller->parsePurchasedPlaylistInfo(reply);
    EXPECT_TRUE(parsed.accepted);
    EXPECT_TRUE(user()->isOwningGenreId("p1"));
}

TEST_F(ShopControllerSpendingTest, WithoutAFreePlaylistAPriceOfZeroOpensTheCoinShop) {
    // Plenty of coins, so the refusal can come only from the price of 0.
    user()->setCash(1000);
    bool failed = false;
    controller->checkEnoughCash(genre("p1", 0), [] { FAIL(); }, [&] { failed = true; });
    EXPECT_TRUE(failed);
    ASSERT_TRUE(shopPopups().coinPopup);
    EXPECT_EQ(manager->getCurrentPopUp(), shopPopups().coinPopup);
}

TEST_F(ShopControllerSpendingTest, ACoinShopPopupThatLeavesByItselfFailsTheBalanceCheck) {
    // No balance is set here: the test relies on the signed-in player starting with fewer than 100
    // coins, or no popup would open.
    FuturePtr enough = controller->checkEnoughCashWithPopup(genre("p1", 100));
    ASSERT_TRUE(shopPopups().coinPopup);
    // The check stays open as long as the popup does, because the player may still buy coins in
    // it.
    EXPECT_FALSE(enough->isComplete());
    shopPopups().coinPopup->close();  // a tap on the overlay
    loop().advance(100);
    ASSERT_TRUE(enough->isFailure());
    EXPECT_EQ(enough->result()->getLeft().toText(), "NOT_ENOUGH_CASH");

    // A popup that settles its result keeps it.
    FuturePtr bought = controller->checkEnoughCashWithPopup(genre("p1", 100));
    // The result is settled before the popup closes, and the first outcome stands: the close that
    // follows no longer turns it into NOT_ENOUGH_CASH.
    shopPopups().coinFuture->complete();
    shopPopups().coinPopup->close();
    loop().advance(100);
    EXPECT_TRUE(bought->isSuccess());
}

TEST_F(ShopControllerSpendingTest, ThePurchaseReplyIsAcceptedOnlyWithCashAndNoError) {
    struct Case {
        const char* reply;
        bool accepted;
        const char* popupText;
    };
    // An error outweighs everything else in the reply: GenreAlreadyOwned comes with cash 10, yet
    // the balance stays at 100. Without an error, cash must still be present, so a lone genreId is
    // refused too. Replies that are unreadable or carry an unknown error share the general text.
    // The accepted case has to stay last, because ownership of p1 is not taken back between
    // rounds.
    const Case cases[] = {
        {R"({"error":"NotEnoughtCash"})", false, "PURCHASE_PLAYLIST_TOO_EXPENSIVE_POPUP_BODY"},
        {R"({"error":"GenreAlreadyOwned","cash":10})", false, "PURCHASE_PLAYLIST_ALREADY_OWNED_POPUP_BODY"},
        {R"({"error":"Other"})", false, "PURCHASE_ERROR_POPUP_BODY"},
        {R"({"genreId":"p1"})", false, "PURCHASE_ERROR_POPUP_BODY"},
        {"not json", false, "PURCHASE_ERROR_POPUP_BODY"},
        {R"({"cash":40,"genreId":"p1","genreName":"Pop p1"})", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        user()->setCash(100);
        host.calls.clear();
        // The event is built by hand with the text a finished call would carry, so the parsing is
        // tested without the server.
        auto event = std::make_shared<ServerCallEvent>(std::string(ServerCallEvent::COMPLETE),
                                                       ServerCallEvent::Loader{c.reply, 0});
        const auto parsed = controller->parsePurchasedPlaylistInfo(event);
        EXPECT_EQ(parsed.accepted, c.accepted);
        // The reply's cash replaces the balance instead of being subtracted from it: 100 becomes
        // 40.
        EXPECT_EQ(user()->cash(), c.accepted ? 40 : 100);
        EXPECT_EQ(user()->isOwningGenreId("p1"), c.accepted);
        if (c.popupText)
            EXPECT_EQ(errorPopups(), Texts{std::string("errorPopup:PURCHASE_ERROR_POPUP_TITLE/") + c.popupText});
        else
            EXPECT_TRUE(errorPopups().empty());
    }
}

TEST_F(ShopControllerSpendingTest, APowerUpPurchaseAppliesAnAcceptedReplyAndFailsOtherwise) {
    // The fakes are never passed on; they only have to exist while the purchase runs, and they
    // record what the controller tells them.
    FakePowerupPackController packs;
    FakePackSaleController sales;
    const Value pack = Value::object({{"productId", "pu3"}, {"price", 100}, {"amount", 3}});

    // Exactly enough coins; an accepted reply without "powerupPack" ends the refill offer.
    user()->setCash(100);
    // The numbers in the reply are new totals, stored as they are: a pack of 3 leaves the player
    // with 6 power-ups because the reply says 6.
    server.respond(POWERUP_PURCHASE, Response::ok(R"({"cash":0,"powerup":6,"status":{"bought":1}})"));
    FuturePtr bought = controller->makePowerUpPurchase(pack, "shop powerups", "home");
    ASSERT_TRUE(untilDone(bought));
    ASSERT_TRUE(bought->isSuccess());
    EXPECT_EQ(server.requestsTo(POWERUP_PURCHASE).back().field("productId"), "pu3");
    EXPECT_EQ(user()->cash(), 0);
    EXPECT_EQ(user()->powerups(), 6);
    EXPECT_EQ(packs.calls, Texts{"PowerupPackController.updatePack:null"});
    // The status object goes on to the sale controller unchanged.
    EXPECT_EQ(sales.calls, Texts{R"(PackSaleController.updateSaleStatus:{"bought":1})"});

    // A reply without "cash" fails, after the purchase error popup, and changes nothing.
    user()->setCash(100);
    server.respond(POWERUP_PURCHASE, Response::ok(R"({"powerup":9})"));
    // The success callback is watched besides the final state, to show that it does not run for a
    // refused reply.
    bool succeeded = false;
    FuturePtr refused = controller->makePowerUpPurchase(pack, "shop powerups", "home");
    refused->onSuccess([&] { succeeded = true; });
    ASSERT_TRUE(untilDone(refused));
    EXPECT_TRUE(refused->isFailure());
    EXPECT_FALSE(succeeded);
    // The count stays at 6 although the reply says 9: without "cash" no part of a reply is
    // applied.
    EXPECT_EQ(user()->powerups(), 6);
    EXPECT_EQ(errorPopups(), Texts{"errorPopup:PURCHASE_ERROR_POPUP_TITLE/PURCHASE_ERROR_POPUP_BODY"});

    // Too few coins: the coin shop popup, nothing sent.
    user()->setCash(99);
    const std::size_t sent = server.requestsTo(POWERUP_PURCHASE).size();
    // The failure is there as soon as the call returns. The balance is checked before the request,
    // so the count taken above must not grow, even after settling.
    EXPECT_TRUE(controller->makePowerUpPurchase(pack, "shop powerups", "home")->isFailure());
    EXPECT_TRUE(shopPopups().coinPopup);
    settle();
    EXPECT_EQ(server.requestsTo(POWERUP_PURCHASE).size(), sent);
}

TEST_F(ShopControllerSpendingTest, APowerUpPurchaseWhileAnotherRunsIsRefusedAtOnceAndSendsNothing) {
    const Value pack = Value::object({{"productId", "pu3"}, {"price", 100}, {"amount", 3}});
    // 300 coins would pay for both packs, so the refusal of the second cannot be about money.
    user()->setCash(300);
    server.respond(POWERUP_PURCHASE, Response::ok(R"({"cash":200,"powerup":3})"));
    FuturePtr first = controller->makePowerUpPurchase(pack, "shop powerups", "home");
    // No events are processed between the two calls, so the first purchase is certainly still
    // waiting for its answer.
    FuturePtr second = controller->makePowerUpPurchase(pack, "shop powerups popup", "home");
    ASSERT_TRUE(second->isFailure());
    // The failure carries its own value, which lets a caller tell a repeated tap from a real
    // purchase error.
    EXPECT_EQ(second->result()->getLeft().toText(), ShopController::PURCHASE_IN_PROGRESS);
    EXPECT_FALSE(shopPopups().coinPopup) << "no coin popup for a refused second purchase";
    ASSERT_TRUE(untilDone(first));
    EXPECT_TRUE(first->isSuccess());
    EXPECT_EQ(server.requestsTo(POWERUP_PURCHASE).size(), 1u);
    EXPECT_TRUE(errorPopups().empty());
    EXPECT_EQ(user()->cash(), 200);

    // Once answered, the next purchase goes.
    server.respond(POWERUP_PURCHASE, Response::ok(R"({"cash":100,"powerup":6})"));
    // The answer to the first purchase ended the block. The price of 100 is covered by the 200
    // coins that answer left.
    FuturePtr third = controller->makePowerUpPurchase(pack, "shop powerups", "home");
    ASSERT_TRUE(untilDone(third));
    EXPECT_TRUE(third->isSuccess());
    EXPECT_EQ(server.requestsTo(POWERUP_PURCHASE).size(), 2u);
    EXPECT_EQ(user()->powerups(), 6);
}

TEST_F(ShopControllerSpendingTest, ATransportFailureFailsThePowerUpActivationAndDetailsAfterTheRegistrysPopup) {
    user()->setCash(500);
    // All three endpoints break off their reply, so each call ends in a transport failure, not in
    // an error the server reports.
    for (const char* path : {POWERUP_PURCHASE, ACTIVATION, DETAILS}) server.respond(path, Response::cut("{}"));
    FuturePtr powerups = controller->makePowerUpPurchase(Value::object({{"productId", "pu3"}, {"price", 100}}), "p", "s");
    FuturePtr activation = controller->savePlaylistActivation({"p1"}, {}, "my playlists");
    controller->showPlaylistInfo("p1", "shop");
    const auto registryPopups = [&] {
        int count = 0;
        // starts_with gives a bool, which adds 0 or 1 to the count.
        for (const auto& call : host.calls) count += call.starts_with("errorPopup:SERVER_ERROR_POPUP_TITLE");
        return count;
    };
    // The three cut replies come back in any order and at the loopback's pace: wait for them on
    // the machine's clock first (the loop's would time out the requests of a slow machine), then
    // let the popups come one after another on the loop's.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] {
        loop().flush();
        // showPlaylistInfo returns no future, so its progress is seen only in the server's request
        // count; hence the third condition.
        return powerups->isComplete() && activation->isComplete() && server.requests().size() >= 3;
    }));
    settle();
    // The number of rounds is limited so that a missing popup ends in a failed check below and not
    // in an endless loop.
    for (int i = 0; i < 200 && registryPopups() < 3; ++i) {
        settle();
        loop().advance(1000);
    }
    EXPECT_TRUE(powerups->isFailure());
    EXPECT_TRUE(activation->isFailure());
    // The details call had put up the loading screen; taking it away has to be the last thing the
    // host hears.
    EXPECT_EQ(host.calls.back(), "removeLoadingScreen");
    EXPECT_EQ(registryPopups(), 3);
}

TEST_F(ShopControllerSpendingTest, SavingActivationSendsTheMapAndAppliesTheReply) {
    // p1 starts switched off and p2 switched on, so the save below has to change both.
    user()->updateWithObject(Value::object(
        {{"genres", Value::object({{"p1", Value::object({{"level", 0}, {"activated", false}})},
                                   {"p2", Value::object({{"level", 0}, {"activated", true}})}})}}),
        false);
    // Two empty lists: {} at once, nothing sent.
    FuturePtr nothing = controller->savePlaylistActivation({}, {}, "my playlists");
    // The future is already complete when the call returns, as there is no request to wait for.
    ASSERT_TRUE(nothing->isSuccess());
    EXPECT_EQ(Json::stringify(nothing->result()->getRight()), "{}");

    server.respond(ACTIVATION, Response::ok(R"({"cash":77})"));
    int updates = 0;
    controller->playlistsUpdated.add([&] { ++updates; });
    // The first list is switched on, the second off. p2 stands in both and the second list wins,
    // which gives {"p1":true,"p2":false}.
    FuturePtr saved = controller->savePlaylistActivation({"p1", "p2"}, {"p2"}, "my playlists");
    ASSERT_TRUE(untilDone(saved));
    ASSERT_TRUE(saved->isSuccess());
    ASSERT_EQ(server.requests().size(), 1u);
    // Both sides are parsed before the comparison, so the spacing of the JSON text does not
    // matter.
    EXPECT_EQ(Json::parse(server.requests()[0].field("activationMap")).getRight(),
              Json::parse(R"({"p1":true,"p2":false})").getRight());
    // The reply holds nothing but the balance. The new state of the two playlists therefore comes
    // from the map that was sent.
    EXPECT_EQ(user()->cash(), 77);
    EXPECT_TRUE(user()->getOwnedPlaylistInfo("p1")->activated());
    EXPECT_FALSE(user()->getOwnedPlaylistInfo("p2")->activated());
    // One signal covers the whole batch, not one for each playlist.
    EXPECT_EQ(updates, 1);
}

TEST_F(ShopControllerSpendingTest, ARefusedSwitchResetsTheDetailsSwitchThenShowsItsPopup) {
    struct Case {
        const char* error;
        bool activate;
        const char* popup;  // null: the coin shop popup
    };
    // One error can need two texts: GenreAlreadyInAskedState says "already activated" or "already
    // deactivated" depending on what was asked. NotEnoughtCash leads to the coin shop instead of
    // an error popup, and an unknown error falls back to the general purchase text.
    const Case cases[] = {
        {"TooFewGenresForUser", false, "PLAYLIST_DEACTIVATE_ERROR_POPUP_TITLE/PLAYLIST_DEACTIVATE_ERROR_POPUP_DESC"},
        {"NotEnoughtCash", true, nullptr},
        {"GenreAlreadyInAskedState", true, "PURCHASE_ERROR_POPUP_TITLE/ERROR_GENRE_ALREADY_ACTIVATED"},
        {"GenreAlreadyInAskedState", false, "PURCHASE_ERROR_POPUP_TITLE/ERROR_GENRE_ALREADY_DEACTIVATED"},
        {"GenreNotAvailable", true, "PURCHASE_ERROR_POPUP_TITLE/ERROR_GENRE_NOT_AVAILABLE"},
        {"Strange", true, "PURCHASE_ERROR_POPUP_TITLE/PURCHASE_ERROR_POPUP_BODY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        auto details = showDetailsScreen();
        ASSERT_TRUE(details);
        // Opening the screen may have recorded calls of its own; clearing them leaves just the
        // reset of the switch to compare.
        details->calls.clear();
        host.calls.clear();
        // A popup from the previous round would otherwise still be current, and the coin shop
        // check could mistake it for a new one.
        manager->removePopup();
        server.respond(ACTIVATION, Response::ok(std::string(R"({"error":")") + c.error + "\"}"));
        FuturePtr saved = controller->setPlaylistActivation(genre("p1", 100), c.activate);
        ASSERT_TRUE(untilDone(saved));
        EXPECT_TRUE(saved->isFailure());
        // The switch goes back to the opposite of what was asked: a refused activation shows
        // false, a refused deactivation true.
        EXPECT_EQ(details->calls, Texts{std::string("displayActivationState(") + (c.activate ? "false" : "true") + ")"});
        if (c.popup) {
            EXPECT_EQ(errorPopups(), Texts{std::string("errorPopup:") + c.popup});
        } else {
            EXPECT_TRUE(errorPopups().empty());
            EXPECT_EQ(manager->getCurrentPopUp(), shopPopups().coinPopup);
        }
    }
}

TEST_F(ShopControllerSpendingTest, TheBatchCheckerKeepsSixPlaylistsOn) {
    // Seven playlists are on, one above the minimum of six, so exactly one can be switched off.
    std::vector<std::string> on{"a", "b", "c", "d", "e", "f", "g"};
    PlaylistBatchDeactivationChecker checker(on);
    EXPECT_TRUE(checker.updateActivatedPlaylist("x", false));  // not in the list: nothing changes
    EXPECT_EQ(on.size(), 7u);
    // 7 - 1 = 6 is still allowed. Switching b off as well would leave 5, so that is refused and b
    // stays on.
    EXPECT_TRUE(checker.updateActivatedPlaylist("a", false));
    EXPECT_FALSE(checker.isPlaylistActivated("a"));
    EXPECT_FALSE(checker.updateActivatedPlaylist("b", false));
    EXPECT_TRUE(checker.isPlaylistActivated("b"));
    EXPECT_TRUE(checker.updateActivatedPlaylist("a", true));
    // Switching on a playlist that is already on succeeds and must not add it twice.
    EXPECT_TRUE(checker.updateActivatedPlaylist("a", true));
    EXPECT_EQ(on.size(), 7u);
}

TEST_F(ShopControllerSpendingTest, TheDetailsFillTheScreenWithTheRaceOnceTheCatalogueKnowsThePlaylist) {
    // This is a bare member without outer braces, to be joined into the reply below.
    const std::string race = R"("race":{"playlistId":"p1","endDate":2000000000,"users":[]})";
    // Known: the fill at once.
    MusicShopController::processPlaylistData(Value::object({{"genreId", "p1"}, {"genreName", "Pop p1"}}));
    // The playlist was put into the catalogue first, so this reply needs no request for the list.
    server.respond(DETAILS, Response::ok(R"({"details":{"genreId":"p1","genreName":"Pop p1"},)" + race + "}"));
    controller->showPlaylistInfo("p1", "shop");
    loop().advance(1000);
    auto details = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(details);
    ASSERT_TRUE(untilRequests(1));
    // The screen must be filled exactly once; a second fill would show here as another recorded
    // call.
    ASSERT_EQ(details->calls.size(), 1u);
    EXPECT_TRUE(details->calls[0].starts_with("updateWithPlaylist([object Genre],[object MasteryRaceInfo]"));
    EXPECT_EQ(host.calls, (Texts{"loadingScreen", "removeLoadingScreen"}));

    // Unknown: one forced catalogue refresh, then the fill.
    host.calls.clear();
    details->calls.clear();
    server.respond(DETAILS, Response::ok(R"({"details":{"genreId":"p9","genreName":"New"}})"));
    // The refreshed list contains p9, so the lookup that failed before succeeds afterwards.
    server.respond(LIST, Response::ok(R"({"playlists":[{"genreId":"p9","genreName":"New"}],"hiddenPlaylists":[],"hash":"h"})"));
    controller->showPlaylistInfo("p9", "shop");
    loop().advance(1000);
    details = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(details);
    // The details reply leads to the list request, so a single settle may not be enough. The
    // second host call, the removal of the overlay, marks the end, and ten rounds are the limit.
    for (int i = 0; i < 10 && host.calls.size() < 2; ++i) settle();
    EXPECT_EQ(server.requestsTo(LIST).size(), 1u);
    ASSERT_EQ(details->calls.size(), 1u);
    // A reply without "race" still fills the screen, with null in its place.
    EXPECT_TRUE(details->calls[0].starts_with("updateWithPlaylist([object Genre],null"));
    EXPECT_EQ(host.calls, (Texts{"loadingScreen", "removeLoadingScreen"}));

    // A failed refresh still removes the overlay, and fills nothing.
    host.calls.clear();
    details->calls.clear();
    server.respond(DETAILS, Response::ok(R"({"details":{"genreId":"p8","genreName":"Gone"}})"));
    server.respond(LIST, Response::ok(R"({"error":"SERVER_ERROR"})"));
    controller->showPlaylistInfo("p8", "shop");
    loop().advance(1000);
    details = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    for (int i = 0; i < 10 && host.calls.size() < 2; ++i) settle();
    // The count runs on through the test: one refresh for p9 and one for p8. A failed refresh is
    // not tried again.
    EXPECT_EQ(server.requestsTo(LIST).size(), 2u);
    EXPECT_TRUE(details->calls.empty());
    // Stops the test before back() could be called on an empty list.
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.back(), "removeLoadingScreen");
}

}  // namespace
}  // namespace qx::test
