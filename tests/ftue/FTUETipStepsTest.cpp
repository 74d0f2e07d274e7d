#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/StateMachine.h"
#include "ftue/FTUEChallengeTipState.h"
#include "ftue/FTUEMachine.h"
#include "ftue/FTUEStateHomeScreenShopTip.h"
#include "ftue/PlaylistService.h"
#include "ftue/SpecialEventScreenController.h"
#include "ftue/Tip.h"
#include "home/FTUEShopTip.h"
#include "server/ISpecialEventScreenController.h"
#include "tracking/IPageTracking.h"
#include "ui/navigation/IHomeListScreen.h"
#include "ui/navigation/IHomeShopTipScreen.h"
#include "ui/navigation/ITipScreen.h"
#include "FTUEFixture.h"

namespace qx::test {

// The game machines' pick-a-playlist states, by their names.
class PvpStatePickAPlaylist : public State {
public:
    using State::State;
};
class PracticeModeStatePickAPlaylist : public State {
public:
    using State::State;
};

// A tip host that records the tip's calls as "<name>.onShowTip:<state>".
class TipHostScreen : public Sprite, public ITipScreen, public IPageTracking {
public:
    // The log is held by reference, so it has to outlive the screen; the tests pass the fixture's
    // own log.
    TipHostScreen(std::string name, std::vector<std::string>& log) : name(std::move(name)), _log(log) {}
    // A position for whatever state is asked, so a missing anchor can't be the reason that a tip
    // stays away.
    std::optional<Point> getTipPositionGlobal(const std::string&) override { return Point{0, 400}; }
    std::string getTipClass(const std::string&) override { return "ftueTips_HomeScreenTip"; }
    FuturePtr getTipCompleted(const std::string&) override { return tipCompleted; }
    void onShowTip(const std::string& state) override { _log.push_back(name + ".onShowTip:" + state); }
    void onRemoveTip(const std::string& state) override { _log.push_back(name + ".onRemoveTip:" + state); }
    std::string getTrackingName() const override { return name; }

    std::string name;
    // One future serves every state of this screen and stays complete once completed, so a test
    // that needs an open tip again needs a new screen.
    TriggerFuturePtr tipCompleted = std::make_shared<TriggerFuture>();

private:
    std::vector<std::string>& _log;
};

// The home screen as the tips reach it.
class TipTestHomeScreen final : public TipHostScreen, public IHomeListScreen, public IHomeShopTipScreen {
public:
    // The same log goes to the base and to this class, as the base keeps its reference private.
    // Tip calls and carousel calls so end up in one sequence.
    explicit TipTestHomeScreen(std::vector<std::string>& log) : TipHostScreen("home", log), _homeLog(log) {}
    void pausePvpCarousel() override { _homeLog.push_back("home.pausePvpCarousel"); }
    void resumePvpCarousel() override { _homeLog.push_back("home.resumePvpCarousel"); }
    void refreshPvpListTimestamps() override {}
    FuturePtr getShopTipCompleted() override { return shopTipCompleted; }
    void setPageScrollingEnabled(bool enabled) override {
        _homeLog.push_back(std::string("home.scrolling:") + (enabled ? "on" : "off"));
    }
    // Separate from tipCompleted, so a test can end the shop tip while the home tip that follows
    // on the same screen stays open.
    TriggerFuturePtr shopTipCompleted = std::make_shared<TriggerFuture>();

private:
    std::vector<std::string>& _homeLog;
};
class TipTestPickScreen final : public TipHostScreen {
public:
    explicit TipTestPickScreen(std::vector<std::string>& log) : TipHostScreen("pick", log) {}
};
// A current screen without the tip interface, for the case in which a pick state comes up where no
// tip can be hosted.
class NoTipScreen final : public Sprite {};

namespace {

class FTUETipStepsTest : public FTUEFixture {
protected:
    // The controller begins without a machine; start() and startAtTheShopTip() hand it one. The
    // test of the forwarding relies on this empty beginning.
    FTUETipStepsTest() {
        standIns.add(typeid(TipTestHomeScreen), "HomeScreen", "home");
        featureNames.implements(typeid(TipTestHomeScreen), typeid(PvpListScreenStandIn));
        home = std::make_shared<TipTestHomeScreen>(log);
        pick = std::make_shared<TipTestPickScreen>(log);
        events.ftueMachine = nullptr;
    }
    // Starts the machine at the step that the flags resume (the controller holding it).
    void start() {
        makeMachine();
        events.ftueMachine = machine;
        // Added before init(), which enters the resumed step; a later listener would miss that
        // first change.
        machine->stateChanged.add([this](State*, State* next) { log.push_back("step:" + next->getStateName()); });
        machine->init();
    }
    // A new player at the shop tip: resumed at the practice quiz, whose game then ends.
    void startAtTheShopTip() {
        // These two flags resume the machine at the practice quiz rather than at the shop tip
        // itself, so the shop tip is reached by a real step change.
        setStatus("ftueQuizStarted");
        setStatus("pickedInitialPlaylists");
        makeMachine();
        events.ftueMachine = machine;
        machine->stateChanged.add([this](State*, State* next) { log.push_back("step:" + next->getStateName()); });
        // The service belongs to the machine, so the playlist can only be chosen after
        // makeMachine(), and it has to be there before init() enters the quiz step. That is why
        // start() isn't reused here.
        machine->playlistService()->selectedPlaylist = playlist("p1");
        machine->init();
        endConfigDownload();
        // The end of the quiz's game is what moves the machine on to the shop tip.
        quiz.machineFinished.dispatch();
    }
    void show(const std::shared_ptr<DisplayObjectContainer>& screen) {
        screens->setCurrentScreen(screen);
        // Gives the loop time to run what the screen change has queued, so callers can check the
        // result straight away.
        loop().advance(100);
    }
    // The game reaches its pick-a-playlist state, the pick screen current.
    void reachPickState(bool practice = false) {
        // The pick screen has to be current before the state change is sent, as the step puts its
        // tip on the screen it finds at that moment.
        show(pick);
        if (practice)
            quiz.stateChanged.dispatch(&gameMachine, nullptr, &practicePick);
        else
            quiz.stateChanged.dispatch(&gameMachine, nullptr, &pvpPick);
    }
    // Matches whole entries, so a step name that is the start of another isn't counted with it.
    long count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
    long pageViewsOf(const std::string& page) {
        const auto views = pageViews();
        // A view is written as the page, then "<-", then more text. Searching from position 0 only
        // makes this a starts-with test, and the "<-" keeps out longer page names that begin
        // alike.
        return std::count_if(views.begin(), views.end(), [&](const std::string& v) { return v.rfind(page + "<-", 0) == 0; });
    }
    // Null unless the current step is one of the two challenge steps, which share this type.
    FTUEChallengeTipState* challengeStep() const { return dynamic_cast<FTUEChallengeTipState*>(machine->currentState()); }

    SpecialEventScreenController events;
    std::shared_ptr<TipTestHomeScreen> home;
    std::shared_ptr<TipTestPickScreen> pick;
    // Declared before the two pick states, which take a reference to it when they are constructed.
    StateMachine gameMachine;
    PvpStatePickAPlaylist pvpPick{gameMachine};
    PracticeModeStatePickAPlaylist practicePick{gameMachine};
};

// Each of the three ends the shop tip; the step ends once, with one page view, and the later
// ones change nothing.
TEST_F(FTUETipStepsTest, TheShopTipEndsOnceWhicheverWayComesFirst) {
    const char* ways[] = {"overlay", "shop button", "onTipComplete"};
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        // Each round needs a new player: the flag userHasSeenHomeShopTip left by the round before
        // would make the step pass by at once. The tracked calls are emptied too, so that one page
        // view is counted per round.
        clearFlags();
        setCategory("isNewUserQX2");
        trackingServer->calls.clear();
        startAtTheShopTip();
        ASSERT_EQ(currentStep(), "FTUEStateHomeScreenShopTip");
        ISpecialEventScreenController* lower = ISpecialEventScreenController::installed();
        ASSERT_EQ(lower, &events);
        EXPECT_EQ(lower->ftueCurrentStateName(), "FTUEStateHomeScreenShopTip");
        // Drops the step changes logged so far, because the whole log is compared after the home
        // screen shows.
        log.clear();
        show(home);
        auto* step = dynamic_cast<FTUEStateHomeScreenShopTip*>(machine->currentState());
        ASSERT_NE(step, nullptr);
        // A shared pointer of the test's own keeps the overlay alive after the step has ended, so
        // its parent can still be checked. The raw step pointer isn't used after that.
        const std::shared_ptr<FTUEShopTip> overlay = step->overlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->parent(), home.get());
        EXPECT_EQ(log, (std::vector<std::string>{"home.pausePvpCarousel", "home.scrolling:off"}));

        auto end = [&](const std::string& how) {
            if (how == "overlay") overlay->complete.dispatch();
            // The second pass fires every way again, including the one that ended the step, so the
            // future may be complete already.
            if (how == "shop button" && !home->shopTipCompleted->isComplete()) home->shopTipCompleted->complete();
            if (how == "onTipComplete") lower->completeShopTip();
        };
        end(way);
        EXPECT_EQ(currentStep(), "FTUEStateHomeScreenTip");
        EXPECT_TRUE(hasStatus("userHasSeenHomeShopTip"));
        EXPECT_EQ(overlay->parent(), nullptr);
        EXPECT_EQ(count("home.resumePvpCarousel"), 1);
        EXPECT_EQ(count("home.scrolling:on"), 1);
        // For the round "overlay" this fires the overlay a second time, then the shop button, then
        // the controller's call. The step has to stay at the home tip, and the counts at one.
        for (const char* other : ways) end(other);
        EXPECT_EQ(currentStep(), "FTUEStateHomeScreenTip");
        EXPECT_EQ(pageViewsOf("ftue home shop tip"), 1);
        machine->destroy();
        // A new home screen brings an open shopTipCompleted. With the old one, completed in this
        // round, the next shop tip would end as soon as it shows.
        show(pick);
        home = std::make_shared<TipTestHomeScreen>(log);
    }
}

TEST_F(FTUETipStepsTest, AShopButtonTappedEarlierEndsTheShopTipAsSoonAsItShows) {
    // Completed before the step exists, so the step must also notice a future that is complete
    // when it subscribes.
    home->shopTipCompleted->complete();
    startAtTheShopTip();
    show(home);
    EXPECT_EQ(currentStep(), "FTUEStateHomeScreenTip");
    EXPECT_TRUE(hasStatus("userHasSeenHomeShopTip"));
}

TEST_F(FTUETipStepsTest, TheHomeTipWaitsForTheHomeScreenAndEndsWithAGameStartedFromIt) {
    setStatus("ftueChallengeCompleted");
    start();
    ASSERT_EQ(currentStep(), "FTUEStateHomeScreenTip");
    // The step is current, but no home screen is, so the tip is still waiting.
    EXPECT_EQ(count("home.onShowTip:FTUEStateHomeScreenTip"), 0);
    show(home);
    EXPECT_EQ(count("home.onShowTip:FTUEStateHomeScreenTip"), 1);
    // Completing the tip removes it, sets its flag, tracks its page and moves the machine on,
    // which the checks below take one by one.
    home->tipCompleted->complete();
    EXPECT_EQ(count("home.onRemoveTip:FTUEStateHomeScreenTip"), 1);
    EXPECT_TRUE(hasStatus("homeScreenTipCompleted"));
    EXPECT_EQ(pageViewsOf("ftue home tip"), 1);
    EXPECT_EQ(currentStep(), "FTUEStatePlayFirstChallenge");
}

// A player who left one game at its pick screen and started another: one subscription, one
// trigger, and the tip shown again; an orientation change replaces the tip, whose completion
// still counts once.
TEST_F(FTUETipStepsTest, TheFirstChallengeTipShowsAtEachPickStateAndTheStepEndsOnceWithTheResults) {
    setStatus("homeScreenTipCompleted");
    start();
    ASSERT_EQ(currentStep(), "FTUEStatePlayFirstChallenge");
    reachPickState();
    // The second arrival removes the first tip before it shows another: two shows against one
    // removal.
    reachPickState(true);
    EXPECT_EQ(quiz.finished.numListeners(), 1u);
    EXPECT_EQ(count("pick.onShowTip:FTUEStatePlayFirstChallenge"), 2);
    EXPECT_EQ(count("pick.onRemoveTip:FTUEStatePlayFirstChallenge"), 1);

    events.readdTip();
    EXPECT_EQ(count("pick.onShowTip:FTUEStatePlayFirstChallenge"), 3);
    // All three shows got this same future, so one completion reaches whatever still listens from
    // the earlier tips. A single page view proves that only the last one counts.
    pick->tipCompleted->complete();
    EXPECT_TRUE(hasStatus("pickAPlaylistTipCompleted"));
    EXPECT_EQ(pageViewsOf("ftue pick playlist tip"), 1);
    // Completing the tip doesn't end this step; the results of the game do.
    EXPECT_EQ(currentStep(), "FTUEStatePlayFirstChallenge");

    quiz.finished.dispatch();
    EXPECT_EQ(currentStep(), "FTUEStatePlaySecondChallenge");
    // The second step ignores this signal and waits for machineFinished.
    quiz.finished.dispatch();
    EXPECT_EQ(currentStep(), "FTUEStatePlaySecondChallenge");
}

TEST_F(FTUETipStepsTest, TheFirstTipCountsTheDisplayedAndOwnedPlaylists) {
    // Makes the translated text carry its key and values, so the numbers handed to the translation
    // can be read from the text field.
    translations.echoValues = true;
    setStatus("homeScreenTipCompleted");
    start();
    reachPickState();
    auto* step = challengeStep();
    ASSERT_NE(step, nullptr);
    ASSERT_NE(step->tip(), nullptr);
    auto field = step->tip()->clip()->getDescendantAs<TextField>("textfield");
    ASSERT_NE(field, nullptr);
    // Searched as a part of the text, so other text around it in the field doesn't matter.
    EXPECT_NE(field->text().find("TIP_TEXT_PICK_A_PLAYLIST{numDisplayed=3,numOwned=0}"), std::string::npos);
}

// VIP players see neither challenge tip; both steps still end with their games.
TEST_F(FTUETipStepsTest, AVipPlayerSeesNoChallengeTipAndBothStepsEndWithTheirGames) {
    host.currentUserVip = true;
    setStatus("homeScreenTipCompleted");
    start();
    int completions = 0;
    machine->ftueComplete.add([&] { ++completions; });
    reachPickState();
    quiz.finished.dispatch();
    ASSERT_EQ(currentStep(), "FTUEStatePlaySecondChallenge");
    reachPickState();
    // The first step ended with finished, the second ends with machineFinished, and only then is
    // the onboarding complete.
    quiz.machineFinished.dispatch();
    EXPECT_EQ(completions, 1);
    // Counts can't be negative, so a sum of 0 means that neither tip was shown.
    EXPECT_EQ(count("pick.onShowTip:FTUEStatePlayFirstChallenge") + count("pick.onShowTip:FTUEStatePlaySecondChallenge"), 0);
    EXPECT_FALSE(hasStatus("pickAPlaylistTipCompleted"));
    EXPECT_FALSE(hasStatus("shuffleTipCompleted"));
}

TEST_F(FTUETipStepsTest, AShuffleTipStillOpenWhenItsGameEndsIsCompletedOnTheWayOut) {
    setStatus("pickAPlaylistTipCompleted");
    start();
    ASSERT_EQ(currentStep(), "FTUEStatePlaySecondChallenge");
    reachPickState();
    EXPECT_EQ(count("pick.onShowTip:FTUEStatePlaySecondChallenge"), 1);
    quiz.finished.dispatch();
    EXPECT_EQ(currentStep(), "FTUEStatePlaySecondChallenge");
    // Leaving the step with its tip open completes the tip on the way: the message is logged, the
    // flag set, the page tracked and the tip removed, as if the player had finished it.
    quiz.machineFinished.dispatch();
    EXPECT_TRUE(logged("Shuffle tip not complete on State exit, and it should be"));
    EXPECT_TRUE(hasStatus("shuffleTipCompleted"));
    EXPECT_EQ(pageViewsOf("ftue shuffle tip"), 1);
    EXPECT_EQ(count("pick.onRemoveTip:FTUEStatePlaySecondChallenge"), 1);
    EXPECT_TRUE(hasStatus("ftueCompleted"));
}

TEST_F(FTUETipStepsTest, TheShuffleTipShowsOnlyOverATipScreen) {
    setStatus("pickAPlaylistTipCompleted");
    start();
    show(std::make_shared<NoTipScreen>());
    // Sent directly, because reachPickState() would make the pick screen current first.
    quiz.stateChanged.dispatch(&gameMachine, nullptr, &pvpPick);
    EXPECT_EQ(challengeStep()->tip(), nullptr);
    EXPECT_FALSE(logged("screen is not ITipScreen"));
    quiz.machineFinished.dispatch();
    // No tip was shown, so there is none to complete on exit and its flag stays unset.
    EXPECT_FALSE(hasStatus("shuffleTipCompleted"));
}

// The shop tip seen already: the home tip is entered from inside the shop tip's entry, so its
// change is announced first.
TEST_F(FTUETipStepsTest, AStepWhoseFlagIsSetMovesOnInsideItsOwnEntry) {
    setStatus("userHasSeenHomeShopTip");
    startAtTheShopTip();
    EXPECT_EQ(currentStep(), "FTUEStateHomeScreenTip");
    // An entry that is missing gets the log's size as its position. A missing shop tip entry would
    // thus pass the order check, which is why its count is checked as well.
    const auto at = [&](const std::string& entry) { return std::find(log.begin(), log.end(), entry) - log.begin(); };
    EXPECT_LT(at("step:FTUEStateHomeScreenTip"), at("step:FTUEStateHomeScreenShopTip"));
    EXPECT_EQ(count("step:FTUEStateHomeScreenShopTip"), 1);
}

TEST_F(FTUETipStepsTest, TheControllerForwardsToItsRunningMachineAndDestroysItOnLogout) {
    // Without a machine the name is empty, and the two calls after this have to do nothing.
    EXPECT_EQ(events.ftueCurrentStateName(), "");
    events.completeShopTip();
    events.readdTip();
    setStatus("homeScreenTipCompleted");
    start();
    EXPECT_EQ(events.ftueCurrentStateName(), "FTUEStatePlayFirstChallenge");
    events.destroyFTUE();
    EXPECT_EQ(events.ftueMachine, nullptr);
    // The fixture's own pointer still holds the machine after the controller has let go of it, so
    // its state can be asked.
    EXPECT_TRUE(machine->isDestroyed());
    EXPECT_EQ(events.ftueCurrentStateName(), "");
}

}  // namespace
}  // namespace qx::test
