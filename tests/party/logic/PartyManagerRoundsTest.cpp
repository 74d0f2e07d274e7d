#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/logic/PartyQuizScreenController.h"
#include "party/logic/PartyRoundFixture.h"
#include "party/round/PartyQuizScreen.h"
#include "platform/Random.h"
#include "server/MobileAuthController.h"
#include "support/FakeInterstitialController.h"
#include "ui/navigation/MobilePartyScreen.h"

namespace qx {
namespace {

// The party manager's ways into a round, with the real party quiz screen built by the screen
// manager, and its special-party interstitial and start and end of party mode.
class PartyManagerRoundsTest : public test::PartyRoundFixture {
protected:
    PartyManagerRoundsTest() {
        popups.screen("ChoosePowerupsScreen");
        popups.screen("PvpListScreen");
        UserFlagsController::instance().setFlag(UserFlagsController::PARTY_BUTTON_HIT);
        // The signal belongs to the manager class and not to one manager, so the connection is
        // kept in a scoped member that ends with the fixture whose counter the lambda changes.
        started = PartyManager::partyStarted().add([this] { ++starts; });
    }

    static Value boosts(int count) {
        Value shop = Value::object();
        // The count may be 0, 1 or 2, since there are two ids to take from; one boost is always
        // preGameDoubleDown.
        const char* ids[] = {"preGameDoubleDown", "preGameXpBoost"};
        for (int i = 0; i < count; ++i) shop.set(ids[i], Value::object({{"cost", 1}, {"resource", "powerUps"}}));
        return shop;
    }
    std::shared_ptr<PartyQuizScreen> quizScreen() { return std::dynamic_pointer_cast<PartyQuizScreen>(screens->getCurrentScreen()); }
    std::string current() {
        if (quizScreen()) return "PartyQuizScreen";
        auto screen = currentScreen();
        return screen ? screen->className : std::string("none");
    }

    int starts = 0;
    ScopedConnection started;
};

TEST_F(PartyManagerRoundsTest, AStartedRoundResumesWithoutEligibilityOrPopupAndANewRoundIsAnnounced) {
    // A party the player could not enter now: the started round still resumes.
    loadParties({{"p1", party("p1", {{"endTime", NOW + 3600}, {"ticketCost", 99}})}});
    // With no tickets against a cost of 99, a check of eligibility would stop the round, so
    // success here shows that a resume skips it.
    proxy().updateUser(Value::object({{"tickets", 0}}));
    // Three of the ten questions are already answered; the same three are expected in the
    // playthrough below.
    storeStartedRound(quizObject(10, {{"7", allRight(2500)}}, {{"id", "q7"}}), 3);
    FuturePtr play = manager.playOrChoosePowerups(stored("p1"));
    // The screen is opened over the next loop steps, so the result and the current screen are read
    // only after this.
    loop().advance(100);
    EXPECT_TRUE(play->isSuccess());
    ASSERT_EQ(current(), "PartyQuizScreen");
    EXPECT_FALSE(screens->getCurrentPopUp()) << "no popup";
    EXPECT_EQ(quizScreen()->tournamentId(), "p1");
    EXPECT_EQ(screens->getCurrentScreenPageTrackingName(), std::optional<std::string>("party quiz"))
        << "a party screen with a page context still names its page";
    ASSERT_TRUE(manager.roundController());
    EXPECT_EQ(manager.roundController()->playthrough()->myQuizAnswers()->answers().size(), 3u);
    EXPECT_EQ(starts, 0) << "a resume is not a new round";

    // Leaving the screen destroys its controller.
    screens->setCurrentScreen(std::make_shared<Sprite>());
    loop().advance(1000);
    // The manager no longer offers a controller once its screen is gone, so callers have to check
    // it before use.
    EXPECT_FALSE(manager.roundController());

    // A new round of an unlimited party without boosts plays at once.
    manager.removeStoredQuizData("p1");
    // Loading the party again replaces the cost of 99, and the five tickets below then let the new
    // round pass the check that the resume skipped.
    loadParties({{"p1", party("p1")}});
    proxy().updateUser(Value::object({{"tickets", 5}}));
    EXPECT_TRUE(manager.playOrChoosePowerups(stored("p1"))->isSuccess());
    loop().advance(100);
    EXPECT_EQ(current(), "PartyQuizScreen");
    // The count goes from 0 to 1, so the start is announced for the new round only.
    EXPECT_EQ(starts, 1);
    // A null party gives a failed future, not a null one, so the result can be used without a
    // check.
    EXPECT_TRUE(manager.playOrChoosePowerups(nullptr)->isFailure());
}

// The choice needs an unlimited party and then either the flag with at least one boost, or two
// boosts with at least two rounds played. In the other cases the round opens directly.
TEST_F(PartyManagerRoundsTest, TheBoostChoiceOpensOnlyForUnlimitedPartiesWithTheFlagOrTwoBoostsAndTwoRounds) {
    struct Case {
        const char* name;
        int boosts;
        // 0 stands for an unlimited party; with 3 the choice stays closed even with the flag, two
        // boosts and five rounds.
        int maxRounds;
        bool flag;
        int roundsPlayed;
        const char* opens;
    };
    // The cases with the flag come last: a flag once set stays.
    for (const Case& c : {Case{"two boosts, one round", 2, 0, false, 1, "PartyQuizScreen"},
                          Case{"two boosts, two rounds", 2, 0, false, 2, "ChoosePowerupsScreen"},
                          Case{"one boost, two rounds", 1, 0, false, 2, "PartyQuizScreen"},
                          Case{"limited, two boosts, two rounds", 2, 3, false, 2, "PartyQuizScreen"},
                          Case{"limited, the flag and two boosts", 2, 3, true, 5, "PartyQuizScreen"},
                          Case{"one boost, the flag", 1, 0, true, 0, "ChoosePowerupsScreen"},
                          Case{"no boost, the flag", 0, 0, true, 0, "PartyQuizScreen"}}) {
        SCOPED_TRACE(c.name);
        // Back to a blank screen first, so that a case which opens nothing cannot pass on the
        // screen of the case before it.
        screens->setCurrentScreen(std::make_shared<Sprite>());
        loop().advance(600);
        // The preloaded round of the previous case belongs to the same party id p1, so it is
        // cleared before the party changes.
        service().clearQuizPreloader();
        loadParties({{"p1", party("p1", {{"shop", boosts(c.boosts)}, {"maxRounds", c.maxRounds}})}});
        if (c.flag) UserFlagsController::instance().setFlag(UserFlagsController::BOOST_TUTORIAL_SEEN, true);
        // The rounds played are set through their flag, which the manager takes into account when
        // it counts them.
        UserFlagsController::instance().setFlag(UserFlagsController::NUM_PARTY_QUIZZES_PLAYED, c.roundsPlayed);
        manager.playOrChoosePowerups(stored("p1"));
        loop().advance(100);
        EXPECT_EQ(current(), c.opens);
    }
}

TEST_F(PartyManagerRoundsTest, TheSpecialPartyInterstitialShowsOncePerSessionForARandomParty) {
    test::FakeInterstitialController interstitials;
    screens->setCurrentScreen(std::make_shared<Sprite>());
    loadParties({{"p1", party("p1")}});
    // p1 has no special badge, so there is nothing to promote: no interstitial is called, yet the
    // showing is used up.
    manager.showSpecialPartyInterstitial();
    EXPECT_TRUE(manager.seenSpecialPartyInterstitial()) << "an empty list still counts as shown";
    EXPECT_TRUE(interstitials.calls.empty());

    loadParties({{"s1", party("s1", {{"badgeId", "secret"}})}, {"s2", party("s2", {{"badgeId", "secret"}})}});
    UserFlagsController::instance().setFlag(UserFlagsController::NUM_PARTY_QUIZZES_PLAYED, 5);
    screens->showScreen("PvpListScreen");
    loop().advance(600);
    // The fixture's manager has used its one showing, and that state is kept per manager, so a new
    // one stands for a new session.
    PartyManager fresh;
    EXPECT_TRUE(fresh.shouldDisplaySpecialPartyInterstitial());
    RandomScope random(7);
    // A second generator with the same seed gives the number the manager is about to draw, without
    // using up a draw from the scoped one.
    const double draw = Random(7).nextDouble();
    fresh.showSpecialPartyInterstitial();
    EXPECT_FALSE(fresh.shouldDisplaySpecialPartyInterstitial()) << "once per session";
    ASSERT_EQ(interstitials.calls.size(), 1u);
    const auto promoted = service().getSpecialBadgePartiesToPromote();
    ASSERT_EQ(promoted.size(), 2u);
    // With two parties a draw below 0.5 picks the first and any other the second: 0.3 gives index
    // 0 and 0.7 gives index 1.
    EXPECT_EQ(interstitials.specialParty.as<Party>(), promoted[draw < 0.5 ? 0 : 1]);
}

TEST_F(PartyManagerRoundsTest, LogoutThenLoginStartsPartyModeOnce) {
    Signal<bool>& loggedOut = MobileAuthController::instance().loggedOut;
    const std::size_t before = loggedOut.numListeners();
    manager.onLoggedOut();
    // A second logout in a row must not subscribe to the login again, or the login below would run
    // init twice and add two listeners.
    manager.onLoggedOut();
    MobileAuthController::instance().loggedIn.dispatch(nullptr);
    EXPECT_EQ(loggedOut.numListeners(), before + 1) << "one init, which ends party mode at the next logout once";
    // Another login without a logout between them finds no handler waiting, so the number of
    // listeners stays the same.
    MobileAuthController::instance().loggedIn.dispatch(nullptr);
    EXPECT_EQ(loggedOut.numListeners(), before + 1) << "init is not subscribed again";
}

TEST_F(PartyManagerRoundsTest, LeavingThePartyScreensDropsThePreloadedRoundUnlessItIsPlayed) {
    manager.init();
    respond("api/v3/party/current", partiesReply({{"p1", party("p1")}}));
    // Asking for the preloader creates it if needed, and the service keeps it, which the checks
    // below compare by identity.
    PartyQuizPreloaderPtr preloader = service().getQuizPreloader(stored("p1"));
    ASSERT_TRUE(preloader);
    screens->setCurrentScreen(std::make_shared<MobilePartyScreen>());
    loop().advance(600);
    // A new screen object of the same kind makes this a real change of screen, from one party
    // screen to another.
    screens->setCurrentScreen(std::make_shared<MobilePartyScreen>());
    loop().advance(600);
    EXPECT_EQ(service().quizPreloader(), preloader) << "kept between party screens";
    screens->setCurrentScreen(std::make_shared<Sprite>());
    loop().advance(600);
    EXPECT_FALSE(service().quizPreloader());
    // The preloader is aborted as well as released, so a holder of the old pointer can tell that
    // it is dead.
    EXPECT_TRUE(preloader->isAborted());

    PartyQuizPreloaderPtr played = service().getQuizPreloader(stored("p1"));
    // The mark has to be set before the player leaves, because the change of screen is when the
    // manager decides whether to abort.
    played->setInUse(true);
    screens->setCurrentScreen(std::make_shared<MobilePartyScreen>());
    loop().advance(600);
    screens->setCurrentScreen(std::make_shared<Sprite>());
    loop().advance(600);
    EXPECT_FALSE(played->isAborted()) << "a round being played keeps its preloader";
}

}  // namespace
}  // namespace qx
