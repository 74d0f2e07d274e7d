/*
 * Drives the static UserStatusService against fakes and checks how one status flag moves between
 * three places: the device's storage, the player's flags on the session's user, and the update
 * request to the server. A read takes a usable local value first, falls back to the player's
 * flags, and then stores a local copy, so a read can change state and the order of checks matters.
 * Setters need a signed-in player. The later tests cover the rules built on top of the flags:
 * tips, consents, the country code and the boost tutorial.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "party/logic/Party.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "server/UserStatusService.h"
#include "support/FakeDeviceConsentManager.h"
#include "support/FakeGameHost.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeMasteryManager.h"
#include "support/FakePartyManager.h"
#include "support/FakePartyService.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

// In seconds and within the signed 32-bit range that the service accepts; the loop's clock takes
// milliseconds, hence the factor 1000 wherever it is set.
constexpr std::int64_t kUserStatusServiceNow = 1'797'400'000;

// Player "me" signed in, the device clock at kNow, flag requests caught by a fake transport.
class UserStatusServiceTest : public test::ServerFixture {
protected:
    // The session is created after the sign-in, and user is that session's own player, so flags
    // set on it are the ones the static service reads.
    UserStatusServiceTest() {
        loop().setEpochMs(static_cast<double>(kUserStatusServiceNow) * 1000);
        signIn("me", "token-me");
        user = SessionProxy::create()->getUser();
    }

    // Local keys are the player id, an underscore and the flag, for example "me_veteran", which
    // keeps players on one device apart.
    Value local(const std::string& flag) { return fakes.storage->loadObject("me_" + flag); }
    void storeLocal(const std::string& flag, const Value& v) { fakes.storage->storeObject("me_" + flag, v); }
    // The flags of every flag update sent so far, as JSON texts.
    std::vector<std::string> sentFlags() {
        // Updates wait for the minimum interval before they go out, so the loop has to pass it
        // before the list is read. This moves time on, so the tests call it last.
        loop().advance(UserFlagsController::MIN_INTERVAL_BETWEEN_REQUESTS_MS);
        std::vector<std::string> out;
        // An update without a flags field adds an empty text instead of being dropped, so a
        // malformed request still shows up in the comparison.
        for (const auto& c : http.sent)
            if (c->request.url.ends_with("api/v3/me/flags/update"))
                out.push_back(FakeHttpTransport::field(c->request, "flags").value_or(""));
        return out;
    }
    // The status flag "veteran", as the server gives it.
    void makeVeteran() { user->setFlag(UserStatusService::FLAG_VETERAN, 5); }

    // Members are built before the constructor body runs, so the host and the transport are in
    // place when it signs in and creates the session.
    test::FakeGameHost host;
    FakeHttpTransport http;
    std::shared_ptr<User> user;
};

TEST_F(UserStatusServiceTest, ASetterStoresTheDeviceSecondsLocallyAndSendsThemAsAUserFlag) {
    // The extra 999 ms show that the seconds are cut, not rounded: 1797400000.999 has to give
    // 1797400000, not 1797400001.
    loop().setEpochMs(static_cast<double>(kUserStatusServiceNow) * 1000 + 999);
    UserStatusService::setFTUEQuizStarted();

    EXPECT_EQ(local("ftueQuizStarted"), Value(kUserStatusServiceNow));
    EXPECT_EQ(user->getFlagValue("ftueQuizStarted"), Value(kUserStatusServiceNow)) << "the player's flags change at once";
    EXPECT_TRUE(UserStatusService::isFTUEQuizStarted());
    EXPECT_EQ(sentFlags(), std::vector<std::string>{"{\"ftueQuizStarted\":1797400000}"});
}

TEST_F(UserStatusServiceTest, SignedOutASetterChangesNothingLocallyOrOnTheServer) {
    ProfileService::instance().onLogOut();
    SessionProxy::create();
    // A copy of the whole storage, so the later comparison catches a write under any key, not only
    // under the player's prefix.
    const auto before = fakes.storage->files;

    UserStatusService::setHomeTipComplete();
    UserStatusService::setDidAcceptGDPRPrivacy();

    EXPECT_EQ(fakes.storage->files, before);
    EXPECT_TRUE(sentFlags().empty());
}

TEST_F(UserStatusServiceTest, AFlagFromAnotherDeviceReadsAsSetAndIsCopiedLocallyWithTheTimeOfTheRead) {
    // Setting the flag on the user alone leaves local storage empty, as if another device had set
    // it. The key differs from the name of the method that reads it, and both have to be kept as a
    // pair.
    user->setFlag("fifthPvpQuizCompleted", 1'700'000'000);

    EXPECT_EQ(UserStatusService::thirdPvpQuizCompleteTimestamp(), 1'700'000'000u) << "the server's time";
    EXPECT_EQ(local("fifthPvpQuizCompleted"), Value(kUserStatusServiceNow)) << "the read's time, stored";

    // Sixty seconds later the answer is still 1797400000: the local copy now wins over the
    // server's 1700000000, and reading it does not stamp it anew with 1797400060.
    loop().setEpochMs(static_cast<double>(kUserStatusServiceNow + 60) * 1000);
    EXPECT_EQ(UserStatusService::thirdPvpQuizCompleteTimestamp(), static_cast<std::uint32_t>(kUserStatusServiceNow)) << "the local time now";
    EXPECT_TRUE(sentFlags().empty()) << "the copy is local only";
}

// At logout the device forgets the player's copies and keeps other players' and other keys: a
// new player given the same id starts without them, and the player who comes back reads them
// again from the server's flags.
TEST_F(UserStatusServiceTest, ForgettingTheLocalFlagsLeavesThemToTheServersCopy) {
    UserStatusService::setFTUEQuizStarted();
    UserStatusService::setShuffleTipComplete();
    UserStatusService::setVeteran();
    // Two keys that must survive: a status flag under another player's prefix, and the player's
    // own prefix with a key that is no status flag. Clearing by prefix alone or by flag name alone
    // would fail here.
    fakes.storage->storeObject("other_ftueQuizStarted", Value(kUserStatusServiceNow));
    fakes.storage->storeObject("me_somethingElse", Value(1));

    UserStatusService::forgetLocalFlags();

    for (const char* flag : {"ftueQuizStarted", "shuffleTipCompleted", "veteran"}) EXPECT_TRUE(local(flag).isNull()) << flag;
    EXPECT_EQ(fakes.storage->loadObject("other_ftueQuizStarted"), Value(kUserStatusServiceNow));
    EXPECT_EQ(fakes.storage->loadObject("me_somethingElse"), Value(1));
    EXPECT_TRUE(UserStatusService::isFTUEQuizStarted()) << "read again from the player's server flags";

    // A new player under the same id, with none of these flags on the server.
    UserStatusService::forgetLocalFlags();
    // The read just before stored a local copy again, hence the second forget. Had that copy
    // stayed, emptying the server's flags would change nothing, because the local value is read
    // first.
    user->setFlags(Value::object());
    EXPECT_FALSE(UserStatusService::isFTUEQuizStarted());
    EXPECT_FALSE(UserStatusService::getVeteran());
}

TEST_F(UserStatusServiceTest, OnlyAStoredWholeSigned32BitNumberCounts) {
    struct Case {
        const char* name;
        Value stored;
        bool counts;
    };
    // 2147483647 is the last value taken from storage; 2147483648 is one too many and falls
    // through to the player's flag. Text is not parsed, and zero means not set.
    const std::vector<Case> cases = {
        {"the largest value", Value(std::int64_t{2147483647}), true},
        {"above the range", Value(std::int64_t{2147483648}), false},
        {"a fraction", Value(1.5), false},
        {"a text", Value("1700000000"), false},
        {"zero", Value(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both places are filled again for each case, since a read that falls back overwrites the
        // local value with the time of the read.
        storeLocal("flagToastTryNewPlaylist", c.stored);
        user->setFlag("flagToastTryNewPlaylist", 1'600'000'000);
        EXPECT_EQ(UserStatusService::getToastTryNewPlaylist(), c.counts ? static_cast<std::uint32_t>(c.stored.toInt()) : 1'600'000'000u)
            << "otherwise the player's flags decide";
    }
}

TEST_F(UserStatusServiceTest, PersonalizedPlaylistsAreSetInThePlayersFlagsOnlyAndReadAtOnce) {
    UserStatusService::setPersonalizedPlaylists();

    // Has to come before the first read, because that read creates the local copy.
    EXPECT_TRUE(local("pickedInitialPlaylists").isNull()) << "not stored by the setter";
    EXPECT_TRUE(UserStatusService::hasPersonalizedPlaylists());
    EXPECT_EQ(local("pickedInitialPlaylists"), Value(kUserStatusServiceNow)) << "the first read copies it";
    EXPECT_TRUE(sentFlags().empty());
}

TEST_F(UserStatusServiceTest, ToastsNeverShownReadZero) {
    // Zero is the answer when neither storage nor the player's flags hold a value, so callers can
    // treat it as "never".
    for (const auto& read : std::vector<std::function<std::uint32_t()>>{&UserStatusService::getToastYouhaveEnoughCoins,
                                                                        &UserStatusService::getToastTryNewPlaylist,
                                                                        &UserStatusService::getToastNewReleasesAvailable,
                                                                        &UserStatusService::thirdPvpQuizCompleteTimestamp})
        EXPECT_EQ(read(), 0u);
    UserStatusService::setToastNewReleasesAvailable();
    EXPECT_EQ(UserStatusService::getToastNewReleasesAvailable(), static_cast<std::uint32_t>(kUserStatusServiceNow));
}

TEST_F(UserStatusServiceTest, TipsFollowTheirFlagOnlyForPlayersWhoSeeTips) {
    user->setFlag(UserStatusService::FLAG_IS_QUAVIX2_NEW_USER, true);
    EXPECT_TRUE(UserStatusService::getIsUserWhoSeesTips());
    EXPECT_FALSE(UserStatusService::isHomeTipComplete());
    UserStatusService::setHomeTipComplete();
    EXPECT_TRUE(UserStatusService::isHomeTipComplete());
    // Each tip has its own flag: completing the home tip leaves the shuffle tip open.
    EXPECT_FALSE(UserStatusService::isShuffleTipComplete());

    // The 500 XP supply the engagement that the lapsed case below is named for.
    test::FakeMasteryManager mastery;
    mastery.globalXp = 500;
    const std::vector<std::pair<const char*, Value>> noTips = {
        {"active", Value::object({{UserStatusService::FLAG_IS_QUAVIX2_ACTIVE, true}})},
        {"lapsed, highly engaged", Value::object({{UserStatusService::FLAG_IS_QUAVIX2_RETURNING, true}})},
        {"veteran", Value::object({{UserStatusService::FLAG_FTUE_COMPLETED, kUserStatusServiceNow}, {UserStatusService::FLAG_VETERAN, kUserStatusServiceNow}})},
    };
    for (const auto& [name, flags] : noTips) {
        SCOPED_TRACE(name);
        // Replaces the whole set, so the new-user flag from above is gone too. The home tip is not
        // checked in this loop: its own flag was set earlier and would make it read as complete
        // anyway.
        user->setFlags(flags);
        EXPECT_FALSE(UserStatusService::getIsUserWhoSeesTips());
        EXPECT_TRUE(UserStatusService::isShuffleTipComplete()) << "every tip reads as complete";
        EXPECT_TRUE(UserStatusService::isResultTipComplete());
        EXPECT_TRUE(UserStatusService::isHomeShopTipComplete());
    }
}

TEST_F(UserStatusServiceTest, ConsentsCountFromTheDeviceRecordOrTheFlagAndSettingRecordsBoth) {
    test::FakeDeviceConsentManager consent;
    EXPECT_FALSE(UserStatusService::getDidAcceptGDPRAds());
    consent.accepted.insert("GDPRAds");
    EXPECT_TRUE(UserStatusService::getDidAcceptGDPRAds()) << "the device's record alone";
    user->setFlag("didAcceptUSAPrivacy", kUserStatusServiceNow);
    EXPECT_TRUE(UserStatusService::getDidAcceptUSAPrivacy()) << "the flag alone";

    UserStatusService::setDidAcceptGDPRAds();
    UserStatusService::setDidAcceptGDPRPrivacy();
    // One device record for each setter, in call order; the reads before them recorded nothing.
    EXPECT_EQ(consent.sets, (std::vector<std::string>{"GDPRAds", "GDPRPrivacy"}));
    EXPECT_TRUE(fakes.adManager->consent) << "personalised ads are granted to the ad side";
    EXPECT_EQ(local("didAcceptGDPRAds"), Value(kUserStatusServiceNow));
    EXPECT_EQ(local("didAcceptGDPRPrivacy"), Value(kUserStatusServiceNow));
}

TEST_F(UserStatusServiceTest, TheCountryCodeIsFetchedOnlyWithoutAKnownEULocationAndWithAConsentMissing) {
    test::FakeDeviceConsentManager consent;
    EXPECT_TRUE(UserStatusService::getShouldFetchCountryCode()) << "no location, no country code, no consent";

    // With a known EU location the consents are not consulted: the answer is false first with none
    // given and then with both.
    consent.location = "FR";
    EXPECT_FALSE(UserStatusService::getShouldFetchCountryCode()) << "a known EU location";
    consent.accepted = {"GDPRPrivacy", "GDPRAds"};
    EXPECT_FALSE(UserStatusService::getShouldFetchCountryCode()) << "whatever the consents";

    // Outside the EU a known location does not settle the matter, so the consents decide from here
    // on.
    consent.location = "US";
    consent.inEU = false;
    EXPECT_FALSE(UserStatusService::getShouldFetchCountryCode()) << "outside the EU with both consents";
    consent.accepted = {"GDPRPrivacy"};
    EXPECT_TRUE(UserStatusService::getShouldFetchCountryCode()) << "the ads consent missing for a player without VIP";
    host.currentUserVip = true;
    EXPECT_FALSE(UserStatusService::getShouldFetchCountryCode()) << "a VIP player needs no ads consent";

    consent.location.reset();
    consent.inEU = true;
    user->updateWithObject(Value::object({{"country", "DE"}}), false);
    // Emptied so that a false answer cannot come from the consents; with the device's location
    // reset, the country DE has to carry it.
    consent.accepted.clear();
    EXPECT_FALSE(UserStatusService::getShouldFetchCountryCode()) << "the player's country code is a known location";
}

TEST_F(UserStatusServiceTest, TheBoostTutorialShowsOnlyWhenEveryConditionHolds) {
    test::FakePartyManager manager;
    test::FakePartyService service;
    auto party = std::make_shared<Party>("p1");
    // Exactly two boosts, as the tutorial requires; together with two rounds played this is the
    // setup that passes, and each case below spoils one part of it.
    auto twoBoosts = Value::object({{"shop", Value::object({{"preGameXpBoost", Value::object({{"cost", 1}})},
                                                            {"preGameDoubleDown", Value::object({{"cost", 2}})}})}});
    party->updateWithObject(twoBoosts);
    manager.roundsPlayed = 2;
    EXPECT_TRUE(UserStatusService::shouldShowBoostTutorial(*party));

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Rounds are bounded on both sides: two pass, while one and five do not. The tutorial-seen
    // flag is set with a null value, so its presence alone counts.
    const std::vector<Case> cases = {
        {"a veteran", [&] { makeVeteran(); }},
        {"five rounds played", [&] { manager.roundsPlayed = 5; }},
        {"party level 5", [&] { service.partyLevel = 5; }},
        {"tutorial seen", [&] { user->setFlag(UserFlagsController::BOOST_TUTORIAL_SEEN, Value()); }},
        {"one round played", [&] { manager.roundsPlayed = 1; }},
        {"not eligible", [&] { manager.eligibility = "NOT_ENOUGH_TICKETS"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->setFlags(Value::object());
        // Needed because the veteran case may leave a local copy of its flag, which would then
        // make every later case false for the wrong reason.
        fakes.storage->files.clear();
        manager.roundsPlayed = 2;
        service.partyLevel = 0;
        manager.eligibility = "SUCCESS";
        c.change();
        EXPECT_FALSE(UserStatusService::shouldShowBoostTutorial(*party));
    }

    // The last case left the eligibility at NOT_ENOUGH_TICKETS; without this reset the single
    // boost would not be the reason for the refusal.
    manager.roundsPlayed = 2;
    manager.eligibility = "SUCCESS";
    user->setFlags(Value::object());
    auto oneBoost = std::make_shared<Party>("p2");
    oneBoost->updateWithObject(Value::object({{"shop", Value::object({{"preGameXpBoost", Value::object()}})}}));
    EXPECT_FALSE(UserStatusService::shouldShowBoostTutorial(*oneBoost)) << "exactly two boosts";
}

}  // namespace
}  // namespace qx
