/*
 * Exercises the player's lists of shown and notified party types and the choice of badge, with
 * fakes for the network, push and party service. Shown types are kept as a flag, which is saved
 * through the flags controller onto the signed-in player, even when the list belongs to another
 * User object. Several tests use that to work on a fresh player and read the saved flag from the
 * signed-in one. Answers about notifications are held back where a test must see the state before
 * they arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/PartyBadge.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "support/FakeGameHost.h"
#include "support/FakeHttpTransport.h"
#include "support/FakePartyService.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using Types = std::vector<std::string>;

// Player "me" signed in, the badge catalogue knowing a sub-genre, a rare and a hidden badge.
class UserPartyTypesTest : public test::ServerFixture {
protected:
    UserPartyTypesTest() {
        signIn("me", "token-me");
        user = SessionProxy::create()->getUser();
        // The three entries differ in their marks: none for the sub-genre, "vip" for the rare
        // badge and "event" for the hidden one. Types such as "rock" and "jazz" are not listed
        // here and behave as built-in ones.
        BadgeConfig::processBadgeMetadata(Value::list({
            Value::object({{"token", "indie-rock"}}),
            Value::object({{"token", "gold"}, {"vip", true}}),
            Value::object({{"token", "halloween"}, {"event", true}}),
        }));
        user->partyNotificationsChanged.add([this] { ++notifyChanges; }, owner);
    }

    static Value list(const Types& types) {
        Value out = Value::list();
        for (const std::string& t : types) out.push(t);
        return out;
    }
    // Reads from the signed-in player, not from a local User a test may have created.
    std::string flag(const std::string& name) const { return Json::stringify(user->getFlagValue(name)); }

    test::FakeGameHost host;
    test::FakeHttpTransport http;
    test::FakePartyService party;
    std::shared_ptr<User> user;
    int notifyChanges = 0;
    // Being the last member, it is destroyed first, before the player and the counter that its
    // listener uses.
    Lifetime owner;
};

TEST_F(UserPartyTypesTest, TheDefaultShownTypesComeFromThePreferencesAndTheNotifiedTypesAndAreSaved) {
    struct Case {
        const char* name;
        Value preferences;
        Value notified;
        Types shown;
    };
    // In the second case "decades.1980" becomes "80s" once despite the repeat, "pop.kpop" adds
    // nothing, "jazz" comes from the notified types and "flash" is put at the end. In the third,
    // "flash" is already there from the preferences and keeps its first place, and "rock" is not
    // repeated.
    const std::vector<Case> cases = {
        {"nothing", Value(), Value(), {"flash"}},
        {"preferences and notified", Value::list({"decades.1980", "pop.kpop", "decades.1980"}), Value::list({"jazz"}),
         {"80s", "jazz", "flash"}},
        {"a built-in preference", Value::list({"flash", "rock"}), Value::list({"rock", "dance"}), {"flash", "rock", "dance"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh player has no saved list, which is what makes the defaults be worked out. Null
        // in a case means that the source is not set at all.
        User player;
        if (!c.preferences.isNull()) player.setFlag("categoryPreferences", c.preferences);
        if (!c.notified.isNull()) player.updateWithObject(Value::object({{"liveEventTypesToNotify", c.notified}}), false);
        EXPECT_EQ(player.partyTypesToDisplay(), c.shown);
        // The flags controller saves onto the signed-in player.
        Types saved;
        for (const Value& v : *user->getFlagValue("partyTypesToDisplay").asList()) saved.push_back(v.toText());
        EXPECT_EQ(saved, c.shown);
    }
}

TEST_F(UserPartyTypesTest, ASavedListIsTakenAsItIs) {
    user->setFlag("partyTypesToDisplay", Value::list({"rock"}));
    // Would add "90s" to a list worked out from defaults, but a saved list is not extended by
    // preferences.
    user->setFlag("categoryPreferences", Value::list({"decades.1990"}));
    EXPECT_EQ(user->partyTypesToDisplay(), Types{"rock"});
    EXPECT_TRUE(user->addPartyTypeToDisplay("pop"));
    EXPECT_FALSE(user->addPartyTypeToDisplay("rock"));
    EXPECT_EQ(user->partyTypesToDisplay(), (Types{"rock", "pop"}));
}

TEST_F(UserPartyTypesTest, ANewSubgenreIsAddedOnceWithBothFlagsSavedThePreferencesSentAndAStoreScheduled) {
    user->setFlag("partyTypesToDisplay", Value::list({"flash"}));
    EXPECT_TRUE(user->shouldDisplayPartyType("indie-rock"));
    EXPECT_EQ(user->partyTypesToDisplay(), (Types{"flash", "indie-rock"}));
    EXPECT_EQ(flag("partyTypesToDisplay"), "[\"flash\",\"indie-rock\"]");
    EXPECT_EQ(flag("seenPartySubgenres"), "[\"indie-rock\"]");
    EXPECT_EQ(party.calls, Types{"sendPreferences"});
    EXPECT_TRUE(user->isStorePending());

    // Lets the pending store run, so that a store scheduled by the second call would show up as
    // pending again.
    loop().advance(User::STORE_DELAY_MS);
    EXPECT_TRUE(user->shouldDisplayPartyType("indie-rock"));
    EXPECT_EQ(party.calls.size(), 1u) << "the second call changes nothing";
    EXPECT_FALSE(user->isStorePending());
}

TEST_F(UserPartyTypesTest, ARareTypeSeenBeforeOnAnotherDeviceIsNotAddedAgain) {
    user->setFlag("partyTypesToDisplay", Value::list({"flash"}));
    // "gold" is marked as seen but is missing from the shown types. The seen mark wins, so the
    // type is neither shown nor put back, and no preferences are sent.
    user->setFlag("seenPartySubgenres", Value::list({"gold"}));
    EXPECT_FALSE(user->shouldDisplayPartyType("gold")) << "the player removed it from the shown types";
    EXPECT_TRUE(party.calls.empty());
}

TEST_F(UserPartyTypesTest, HiddenTypesAreAlwaysShownBuiltInOnesOnlyWhenListed) {
    user->setFlag("partyTypesToDisplay", Value::list({"rock"}));
    EXPECT_TRUE(user->shouldDisplayPartyType("halloween"));
    EXPECT_TRUE(user->shouldDisplayPartyType("rock"));
    // A built-in type that is not listed is simply not shown; asking about it does not add it,
    // unlike a new sub-genre. The hidden "halloween" is shown without being added either.
    EXPECT_FALSE(user->shouldDisplayPartyType("jazz"));
    EXPECT_EQ(user->partyTypesToDisplay(), Types{"rock"});
    EXPECT_TRUE(party.calls.empty());
}

TEST_F(UserPartyTypesTest, NotifiedTypesAreAddedAndRemovedOnceEachWithASignal) {
    EXPECT_TRUE(user->addPartyTypeToNotify("rock"));
    EXPECT_FALSE(user->addPartyTypeToNotify("rock"));
    EXPECT_TRUE(user->shouldNotifyPartyType("rock"));
    EXPECT_FALSE(user->removePartyTypeToNotify("jazz"));
    EXPECT_TRUE(user->removePartyTypeToNotify("rock"));
    // Of the four changes tried, only the first add and the last removal altered the list, and
    // only those two signal.
    EXPECT_EQ(notifyChanges, 2);
    EXPECT_FALSE(user->isStorePending()) << "nothing is stored";
}

TEST_F(UserPartyTypesTest, ReplacingBothListsWaitsForTheAnswerAndComparesByLengthAndMembership) {
    struct Case {
        const char* name;
        Types heldNotify;
        bool reachable;
        bool force;
        Types notify;
        bool changed;
        Types notifyAfter;
    };
    // Two lists count as equal when they have the same length and each new type is already held.
    // So rock, rock against rock, jazz is no change: both have two entries and "rock" is held. The
    // held list then stays, order included.
    const std::vector<Case> cases = {
        {"reachable", {"rock"}, true, false, {"jazz", "rock"}, true, {"jazz", "rock"}},
        {"unreachable", {"rock"}, false, false, {"jazz"}, false, {"rock"}},
        {"forced", {"rock"}, false, true, {"jazz"}, true, {"jazz"}},
        {"same set, other order", {"rock", "jazz"}, true, false, {"jazz", "rock"}, false, {"rock", "jazz"}},
        {"repeats, same length", {"rock", "jazz"}, true, false, {"rock", "rock"}, false, {"rock", "jazz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User player;
        player.updateWithObject(Value::object({{"liveEventTypesToNotify", list(c.heldNotify)}}), false);
        player.setFlag("partyTypesToDisplay", Value::list({"flash"}));
        fakes.push->partyNotifications = c.reachable;
        // Keeps the answer open until the test completes it, so the state in between can be
        // checked.
        fakes.push->holdPartyNotifications = true;
        int signals = 0;
        player.partyNotificationsChanged.add([&] { ++signals; }, owner);

        auto result = player.updatePartyTypesToNotifyAndDisplay(c.notify, {"rock", "pop"}, c.force);
        EXPECT_FALSE(result->isComplete()) << "waits for the answer";
        // The shown types do not depend on the answer's value, yet they too are replaced only once
        // it has arrived.
        EXPECT_EQ(player.partyTypesToDisplay(), Types{"flash"});
        ASSERT_EQ(fakes.push->partyAnswers.size(), 1u);
        fakes.push->partyAnswers[0]->complete(Value(c.reachable));
        // Removes the answered entry, so the next case again finds exactly one.
        fakes.push->partyAnswers.clear();

        ASSERT_TRUE(result->isSuccess());
        // The result tells whether the notified types changed, not whether the player was
        // reachable: a reachable player with an equal list gives false.
        EXPECT_EQ(result->result()->getRight(), Value(c.changed));
        EXPECT_EQ(player.partyTypesToNotify(), c.notifyAfter);
        EXPECT_EQ(signals, c.changed ? 1 : 0);
        EXPECT_EQ(player.partyTypesToDisplay(), (Types{"rock", "pop"})) << "the shown types are replaced regardless";
        EXPECT_EQ(flag("partyTypesToDisplay"), "[\"rock\",\"pop\"]");
    }
}

TEST_F(UserPartyTypesTest, APlayerWhoTurnedThePartyCategoryOffCannotBeReached) {
    user->getLocalSettings().updateDisabledNotificationCategories({"party"});
    // No answer is held back here, so the result is complete when the call returns. It succeeds
    // with false, because being unreachable is not treated as an error.
    auto result = user->updatePartyTypesToNotifyAndDisplay({"jazz"}, {"flash"});
    ASSERT_TRUE(result->isSuccess());
    EXPECT_EQ(result->result()->getRight(), Value(false));
    EXPECT_TRUE(user->partyTypesToNotify().empty());
}

TEST_F(UserPartyTypesTest, TheHighestBadgeIsTheLargestLevelHeld) {
    Logger::init(LogLevel::WARN, LogLevel::ERROR);
    struct Case {
        const char* name;
        Value record;
        int level;
        int timesEarned;
    };
    // A level counts as held only when its number is above zero. In the first case level 1 was
    // earned 3 times, level 2 never and level 3 once, so the badge is level 3 with timesEarned 1.
    // Level 0 in this table means that no badge is expected.
    const std::vector<Case> cases = {
        {"mixed levels", Value::object({{"levels", Value::object({{"1", 3}, {"2", 0}, {"3", 1}})}, {"lastUpdatedTime", 500}}), 3, 1},
        {"all zero", Value::object({{"levels", Value::object({{"1", 0}, {"2", 0}})}}), 0, 0},
        {"no levels", Value::object({{"timesEarned", 4}}), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User player;
        player.updateWithObject(Value::object({{"displayBadgeId", "rock"}}), false);
        // The level 8 of "jazz" is higher than any in the cases, but only the record of the
        // displayed badge "rock" may be used.
        player.updateBadges(Value::object({{"rock", c.record}, {"jazz", Value::object({{"levels", Value::object({{"8", 1}})}})}}));
        auto badge = player.getHighestBadge();
        if (c.level == 0) {
            EXPECT_EQ(badge, nullptr);
            continue;
        }
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->genreId(), "rock");
        EXPECT_EQ(badge->badgeLevel(), c.level);
        EXPECT_EQ(badge->timesEarned(), c.timesEarned);
        EXPECT_EQ(badge->lastUpdated(), 500);
    }
    bool warned = false;
    for (const auto& line : console) warned = warned || line.find("#30112 :: ERROR_NO_LEVELS_ON_EARNED_BADGE") != std::string::npos;
    EXPECT_TRUE(warned) << "the record without levels is reported";

    User noRecord;
    noRecord.updateWithObject(Value::object({{"displayBadgeId", "pop"}}), false);
    // The player has records, but none for the displayed "pop", which also gives no badge.
    noRecord.updateBadges(Value::object({{"rock", Value::object()}}));
    EXPECT_EQ(noRecord.getHighestBadge(), nullptr);
}

TEST_F(UserPartyTypesTest, TheDisplayedBadgeIsAKnownIdElseTheLatestBadge) {
    User player;
    player.updateWithObject(Value::object({{"displayBadgeId", "indie-rock"}}), false);
    auto shown = player.displayBadge();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->genreId(), "indie-rock");
    // The catalogue knows the id but the player holds no record of it, so the badge comes with
    // timesEarned 1 and level 0.
    EXPECT_EQ(shown->timesEarned(), 1);
    EXPECT_EQ(shown->badgeLevel(), 0);

    party.latestBadge = std::make_shared<PartyBadge>("jazz", 2, 100, 3);
    player.updateWithObject(Value::object({{"displayBadgeId", "no-such-badge"}}), false);
    // An unknown id falls back to the very object the party service holds as its latest badge.
    // Without a service there is no fallback and the result is null.
    EXPECT_EQ(player.displayBadge(), party.latestBadge);
    IPartyService::install(nullptr);
    EXPECT_EQ(player.displayBadge(), nullptr);
}

}  // namespace
}  // namespace qx
