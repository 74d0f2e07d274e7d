/*
 * Sends the client's requests one after another to the local server and lets the client's own
 * classes read the replies. A table pairs each endpoint path with a function that sends the
 * request and returns a future; calls that report through callbacks are first wrapped into such a
 * future. One loop runs the table in order and checks the future, the server's log and the
 * client's error log for each row. The rows share one signed-in player and one server state, so
 * later rows build on what earlier ones left behind. Reports that give no future to wait for come
 * last and are checked through the server's log and counters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/services/ChatService.h"
#include "chat/services/VonoTextMessage.h"
#include "core/async/TriggerFuture.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/DailyBonusController.h"
#include "e2e/LocalServerFixture.h"
#include "songs/bandsInTown/BandsInTownInterface.h"
#include "server/OpponentDetails.h"
#include "localserver/ApiMessage.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "quiz/Genre.h"
#include "quiz/Question.h"
#include "quiz/Quiz.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/QuizLoader.h"
#include "playlists/FourthSlotRecoController.h"
#include "pvp/MatchProxy.h"
#include "pvp/PvPController.h"
#include "server/AccountService.h"
#include "interstitials/InterstitialController.h"
#include "server/MobileAuthController.h"
#include "server/ProfileDetails.h"
#include "server/ProfileId.h"
#include "server/ProfileService.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/TrackingServerAccess.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "shop/MusicShopController.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PowerupPackController.h"
#include "shop/ShopService.h"
#include "tracking/sdk/TrackingService.h"

namespace qx::test {
namespace {

// The JSON reply of an endpoint-registry call as a future: fails on an "error" key.
ServerCallManager::Callback toFuture(const TriggerFuturePtr& out) {
    // The callback holds its own reference to the future, which therefore lives until the reply
    // arrives. A null event is read as empty text. A failure carries the raw reply rather than the
    // parsed one, so the failing row prints what the server really sent.
    return [out](const ServerCallEventPtr& event) {
        const Either parsed = Json::parse(event ? event->target.data : std::string());
        if (parsed.isLeft() || parsed.getRight().has("error"))
            out->fail(Value(event ? event->target.data : std::string("no reply")));
        else
            out->complete(parsed.getRight());
    };
}

// The other half of toFuture for calls that take a separate failure callback: without it a refused
// request would leave the future open and the row would only end by running out of time. The
// second argument is ignored; the event's data, or a fixed text when there is no event, becomes
// the failure value.
ServerCallManager::FailureCallback failureOf(const TriggerFuturePtr& out) {
    return [out](const ServerCallEventPtr& event, const std::string&) {
        out->fail(Value(event ? event->target.data : std::string("transport failure")));
    };
}

// Every request the landed client code sends, answered by the local server and read by the
// client's own code: each succeeds, the server logs it as answered, and no error is logged.
class ReplyParsingTest : public LocalServerFixture {
protected:
    // A player signed up on the server (with a password) is the app's stored player.
    void SetUp() override {
        // The account is made on the server before the app starts, so the login below finds it.
        // The id is kept because many rows pass it explicitly in their requests.
        const Player ann = createPlayer("ann@example.com", {}, "password");
        userId = ann.id;
        token = ann.token;
        ASSERT_TRUE(startApp());
        FuturePtr login = MobileAuthController::instance().loginWithEmail("ann@example.com", "password");
        ASSERT_TRUE(until([&] { return login->isComplete(); }));
        // The streamed part is evaluated only when the assertion fails, so getLeft is not asked of
        // a successful result.
        ASSERT_TRUE(login->isSuccess()) << Json::stringify(login->result()->getLeft());
    }
    int errorLogs() const {
        int n = 0;
        for (const auto& e : clientLogs.entries) n += e.level >= 4;
        return n;
    }
    // Collects the messages of level 4 and above, one per line, from index from onwards; an empty
    // string means no error. The caller passes the size of the log taken before its action: with
    // 10 entries before and 12 after, only entries 10 and 11 are looked at.
    std::string errorsSince(std::size_t from) const {
        std::string out;
        for (std::size_t i = from; i < clientLogs.entries.size(); ++i)
            if (clientLogs.entries[i].level >= 4) out += clientLogs.entries[i].message + "\n";
        return out;
    }

    std::string userId;
    std::string token;
};

TEST_F(ReplyParsingTest, EveryLandedRequestIsAnsweredAndReadWithoutAnError) {
    // One step of the table. The path is not used to send anything: it is the text that must turn
    // up in the server's log after call has run. The same path may stand in several rows, each
    // with its own way of sending.
    struct Row {
        std::string path;
        std::function<FuturePtr()> call;
    };
    ServerCallManager& calls = ServerCallManager::instance();
    // Turns a callback-style call into a row function. Nothing is sent while the table is built;
    // each time the row runs, a new future is made, handed to send, and returned, so a reply that
    // arrives before send returns is not lost.
    auto registry = [](std::function<void(const TriggerFuturePtr&)> send) {
        return [send] {
            auto out = std::make_shared<TriggerFuture>();
            send(out);
            return FuturePtr(out);
        };
    };
    // These live outside the table because the row functions return while their request is still
    // under way: an object local to a row would be gone before the reply. The two loaders are also
    // read again after the loop, for the quizzes they hold.
    std::shared_ptr<QuizLoader> loader;
    std::shared_ptr<QuizLoader> randomLoader;
    std::shared_ptr<BandsInTownInterface> concerts;
    // The app installs no SDK account service (reported): the client's class, made here.
    auto accounts = std::make_shared<AccountService>(&TrackingService::instance());
    // Nor a clip player manager yet: the client's one, installed here as the round tests do.
    auto songs = std::make_shared<MobileSongPlayerManager>();
    // The manager is installed as a raw pointer; the shared pointer above is what keeps it alive
    // during the test.
    SongPlayerManager::install(songs.get());
    // Takes the raw pointer out again on every way out of the test, including the early return of
    // a failed ASSERT. It is declared after songs, so it is destroyed first and the installed
    // pointer is cleared before the test lets go of its manager.
    struct Uninstall {
        ~Uninstall() { SongPlayerManager::install(nullptr); }
    } uninstall;
    ShopController* shop = ShopController::instance();
    ASSERT_TRUE(shop);
    // The recommender as the game keeps one.
    auto recommender = std::make_shared<FourthSlotRecoController>();
    // The second catalogue playlist, bought at its trial price after a power-up pack of 100 coins.
    const GenrePtr playlist = Genre::createFromObject(Value::object({{"genreId", "102"}, {"genreName", "Jazz"}, {"price", 150}}));
    // The party boards hold the catalogue's bots.
    const std::size_t bots = server().catalogue().bots().size();
    // The order of the rows matters. The second e-mail address is paired, then verified and listed
    // as pending, and unpaired last; the leaderboard needs the party list fetched just before it;
    // playlist 102 is purchased before its activation is saved. A new row should go where the
    // state it needs already exists and where it does not disturb the rows after it. Capturing
    // locals by reference is sound here, since the rows run inside this same function.
    const std::vector<Row> rows = {
        {"api/v3/me/refresh", [] { return SessionController::instance().getFullAuthenticatedUser(); }},
        {"api/v3/me/campaigns", [] { return SessionController::instance().getClientConfig(true); }},
        {"api/v3/account/email/check", [] { return MobileAuthController::validateEmail("new@example.com"); }},
        {"api/v3/account/username/check",
         [=] { return accounts->validateUsernameAndCheckAvailability("annie"); }},
        {"api/v3/account/password/update", [=] { return accounts->updatePassword("another one"); }},
        {"api/v3/account/pairing/add", [=] { return accounts->pairEmail("second@example.com"); }},
        {"api/v3/account/email/verify", [] { return MobileAuthController::instance().sendValidationEmail("second@example.com"); }},
        {"api/v3/account/email/pending", [] { return Vono::fetchPendingEmails(); }},
        {"api/v3/account/pairing/delete", [=] { return accounts->unpairEmail("second@example.com"); }},
        {"api/v3/account/update", [=] { return accounts->selectMainEmail("ann@example.com"); }},
        {"api/v3/profile/bot-leo/get", [] { return ProfileService::instance().getProfile("bot-leo"); }},
        {"api/v3/profile/get", [] { return ProfileService::instance().getProfiles({"bot-ava", "bot-mia"}); }},
        {"api/v3/me/flags/update",
         [] {
             // The row waits on the reading of the flags, not on the update itself, so the update
             // must have been answered by the time that read completes.
             UserFlagsController::instance().setFlag("seenTip", Value(1), true);
             return UserFlagsController::instance().getFlags();
         }},
        {"api/v3/me/flags/get", [] { return UserFlagsController::instance().getFlags(); }},
        {"api/v3/me/settings/update",
         [&] {
             return FuturePtr(calls.setAdvancedSettings(Value::object({{"userId", userId}, {"selectedLanguage", "fr"}}), {}));
         }},
        {"api/v3/me/update", [&] { return calls.updateUser(Value::object({{"userId", userId}, {"firstName", "Ann"}})); }},
        {"api/v3/me/update",
         [] { return PartyManager::installed()->partyService().updatePartyTypesToNotifyAndDisplay(); }},
        {"api/v3/party/current",
         [] {
             // Past the kept reply, so that the list is fetched again.
             PartyService& parties = PartyManager::installed()->partyService();
             parties.purgeNonPlayedGames();
             return parties.getParties();
         }},
        {"api/v3/party/leaderboard",
         [bots] {
             PartyService& parties = PartyManager::installed()->partyService();
             // Uses the list that the party row above has left in the cache. An empty list fails
             // the row with a message instead of indexing element 0.
             const auto listed = parties.getCachedParties();
             if (listed.empty()) return Future::failed(Value("no party listed"));
             // A 200 reply is not enough here: the chained step compares the number of rows, and
             // the entries stored on the party itself, with the catalogue's bots, and wants rank 1
             // on the first entry. A failed future returned from the step becomes the outcome of
             // the row.
             return parties.getLeaderboard(listed[0])->chain([party = listed[0], bots](const Value& rows) -> FuturePtr {
                 if (rows.size() != bots || party->leaderboardEntries().size() != bots || party->leaderboardEntries()[0].rank() != 1)
                     return Future::failed(Value("the bots are not ranked on the party"));
                 return Future::completed(rows);
             });
         }},
        {"api/v3/profile/details",
         registry([&](const TriggerFuturePtr& out) {
             calls.getProfileDetails(
                 userId, ProfileId::createFromId("bot-ava"),
                 [out](const ServerCallEventPtr& event) {
                     // The profile sits under the "data" key. It is read through ProfileDetails,
                     // and the name must come out as "Ava", so a reply of the right shape about
                     // somebody else fails as well.
                     const Either reply = Json::parse(event->target.data);
                     if (reply.isLeft() || !reply.getRight().get("data").isObject()) return out->fail(Value("no data"));
                     const ProfileDetails details(reply.getRight().get("data"));
                     details.getName() == "Ava" ? out->complete() : out->fail(Value("name " + details.getName()));
                 },
                 failureOf(out));
         })},
        {"api/v3/me/block/list",
         registry([&](const TriggerFuturePtr& out) { calls.fetchBlockedUsers(userId, 0, toFuture(out), failureOf(out)); })},
        {"api/v3/pvp/opponents/previous",
         registry([&](const TriggerFuturePtr& out) {
             // This call hands over an already parsed page instead of an event, so toFuture does
             // not fit; the check left to do is that the page is a list.
             calls.getPreviousOpponents(
                 userId, 0, 20, [out](const Value& page) { page.isList() ? out->complete(page) : out->fail(Value("not a list")); },
                 failureOf(out));
         })},
        {"api/v3/pvp/opponents/suggest",
         registry([&](const TriggerFuturePtr& out) {
             // The two ids travel as JSON text inside a string value, not as a list value.
             calls.getSuggestedOpponents(userId, Value("[\"fb1\",\"fb2\"]"), 50, toFuture(out), failureOf(out));
         })},
        {"api/v3/profile/opponent/details",
         registry([&](const TriggerFuturePtr& out) { calls.getOpponentProfileDetailsList(userId, userId, toFuture(out)); })},
        {"api/v3/pvp/match/email/check",
         registry([&](const TriggerFuturePtr& out) { calls.checkEmailExistence("bob@example.com", toFuture(out)); })},
        {"api/v3/pvp/match/login/check",
         registry([&](const TriggerFuturePtr& out) { calls.checkLoginExistence("Leo", toFuture(out)); })},
        {"api/v3/pvp/match/best-matches/matches",
         [] {
             // Both marks of an earlier fetch are reset, so that the row asks the server again
             // rather than resting on matches already held.
             PvPController* pvp = PvPController::instance();
             pvp->bestMatchFetched = false;
             pvp->lastFetchTime = -1;
             return pvp->fetchAndProcessBestMatchesDetails();
         }},
        {"api/v3/pvp/match/best-matches/shuffle",
         registry([&](const TriggerFuturePtr& out) {
             // Takes the opponent to replace from the best matches that the row above fetched. If
             // the first entry is not an OpponentDetails, or has no id, an empty id is sent.
             auto first = MatchProxy::instance().getBestMatchesDetails().at(0).as<OpponentDetails>();
             calls.shuffleBestMatch(userId, first ? first->getOpponentId().value_or("") : "", toFuture(out));
         })},
        {"api/v3/me/powerup/use",
         registry([&](const TriggerFuturePtr& out) { calls.usePowerUp(Value::object({{"userId", userId}}), toFuture(out)); })},
        {"api/v3/pvp/weeklyreset/get", [&] { return calls.getWeeklyResetData(); }},
        {"api/v3/pvp/weeklyreset/collect", [&] { return calls.collectWeeklyReset(); }},
        {"api/v3/songs/likes/is-liking",
         registry([&](const TriggerFuturePtr& out) {
             calls.getLikedObjects(Value::list({Value(userId)}), Value::list({Value("s10101")}), "", toFuture(out),
                                   failureOf(out));
         })},
        {"api/v3/songs/bandsintown",
         registry([&](const TriggerFuturePtr& out) {
             concerts = std::make_shared<BandsInTownInterface>();
             // The listener is added before findEvent, so an immediate answer is heard too. Two
             // artists are asked for, but only the first decides the row: signals for other
             // artists, and those after completion, are ignored. An empty count compares unequal
             // to 1 and therefore fails the row like a wrong number.
             concerts->callOver.add([out](const std::string& artist, std::optional<int> count) {
                 if (artist != "The Iron Lanterns" || out->isComplete()) return;
                 if (count == 1)
                     out->complete();
                 else
                     out->fail(Value("no concert read"));
             });
             concerts->findEvent({"The Iron Lanterns", "Velvet Static"});
         })},
        {"api/v3/playlist/list", [] { return MusicShopController::instance().refreshPlaylistsCatalogIfNecessary(true); }},
        {"api/v3/playlist/categories", [] { return MusicShopController::instance().refreshCategoriesIfNecessary(true); }},
        {"api/v3/playlist/shop", [] { return MusicShopController::instance().refreshHomePageIfNecessary(true); }},
        {"api/v3/analytics/app/open", [&] { return calls.trackAppOpened("https://quavix.example/link"); }},
        {"api/v3/shop/powerups/list",
         registry([&](const TriggerFuturePtr& out) { calls.getPowerUpsList(toFuture(out)); })},
        {"api/v3/me/sales", [] { return PackSaleController::instance()->fetchSaleSatus("local.sale.1"); }},
        {"api/v3/shop/powerups/offer-ping", [] { return PowerupPackController::instance()->pingPowerupOffer(); }},
        {"api/v3/shop/tickets/list",
         [] {
             return FuturePtr(QXVonoServerRequest::call(
                 "api/v3/shop/tickets/list", Value::object({{"deviceType", OffersProxy::getDeviceTypeForOffers()}})));
         }},
        {"api/v3/shop/vip/list", [] { return Vono::shopService()->getPurchasableVipItems(); }},
        {"api/v3/shop/cash/list",
         registry([&](const TriggerFuturePtr& out) { calls.getCashList("USD", toFuture(out), failureOf(out)); })},
        {"api/v3/shop/powerups/purchase",
         [&] {
             return shop->makePowerUpPurchase(Value::object({{"productId", "powerups.pack.3"}, {"price", 100}, {"amount", 3}}),
                                              "shop powerups", "e2e");
         }},
        {"api/v3/playlist/purchase",
         registry([&](const TriggerFuturePtr& out) {
             // The shop's own parser decides the outcome: a reply it does not accept fails the row
             // even when the server answered 200. The parsed reply is passed on either way, so a
             // refusal is printed with the failure.
             shop->purchasePlaylistOnServer(playlist, true, "playlist info", [shop, out](const ServerCallEventPtr& event) {
                 const auto parsed = shop->parsePurchasedPlaylistInfo(event);
                 if (parsed.accepted)
                     out->complete(parsed.reply);
                 else
                     out->fail(parsed.reply);
             });
         })},
        {"api/v3/playlist/activation/batch", [&] { return shop->savePlaylistActivation({}, {"102"}, "my playlists"); }},
        {"api/v3/playlist/details",
         registry([&](const TriggerFuturePtr& out) { calls.getPlaylistInfo(userId, "102", toFuture(out)); })},
        {"api/v3/shop/cash/offer-ping", [&] { return shop->pingPromoCoinsPurchaseRefused(); }},
        {"api/v3/playlist/recommendation/update", [&] { return recommender->getNext(); }},
        {"api/v3/pvp/quiz/get/",
         [&] {
             // Names bot-ava as the opponent, the same one that the nudge and delete rows address
             // further down; the second loader names none and is kept apart, so this quiz is not
             // overwritten.
             loader = std::make_shared<QuizLoader>("e2e", Value::object({{"opponentId", "bot-ava"}}), false, false);
             return loader->getQuizFuture();
         }},
        {"api/v3/pvp/quiz/get/",
         [&] {
             // A random opponent, without one named.
             randomLoader = std::make_shared<QuizLoader>("e2e", Value::object({{"random", 1}}), false, false);
             return randomLoader->getQuizFuture();
         }},
        {"api/v3/pvp/match/best-matches/details",
         registry([&](const TriggerFuturePtr& out) {
             // Read as the incoming-challenge state reads it: the first entry of "details".
             calls.getOpponentsDetails(userId, Value::list({Value("bot-ava")}), [out](const ServerCallEventPtr& event) {
                 const Either parsed = Json::parse(event ? event->target.data : std::string());
                 const Value::List* details = parsed.isRight() ? parsed.getRight().get("details").asList() : nullptr;
                 // The tests run from left to right: the list must exist and have an entry before
                 // front() may be called.
                 if (!details || details->empty() || !details->front().isObject()) {
                     out->fail(Value("no details"));
                     return;
                 }
                 const OpponentDetails opponent(details->front());
                 // Compares two optionals, so a missing id is a mismatch and ends in the failure
                 // branch, where value_or keeps the message from reading an empty optional.
                 if (opponent.getOpponentId() == std::optional<std::string>("bot-ava"))
                     out->complete();
                 else
                     out->fail(Value("details of " + opponent.getOpponentId().value_or("")));
             });
         })},
        {"api/v3/pvp/nudge",
         registry([&](const TriggerFuturePtr& out) {
             calls.nudgeUser(Value::object({{"opponentId", "bot-ava"}, {"userId", userId}}), toFuture(out), failureOf(out));
         })},
        {"api/v3/pvp/quiz/delete",
         registry([&](const TriggerFuturePtr& out) {
             calls.deletePvpStatus(Value::object({{"opponentId", "bot-ava"}, {"userId", userId}}), toFuture(out));
         })},
        {"api/v3/daily-bonus/get", [] { return DailyBonusController::instance()->refreshDailyBonusData(); }},
        {"api/v3/daily-bonus/claim",
         [&] {
             // A new player's first card comes a day later.
             loop().setEpochMs(loop().epochMs() + 86400 * 1000.0);
             // The server's clock is put on the app's new time, 86400 * 1000 ms or one day ahead,
             // so that both sides agree on which card is due. Neither clock is set back, so the
             // rows after this one run on the later day too.
             serverClock.set(loop().epochMs());
             // The card to claim is taken from the signed-in user's own calendar. Without a user
             // or a calendar, or with an index past the end, null is passed instead of a card: in
             // a calendar of 7 cards, index 6 is the last one and 7 gives null.
             const auto user = SessionProxy::instance().currentUser();
             const auto calendar = user ? user->getDailyBonus() : nullptr;
             const int day = calendar ? calendar->currentDayIndex() : 0;
             return DailyBonusController::instance()->claimBonus(
                 calendar && day < static_cast<int>(calendar->calendar().size()) ? calendar->calendar()[day] : nullptr);
         }},
        {"api/v3/daily-bonus/reset", [] { return DailyBonusController::instance()->resetCalendar(); }},
        {"api/v3/playlist/interstitial",
         registry([](const TriggerFuturePtr& out) {
             // The reply is taken after the interstitial controller has read it; a playlist counts
             // as read when its genreId is text.
             InterstitialController::instance()->getAdvertisedPlaylist([out](const Value& playlist) {
                 if (playlist.get("genreId").isText()) out->complete(playlist);
                 else out->fail(Value("no playlist"));
             });
         })},
        {"api/v3/playlist/interstitial/new",
         registry([](const TriggerFuturePtr& out) {
             // Exactly two playlists are expected. Any other number fails the row with the
             // received value, which then appears in the message.
             InterstitialController::instance()->getNewPlaylists([out](const Value& playlists) {
                 if (playlists.size() == 2) out->complete(playlists);
                 else out->fail(playlists);
             });
         })},
        {"api/v3/playlist/interstitial/one-time-offer",
         registry([&](const TriggerFuturePtr& out) {
             // Here the client's own adapter from a future to a callback is used in place of
             // toFuture, so the adapter is exercised along with the request.
             calls.updateOneTimeOffer(userId, "3stars", ServerCallManager::futureToCallback(out));
         })},
        {"api/v3/chat/send",
         [] {
             ChatService& chat = ChatService::instance();
             return chat.sendMessage(VonoTextMessage::createForSending(chat.getChatFor("bot-ava", true), "hi"));
         }},
        {"api/v3/chat/messages", [] { return ChatService::instance().getMessages("bot-ava"); }},
        {"api/v3/chat/read",
         [] {
             ChatService& chat = ChatService::instance();
             // The unread count is first raised to 1, so that there is something to mark as read
             // when markAsRead is called.
             chat.setUnreadCountForUserId("bot-ava", 1);
             return chat.markAsRead(chat.getChatFor("bot-ava"));
         }},
        {"api/v3/chat/notifs/enable",
         [] { return ChatService::instance().updateChatNotificationSettings(ChatService::instance().getChatFor("bot-ava"), false); }},
        {"api/v3/chat/status",
         [&] { return ChatService::instance().getChatStatus(Value::object({{"userId", userId}, {"opponentId", "bot-ava"}})); }},
        {"api/v3/chat/history/hide", [] { return ChatService::instance().eraseChat("bot-ava"); }},
        {"api/v3/profile/bot-ava/report", [] { return ChatService::instance().reportUser("bot-ava", "spam", std::string("rude")); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        // Both log sizes are taken before the call, so the row is judged by its own lines and not
        // by those of earlier rows.
        const std::size_t logs = clientLogs.entries.size();
        const std::size_t lines = serverLog.size();
        FuturePtr done = row.call();
        // A row that never completes ends the whole test, since the rows after it may need its
        // result. The checks below are EXPECTs, so a row that completes with a failure is reported
        // and the table goes on.
        ASSERT_TRUE(until([&] { return done->isComplete(); }));
        EXPECT_TRUE(done->isSuccess()) << (done->isSuccess() ? "" : Json::stringify(done->result()->getLeft()));
        bool answered = false;
        // The leading space and the arrow pin the path at both ends. A line with
        // "api/v3/playlist/interstitial/new -> 200 ok" therefore does not count for the row
        // "api/v3/playlist/interstitial". Other requests may be logged in between; one matching
        // line is enough.
        for (std::size_t i = lines; i < serverLog.size(); ++i)
            answered = answered || serverLog[i].find(" " + row.path + " -> 200 ok") != std::string::npos;
        EXPECT_TRUE(answered);
        EXPECT_EQ(errorsSince(logs), "");
    }
    // The round the loader read: five questions of four songs with clips of this server.
    ASSERT_TRUE(loader && loader->quiz());
    ASSERT_EQ(loader->quiz()->getQuestions().size(), 5u);
    ASSERT_TRUE(randomLoader && randomLoader->quiz());
    EXPECT_EQ(randomLoader->quiz()->getQuestions().size(), 5u);

    // The reports: an analytics batch with a client log in it, a crash id, a counter, the ping.
    const std::size_t lines = serverLog.size();
    // The app configures no SDK tracking sink (reported), so the batch goes out here as the
    // sink sends it, through the client's server access.
    const Value records = Value::list({Value::object({{"eventName", "clientLog"}, {"message", "a client log"}}),
                                       Value::object({{"eventName", "pageView"}, {"pageName", "welcome"}})});
    // The records go out as JSON text in eventData, not as a nested list, so the server has to
    // parse that text again before it can count the client log in it.
    FuturePtr batch = TrackingServerAccess().call(
        std::string(TrackingService::EVENTS_PATH),
        Value::object({{"eventData", Json::stringify(records)}, {"sessionId", "s-1"}, {"batchTime", 1700000000}}));
    // Nothing is kept from this call or the two after it, so their arrival can only be seen in the
    // server's log.
    calls.sendCrashId(Value::object({{"crashId", "c-1"}}));
    calls.incrementCounter("e2e");
    calls.trackPlaybackSamples(Value::list({Value::object({{"song", "s10101"}, {"duration", 2.5}})}));
    // Searches the log from the size taken before the reports and adds one for each match. The
    // limit of 70000 ms leaves ample room for the ping, which comes 30 s after the last call.
    ASSERT_TRUE(until([&] {
        int seen = 0;
        for (std::size_t i = lines; i < serverLog.size(); ++i)
            for (const char* path : {"analytics/events -> 200 ok", "analytics/crash -> 200 ok",
                                     "analytics/counter/increment -> 200 ok", "GET api/v3/analytics/song/playback -> 200 ok",
                                     "me/ping -> 200 ok"})
                seen += serverLog[i].find(path) != std::string::npos;
        return seen >= 5;
    }, 70000)) << "the ping follows 30 s after the last call; the server heard:\n" << [&] {
        // This function is called in place, but only when the wait has failed, so it lists what
        // the server had heard by the end of the wait and not at its start.
        std::string heard;
        for (std::size_t i = lines; i < serverLog.size(); ++i) heard += serverLog[i] + "\n";
        return heard;
    }();
    EXPECT_TRUE(batch->isSuccess());
    // The log lines show only that the requests were accepted; these counters show that the server
    // also read their bodies. Exactly one playback sample was sent in this test, hence the exact
    // count for it.
    EXPECT_GE(serverState()["analytics"]["clientLogs"].get<int>(), 1);
    EXPECT_GE(serverState()["analytics"]["crashIds"].get<int>(), 1);
    EXPECT_EQ(serverState()["analytics"]["playbackSamples"].get<int>(), 1);
    // Covers the whole server log, sign-up and login included, not just the rows. The text "-> 200
    // ok" is 9 characters long, so its first occurrence must start 9 before the end: in a line of
    // 40 characters, at index 31. A line with another status, or with anything after "ok", fails.
    for (const std::string& line : serverLog) EXPECT_EQ(line.find("-> 200 ok"), line.size() - 9) << line;
}

}  // namespace
}  // namespace qx::test
