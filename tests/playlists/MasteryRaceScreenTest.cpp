/*
 * Follows the mastery race screen from the end of a round to the event that hands control back.
 * The reveal runs on a timeline; continue leads through the rank transition and the reward reveal
 * to the collect button, and collect ends either in the event or, for the top hundred, in an
 * embedded leaderboard that sends it later. A closed race skips the rewards and finishes on
 * continue. The helpers move a screen to a given phase by running its exact time, so a change to a
 * duration in the screen shifts the checks that come after it. Events are gathered in one list
 * that the tests compare as a whole, so an extra or repeated event fails too.
 */
#include <gtest/gtest.h>

#include "playlists/MasteryRaceFixture.h"
#include "playlists/MasteryRaceLeaderboardScreen.h"
#include "playlists/MasteryRaceScreen.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/SoundBundler.h"
#include "opponents/FacebookFriend.h"
#include "ui/ISoundManager.h"

namespace qx::test {
namespace {

using Phase = MasteryRaceScreen::Phase;

// Keeps the device, the player's balance and the heard events for one test; gtest builds a new
// fixture for each test, so none of this carries over.
class MasteryRaceScreenTest : public MasteryRaceFixture {
protected:
    MasteryRaceScreenTest() {
        useDevice("iphone");
        // The balance the power-up header ends on. During collect it starts lower by the reward:
        // for a reward of 12 it shows 38 and then 50.
        user()->setPowerups(50);
    }

    // Shows the screen as the post-game state does, listening right after the show.
    std::shared_ptr<MasteryRaceScreen> show(const QuizPresenterPtr& round, const FuturePtr& finished) {
        // Returns without running a frame, so the listeners below are in place before the screen
        // can send its event on the next frame.
        manager->showMasterRace(Value(std::static_pointer_cast<Object>(round)), finished);
        auto screen = std::dynamic_pointer_cast<MasteryRaceScreen>(manager->getCurrentScreen());
        if (screen) {
            // The listeners write to the fixture and not to a local, so they stay valid after
            // show() has returned.
            screen->addEventListener(QuizStateEvent::MASTER_REWARD_COLLECTED, [this] { heard.push_back("collected"); });
            screen->addEventListener(QuizStateEvent::FACEBOOK_REQUEST_SENT, [this] { heard.push_back("facebook"); });
        }
        return screen;
    }
    std::shared_ptr<MasteryRaceScreen> showRace(const MasteryRaceInfoPtr& race) {
        // The finished future lets the screen render on the single frame that follows; the
        // timeline times in the tests count from there.
        auto screen = show(presenter(race), Future::completed());
        runFrames(1);
        return screen;
    }
    // From render to the continue tap, with the footer up.
    void toContinue(MasteryRaceScreen& screen) {
        // The footer slides in at 5 s; after 6 s it has come to rest and its button can be tapped.
        runSeconds(6);
        tap(screen.footer()->getDescendant("continueButton"));
    }
    // From render to collect available with the footer up.
    void toCollect(MasteryRaceScreen& screen) {
        toContinue(screen);
        // The first part is the rank transition, the second the reward reveal up to the collect
        // button.
        runSeconds(0.8 + 6.2);
        // ASSERT_EQ returns from the function it stands in, so this helper has to return void.
        ASSERT_EQ(screen.phase(), Phase::CollectAvailable);
    }
    // Replaces the screen by another one, so that the next show makes a new screen.
    void leave() {
        // The rewards screen becomes current and the frames finish the change. Tests that show
        // several races call this between them.
        manager->showPlaylistMasteryRewards(Value(closedRace()));
        runFrames(40);
    }
    std::string cashValue(const MasteryRaceScreen& screen) const { return text(screen.powerUpHeader(), "cashValue"); }

    // Events in the order heard, over all screens shown in the test. Tests that loop over cases
    // clear it, or the events of the last case would be counted again.
    std::vector<std::string> heard;
};

TEST_F(MasteryRaceScreenTest, WithoutRaceDataTheScreenFinishesAtOnceAndThePostGameStateHearsIt) {
    // A null race means there is nothing to reveal: the screen neither waits for the round nor
    // asks for a request, even though the future is already complete.
    auto screen = show(presenter(nullptr), Future::completed());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->loadingWheel());
    EXPECT_FALSE(screen->requestSender());
    EXPECT_TRUE(heard.empty()) << "sent on the next frame";
    runFrames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"collected"});
    EXPECT_FALSE(screen->rendered());
    EXPECT_EQ(stage->color(), MasteryRaceScreen::STAGE_COLOR);
}

TEST_F(MasteryRaceScreenTest, APendingRoundShowsTheWheelAndTheSocialRequestThenRenders) {
    auto round = presenter(openRace(4, 3, 1));
    auto model = std::make_shared<PvPModel>(Value::object(), std::make_shared<FacebookFriend>("fb1"));
    model->pvpStatus = std::make_shared<PvPStatus>();
    model->pvpStatus->initWithObject(Value::object({{"aId", ME}, {"bId", "opp"}, {"pvpId", "p1"}}));
    // The presenter is built again around the same quiz model because the friend's model is given
    // in the constructor.
    auto withFriend = std::make_shared<QuizPresenter>(round->quizModel(), model, false);
    // The race is not a constructor argument and has to be carried over; without it the screen
    // would finish at once as in the test above.
    withFriend->masteryRaceInfo = round->masteryRaceInfo;
    // Stays pending until complete() is called, which holds the screen in its waiting state for
    // the checks.
    auto finished = std::make_shared<TriggerFuture>();
    auto screen = show(withFriend, finished);
    ASSERT_TRUE(screen);
    runFrames(2);
    EXPECT_TRUE(screen->loadingWheel());
    EXPECT_TRUE(screen->requestSender());
    EXPECT_FALSE(screen->rendered());
    finished->complete();
    runFrames(1);
    EXPECT_TRUE(screen->rendered());
    EXPECT_FALSE(screen->loadingWheel());

    // No invitable friend: no request.
    leave();
    // This presenter is used as it comes, without the friend's model, so the wheel appears alone.
    auto plain = show(presenter(openRace(4, 3, 1)), std::make_shared<TriggerFuture>());
    runFrames(2);
    EXPECT_TRUE(plain->loadingWheel());
    EXPECT_FALSE(plain->requestSender());
}

TEST_F(MasteryRaceScreenTest, TheRevealFollowsItsTimeline) {
    auto screen = showRace(openRace(4, 3, 1, Value::list(), 1));
    ASSERT_TRUE(screen && screen->rendered());
    EXPECT_EQ(screen->getTrackingName(), "mastery race");
    EXPECT_EQ(text(screen->titleHeader(), "playlistName"), "Rock");
    EXPECT_EQ(text(screen->statsPanel(), "ranking.rank"), "#4");
    EXPECT_EQ(text(screen->statsPanel(), "average.average"), "812");
    // A race made with 1 as its last argument gives an old total of 0 and a new one of 1. Both are
    // filled at render; by 6 s the old one is hidden.
    EXPECT_EQ(text(screen->statsPanel(), "totalMastered.total"), "0");
    EXPECT_EQ(text(screen->statsPanel(), "totalMastered.totalNew"), "1");
    // A footer whose y equals the stage height lies just below the bottom edge.
    const double rest = stage->stageHeight();
    EXPECT_EQ(screen->footer()->y(), rest) << "out of sight until 5 s";
    auto stamp = screen->playlistPanel()->getDescendantAs<MovieClip>("mastered");
    ASSERT_TRUE(stamp);

    // The steps straddle each moment of the timeline: the title is still hidden at 0.9 s and
    // visible at 1.0 s. The later steps add up to the times noted beside them.
    runSeconds(0.9);
    EXPECT_FALSE(screen->titleHeader()->visible());
    runSeconds(0.1);
    EXPECT_TRUE(screen->titleHeader()->visible());
    runSeconds(1.05);  // 2.05
    EXPECT_GE(stamp->currentFrame(), 2);
    EXPECT_EQ(played(SoundBundler::SoundMasteryPlaylist), 1);
    // Bursts at 3, 6 and 9 s: the first in the first placement, the later ones swapped.
    const double scale = UIUtils::scaleRatio;
    EXPECT_FALSE(screen->firework(2)->parent());
    runSeconds(0.9);  // 2.95
    EXPECT_EQ(screen->footer()->y(), rest);
    runSeconds(0.1);  // 3.05
    ASSERT_EQ(screen->firework(2)->parent(), screen.get());
    EXPECT_DOUBLE_EQ(screen->firework(2)->x(), 120 * scale);
    EXPECT_EQ(screen->getChildIndex(screen->firework(2).get()), 1) << "just above the title header";
    runSeconds(2.0);  // 5.05
    // A burst takes itself off the stage before the next one starts, so having a parent means that
    // it is playing now.
    EXPECT_FALSE(screen->firework(2)->parent());
    runSeconds(1.0);  // 6.05
    ASSERT_EQ(screen->firework(2)->parent(), screen.get());
    EXPECT_DOUBLE_EQ(screen->firework(2)->x(), 500 * scale);
    // The footer has risen by more than its own height, so the whole of it is in view.
    EXPECT_LT(screen->footer()->y(), rest - screen->footer()->height());
    EXPECT_FALSE(screen->statsPanel()->getDescendant("totalMastered.total")->visible());
    runSeconds(3.0);  // 9.05
    EXPECT_EQ(played(SoundBundler::SoundPartyFirework), 3);

    // Share stops the fireworks for good; a second tap waits for the first picture.
    auto share = screen->footer()->getDescendant("shareButton");
    tap(share);
    tap(share);
    EXPECT_TRUE(screen->fireworksStopped());
    EXPECT_FALSE(screen->firework(2)->parent());
    runSeconds(2);
    // The list is compared as a whole, so a second share from the second tap would fail here.
    EXPECT_EQ(services.shareManager->calls, std::vector<std::string>{"shareScreenshot:masteryReward:"});
    // Six more seconds cover two further steps of three seconds, in which bursts would have come
    // had the fireworks gone on.
    runSeconds(6);
    EXPECT_FALSE(screen->firework(2)->parent());
    EXPECT_EQ(played(SoundBundler::SoundPartyFirework), 3);
    snapshot("reveal_race_iPhone");
    EXPECT_EQ(events("economicTransaction").size(), 1u) << "the reward transaction at render";
}

TEST_F(MasteryRaceScreenTest, AClosedRaceRecordsNothingAndContinueFinishes) {
    auto screen = showRace(closedRace(1));
    ASSERT_TRUE(screen && screen->rendered());
    EXPECT_EQ(text(screen->statsPanel(), "total"), "0");
    // The notice is hidden at first and comes in with the timeline, so it is checked again after 6
    // s.
    EXPECT_FALSE(screen->statsPanel()->getDescendant("notAvailable")->visible());
    runSeconds(6);
    EXPECT_TRUE(screen->statsPanel()->getDescendant("notAvailable")->visible());
    snapshot("reveal_noRace_iPhone");
    // With no open race there are no reward phases, so this tap leads straight to the event and
    // also stops the fireworks.
    tap(screen->footer()->getDescendant("continueButton"));
    runFrames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"collected"});
    EXPECT_TRUE(screen->fireworksStopped());
    EXPECT_TRUE(events("economicTransaction").empty());
}

TEST_F(MasteryRaceScreenTest, CollectFliesAtMostFiveCopiesAndCountsTheWholeReward) {
    // One reward below the limit of five copies and one above it: 3 gives three copies, 12 gives
    // five, and the header counts the full amount in both cases.
    for (const int reward : {3, 12}) {
        SCOPED_TRACE(reward);
        leave();
        heard.clear();
        // Rank 150 lies outside the top hundred, so the sequence ends without the embedded
        // leaderboard and offers the ranking button.
        auto screen = showRace(openRace(150, reward, 2));
        toContinue(*screen);
        EXPECT_EQ(screen->phase(), Phase::RankTransition);
        EXPECT_FALSE(screen->footer()->visible());
        // Just past the 0.8 s of the rank transition; with the 6.1 s below this makes the same 7 s
        // as toCollect().
        runSeconds(0.9);
        ASSERT_EQ(screen->phase(), Phase::RewardReveal);
        ASSERT_TRUE(screen->majorBadge() && screen->minorBadge() && screen->bag());
        // The major badge is drawn directly above the minor one, with nothing between them.
        EXPECT_EQ(screen->getChildIndex(screen->majorBadge().get()), screen->getChildIndex(screen->minorBadge().get()) + 1);
        EXPECT_EQ(text(screen->bag(), "powerUpAmount"), std::to_string(reward));
        runSeconds(6.1);
        ASSERT_EQ(screen->phase(), Phase::CollectAvailable);
        EXPECT_EQ(text(screen->footer(), "continueButton.text"), "Collect");
        ASSERT_TRUE(screen->rankingButton());
        EXPECT_EQ(text(screen->rankingButton(), "textfield"), "Global ranking");
        // Both passes would write the same picture name, so one pass takes it.
        if (reward == 12) snapshot("rewards_iPhone");
        tap(screen->footer()->getDescendant("continueButton"));
        // Read before any frame runs, so the header drops at the tap itself: 47 for a reward of 3
        // and 38 for 12. It is back at 50 when the copies have landed.
        EXPECT_EQ(cashValue(*screen), std::to_string(50 - reward));
        EXPECT_EQ(screen->copies().size(), static_cast<std::size_t>(std::min(reward, 5)));
        runSeconds(1.3);
        EXPECT_EQ(cashValue(*screen), "50");
        runSeconds(0.2);
        ASSERT_TRUE(screen->pictureAnimation());
        if (reward == 12) snapshot("collect_iPhone");
        runSeconds(3.3);
        EXPECT_FALSE(screen->whitePanel()) << "rank 150 has no automatic leaderboard";
        EXPECT_EQ(heard, std::vector<std::string>{"collected"});
    }
}

TEST_F(MasteryRaceScreenTest, TheTopHundredEndThroughTheEmbeddedLeaderboard) {
    // Rank 100 is the last that gets the leaderboard by itself; the next test takes 101, the first
    // that gets the ranking button.
    auto screen = showRace(openRace(100, 7, 1, board(120, 100)));
    toCollect(*screen);
    EXPECT_FALSE(screen->rankingButton());
    tap(screen->footer()->getDescendant("continueButton"));
    runSeconds(3.4);
    ASSERT_TRUE(screen->whitePanel());
    EXPECT_EQ(screen->phase(), Phase::Exit);
    runSeconds(1.1);
    ASSERT_EQ(screen->phase(), Phase::Leaderboard);
    ASSERT_TRUE(screen->leaderboard());
    EXPECT_EQ(screen->leaderboard()->parent(), screen.get());
    // The event is held back while the leaderboard is up; it goes out when that leaderboard's own
    // continue button is tapped.
    EXPECT_TRUE(heard.empty());
    // The embedded leaderboard builds its list 1.5 s into its entrance, so the footer is looked up
    // after that.
    runSeconds(1.6);
    ASSERT_TRUE(screen->leaderboard()->footer());
    tap(screen->leaderboard()->footer()->getDescendant("continueButton"));
    runFrames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"collected"});
}

TEST_F(MasteryRaceScreenTest, TheGlobalRankingButtonComesBackToCollect) {
    // Registered before the tap, so the manager opens a recording screen under this name and the
    // test need not build the real leaderboard.
    screens.screen("MasteryRaceLeaderboardScreen");
    auto screen = showRace(openRace(101, 7, 1));
    toCollect(*screen);
    ASSERT_TRUE(screen->rankingButton());
    tap(screen->rankingButton());
    runFrames(40);
    auto board = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->className, "MasteryRaceLeaderboardScreen");
    manager->showPreviousScreen();
    runFrames(40);
    // The same screen object has to come back, still in its phase and with its stage colour set
    // again, since collect goes on from there.
    ASSERT_EQ(manager->getCurrentScreen(), screen);
    EXPECT_EQ(screen->phase(), Phase::CollectAvailable);
    EXPECT_EQ(stage->color(), MasteryRaceScreen::STAGE_COLOR);
    tap(screen->footer()->getDescendant("continueButton"));
    runSeconds(4.5);
    EXPECT_EQ(heard, std::vector<std::string>{"collected"});
}

TEST_F(MasteryRaceScreenTest, MissingRewardsStillEndTheSequence) {
    // Each case leaves out a reward the animations would use, to show that no step waits for
    // something that was not made.
    const struct {
        const char* name;
        int powerUps, badges;
    } cases[] = {{"no score reward", 0, 1}, {"no badge", 5, 0}, {"neither", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        leave();
        heard.clear();
        auto screen = showRace(openRace(300, c.powerUps, c.badges));
        // The timing is the same as with full rewards: a reveal without bag or badges still
        // reaches the collect button after 7 s.
        toCollect(*screen);
        EXPECT_EQ(screen->bag() != nullptr, c.powerUps > 0);
        tap(screen->footer()->getDescendant("continueButton"));
        runSeconds(4.5);
        EXPECT_TRUE(screen->pictureAnimation());
        EXPECT_EQ(heard, std::vector<std::string>{"collected"});
    }
}

TEST_F(MasteryRaceScreenTest, ARotationRebuildsTheFooterOfTheCurrentPhase) {
    useDevice("ipad");
    auto screen = showRace(openRace(150, 4, 1));
    ASSERT_TRUE(screen);
    screen->prepareForTransitionIn();
    runSeconds(2);
    rotate("ipad");
    EXPECT_GE(screen->footer()->y(), stage->stageHeight()) << "still out of sight before 5 s";
    EXPECT_NEAR(screen->titleHeader()->x() + screen->titleHeader()->width() / 2, stage->stageWidth() / 2.0, 1);
    // 2 s before the turn and 4 s after it make 6 s, past the footer's 5 s. Had the turn restarted
    // the timeline, the footer would still be out of sight here.
    runSeconds(4);
    EXPECT_LT(screen->footer()->y() + screen->footer()->height(), stage->stageHeight());
    snapshot("reveal_race_iPad");
    // The footer is asked for again after each turn, because the turn replaces it and a pointer
    // kept from before would lead to the old one.
    tap(screen->footer()->getDescendant("continueButton"));
    runSeconds(0.8 + 6.2);
    ASSERT_EQ(screen->phase(), Phase::CollectAvailable);
    rotate("ipad");
    EXPECT_EQ(text(screen->footer(), "continueButton.text"), "Collect");
    EXPECT_TRUE(screen->footer()->visible());
    snapshot("rewards_iPad");
    tap(screen->footer()->getDescendant("continueButton"));
    // The phase changes in the tap itself, before a frame runs, so the button of the rebuilt
    // footer is connected.
    EXPECT_EQ(screen->phase(), Phase::Collect);
    runSeconds(4.5);
    EXPECT_EQ(heard, std::vector<std::string>{"collected"});
}

TEST_F(MasteryRaceScreenTest, PicturesOnATablet) {
    useDevice("ipad");
    auto closed = showRace(closedRace(4));
    ASSERT_TRUE(closed && closed->rendered());
    runSeconds(6);
    EXPECT_TRUE(closed->statsPanel()->getDescendant("notAvailable")->visible());
    snapshot("reveal_noRace_iPad");
    leave();
    auto screen = showRace(openRace(120, 12, 2));
    toCollect(*screen);
    tap(screen->footer()->getDescendant("continueButton"));
    // Far enough into collect for the picture animation to exist, so the snapshot shows it.
    runSeconds(1.5);
    ASSERT_TRUE(screen->pictureAnimation());
    snapshot("collect_iPad");
}

TEST_F(MasteryRaceScreenTest, LeavingMidTimelineCallsNothingOnTheScreen) {
    // Observes the screen without keeping it alive; the block below lets go of the test's own
    // pointer before expired() is asked.
    std::weak_ptr<MasteryRaceScreen> weak;
    {
        auto screen = showRace(openRace(100, 12, 2, board(20, 10)));
        weak = screen;
        toContinue(*screen);
        // Leaves during the reward reveal, past the 0.8 s transition, while later steps of the
        // timeline are still to come.
        runSeconds(2);
        manager->showScreen("PlaylistMasteryRewardScreen", {Value(openRace(1, 1, 1))});
        runFrames(40);
    }
    EXPECT_TRUE(weak.expired());
    // Longer than all that was left of the sequence. A timer or tween still bound to the destroyed
    // screen would run in this time, so reaching the end is the result.
    runSeconds(20);
    SUCCEED();
}

}  // namespace
}  // namespace qx::test
