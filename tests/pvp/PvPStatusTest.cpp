/*
 * Checks how a challenge status is read from server data, stored, ordered and asked about turns,
 * nudges and limits. The fixture signs in a fixed player at a fixed time, since the sides, the
 * turn and the age of a notification are worked out against the session and the clock. Small
 * builders make the data for a round and a challenge, read() turns it into a status, and the tests
 * compare its getters with tables of expected values. Error reports are counted through the client
 * log, which is cleared before a count that must start at zero. The comparators are tested on
 * chosen pairs, then on a generated mix of statuses, pair by pair and in a full sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "pvp/BotService.h"
#include "pvp/PvPStatus.h"
#include "server/SessionProxy.h"
#include "support/FakeChatController.h"
#include "support/FakeGameHost.h"
#include "support/ServerFixture.h"

namespace qx {

namespace test {
// In SortCheckedBuild.cpp, built with the standard library's checking mode.
bool stableSortIndicesChecked(std::size_t count, bool (*less)(std::size_t, std::size_t, const void*),
                              const void* context, std::size_t* order);
}  // namespace test

namespace {

// In seconds, as the times in the server data are; the event loop takes milliseconds, hence the
// factor of 1000 where the clock is set.
constexpr double NOW = 1'700'000'000;
constexpr const char* ME = "42";

// Challenge statuses read as the session reads them, with player "42" signed in at NOW.
class PvPStatusTest : public test::ServerFixture {
protected:
    PvPStatusTest() {
        loop().setEpochMs(NOW * 1000);
        signIn(ME, "token-42");
    }

    static PvPStatusPtr read(const Value& data, bool previous = false) {
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(data, previous);
        return status;
    }
    static PvPStatusPtr read(const std::string& json) {
        Either parsed = Json::parse(json);
        EXPECT_TRUE(parsed.isRight()) << json;
        return read(parsed.isRight() ? parsed.getRight() : Value());
    }
    // A round of creator in state, with its times (NaN: the key is left out).
    static Value round(const std::string& creator, const std::string& state, double lastNotification = std::nan(""),
                       double createdAt = NOW - 5000) {
        Value quiz = Value::object({{"createdBy", creator}, {"currentState", state}});
        if (!std::isnan(createdAt)) quiz.set("createdAt", createdAt);
        if (!std::isnan(lastNotification)) quiz.set("lastNotification", lastNotification);
        return quiz;
    }
    // Builds a challenge with the player on side a, opponent "7" on side b and a global score of
    // 1, so that a round counts as finished. The extra entries are set last and replace the
    // defaults: {"aGlobalScore", 0} makes a challenge without finished rounds. A null quiz leaves
    // the key out altogether.
    static Value challenge(Value quiz, std::initializer_list<ValueObject::Entry> extra = {}) {
        Value c = Value::object({{"pvpId", "p1"}, {"aId", ME}, {"bId", "7"}, {"opponentName", "Bob"}, {"aGlobalScore", 1}});
        if (!quiz.isNull()) c.set("quiz", quiz);
        for (const auto& [key, value] : extra) c.set(key, value);
        return c;
    }
    // Counts the entries logged since the last clear, so a test either clears the log first or
    // compares with a running total.
    std::size_t generalErrors() const {
        return static_cast<std::size_t>(std::count_if(clientLogs.entries.begin(), clientLogs.entries.end(),
                                                      [](const auto& e) { return e.errorId == 30000; }));
    }

    test::FakeGameHost host;
    BotService bots;
};

TEST_F(PvPStatusTest, TheSidesMapToThePlayerAndTheOpponentAndAStrangerGetsNone) {
    struct Case {
        const char* name;
        const char* aId;
        const char* bId;
        // Seen from the player, so the a and b values swap places when the player is side b.
        std::vector<int> scores;  // user weekly, user global, opponent weekly, opponent global
        const char* opponentId;
        std::vector<int> previous;  // user, opponent
        std::vector<int> last;
        std::size_t errors;
    };
    // The data is the same in all three cases except for the ids. Side a has a weekly score of 3
    // and side b of 2: the player reads 3 and 2 as side a, but 2 and 3 as side b. A player on
    // neither side gets zeros and no opponent id, and one error is logged.
    const std::vector<Case> cases = {
        {"side a", ME, "7", {3, 10, 2, 8}, "7", {4, 5}, {6, 1}, 0},
        {"side b", "7", ME, {2, 8, 3, 10}, "7", {5, 4}, {1, 6}, 0},
        {"neither", "5", "7", {0, 0, 0, 0}, "", {0, 0}, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clientLogs.entries.clear();
        auto s = read(Value::object({{"quiz", round("7", "init")},
                                     {"opponentName", "Bob"},
                                     {"aId", c.aId},
                                     {"bId", c.bId},
                                     {"aWeeklyScore", 3},
                                     {"aGlobalScore", 10},
                                     {"bWeeklyScore", 2},
                                     {"bGlobalScore", 8},
                                     {"aPreviousWeeklyScore", 4},
                                     {"bPreviousWeeklyScore", 5},
                                     {"aLastPlayedWeeklyScore", 6},
                                     {"bLastPlayedWeeklyScore", 1}}));
        EXPECT_EQ((std::vector<int>{s->getUserScore(), s->getGlobalUserScore(), s->getOpponentScore(),
                                    s->getGlobalOpponentScore()}),
                  c.scores);
        EXPECT_EQ(s->getOpponentId(), c.opponentId);
        EXPECT_EQ((std::vector<int>{s->getUserPreviousWeeklyScore(), s->getOpponentPreviousWeeklyScore()}), c.previous);
        EXPECT_EQ((std::vector<int>{s->getUserLastWeeklyScore(), s->getOpponentLastWeeklyScore()}), c.last);
        EXPECT_EQ(generalErrors(), c.errors);
    }
}

TEST_F(PvPStatusTest, ScoresAreWholeSigned32BitNumbersAndPairedKeysCountOnlyTogether) {
    // Fractions are cut towards zero, so 2.9 gives 2 and -3.7 gives -3, where rounding down would
    // give -4. Text counts as 0, and 1e12 is held at the largest 32-bit value, 2147483647.
    auto s = read(challenge(round("7", "init"), {{"aWeeklyScore", 2.9},
                                                 {"bWeeklyScore", "x"},
                                                 {"aGlobalScore", -3.7},
                                                 {"bGlobalScore", 1e12},
                                                 {"aPreviousWeeklyScore", 4},
                                                 {"bLastPlayedWeeklyScore", 6}}));
    EXPECT_EQ(s->getUserScore(), 2);
    EXPECT_EQ(s->getOpponentScore(), 0);
    EXPECT_EQ(s->getGlobalUserScore(), -3);
    EXPECT_EQ(s->getGlobalOpponentScore(), 2147483647);
    // Only one side of the previous week and of the last round: both stay 0.
    EXPECT_EQ(s->getUserPreviousWeeklyScore(), 0);
    EXPECT_EQ(s->getOpponentPreviousWeeklyScore(), 0);
    EXPECT_EQ(s->getUserLastWeeklyScore(), 0);
    EXPECT_EQ(s->getOpponentLastWeeklyScore(), 0);
}

TEST_F(PvPStatusTest, TheChatKeyGivesAStatusOnlyWhenPresent) {
    EXPECT_EQ(read(challenge(round("7", "init")))->getChatStatus(), nullptr);
    // A key with a null value still counts as present: it gives a status that reports the service
    // as unavailable, whereas a missing key gives no status at all.
    auto nullChat = read(challenge(round("7", "init"), {{"chat", Value()}}));
    ASSERT_TRUE(nullChat->getChatStatus());
    EXPECT_EQ(nullChat->getChatStatus()->getState(), ChatStatus::SERVICE_UNAVAILABLE);
    auto chat = read(challenge(round("7", "init"),
                               {{"chat", Value::object({{"chatStatus", Value::object({{"state", "OK"}})}, {"nbUnread", 4}})}}));
    ASSERT_TRUE(chat->getChatStatus());
    EXPECT_EQ(chat->getChatStatus()->getState(), ChatStatus::OK);
    EXPECT_EQ(chat->previousOpponentUnreadMessages, 4);
    // The chat service's count comes first, the previous-opponent count after it.
    EXPECT_EQ(chat->getUnreadMessageCount(), 4);
    // Built only now, because the check above needs the count stored with the challenge, 4. From
    // here on the service's 9 for opponent "7" takes its place.
    test::FakeChatController chatController;
    chatController.unread["7"] = 9;
    EXPECT_EQ(chat->getUnreadMessageCount(), 9);
}

TEST_F(PvPStatusTest, OtherKeysFollowTheirRules) {
    auto s = read(challenge(round("7", "completed"), {{"isNewChallenge", true},
                                                       {"deleterId", Value()},
                                                       {"opponentVipEndDate", 4102444800LL},
                                                       {"opponentOnline", true},
                                                       {"trackingId", "t1"},
                                                       {"meetInfoType", "bestMatch"},
                                                       {"lastUpdate", 1234},
                                                       {"noHistory", true},
                                                       {"opponentPictureUrl", "http://pic/7"}}));
    // A new challenge whose round is completed is not a first challenge.
    EXPECT_FALSE(s->isFirstChallenge());
    // The deleterId key is present but null, which must not count as an ended challenge.
    EXPECT_FALSE(s->hasBeenDeleted());
    // 2100-01-01: past the 32-bit range, still ahead.
    EXPECT_TRUE(s->getIsOpponentVip());
    EXPECT_TRUE(s->getIsOpponentOnline());
    EXPECT_EQ(s->getTrackingId(), "t1");
    EXPECT_EQ(s->getOrigin(), "bestMatch");
    EXPECT_EQ(s->lastUpdate, 1234);
    EXPECT_TRUE(s->previousOpponentNoHistory);
    // The picture address is kept by the session under the opponent's id, not by the status.
    EXPECT_EQ(SessionProxy::instance().getPicUrl("7"), "http://pic/7");
    // Without an opponentName the status falls back to a fixed word.
    EXPECT_EQ(read(Value::object({{"quiz", round("7", "init")}}))->getOpponentName(), "Opponent");
    // A missing round is an error, except for a previous opponent.
    clientLogs.entries.clear();
    read(challenge(Value()), true);
    EXPECT_EQ(generalErrors(), 0u);
    read(challenge(Value()));
    EXPECT_EQ(generalErrors(), 1u);
}

TEST_F(PvPStatusTest, TheStoredFormHoldsItsKeysInOrderAndReadsBack) {
    auto s = read(challenge(round(ME, "secondPlayerTurn", NOW - 100), {{"trackingId", "t1"}, {"bWeeklyScore", 2}}));
    const Value stored = s->toObject();
    // The keys are compared in order: alphabetical, except for isInfluencerBot at the end. Keys
    // the input lacked, such as deleterId and bGlobalScore, are written as well, while lastUpdate
    // and isNewChallenge have no place in the stored form.
    EXPECT_EQ(stored.keys(), (std::vector<std::string>{"aGlobalScore", "aId", "aWeeklyScore", "bGlobalScore", "bId",
                                                       "bWeeklyScore", "deleterId", "isRandomEncounter", "meetInfoType",
                                                       "opponentFuid", "opponentName", "opponentVipEndDate", "pvpId",
                                                       "quiz", "shouldNudgeWithFb", "trackingId", "isInfluencerBot"}));
    auto back = read(stored);
    EXPECT_EQ(back->getOpponentId(), "7");
    EXPECT_EQ(back->getOpponentScore(), 2);
    EXPECT_EQ(back->getTrackingId(), "t1");
    // The player's own round in secondPlayerTurn means waiting for the opponent, so the round and
    // its creator must have survived storing.
    EXPECT_EQ(back->priority(), PvPStatus::WAITING_PRIORITY);

    // A challenge the server has just made: no sides, so no opponent id once read back.
    auto made = std::make_shared<PvPStatus>();
    // This way in takes the opponent's id directly instead of working it out from two sides. It
    // also gives a chat status without a chat key, which read() does not.
    made->initWithOpponentData(Value::object({{"pvpId", "p9"},
                                              {"opponentId", "9"},
                                              {"opponentName", "Zed"},
                                              {"trackingId", "t9"},
                                              {"opponentPicUrl", "http://pic/9"}}));
    made->setQuiz(std::make_shared<Quiz>(round(ME, "init")));
    EXPECT_EQ(made->getOpponentId(), "9");
    ASSERT_TRUE(made->getChatStatus());
    EXPECT_EQ(made->getChatStatus()->getState(), ChatStatus::SERVICE_UNAVAILABLE);
    EXPECT_EQ(SessionProxy::instance().getPicUrl("9"), "http://pic/9");
    const Value madeStored = made->toObject();
    // As neither the sides nor opponentId are written, the stored form has nothing to rebuild the
    // opponent from; the pvpId is what still identifies the challenge.
    for (const char* key : {"aId", "bId", "aGlobalScore", "opponentId"}) EXPECT_FALSE(madeStored.has(key)) << key;
    auto madeBack = read(madeStored);
    EXPECT_EQ(madeBack->getOpponentId(), "");
    EXPECT_EQ(madeBack->getPvpId(), "p9");
}

TEST_F(PvPStatusTest, APrioritySaysWhoseTurnItIs) {
    struct Case {
        const char* name;
        Value data;
        int priority;
    };
    // Lower numbers sort first. The first two cases differ only in isNewChallenge, which lifts 1
    // to 0. In secondPlayerTurn the creator decides: the opponent's round gives 1, the player's
    // own gives 2. A missing round ranks with the player's turn, and an ended challenge comes last
    // with 3.
    const std::vector<Case> cases = {
        {"the opponent's new round, the player's turn", challenge(round("7", "secondPlayerTurn"), {{"isNewChallenge", true}}), 0},
        {"the opponent's round, the player's turn", challenge(round("7", "secondPlayerTurn")), 1},
        {"no round", challenge(Value()), 1},
        {"the player's round in secondPlayerTurn", challenge(round(ME, "secondPlayerTurn")), 2},
        {"a completed round of the opponent's", challenge(round("7", "completed")), 2},
        {"ended by the opponent", challenge(round("7", "init"), {{"deleterId", "7"}}), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.data)->priority(), c.priority);
    }
}

TEST_F(PvPStatusTest, ShownToThePlayerUnlessThePlayerEndedItOrItHasNotBegun) {
    struct Case {
        const char* name;
        Value data;
        bool shown;
    };
    // Who ended the challenge matters: the player's own id hides it, the opponent's does not. With
    // no finished round, the opponent's unplayed round hides it too, while the player's own round
    // or a missing one leaves it visible.
    const std::vector<Case> cases = {
        {"ended by the player", challenge(round("7", "init"), {{"deleterId", ME}}), false},
        {"ended by the opponent", challenge(round("7", "init"), {{"deleterId", "7"}}), true},
        {"no round finished, the opponent's round not played", challenge(round("7", "init"), {{"aGlobalScore", 0}}), false},
        {"no round finished, the player's round", challenge(round(ME, "secondPlayerTurn"), {{"aGlobalScore", 0}}), true},
        {"no round finished, no round", challenge(Value(), {{"aGlobalScore", 0}}), true},
        {"rounds finished", challenge(round("7", "init")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.data)->isShownToUser(ME), c.shown);
    }
}

// The order of two challenges, both ways: a before b (-1), after (1), or equal (0).
int orderOf(const PvPStatus& a, const PvPStatus& b, bool reversed) {
    // The comparators return a number of which only the sign counts, so it is reduced to -1, 0 or
    // 1 for the tables.
    const double v = reversed ? PvPStatus::sortOnPriorityReversed(a, b) : PvPStatus::sortOnPriority(a, b);
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

TEST_F(PvPStatusTest, TheComparatorsOrderByPriorityThenByTime) {
    const double none = std::nan("");
    // Each status made here has priority 2, so between two of them the time alone decides.
    auto waiting = [&](double lastNotification, double createdAt) {
        return read(challenge(round(ME, "secondPlayerTurn", lastNotification, createdAt)));
    };
    struct Case {
        const char* name;
        PvPStatusPtr a;
        PvPStatusPtr b;
        int recentFirst;
        int oldestFirst;
    };
    // Reversing turns round the order by time but not by priority, which is why the first and
    // third cases expect the same sign twice. A time of 0, NaN or a missing round all count as no
    // time: last with the recent first, first with the oldest first. In the last case a creation
    // time of NOW - 50 stands in for the notification and beats a notification at NOW - 60.
    const std::vector<Case> cases = {
        {"priority 0 before 3", read(challenge(round("7", "init"), {{"isNewChallenge", true}})),
         read(challenge(round("7", "init"), {{"deleterId", "7"}})), -1, -1},
        {"priority 2 after 1", waiting(NOW, NOW), read(challenge(round("7", "secondPlayerTurn"))), 1, 1},
        {"the later notification", waiting(NOW - 10, NOW - 99), waiting(NOW - 20, NOW - 99), -1, 1},
        {"a time before a 0", waiting(NOW - 10, NOW - 99), waiting(0, 0), -1, 1},
        {"a time before NaN", waiting(none, NOW - 99), waiting(none, none), -1, 1},
        {"a time before no round", read(challenge(round("7", "secondPlayerTurn", NOW - 10))), read(challenge(Value())), -1, 1},
        {"0 and NaN are equal", waiting(0, 0), waiting(none, none), 0, 0},
        {"no time without a notification: the creation time", waiting(none, NOW - 50), waiting(NOW - 60, NOW - 99), -1, 1},
    };
    // Each pair is compared in both argument orders, and swapping must flip the sign. For the
    // equal pair, 0 stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orderOf(*c.a, *c.b, false), c.recentFirst);
        EXPECT_EQ(orderOf(*c.b, *c.a, false), -c.recentFirst);
        EXPECT_EQ(orderOf(*c.a, *c.b, true), c.oldestFirst);
        EXPECT_EQ(orderOf(*c.b, *c.a, true), -c.oldestFirst);
    }
}

// Some of every kind: priorities 0 to 3, notification times, 0, NaN and no round.
std::vector<PvPStatusPtr> mixedStatuses(std::size_t count) {
    std::vector<PvPStatusPtr> out;
    const double none = std::nan("");
    for (std::size_t i = 0; i < count; ++i) {
        // Spreads the times over the 97 seconds up to NOW in a scattered but repeatable order:
        // index 1 gives NOW - 62, index 2 gives NOW - 27. The pattern repeats after 97 statuses,
        // so a large set also holds equal times.
        const double t = NOW - static_cast<double>((i * 7919) % 97);
        Value quiz;
        switch (i % 6) {
            case 0: quiz = Value::object({{"createdBy", "7"}, {"currentState", "init"}, {"lastNotification", t}}); break;
            case 1: quiz = Value::object({{"createdBy", ME}, {"currentState", "init"}, {"lastNotification", 0}}); break;
            case 2: quiz = Value::object({{"createdBy", ME}, {"currentState", "secondPlayerTurn"}, {"createdAt", t}}); break;
            case 3: quiz = Value::object({{"createdBy", "7"}, {"currentState", "completed"}, {"createdAt", none}}); break;
            case 4: break;
            default: quiz = Value::object({{"createdBy", "7"}, {"currentState", "secondPlayerTurn"}, {"lastNotification", t}});
        }
        Value data = Value::object({{"pvpId", "p" + std::to_string(i)}, {"aId", ME}, {"bId", std::to_string(i)}});
        if (!quiz.isNull()) data.set("quiz", quiz);
        // The steps 5 and 11 share no factor with the 6 kinds of round, so the marks fall on
        // different kinds and the combinations repeat only after 330 statuses, more than the tests
        // create.
        if (i % 5 == 0) data.set("isNewChallenge", true);
        // The id equals the opponent's bId, so these challenges were ended by the opponent and get
        // priority 3.
        if (i % 11 == 0) data.set("deleterId", std::to_string(i));
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(data);
        out.push_back(status);
    }
    return out;
}

TEST_F(PvPStatusTest, BothComparatorsAreStrictWeakOrderings) {
    // Six of each kind of round are enough to mix the cases while the triple loop stays small: 36
    // cubed is 46,656 triples for each direction.
    const auto statuses = mixedStatuses(36);
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "recent first");
        // A standard sort needs a yes or no answer, so "before" means a negative result; equal
        // statuses answer no both ways.
        auto less = [reversed](const PvPStatusPtr& a, const PvPStatusPtr& b) { return orderOf(*a, *b, reversed) < 0; };
        auto equivalent = [&](const PvPStatusPtr& a, const PvPStatusPtr& b) { return !less(a, b) && !less(b, a); };
        for (const auto& a : statuses) {
            EXPECT_FALSE(less(a, a));
            for (const auto& b : statuses) {
                if (less(a, b)) { EXPECT_FALSE(less(b, a)); }
                for (const auto& c : statuses) {
                    if (less(a, b) && less(b, c)) { EXPECT_TRUE(less(a, c)); }
                    // Missing times are the risk here. If NaN compared equal to each time, 10 and
                    // 20 would both be equivalent to it yet not to each other, and a sort relying
                    // on the order could misbehave.
                    if (equivalent(a, b) && equivalent(b, c)) { EXPECT_TRUE(equivalent(a, c)); }
                }
            }
        }
    }
}

TEST_F(PvPStatusTest, ThreeHundredChallengesSortUnderTheLibrarysChecks) {
    // The sort takes a plain function pointer, which a lambda with captures cannot become, so the
    // list and the direction travel through the untyped context pointer.
    struct Context {
        const std::vector<PvPStatusPtr>* statuses;
        bool reversed;
    };
    const auto statuses = mixedStatuses(300);
    for (bool reversed : {false, true}) {
        const Context context{&statuses, reversed};
        std::vector<std::size_t> order(statuses.size());
        // The sort works on indices rather than on the statuses, so the separately built function
        // needs to know nothing about their type. The context must outlive the call, which it does
        // as a local of the loop body.
        ASSERT_TRUE(test::stableSortIndicesChecked(
            statuses.size(),
            [](std::size_t a, std::size_t b, const void* c) {
                const auto& ctx = *static_cast<const Context*>(c);
                return orderOf(*(*ctx.statuses)[a], *(*ctx.statuses)[b], ctx.reversed) < 0;
            },
            &context, order.data()));
        // Priorities must not fall along the sorted order in either direction, as reversing
        // affects the times alone.
        for (std::size_t i = 1; i < order.size(); ++i)
            EXPECT_LE(statuses[order[i - 1]]->priority(), statuses[order[i]]->priority());
    }
}

TEST_F(PvPStatusTest, ANudgeWaitsADayAndNeverGoesToThePracticeBot) {
    struct Case {
        const char* name;
        std::string opponent;
        std::string creator;
        double age;
        bool canNudge;
    };
    // The wait must be longer than a day: 86,400 seconds are refused and 86,401 allowed. The last
    // two cases are far past that limit, so the refusal comes from the turn and from the opponent
    // being the practice bot.
    const std::vector<Case> cases = {
        {"86,400 s", "7", ME, 86400, false},
        {"86,401 s", "7", ME, 86401, true},
        {"the player's turn", "7", "7", 90000, false},
        {"the practice bot", BotService::practiceBotId(), ME, 900000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = read(Value::object({{"aId", ME},
                                     {"bId", c.opponent},
                                     {"quiz", round(c.creator, "secondPlayerTurn", NOW - c.age)}}));
        EXPECT_EQ(s->canNudge(), c.canNudge);
    }
    // A fraction of the clock does not count.
    loop().setEpochMs(NOW * 1000 + 999);
    // The clock stands at 999 ms past NOW, which makes the true age 86,400.999 seconds. Kept as a
    // fraction it would exceed the day; cut to whole seconds it is exactly 86,400 and still too
    // early.
    EXPECT_FALSE(read(challenge(round(ME, "secondPlayerTurn", NOW - 86400)))->canNudge());
    EXPECT_FALSE(read(challenge(round(ME, "secondPlayerTurn")))->canNudge()) << "no notification time";
}

TEST_F(PvPStatusTest, InvitationsGoToFriendsUnlessRefusedOnThisDevice) {
    auto status = read(challenge(round(ME, "secondPlayerTurn"), {{"opponentFuid", "fb7"}}));
    EXPECT_FALSE(status->nudgeWithFacebook()) << "not a friend";
    status->setIsFriend(std::make_shared<FacebookFriend>("fb7"));
    EXPECT_TRUE(status->nudgeWithFacebook());
    status->rememberDontSendInvite();
    EXPECT_FALSE(status->nudgeWithFacebook());
    // The refusal is stored in a file under the opponent's id, so it applies to that opponent and
    // outlasts the status object.
    EXPECT_TRUE(fakes.storage->loadObject("PvPs.file").get("7").get("fbNotifDisabled").toBool());

    // A friend who has not joined (no opponent id) is asked without reading the file.
    fakes.storage->files["PvPs.file"] = "not an encoded object";
    auto notJoined = std::make_shared<PvPStatus>();
    notJoined->initWithOpponentData(Value::object({{"pvpId", "p8"}, {"opponentFuid", "fb8"}}),
                                    std::make_shared<FacebookFriend>("fb8"));
    clientLogs.entries.clear();
    EXPECT_TRUE(notJoined->nudgeWithFacebook());
    EXPECT_EQ(generalErrors(), 0u);
    notJoined->rememberDontSendInvite();
    EXPECT_EQ(fakes.storage->files["PvPs.file"], "not an encoded object") << "nothing to remember without an id";
    // An unreadable file lets the invitation go, with an error.
    EXPECT_TRUE(status->nudgeWithFacebook());
    EXPECT_EQ(generalErrors(), 1u);
    // A failed write loses only the refusal.
    fakes.storage->files.erase("PvPs.file");
    fakes.storage->failStores = true;
    status->rememberDontSendInvite();
    EXPECT_EQ(generalErrors(), 2u);
    EXPECT_TRUE(status->nudgeWithFacebook());
}

TEST_F(PvPStatusTest, TurnsAndThePlaylistPick) {
    auto mine = read(challenge(round(ME, "init")));
    EXPECT_TRUE(mine->getIsUserTurn());
    mine->setNotUserTurn();
    EXPECT_FALSE(mine->getIsUserTurn());
    mine->setTurnToPickPlaylist();
    // The two answers part here: willUserPickAPlaylist() turns true while getIsUserTurn() stays
    // false, so neither can stand in for the other.
    EXPECT_TRUE(mine->willUserPickAPlaylist());
    EXPECT_FALSE(mine->getIsUserTurn()) << "the opponent picks after the player's completed round";
    // A received new challenge whose round is completed is not the player's pick.
    auto received = read(challenge(round("7", "completed"), {{"isNewChallenge", true}}));
    received->setIsFirstChallenge(true);
    EXPECT_FALSE(received->willUserPickAPlaylist());
    // Called without an argument this clears the mark set above, and the same completed round
    // becomes the player's pick and turn.
    received->setIsFirstChallenge();
    EXPECT_TRUE(received->willUserPickAPlaylist());
    EXPECT_TRUE(received->getIsUserTurn());
    // Without a round only a warning.
    auto noRound = read(challenge(Value()));
    // Both setters must cope with a missing round, and neither may create one.
    noRound->setNotUserTurn();
    noRound->setTurnToPickPlaylist();
    EXPECT_EQ(noRound->getQuiz(), nullptr);
}

TEST_F(PvPStatusTest, TheLastNotificationOnlyMovesForward) {
    auto s = read(challenge(round(ME, "secondPlayerTurn", NOW - 100, NOW - 200)));
    // NOW - 150 is older than the stored NOW - 100 and is ignored, so a late report cannot turn
    // the time back.
    s->updateLastNotification(NOW - 150);
    EXPECT_EQ(s->getQuiz()->getLastNotification(), NOW - 100);
    s->updateLastNotification(NOW);
    EXPECT_EQ(s->getQuiz()->getLastNotification(), NOW);
    auto none = read(challenge(round(ME, "secondPlayerTurn")));
    none->updateLastNotification(NOW);
    // A round without a notification time keeps none: the update moves an existing time but does
    // not introduce one.
    EXPECT_TRUE(std::isnan(none->getQuiz()->getLastNotification()));
    // Nudged: the last notification lies more than a day after the sent time.
    EXPECT_FALSE(read(challenge(round(ME, "secondPlayerTurn", NOW - 200 + 86400, NOW - 200)))->getHasBeenNudged());
    // The gap here is 86,401 seconds, one more than a day; the line above has exactly 86,400 and
    // does not count as nudged.
    EXPECT_TRUE(read(challenge(round(ME, "secondPlayerTurn", NOW - 199 + 86400, NOW - 200)))->getHasBeenNudged());
}

TEST_F(PvPStatusTest, TheLimitIsThreeHundredForAVipAndThirtyOtherwise) {
    // The limit follows the host's VIP state at the time of the call, so the same static call
    // gives 300 once the flag changes, without a new status or sign-in.
    EXPECT_EQ(PvPStatus::getMaxDisplayedChallenges(), 30);
    host.currentUserVip = true;
    EXPECT_EQ(PvPStatus::getMaxDisplayedChallenges(), 300);
}

}  // namespace
}  // namespace qx
