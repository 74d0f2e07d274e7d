// The whole app against the local server with one reply changed on its way back, over the
// flows a player goes through most: whatever the change, no balance takes a value the server
// never held, nobody is signed out, and no wait outlasts the request's time-out without a
// popup or a way back.
//
// The suite runs a part of the table of cases: those that once went wrong and two per flow drawn
// with a fixed seed; with QX_BAD_REPLIES=all the whole table runs, with QX_BAD_REPLIES=<n> n
// drawn per flow. Each case prints one line "bad reply: <case> -> <outcome>" (ok, or the kinds
// of its failures, with how the app ended the flow when it did).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "chat/ChatController.h"
#include "chat/ui/ChatScreen.h"
#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/commentBox/KeyboardUpState.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomePullToRefresh.h"
#include "home/HomeScreen.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizScreenController.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PartyQuizScreen.h"
#include "party/round/PostgameView.h"
#include "platform/display/MouseEvent.h"
#include "platform/net/HttpTransportScope.h"
#include "platform/textinput/NativeTextInput.h"
#include "practice/PracticeModeMachine.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileScreen.h"
#include "pvp/PvPStatus.h"
#include "pvp/PvpMachine.h"
#include "pvp/PvpStateNewChallengeScreen.h"
#include "pvp/QuizController.h"
#include "quiz/QuizMachine.h"
#include "quiz/screen/QuizScreen.h"
#include "server/IPackSaleController.h"
#include "server/IPvPController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "settings/SettingsController.h"
#include "settings/screens/GameSettings.h"
#include "settings/screens/SettingsScreen.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"
#include "shop/currency/CoinsList.h"
#include "shop/currency/ShopCoinsScreen.h"
#include "shop/vip/VipData.h"
#include "support/FakeInAppPurchaseBridge.h"
#include "support/QtTextInputDriver.h"
#include "support/QuizFlowDriver.h"
#include "support/RecordingScreen.h"
#include "support/ReplyChange.h"
#include "support/ReplyChangingTransport.h"
#include "ui/CashAmountUIManager.h"
#include "ui/MobileStageText.h"
#include "ui/PowerUpUIManager.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {

// The screens the flows reach by class name only, linked into this test.
void badReplyFlowsLinkTheirScreens() { (void)std::make_shared<ProfileScreen>(); }

namespace {

// The order counts: badReplyCasesToRun groups the cases in a map sorted by this enum and draws for
// one flow after another from a single generator, so moving or inserting a value changes which
// cases the later flows get.
enum class BadReplyFlow {
    NewPlayerToHome,
    StoredPlayerStart,
    HomeRefresh,
    ChallengeRound,
    PracticeRound,
    CoinPack,
    DailyBonus,
    PartyRound,
    ChatMessage,
    Profile,
    Settings,
};

// The name starts the gtest name of a case and is part of the key by which duplicates are dropped,
// so two flows must not share one. The "?" is reached only by a value outside the enum.
std::string badReplyFlowName(BadReplyFlow flow) {
    switch (flow) {
        case BadReplyFlow::NewPlayerToHome: return "NewPlayerToHome";
        case BadReplyFlow::StoredPlayerStart: return "StoredPlayerStart";
        case BadReplyFlow::HomeRefresh: return "HomeRefresh";
        case BadReplyFlow::ChallengeRound: return "ChallengeRound";
        case BadReplyFlow::PracticeRound: return "PracticeRound";
        case BadReplyFlow::CoinPack: return "CoinPack";
        case BadReplyFlow::DailyBonus: return "DailyBonus";
        case BadReplyFlow::PartyRound: return "PartyRound";
        case BadReplyFlow::ChatMessage: return "ChatMessage";
        case BadReplyFlow::Profile: return "Profile";
        case BadReplyFlow::Settings: return "Settings";
    }
    return "?";
}

// A reply a flow reads: the occurrence-th request to that path once the flow's changed part
// begins, and the keys of it whose values the table changes.
struct BadReplyRequest {
    BadReplyFlow flow;
    std::string path;
    int occurrence;
    // A dot steps into an object: "user.tickets.balance" is the balance inside tickets inside
    // user. An empty list leaves the reply with the changes of the whole body only, as for
    // email/pending.
    std::vector<std::string> keys;
};

// The replies each flow reads, with the keys the client takes from them.
const std::vector<BadReplyRequest>& badReplyRequests() {
    using F = BadReplyFlow;
    // A path may stand in several rows. Within one flow the occurrence tells them apart, as with
    // the two email checks of a new player; between flows the flow's name does.
    static const std::vector<BadReplyRequest> requests = {
        {F::NewPlayerToHome, "api/v3/account/email/check", 1, {"free"}},
        {F::NewPlayerToHome, "api/v3/account/email/check", 2, {"free"}},
        {F::NewPlayerToHome, "api/v3/account/create", 1,
         {"user", "user.id", "user.cash", "user.powerups", "user.tickets", "pvp", "meData", "meData.userId", "meData.authToken"}},
        {F::NewPlayerToHome, "api/v3/account/email/pending", 1, {}},
        {F::NewPlayerToHome, "api/v3/me/refresh", 1, {"user", "user.cash", "pvp"}},
        {F::StoredPlayerStart, "api/v3/me/refresh", 1,
         {"user", "user.cash", "user.powerups", "user.tickets", "user.tickets.balance", "pvp", "serverTimestamp", "dailySpinTimestamp"}},
        {F::StoredPlayerStart, "api/v3/party/current", 1, {"event", "coins", "powerUps", "tickets"}},
        {F::StoredPlayerStart, "api/v3/pvp/weeklyreset/get", 1, {"lastResetWeekId", "user.powerups"}},
        {F::StoredPlayerStart, "api/v3/me/flags/get", 1, {"data"}},
        {F::HomeRefresh, "api/v3/me/refresh", 1, {"user", "user.cash", "user.powerups", "user.tickets", "pvp", "serverTimestamp"}},
        {F::HomeRefresh, "api/v3/me/campaigns", 1, {"sales", "carousel", "interstitials"}},
        {F::ChallengeRound, "api/v3/pvp/quiz/get/", 1,
         {"quiz", "quiz.questions", "quiz.currentState", "quiz.createdBy", "previousQuiz", "opponentId", "pvpId"}},
        {F::ChallengeRound, "api/v3/pvp/quiz/finish", 1, {"cash", "powerups", "newAchievements"}},
        {F::PracticeRound, "api/v3/pvp/quiz/bots/get", 1, {"quizDatas", "quizDatas.questions", "quizDatas.genreId", "userCash"}},
        {F::PracticeRound, "api/v3/pvp/quiz/bots/finish", 1, {"cash", "powerups", "newAchievements"}},
        {F::CoinPack, "api/v3/shop/purchase/confirm", 1, {"credited", "cash", "powerups", "tickets", "tickets.balance"}},
        {F::DailyBonus, "api/v3/daily-bonus/claim", 1, {"user", "user.cash", "user.powerups", "user.tickets", "user.dailyBonus"}},
        {F::PartyRound, "api/v3/party/quiz/fetch", 1, {"quiz", "quiz.questions", "quiz.opponents"}},
        {F::PartyRound, "api/v3/party/quiz/start", 1, {"quiz", "quiz.id", "event", "coins", "powerUps", "tickets"}},
        {F::PartyRound, "api/v3/party/quiz/finish", 1, {"event", "nextQuiz", "coins", "powerUps", "tickets", "experience"}},
        {F::ChatMessage, "api/v3/chat/status", 1, {"chatStatus", "opponentChatInfo", "meetInfo"}},
        {F::ChatMessage, "api/v3/chat/messages", 1, {"messages", "hasMore", "id"}},
        {F::ChatMessage, "api/v3/chat/send", 1, {"message", "message.sentAt"}},
        {F::Profile, "api/v3/profile/details", 1, {"data", "data.id", "data.opponents", "data.playlists"}},
        {F::Settings, "api/v3/me/flags/update", 1, {"data"}},
    };
    return requests;
}

// Copied by value through the drawing and into gtest. Two cases count as the same when their
// name() is the same, so any field added here that sets cases apart has to go into the name as
// well.
struct BadReplyCase {
    BadReplyFlow flow;
    std::string path;
    int occurrence;
    std::string key;  // empty for a change of the whole reply
    ReplyChange change;

    // Occurrence 1 and an empty key leave no trace. The refresh of StoredPlayerStart with key
    // user.tickets.balance begins StoredPlayerStart_api_v3_me_refresh_user_tickets_balance_ and
    // ends with the change's name; the second email check has a _2 after its path.
    std::string name() const {
        std::string out = badReplyFlowName(flow) + "_" + path + (occurrence > 1 ? "_" + std::to_string(occurrence) : "") +
                          (key.empty() ? "" : "_" + key) + "_" + nameOf(change);
        // gtest takes only letters, digits and underscores in a parameter's name, so slashes and
        // dots are replaced. A path that ends in a slash gives two underscores in a row. The cast
        // is there because isalnum is undefined for a negative char.
        for (char& c : out)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return out;
    }
};

// gtest finds this by argument-dependent lookup and prints a parameter with it; without it a
// failure would show the struct's raw bytes.
void PrintTo(const BadReplyCase& c, std::ostream* out) { *out << c.name(); }

// Every case: each reply of each flow with each change of the whole reply, and each of its
// keys with each change of a value.
std::vector<BadReplyCase> allBadReplyCases() {
    // A row adds the number of reply changes plus its number of keys times the number of value
    // changes, so a row with five keys costs five full sets of value changes. That product is why
    // an ordinary run takes a sample.
    std::vector<BadReplyCase> cases;
    for (const BadReplyRequest& request : badReplyRequests()) {
        for (ReplyChange change : replyChanges()) cases.push_back({request.flow, request.path, request.occurrence, {}, change});
        for (const std::string& key : request.keys)
            for (ReplyChange change : valueChanges())
                cases.push_back({request.flow, request.path, request.occurrence, key, change});
    }
    return cases;
}

// Cases that once went wrong, run every time.
std::vector<BadReplyCase> badReplyCasesOnceWrong() {
    using F = BadReplyFlow;
    using C = ReplyChange;
    // With QX_BAD_REPLIES=all this list is not read, so a case added here needs its path,
    // occurrence and key in badReplyRequests too, or the full run would leave it out.
    return {
        {F::ChallengeRound, "api/v3/pvp/quiz/finish", 1, "cash", C::PlusHuge},
        {F::CoinPack, "api/v3/shop/purchase/confirm", 1, "cash", C::Null},
        {F::CoinPack, "api/v3/shop/purchase/confirm", 1, "powerups", C::MinusOne},
        {F::StoredPlayerStart, "api/v3/party/current", 1, "coins", C::OtherType},
        {F::StoredPlayerStart, "api/v3/party/current", 1, "powerUps", C::Null},
        {F::PartyRound, "api/v3/party/quiz/finish", 1, "coins", C::OtherType},
        {F::StoredPlayerStart, "api/v3/me/refresh", 1, "user", C::KeyRemoved},
        {F::HomeRefresh, "api/v3/me/refresh", 1, "pvp", C::KeyRemoved},
        {F::NewPlayerToHome, "api/v3/account/email/check", 2, "", C::TruncatedBody},
        {F::NewPlayerToHome, "api/v3/account/create", 1, "meData", C::Null},
        {F::ChallengeRound, "api/v3/pvp/quiz/get/", 1, "quiz", C::OtherType},
        {F::ChallengeRound, "api/v3/pvp/quiz/get/", 1, "quiz.currentState", C::NaNText},
        {F::PracticeRound, "api/v3/pvp/quiz/bots/get", 1, "quizDatas", C::KeyRemoved},
        {F::ChatMessage, "api/v3/chat/messages", 1, "", C::JsonErrorBody},
        {F::Profile, "api/v3/profile/details", 1, "", C::Status500},
    };
}

// The cases this run takes: QX_BAD_REPLIES "all"; otherwise those that once went wrong and a
// number per flow (QX_BAD_REPLIES, 2 when unset) drawn with a fixed seed.
std::vector<BadReplyCase> badReplyCasesToRun() {
    const std::vector<BadReplyCase> all = allBadReplyCases();
    const char* option = std::getenv("QX_BAD_REPLIES");
    // getenv gives null for an unset variable, and a string cannot be built from null. Unset and
    // set to nothing therefore mean the same: the default of two per flow.
    const std::string chosen = option ? option : "";
    if (chosen == "all") return all;
    // atoi gives 0 for text that is no number, and the lower bound turns that, 0 and negative
    // numbers into 1. So a mistyped option still draws one case per flow.
    const int perFlow = chosen.empty() ? 2 : std::max(1, std::atoi(chosen.c_str()));
    std::vector<BadReplyCase> out = badReplyCasesOnceWrong();
    // The listed cases are taken out of the pool before drawing. gtest refuses two parameters of
    // one name in a suite, and a draw spent on a listed case would add nothing.
    std::set<std::string> taken;
    for (const BadReplyCase& c : out) taken.insert(c.name());
    std::map<BadReplyFlow, std::vector<BadReplyCase>> byFlow;
    for (const BadReplyCase& c : all)
        if (!taken.count(c.name())) byFlow[c.flow].push_back(c);
    // One generator serves all flows in turn, so a new row or a new listed case can shift the
    // draws of its own flow and of those after it. The engine's numbers are fixed by the standard
    // but std::shuffle's use of them is not, so another standard library may draw other cases from
    // the same seed.
    std::mt19937 random(146);
    for (auto& [flow, cases] : byFlow) {
        std::shuffle(cases.begin(), cases.end(), random);
        // A flow with fewer cases left than asked for gives what it has. By default the run is the
        // 15 listed cases and up to 2 for each of the 11 flows, 37 at most.
        for (int i = 0; i < perFlow && i < static_cast<int>(cases.size()); ++i) out.push_back(cases[static_cast<std::size_t>(i)]);
    }
    return out;
}

// Balances by kind: those the server held, from its state and its replies.
struct BadReplyBalances {
    // The sets only grow while a case runs. A balance the server held earlier stays acceptable at
    // the end, so an app that kept its old value because a reply was unusable passes.
    std::set<long long> coins;
    std::set<long long> powerups;
    std::set<long long> tickets;
    std::set<long long> vipEnds;

    // Null, text, booleans, objects and arrays give nothing. A fraction is cut towards zero, 12.9
    // becoming 12, and NaN and infinity are refused first because converting them to an integer is
    // undefined.
    static std::optional<long long> whole(const nlohmann::ordered_json& value) {
        if (value.is_number_integer()) return value.get<long long>();
        if (value.is_number_float() && std::isfinite(value.get<double>())) return static_cast<long long>(value.get<double>());
        return std::nullopt;
    }
    // The balances of a reply or of the server's player record: at its top and in its player
    // object, where the client reads them.
    void collect(const nlohmann::ordered_json& json) {
        // Safe to call with whatever a body parsed to: an array, a number or null adds nothing.
        // The same test stops the recursion below when "user" is not an object.
        if (!json.is_object()) return;
        // The replies name the same balance differently: the table has cash for the round's end,
        // coins for the party and userCash for the practice quizzes. They all go into one set,
        // since the app shows one count of coins.
        for (const char* key : {"cash", "coins", "userCash"})
            if (auto n = json.contains(key) ? whole(json[key]) : std::nullopt) coins.insert(*n);
        for (const char* key : {"powerups", "powerUps", "powerup"})
            if (auto n = json.contains(key) ? whole(json[key]) : std::nullopt) powerups.insert(*n);
        if (json.contains("tickets")) {
            // Tickets come as a bare number or as an object with a balance; whole() gives nothing
            // for the object, so at most one of the two branches adds a value.
            const auto& t = json["tickets"];
            if (auto n = whole(t)) tickets.insert(*n);
            if (t.is_object() && t.contains("balance"))
                if (auto n = whole(t["balance"])) tickets.insert(*n);
        }
        // Kept in the unit the server writes. checkBalancesAgainstTheServer divides the client's
        // end by 1000 before it looks here.
        if (json.contains("vip") && json["vip"].is_object() && json["vip"].contains("endDate"))
            if (auto n = whole(json["vip"]["endDate"])) vipEnds.insert(*n);
        // A reply such as {"user": {"cash": 50, "tickets": {"balance": 3}}} adds 50 coins and 3
        // tickets by this second pass.
        if (json.contains("user")) collect(json["user"]);
    }
};

// The app against the local server through a transport that can change one reply.
class BadReplyFixture : public LocalServerFixture {
protected:
    void TearDown() override {
        // The app ends while the changing transport still carries its requests.
        stopApp();
    }

    // Ann signed in at home with Bob's challenge listed: that game.
    PvPStatusPtr signInWithBobsChallenge() {
        const Player ann = createPlayer("ann@example.com", "ann");
        const Player bob = createPlayer("bob@example.com", "bob");
        playRound(bob, ann);
        // A fatal assertion inside a helper returns from that helper only, so a failed playRound
        // has to be asked for here. The null result then stops the caller at its own ASSERT.
        if (HasFatalFailure() || !startApp()) return nullptr;
        signInByEmail();
        PvPStatusPtr game;
        // The condition also fills game as it polls, so the challenge found is the one that made
        // the wait end. The controller may not be installed yet in early frames, hence the null
        // test.
        const bool listed = arriveHome([&] {
            IPvPController* pvp = IPvPController::installed();
            return (game = pvp ? pvp->getPvpStatus(bob.id) : nullptr) != nullptr;
        });
        // The callers arm their change after this. The second of frames gives requests of the
        // arrival time to pass first, as the occurrence is counted from the arming.
        run(1000);
        return listed ? game : nullptr;
    }

    // The order of these two counts: members are destroyed in reverse, so the scope that refers to
    // the changer goes first and the changer after it. Both go before the base's transport, which
    // the changer wraps.
    ReplyChangingTransport changer{transport};
    HttpTransportScope changerScope{changer};
};

// One case of the table: its flow's unchanged part, the change armed, then the rest of the flow
// watched for balances, sign-outs and waits.
class BadReplyFlowTest : public BadReplyFixture, public ::testing::WithParamInterface<BadReplyCase> {
protected:
    BadReplyFlowTest() {
        // Replies from before the arming are collected too, so the balances of the sign-in count
        // as held. The parser is told not to throw: a cut-off or non-JSON body gives a discarded
        // value and is passed over. The server's own state is read at every reply, which catches
        // values that a later request replaces.
        changer.onReply = [this](const std::string&, const std::string& body) {
            const auto json = nlohmann::ordered_json::parse(body, nullptr, false);
            if (!json.is_discarded()) held.collect(json);
            noteServerBalances();
        };
    }
    const BadReplyCase& badCase() const { return GetParam(); }

    // --- What is watched

    // The player's balances as the server holds them, added to the values it held.
    void noteServerBalances() {
        // The remembered id goes first, so the server's record is still read after the app has
        // lost its player. Before any sign-in both are empty and there is nothing to note.
        const std::string id = player.empty() ? signedInId() : player;
        if (id.empty()) return;
        const auto& players = serverState()["players"];
        if (!players.contains(id)) return;
        const auto& p = players[id];
        held.collect(p);
        // A player without tickets of their own has the server's first ten.
        if (!p.contains("tickets")) held.tickets.insert(10);
    }
    // Once a frame: every balance shown is a count in range, and the player, once signed in,
    // stays signed in.
    void observe() {
        // player keeps the last id seen and is not cleared when the id goes away; that difference
        // is how a sign-out shows. For a new player it is empty until the account exists, so the
        // signed-out screens at the beginning are no failure.
        const std::string id = signedInId();
        if (!id.empty()) player = id;
        // The flag makes this fire once. The screen named is thus the one on which the id was
        // first found missing, not a later one.
        if (!player.empty() && id.empty() && !signedOut) {
            signedOut = true;
            fail("signout", "the player was signed out on screen " + currentScreenName());
        }
        // The balances of a signed-in player only: a sign-out is its own failure.
        const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
        if (!user || id.empty()) return;
        // The user's own counts and those the UI managers show are kept apart, so a bad value can
        // reach one and not the other. All four must be zero or more on every watched frame, so a
        // wrong value that is put right before the end is caught as well.
        const std::pair<const char*, long long> shown[] = {
            {"coins", user->cash()},
            {"power-ups", user->powerups()},
            {"coins shown", CashAmountUIManager::cashAmount()},
            {"power-ups shown", PowerUpUIManager::powerupAmount()},
        };
        for (const auto& [what, value] : shown)
            if (value < 0) fail("balance", std::string(what) + " " + std::to_string(value));
        // For tickets -1 is let through: the check at the end treats it as a balance not known.
        // Only values below it are wrong here.
        if (user->tickets() < -1) fail("balance", "tickets " + std::to_string(user->tickets()));
        // No profile, no VIP and a VIP without an end all pass. An end that is there must be
        // finite.
        if (const auto me = ProfileService::me(); me && me->vip() && me->vip()->endDate() && !std::isfinite(*me->vip()->endDate()))
            fail("balance", "a VIP end that is no time");
    }
    // After the flow: every balance is one the server held.
    void checkBalancesAgainstTheServer() {
        // The state is read once more because the server may have changed a balance after the last
        // reply that was noted.
        noteServerBalances();
        const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
        if (!user || signedInId().empty()) return;
        // The value given as unknown passes without a look at the set; so does any value the
        // server held. With 100 and 250 held, 250 passes and 249 fails as "coins 249, the
        // server's: 100 250".
        const auto check = [&](const char* what, long long value, const std::set<long long>& values, long long unknown) {
            if (value == unknown || values.count(value)) return;
            std::string list;
            for (long long v : values) list += " " + std::to_string(v);
            fail("balance", std::string(what) + " " + std::to_string(value) + ", the server's:" + list);
        };
        // The -2 passed over here is below zero, so if a watched frame showed it, observe() has
        // already recorded it as a balance failure.
        check("coins", user->cash(), held.coins, -2);
        check("coins shown", CashAmountUIManager::cashAmount(), held.coins, -2);
        check("power-ups", user->powerups(), held.powerups, -2);
        check("power-ups shown", PowerUpUIManager::powerupAmount(), held.powerups, -2);
        check("tickets", user->tickets(), held.tickets, -1);
        // The division brings the client's end to the server's unit: 5000000 here matches a held
        // 5000. A result of 0 is taken as no known end.
        if (const auto me = ProfileService::me(); me && me->vip() && me->vip()->endDate())
            check("VIP end", static_cast<long long>(*me->vip()->endDate() / 1000), held.vipEnds, 0);
    }
    // Keeps the first of a kind, since observe() would otherwise report the same bad balance frame
    // after frame. Nothing is raised here: the flow goes on, and the test body turns what was
    // gathered into gtest failures at the end.
    void fail(const std::string& kind, const std::string& what) {
        if (!failures.count(kind)) failures[kind] = what;
    }

    // --- Waiting

    // Whether the player is free again after the change: a popup, or a screen of rest (where
    // the flow's player is not kept waiting) without the loading overlay.
    bool endedByTheApp() const {
        // A popup counts even under the loading overlay, while a screen of rest does not. atRest
        // is tested for being set, as a flow may wait before it has given one.
        ScreenManager* screens = currentScreenManager();
        if (!screens) return false;
        if (screens->getCurrentPopUp()) return true;
        return !screens->isLoadingScreenDisplayed() && atRest && atRest();
    }
    // An arrival screen that its data brought (the daily bonus, the past week's results): the
    // player goes on by its own button.
    bool atArrivalScreen() const {
        const std::string name = currentScreenName();
        return name == "DailyBonusScreen" || name == "ResetWeeklyScoreAnimation";
    }
    // Waits until done holds; false once the flow cannot go on: the changed reply ended it
    // (a popup, or the player back at rest for a while), or this wait ran past the changed
    // request's time-out (a failure), or the flow itself did not go on (a failure).
    bool step(const std::string& what, const std::function<bool()>& done, double maxMs = 30000) {
        // Once a flow has ended, later steps return at once without touching the app, so the first
        // way it ended stays the one reported. Each flow returns on false, because the screens the
        // next lines need may not be there.
        if (ended) return false;
        bool reached = false;
        // A screen of rest has to last REST_MS without a break, because many flows start on one:
        // after a tap, home can stay in view for some frames before the app moves on. Leaving it
        // starts the count anew.
        std::optional<TimeMs> restSince;
        const TimeMs started = loop().now();
        // The changed request may use its whole time-out, with 5 seconds more for the app to
        // react. A time-out of 45000 gives 50000; one of 30000 or less gives 35000. With the
        // default maxMs a wait before any change therefore lasts at most 65000.
        const TimeMs budget = std::max<TimeMs>(changer.changedRequestTimeoutMs(), 30000) + 5000;
        // The lambda returns true for every way a wait can end, so finished alone does not say
        // that the goal came; reached does.
        const bool finished = untilPastInterstitials([&] {
            observe();
            // The goal is tested before the app's own end. If both hold in one frame, as when the
            // awaited page is also a screen of rest, the step counts as reached.
            if ((reached = done())) return true;
            // Before the change a popup or a screen of rest means nothing about it, so the wait
            // goes on until the outer limit.
            if (!changer.changed()) return false;
            if (endedByTheApp()) {
                if (!restSince) restSince = loop().now();
                // A popup ends the wait at once, since it is itself the answer to the player. A
                // screen of rest must first prove lasting.
                if (loop().now() - *restSince >= REST_MS || (currentScreenManager() && currentScreenManager()->getCurrentPopUp())) return true;
            } else {
                restSince.reset();
            }
            // Counted from the later of the change and the start of this step. A step that begins
            // a minute after the change still has its full budget and does not fail on its first
            // frame.
            return loop().now() > std::max(*changer.changedAt(), started) + budget;
        }, maxMs + static_cast<double>(budget));
        if (reached) return true;
        ended = true;
        // With QX_SCREENSHOT_DIR set, how the flow ended.
        screenshot("badreply_" + badCase().name());
        // Ended by the app is an accepted outcome, not a failure. It is asked again here because
        // the wait may also have stopped on its deadline, with the player still held up.
        if (finished && changer.changed() && endedByTheApp()) {
            endedHow = currentScreenManager()->getCurrentPopUp() ? "popup" : "back at " + currentScreenName();
            return false;
        }
        std::string screens;
        // The last six screens at most: with 8 shown it begins at index 2. The comparison comes
        // first because the size is unsigned and 3 minus 6 would wrap to a huge index.
        for (std::size_t i = screensShown.size() > 6 ? screensShown.size() - 6 : 0; i < screensShown.size(); ++i)
            screens += " " + screensShown[i];
        const std::string where = ": screen " + currentScreenName() +
                                  (currentScreenManager() && currentScreenManager()->isLoadingScreenDisplayed() ? " under the loading overlay" : "") +
                                  " (last shown:" + screens + ")";
        // A stall after the change is the fault the test looks for; one before it means the flow
        // itself broke. Whether the request was asked for tells a flow that did not get that far
        // from a reply that was not changed.
        if (changer.changed())
            fail("wait", what + " did not come and nothing ended the wait" + where);
        else
            fail("flow", what + " did not come before the change (" + (changer.asked() ? "asked" : "not asked") + ")" + where);
        return false;
    }
    // Runs a while, still watching.
    void settle(double ms) {
        // The condition ends the wait itself at the wanted time; the 100 more keep the outer limit
        // from cutting in first. It differs from run() in that balances and the sign-in are looked
        // at on every frame.
        const TimeMs end = loop().now() + static_cast<TimeMs>(ms);
        untilPastInterstitials([&] {
            observe();
            return loop().now() >= end;
        }, ms + 100);
    }

    // --- The flows: the unchanged part, arming, then the part under change

    void arm() {
        // The id is stored before the balances are noted, so that the right record is read. A new
        // player has none yet, and then the last call here adds nothing.
        if (const std::string id = signedInId(); !id.empty()) player = id;
        const BadReplyCase& c = badCase();
        // An empty key asks transportChange for a change of the whole reply. Whatever must not be
        // counted towards the occurrence has to be done before this line.
        changer.arm(c.path, c.occurrence, transportChange(c.key, c.change));
        noteServerBalances();
    }

    void signInAtHome() {
        // The assertions here leave this method only. Callers wrap it in ASSERT_NO_FATAL_FAILURE,
        // without which they would go on to use an app that did not start.
        createAccount();
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        ASSERT_TRUE(arriveHome()) << currentScreenName();
        run(2000);
        atRest = [this] { return currentScreenName() == "HomeScreen"; };
    }

    void newPlayerToHome() {
        // Home is not among these: a new player who reaches it without a profile, or with an
        // interstitial still due, is neither through the flow nor free again.
        atRest = [this] {
            const std::string name = currentScreenName();
            return name == "WelcomeScreen" || name == "SignUpScreen" || name == "WelcomeBackScreen";
        };
        arm();
        // The change is armed before the start, so a reply read during the start can already be
        // the changed one. A start that fails is then the app's endless wait; otherwise it is the
        // flow that broke.
        if (!startApp()) return fail(changer.changed() ? "wait" : "flow", "the app did not start");
        if (!step("the welcome screen", [&] { return current<WelcomeScreen>() != nullptr; })) return;
        current<WelcomeScreen>()->emailField()->showText("new@example.com");
        tap("emailLoginButton");
        if (!step("the sign-up screen", [&] { return current<SignUpScreen>() != nullptr; })) return;
        run(500);
        tap("confirmButton");
        // A new account goes on from home to the onboarding's intro.
        step("home or the onboarding with the new player", [&] {
            // Both ways through need the profile as well, so a screen that opened without the new
            // player's data does not pass.
            const std::string name = currentScreenName();
            return (name == "FTUEIntro" || (name == "HomeScreen" && arrivalInterstitialDue().empty())) && ProfileService::me();
        });
    }

    void storedPlayerStart() {
        ASSERT_NO_FATAL_FAILURE(signInAtHome());
        // Read while the app still runs. In the second start observe() holds the stored player to
        // this id, so an app that comes up without it is reported as a sign-out.
        player = signedInId();
        stopApp();
        // The app's end takes every installed instance out, the transport too.
        IHttpTransport::setCurrent(&changer);
        arm();
        if (!startApp()) return fail(changer.changed() ? "wait" : "flow", "the app did not start");
        // An arrival screen is added because the second start may bring one before home, and the
        // player leaves it by its own button.
        atRest = [this] { return currentScreenName() == "HomeScreen" || atArrivalScreen(); };
        step("home with the stored player", [&] {
            return currentScreenName() == "HomeScreen" && answered("api/v3/me/refresh") > 1 && arrivalInterstitialDue().empty();
        });
    }

    void homeRefresh() {
        ASSERT_NO_FATAL_FAILURE(signInAtHome());
        atRest = [this] {
            // Home is rest only while its list is not loading; a spinner that does not stop would
            // otherwise pass as a player who is free.
            return (current<HomeScreen>() && !current<HomeScreen>()->homePullToRefresh().isLoading()) || atArrivalScreen();
        };
        arm();
        // The counts run from before this flow's gesture, so they are compared with a value taken
        // here rather than with zero.
        const int before = answered("api/v3/me/refresh");
        pullDownAndLetGo();
        if (!step("the refresh", [&] { return asked("api/v3/me/refresh") > before; })) return;
        // Not loading is also true in the moment before a refresh begins, so a new answer is
        // required with it.
        step("the list refreshed", [&] {
            return current<HomeScreen>() && !current<HomeScreen>()->homePullToRefresh().isLoading() && answered("api/v3/me/refresh") > before;
        });
    }

    void challengeRound() {
        const Player me = createPlayer("ann@example.com");
        // Opens the challenge at the server before the app starts, so the app has it to play. As
        // it is done before the arming, it does not use up the occurrence that the app's own
        // request should have.
        const localserver::Json opened = call(me, "api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}});
        ASSERT_TRUE(opened.contains("quiz")) << opened.dump();
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        ASSERT_TRUE(arriveHome()) << currentScreenName();
        standIns().screen("ResultScreen");
        standIns().screen("NewChallengeDetailsScreen");
        SongPlayerManager::install(songs.get());
        run(2000);
        // Home stays in view while the challenge is fetched, so it counts as rest only when no
        // quiz is active. After the challenge is accepted this is replaced by plain home.
        atRest = [this] { return currentScreenName() == "HomeScreen" && !(QuizController::instance() && QuizController::instance()->isActive()); };
        arm();
        QuizController::instance()->playChallengeWithUserId("bot-ava");
        if (!step("the challenge's details", [&] { return currentScreenName() == "NewChallengeDetailsScreen"; })) return;
        // The details screen is a RecordingScreen here with no button to tap, so the accept event
        // is sent from it directly; without that event the machine would not go on to the round.
        current<RecordingScreen>()->dispatchEvent(PvpStateNewChallengeScreen::EVENT_ACCEPT_CHALLENGE);
        atRest = [this] { return currentScreenName() == "HomeScreen"; };
        if (!step("the round on the quiz screen", [&] { return stateName() == "PvpStatePlayQuiz" && current<QuizScreen>() != nullptr; }))
            return;
        driver = std::make_unique<QuizFlowDriver>(*Game::current()->screenManager());
        // Must follow the step above: the quiz machine is read once the state that plays the quiz
        // has been reached.
        driver->follow(machine()->currentQuizMachine);
        if (!step("the first clip", [&] { return !driver->heard.empty(); })) return;
        // A round that cannot be played through is a failure of the flow only while nothing was
        // changed. After the change the next step decides whether the app let the player go.
        if (!driver->playRound([](int) { return true; })) {
            if (!changer.changed()) return fail("flow", "the round did not play");
        }
        step("the round sent", [&] {
            // An answer alone does not do: the controller's sending flag must be down too, or the
            // balances could be compared before the reply was taken in.
            return answered("api/v3/pvp/quiz/finish") >= 1 &&
                   !QuizController::instance()->propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent;
        });
    }

    void practiceRound() {
        ASSERT_NO_FATAL_FAILURE(signInAtHome());
        standIns().screen("ResultScreen");
        SongPlayerManager::install(songs.get());
        arm();
        QuizController::instance()->playPracticeMode("102");
        // Held outside the condition so that the machine stays alive for the last step, even if
        // the controller has let go of it by then. The cast gives null while another machine, or
        // none, is running.
        std::shared_ptr<PracticeModeMachine> practice;
        if (!step("the practice round on the quiz screen", [&] {
                QuizController* quiz = QuizController::instance();
                practice = quiz ? std::dynamic_pointer_cast<PracticeModeMachine>(quiz->stateMachine()) : nullptr;
                return practice && practice->quizMachine && practice->currentState() &&
                       practice->currentState()->getStateName() == "PracticeModeStatePlayQuiz" && current<QuizScreen>() != nullptr;
            }))
            return;
        driver = std::make_unique<QuizFlowDriver>(*Game::current()->screenManager());
        driver->follow(practice->quizMachine);
        if (!step("the first clip", [&] { return !driver->heard.empty(); })) return;
        if (!driver->playRound([](int) { return true; }) && !changer.changed()) return fail("flow", "the round did not play");
        // The object to wait on may not exist yet when the round ends, so null means keep waiting,
        // not done.
        step("the result sent", [&] { return practice->waitingForAllAsyncCalls && practice->waitingForAllAsyncCalls->isComplete(); });
    }

    void coinPack() {
        ASSERT_NO_FATAL_FAILURE(signInAtHome());
        // The shop is opened only when the offers are there and no sale interstitial is due, as
        // one could come over the shop. This is before the arming, so a plain assertion fits.
        ASSERT_TRUE(until([] {
            const IPackSaleController* sales = IPackSaleController::installed();
            return sales && !sales->shouldDisplayInterstitial() && !OffersProxy::instance().getCoinsList().empty();
        }));
        ShopController::instance()->openCashShop("home");
        std::shared_ptr<ShopCoinsScreen> coins;
        ASSERT_TRUE(until([&] { return (coins = current<ShopCoinsScreen>()) && coins->list() && !coins->list()->coinsItems().empty(); }));
        run(1000);
        // The shop is rest as soon as the loading overlay is gone; endedByTheApp() tests the
        // overlay, so a purchase in progress does not count.
        atRest = [this] { return current<ShopCoinsScreen>() != nullptr; };
        arm();
        const int credited = answered("api/v3/shop/purchase/confirm");
        // The pack's button: its sale price one while the server's sale runs.
        const MovieClipPtr& row = coins->list()->coinsItems()[0];
        const DisplayObjectPtr sale = row->getChildByName("purchaseButtonSale");
        click(sale && sale->visible() ? sale : row->getChildByName("purchaseButton"));
        // Three things are needed: a new answer, no overlay, and an entry in the fake store's
        // finished list. A reply that arrived but left the purchase open at the store does not
        // pass.
        step("the pack credited", [&] {
            ScreenManager* screens = currentScreenManager();
            return answered("api/v3/shop/purchase/confirm") > credited && !screens->isLoadingScreenDisplayed() &&
                   !store->finished.empty();
        });
    }

    void dailyBonus() {
        const std::string id = createAccount();
        // The server's clock, not the computer's, sets the times below, so the card is due
        // whatever the real time is. The division brings milliseconds to seconds.
        const auto now = static_cast<std::int64_t>(serverClock.nowMs() / 1000);
        editServerState([&](localserver::Json& state) {
            localserver::Json claims = localserver::Json::array();
            for (int i = 0; i < 4; ++i) claims.push_back({{"cash", 100}});
            // Four cards are claimed, the next has been due for 60 seconds and the deadline is a
            // day ahead. This is written before the app starts, so that the sign-in brings the
            // bonus screen.
            state["dailyBonus"][id] = {{"month", 0},          {"claimed", claims},          {"nextRewardDate", now - 60},
                                       {"deadline", now + 86400}, {"hasBrokenStreak", false}, {"lastUpdateDate", now}};
        });
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        std::shared_ptr<DailyBonusScreen> screen;
        ASSERT_TRUE(until([&] { return (screen = current<DailyBonusScreen>()) != nullptr; })) << currentScreenName();
        ASSERT_TRUE(until([&] { return screen->mainClip()->getChildByName("claim2xFooter")->visible(); })) << "the double offer";
        run(500);
        atRest = [this] { return current<DailyBonusScreen>() || currentScreenName() == "HomeScreen"; };
        arm();
        tap("claim2xFooter.collectButton");
        if (!step("the card claimed", [&] { return screen->awarded(); })) return;
        // Watched, unlike run(): the award plays in this time, and a balance that goes wrong
        // during it would be missed otherwise.
        settle(2500);
        // The footer's button changes its mode, and the tap below is meant as the way on, so it
        // has to wait for that mode.
        if (!step("the way on", [&] { return screen->collectButtonMode() == DailyBonusScreen::COLLECT_BUTTON_CONTINUE; })) return;
        run(1000);
        tap("collectButton");
        step("home again", [&] { return currentScreenName() == "HomeScreen"; });
    }

    void partyRound() {
        createAccount();
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        ASSERT_TRUE(arriveHome()) << currentScreenName();
        ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
        SongPlayerManager::install(songs.get());
        // A real screen linked into the program is already registered and is kept; only names
        // without a class get a recording one, so the manager can show them by name.
        for (const char* name : {"PartySongsScreen", "PartyListScreen", "PartyDetailsScreen", "PartyFTUEScreen"})
            if (!ClassName::isRegistered(name)) standIns().screen(name);
        run(1000);
        atRest = [this] { return currentScreenName() == "HomeScreen" || currentScreenName() == "PartyDetailsScreen"; };
        arm();
        PartyManager::installed()->playOrChoosePowerups(dailyParty());
        // Kept for the whole round. The questions compare the current screen with this one, so a
        // second party screen opened in its place does not pass as the same round.
        std::shared_ptr<PartyQuizScreen> screen;
        if (!step("the party round's screen", [&] { return (screen = current<PartyQuizScreen>()) != nullptr; })) return;
        // Looked up anew at every call, as the manager or its round controller may go away once
        // the reply is changed; null then stands for no round.
        const auto round = [] {
            auto* manager = PartyManager::installed();
            return manager && manager->roundController() ? manager->roundController()->playthrough() : nullptr;
        };
        for (int q = 0; q < 10; ++q) {
            // A press counts only once the view listens for presses, so the step waits for that
            // and not just for the screen. The longer limit leaves time for what plays between
            // questions.
            if (!step("question " + std::to_string(q + 1),
                      [&] { return current<PartyQuizScreen>() == screen && screen->gameplayView() && screen->gameplayView()->listeningForPresses(); },
                      60000))
                return;
            run(700);
            // Taken before the press, so the step below can see the round move on: 3 has to become
            // at least 4. Without a round it is -1.
            const int index = round() ? round()->getCurrentQuestionIndex() : -1;
            const DisplayObjectPtr button = screen->gameplayView()->answerButton(screen->gameplayView()->correctIndex());
            button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
            button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_UP));
            // The tenth answer has no next question to wait for, and the index need not rise after
            // it. The postgame step after the loop covers it instead.
            if (q < 9 && !step("question " + std::to_string(q + 1) + " answered",
                               [&] { return round() && round()->getCurrentQuestionIndex() > index; }, 10000))
                return;
        }
        step("the postgame", [&] { return screen->postgameView() && screen->postgameView()->footerShownCount() > 0; }, 60000);
    }

    void chatMessage() {
        const PvPStatusPtr game = signInWithBobsChallenge();
        ASSERT_TRUE(game) << currentScreenName();
        const auto ready = [this] {
            // The page counts as ready when its content is built, its own overlay is gone and the
            // comment box's native text exists, because the lines below use that text at once.
            auto screen = current<ChatScreen>();
            return screen && screen->contentBuilt() && !screen->loadingOverlay() && Game::getNativeTextById(ChatScreenCommentBox::CHAT_TEXTINPUT);
        };
        // ready is copied into the function, since atRest is a member and outlives this method's
        // locals.
        atRest = [this, ready] { return ready() || currentScreenName() == "HomeScreen"; };
        arm();
        ChatController::instance()->showChat(game->getOpponentId(), std::nullopt, false, game);
        if (!step("the chat", ready)) return;
        auto screen = current<ChatScreen>();
        auto input = Game::getNativeTextById(ChatScreenCommentBox::CHAT_TEXTINPUT);
        auto stageText = std::dynamic_pointer_cast<MobileStageText>(input->stageText());
        // Typing goes through the native input, which exists only under a MobileStageText; the
        // cast gives null for any other kind, and the assertion stops before it is used.
        ASSERT_TRUE(stageText && stageText->nativeInput());
        input->assignFocus();
        if (!step("the keyboard", [&] { return dynamic_cast<KeyboardUpState*>(screen->chatBox()->currentCommentBoxState()) != nullptr; }))
            return;
        run(1500);
        QtTextInputDriver::type(*stageText->nativeInput(), "hello bob");
        run(100);
        QtTextInputDriver::pressEnter(*stageText->nativeInput());
        step("the text sent", [&] {
            // Looks in the server's own chats, so a message that the app merely shows as sent does
            // not pass. The field must be empty as well: text left in it would look unsent to the
            // player.
            for (const auto& [key, chat] : serverState()["chats"].items())
                for (const auto& m : chat["messages"])
                    if (m.value("data", "") == "hello bob") return input->text().empty();
            return false;
        });
    }

    void profile() {
        const PvPStatusPtr game = signInWithBobsChallenge();
        ASSERT_TRUE(game) << currentScreenName();
        atRest = [this] {
            auto screen = current<ProfileScreen>();
            // The same test as the goal below, with home added. A loaded page counts as reached
            // because the goal is tested first, while a page that goes on loading is not rest.
            return (screen && !screen->isLoading()) || currentScreenName() == "HomeScreen";
        };
        arm();
        ProfileController::instance()->showProfileFromPvpStatus(game);
        step("the opponent's profile", [&] {
            auto screen = current<ProfileScreen>();
            return screen && !screen->isLoading();
        });
    }

    void settings() {
        ASSERT_NO_FATAL_FAILURE(signInAtHome());
        atRest = [this] { return current<SettingsScreen>() || current<GameSettings>() || currentScreenName() == "HomeScreen"; };
        arm();
        SettingsController::instance().showSettingsScreen();
        if (!step("the settings", [&] { return current<SettingsScreen>() != nullptr; })) return;
        run(500);
        tap("content.view.gameSettingBtn");
        if (!step("the game settings", [&] { return current<GameSettings>() != nullptr; })) return;
        run(500);
        for (const char* row : {"SOUND", "FASTER", "QUIZ_PRELOADING"}) {
            tap(std::string("list.content.") + row + ".slider");
            run(300);
        }
        tap("list.header.backButton");
        step("the flags saved", [&] {
            const auto& flags = serverState()["players"][player]["flags"];
            // A flag that is absent reads as true, so only a false that was really stored passes.
            // Being back on the settings screen is required as well, so a save that holds the
            // player on the page before does not.
            return current<SettingsScreen>() && flags.is_object() && flags.value("quizPreloadingEnabled", true) == false;
        }, 15000);
    }

    // Long enough that a screen passed on the way is not taken for the end, and well below the
    // 35000 that step() grants at least after a change, so a real return is seen before the
    // deadline.
    static constexpr TimeMs REST_MS = 2000;

    // Shared with the app: the test body hands it over, and coinPack() reads from it which
    // purchases were finished.
    std::shared_ptr<FakeInAppPurchaseBridge> store = std::make_shared<FakeInAppPurchaseBridge>();
    // The balances the server held while the case ran, by its state and by its replies.
    BadReplyBalances held;
    // The player's id once known.
    std::string player;
    bool signedOut = false;
    // Where the player of the flow is free, not waiting on the app.
    std::function<bool()> atRest;
    // Whether the flow ended before its end, and how.
    bool ended = false;
    // Stays empty when the flow reached its goal and when it ended in a failure. It is set only
    // when the app ended the flow by a popup or a return.
    std::string endedHow;
    // The first failure of each kind: "balance", "signout", "wait", "flow" (the flow broke before
    // the change), "table" (the change found nothing to change).
    std::map<std::string, std::string> failures;
};

TEST_P(BadReplyFlowTest, NoBalanceOffTheServersNoSignOutAndNoEndlessWait) {
    const BadReplyCase& c = badCase();
    // Set before the flow runs, because each flow starts the app itself and the app must find this
    // store when it comes up.
    inAppPurchase = store;
    switch (c.flow) {
        case BadReplyFlow::NewPlayerToHome: newPlayerToHome(); break;
        case BadReplyFlow::StoredPlayerStart: storedPlayerStart(); break;
        case BadReplyFlow::HomeRefresh: homeRefresh(); break;
        case BadReplyFlow::ChallengeRound: challengeRound(); break;
        case BadReplyFlow::PracticeRound: practiceRound(); break;
        case BadReplyFlow::CoinPack: coinPack(); break;
        case BadReplyFlow::DailyBonus: dailyBonus(); break;
        case BadReplyFlow::PartyRound: partyRound(); break;
        case BadReplyFlow::ChatMessage: chatMessage(); break;
        case BadReplyFlow::Profile: profile(); break;
        case BadReplyFlow::Settings: settings(); break;
    }
    // An assertion failed in the unchanged part, so the case says nothing about the changed reply.
    // It is printed as "setup", and the checks below, which need a running flow, are skipped.
    if (HasFatalFailure()) {
        std::cout << "bad reply: " << c.name() << " -> setup" << std::endl;
        return;
    }
    // Effects of the reply that come late, such as a balance set after the last screen appeared,
    // still fall under observe() and into the comparison that follows.
    settle(3000);
    // A case that changed nothing fails instead of passing unseen. This is how a row whose path is
    // no longer asked for, or whose key has left the reply, makes itself known.
    if (!changer.asked()) fail("table", "the flow never asked for " + c.path);
    else if (!changer.changed()) fail("table", "the reply of " + c.path + " has nothing at " + c.key);
    checkBalancesAgainstTheServer();
    std::string outcome;
    // The map sorts the kinds, so a case with a stall and a wrong balance reads "balance,wait"
    // whichever came first.
    for (const auto& [kind, what] : failures) outcome += (outcome.empty() ? "" : ",") + kind;
    std::cout << "bad reply: " << c.name() << " -> " << (outcome.empty() ? "ok" : outcome)
              << (endedHow.empty() ? "" : " [" + endedHow + "]") << std::endl;
    for (const auto& [kind, what] : failures) ADD_FAILURE() << kind << ": " << what;
}

// The popup that a changed reply brings leads, once closed, back where the player came from.
class BadReplyWayBackTest : public BadReplyFixture {};

TEST_F(BadReplyWayBackTest, TheServerErrorOfAFailedProfileFetchLeadsBackHome) {
    const PvPStatusPtr game = signInWithBobsChallenge();
    ASSERT_TRUE(game) << currentScreenName();
    changer.arm("api/v3/profile/details", 1, transportChange("", ReplyChange::Status502));
    ProfileController::instance()->showProfileFromPvpStatus(game);
    // Both are needed: the popup alone could have another cause than the changed reply.
    ASSERT_TRUE(until([&] { return changer.changed() && popupShows("SERVER_ERROR_POPUP_BODY"); })) << currentScreenName();
    run(1000);
    EXPECT_EQ(currentScreenName(), "ProfileScreen") << "the popup stays over the page";
    ASSERT_TRUE(tapInPopup("button"));
    // Home must be in front with no popup left over it, as a popup that stayed would still block
    // the player.
    EXPECT_TRUE(until([&] { return currentScreenName() == "HomeScreen" && !currentScreenManager()->getCurrentPopUp(); }))
        << currentScreenName();
}

TEST_F(BadReplyWayBackTest, TheServerErrorOfASignUpThatSignsNobodyInLeadsOffTheNewUserSequence) {
    ASSERT_TRUE(startApp());
    // Armed after the start, since the account is created only when the sign-up is confirmed. The
    // reply arrives as a success but without meData, so the failure must be noticed from its
    // content.
    changer.arm("api/v3/account/create", 1, transportChange("meData", ReplyChange::KeyRemoved));
    current<WelcomeScreen>()->emailField()->showText("new@example.com");
    ASSERT_TRUE(tap("emailLoginButton"));
    ASSERT_TRUE(until([&] { return current<SignUpScreen>() != nullptr; })) << currentScreenName();
    run(500);
    ASSERT_TRUE(tap("confirmButton"));
    ASSERT_TRUE(until([&] { return changer.changed() && popupShows("SERVER_ERROR_POPUP_BODY"); })) << currentScreenName();
    // At this point the player is stuck on the loading screen behind the popup, so closing it has
    // to lead elsewhere.
    EXPECT_EQ(currentScreenName(), "NewUserLoadingScreen");
    ASSERT_TRUE(tapInPopup("button"));
    // Back where the sign-up began, free to try again.
    EXPECT_TRUE(until([&] {
        const std::string name = currentScreenName();
        return (name == "WelcomeScreen" || name == "SignUpScreen") && !currentScreenManager()->getCurrentPopUp();
    })) << currentScreenName();
    // Still one request after the popup was closed: the app did not send the sign-up again by
    // itself, which could have made a second account.
    EXPECT_EQ(asked("api/v3/account/create"), 1);
}

// The cases are drawn while gtest registers its tests, before the first one runs, so
// QX_BAD_REPLIES has to be set when the program is started.
INSTANTIATE_TEST_SUITE_P(Table, BadReplyFlowTest, ::testing::ValuesIn(badReplyCasesToRun()),
                         [](const ::testing::TestParamInfo<BadReplyCase>& info) { return info.param.name(); });

}  // namespace
}  // namespace qx::test
