/*
 * Plays one-question party rounds to a chosen rank and checks the postgame sequence that follows
 * on a simulated clock. partyData() sets the player's level and XP, playRound() finishes a round
 * and builds the view, startPostgame() runs the feedback and XP phase, and finishPostgame() runs
 * the leaderboard phase. Each phase returns a future that completes by time or, where allowed, by
 * a tap. The clips and portraits are shared by all rounds of a test, so a loop disposes its view
 * before playing the next round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "party/badges/LevelXPView.h"
#include "party/logic/ScoreController.h"
#include "party/round/MeProgressView.h"
#include "party/round/PlayerProgressView.h"
#include "party/round/PostgameView.h"
#include "party/round/ResultsLeaderboardView.h"
#include "party/round/RoundViewsFixture.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

class PostgameViewTest : public test::RoundViewsFixture {
protected:
    PostgameViewTest() {
        rockParty->updateWithObject(Value::object({{"startTime", NOW - 3600}, {"endTime", NOW + 86400}, {"maxRounds", 3},
                                                   {"roundsPlayed", 1}}));
        layer = ClipLibrary::instance().create("PartyAvatarLayer");
        root->addChild(layer);
        // The progress views draw on portraits inside the layer, and the postgame view later gets
        // both, so they must exist before the first playRound().
        me = std::make_shared<MeProgressView>(layer->getDescendantAs<MovieClip>("myPortrait"), 440);
        for (int k = 1; k <= 4; ++k)
            opponents.push_back(std::make_shared<PlayerProgressView>(layer->getDescendantAs<MovieClip>("opponent_" + std::to_string(k)), 440));
        clip = ClipLibrary::instance().create("PartyQuizPostgame");
        root->addChild(clip);
        partyData(3, 0.2);
    }
    // A looping test has already disposed its last view when this runs, so dispose() has to
    // tolerate a second call. The view is null if no round was played.
    ~PostgameViewTest() override {
        if (view) view->dispose();
    }
    // Called before playRound() it sets where the level meter starts; called again before
    // startPostgame() it sets where the meter must end. The difference is what the round earned.
    void partyData(int level, double progress) {
        MyPartyDataPtr data = service.getMyPartyData();
        data->changeProperty("_level", level);
        data->changeProperty("_nextLevelXPTotal", 100);
        data->setCurrentProgress(progress);
    }
    // A one-question round that leaves the player at that rank (5: wrong).
    void playRound(int rank, std::vector<std::string> mods = {}) {
        play = std::make_shared<PartyQuizPlaythrough>(quiz({{PartyAnswer(true, 1000, 90)}, {PartyAnswer(true, 2000, 80)},
                                                           {PartyAnswer(true, 3000, 70)}, {PartyAnswer(true, 4000, 60)}},
                                                          std::move(mods), 1));
        me->setProgress(play, play->getMyProgress());
        const auto others = play->opponentProgress();
        for (std::size_t k = 0; k < 4; ++k) opponents[k]->setProgress(play, others[k]);
        // Indexed by rank, with slot 0 unused. The opponents score 90, 80, 70 and 60, so each
        // value falls into the gap for its rank: 85 is below 90 and above 80, giving rank 2.
        const int scores[] = {0, 100, 85, 75, 65, 0};
        answerNext(*play, PartyAnswer(rank < 5, 500, scores[rank]));
        ASSERT_EQ(play->getMyRank(), rank);
        view = std::make_unique<PostgameView>(clip, layer, me, opponents);
        view->onNextClicked().add([this] { ++nextClicks; });
    }
    // Returns the simulated seconds until the future completes, in steps of 10 ms. At the limit it
    // gives up, so a phase that never ends fails the time check and does not hang the test.
    double timeToComplete(const FuturePtr& f, double limit = 12) {
        double t = 0;
        while (!f->isComplete() && t < limit) {
            loop().advance(10);
            t += 0.01;
        }
        return t;
    }
    // Null when the level view is of another type, so the XP test asserts it first.
    LevelXPView* level() const { return dynamic_cast<LevelXPView*>(view->levelView().get()); }
    void tapStage() { mouse(stage, MouseEvent::CLICK); }

    MovieClipPtr layer;
    std::shared_ptr<MeProgressView> me;
    std::vector<std::shared_ptr<PlayerProgressView>> opponents;
    MovieClipPtr clip;
    PartyQuizPlaythroughPtr play;
    std::unique_ptr<PostgameView> view;
    int nextClicks = 0;
};

TEST_F(PostgameViewTest, TheFirstPhaseLasts6point55sOr8point55sWithTheXPBoost) {
    struct Case {
        std::vector<std::string> mods;
        double seconds;
    };
    // The boost lengthens the phase by exactly two seconds. The tolerance of 0.03 s leaves room
    // for three clock steps.
    for (const Case& c : {Case{{}, 6.55}, Case{{"preGameXpBoost"}, 8.55}}) {
        SCOPED_TRACE(c.seconds);
        playRound(2, c.mods);
        partyData(3, 0.5);
        EXPECT_NEAR(timeToComplete(view->startPostgame(play)), c.seconds, 0.03);
        EXPECT_FALSE(view->listeningForTaps());
        EXPECT_EQ(view->child("extraXPBonus")->visible(), !c.mods.empty());
        view->dispose();
    }
}

TEST_F(PostgameViewTest, TheRankChoosesTheFeedback) {
    struct Case {
        int rank;
        const char* clip;
        const char* text;
        const char* sound;
    };
    // Only the winner has a clip of their own; ranks 2 and 3 share one, as do 4 and 5.
    for (const Case& c : {Case{1, "rockedFeedback", "You rocked!", "SoundPartyYouRocked"},
                          Case{2, "greatFeedback", "Good job!", "SoundPartyGoodJob"},
                          Case{3, "greatFeedback", "Good job!", "SoundPartyGoodJob"},
                          Case{4, "betterFeedback", "Better luck next time!", "SoundPartyBetterLuck"},
                          Case{5, "betterFeedback", "Better luck next time!", "SoundPartyBetterLuck"}}) {
        SCOPED_TRACE(c.rank);
        // Played sounds pile up across the cases, and neighbouring ranks share a sound, so an old
        // entry could satisfy the check below.
        sounds.played.clear();
        playRound(c.rank);
        view->startPostgame(play);
        seconds(1.1);
        ASSERT_EQ(view->currentFeedback(), view->child(c.clip));
        EXPECT_TRUE(view->currentFeedback()->visible());
        EXPECT_EQ(view->currentFeedback()->getDescendantAs<TextField>("textAnim.textfield")->text(), c.text);
        // The winner's clip carries the text in a second animated field, and both must be set.
        if (c.rank == 1) {
            EXPECT_EQ(view->currentFeedback()->getDescendantAs<TextField>("textAnim2.textfield")->text(), c.text);
        }
        EXPECT_NE(std::find(sounds.played.begin(), sounds.played.end(), c.sound), sounds.played.end());
        EXPECT_EQ(me->placingBonusNumber()->text(), "+ " + UIUtils::getFormattedNumber(ScoreController::getPartyPoints(c.rank)));
        seconds(6);
        // By now 7.1 s have passed, more than the 6.55 s of the phase, so the score has reached
        // its final value.
        EXPECT_EQ(me->scoreText()->text(), UIUtils::getFormattedNumber(play->getMyFinalScore()));
        view->dispose();
    }
}

// The XP boost's first run goes to the start of the new level on a level-up, else to the start
// plus half of what the round earned.
TEST_F(PostgameViewTest, TheXPBoostStepStopsAtTheStartOfANewLevelOrHalfTheGain) {
    struct Case {
        int level;
        double progress;
        int shownLevel;
        double shownProgress;
    };
    // In the first case the round earns 0.6 - 0.2 = 0.4, and half of that on top of 0.2 stops the
    // meter at 0.4. In the second the level rises from 3 to 4, so the stop is at 0.0 of level 4.
    for (const Case& c : {Case{3, 0.6, 3, 0.4}, Case{4, 0.3, 4, 0.0}}) {
        SCOPED_TRACE(c.level);
        // Puts back the starting point, which the previous case has moved.
        partyData(3, 0.2);
        playRound(1, {"preGameXpBoost"});
        partyData(c.level, c.progress);
        view->startPostgame(play);
        ASSERT_TRUE(level());
        EXPECT_EQ(level()->shownLevel(), 3);
        // Step 15 starts at 5.05 s; the first run starts 0.5 s later and the second at 2 s.
        seconds(6.95);
        // At 6.95 s the second run, due at 7.05 s, has not begun, so the meter rests at its first
        // stop. Two more seconds pass the end of the boosted phase at 8.55 s, where the full gain
        // must show.
        EXPECT_EQ(level()->shownLevel(), c.shownLevel);
        EXPECT_NEAR(level()->shownProgress(), c.shownProgress, 0.011);
        seconds(2);
        EXPECT_NEAR(level()->shownProgress(), c.progress, 0.011);
        view->dispose();
    }
}

TEST_F(PostgameViewTest, ATapInTheFirstPhaseCompletesItAndTheSecondCannotBeSkipped) {
    playRound(2);
    // Both clips are fetched while still attached, so their missing parent can be checked after
    // the tap has removed them.
    const MovieClipPtr levelInfo = view->child("levelInfo");
    const MovieClipPtr xpBonus = view->child("extraXPBonus");
    auto first = view->startPostgame(play);
    seconds(1);
    tapStage();
    EXPECT_TRUE(first->isComplete());
    EXPECT_FALSE(levelInfo->parent());
    EXPECT_FALSE(xpBonus->parent());
    // After a skipped first phase the second lasts half a second and takes no taps. The clips
    // removed earlier must stay off the stage throughout.
    auto second = view->finishPostgame();
    EXPECT_FALSE(view->listeningForTaps());
    tapStage();
    EXPECT_FALSE(second->isComplete());
    EXPECT_NEAR(timeToComplete(second), 0.5, 0.03);
    EXPECT_FALSE(levelInfo->parent()) << "the level meter never returns";
    EXPECT_FALSE(xpBonus->parent());
}

TEST_F(PostgameViewTest, ATapInTheSecondPhaseShowsTheFinalBoardWithTheFooter) {
    playRound(2);
    // The first phase runs its full length here, which leaves the second one open to a tap, unlike
    // after a skip.
    timeToComplete(view->startPostgame(play));
    auto second = view->finishPostgame();
    seconds(0.2);
    ASSERT_TRUE(view->leaderboardView());
    tapStage();
    EXPECT_TRUE(second->isComplete());
    EXPECT_TRUE(view->leaderboardView()->animationDone());
    EXPECT_EQ(view->footerShownCount(), 1);
    EXPECT_EQ(view->footer()->parent(), view->leaderboardSprite().get());
    EXPECT_FALSE(layer->visible());
    auto next = view->footer()->getDescendantAs<MovieClip>("nextButton");
    // Two clicks in a row must count once, or the round would be left twice.
    mouse(next, MouseEvent::CLICK);
    mouse(next, MouseEvent::CLICK);
    EXPECT_EQ(nextClicks, 1);
}

TEST_F(PostgameViewTest, ARotationInTheSecondPhaseLeavesExactlyOneFooter) {
    playRound(3);
    timeToComplete(view->startPostgame(play));
    view->finishPostgame();
    seconds(0.3);
    // The old board is held so that it can be compared with its replacement and checked for having
    // left the stage.
    const MovieClipPtr replaced = view->leaderboardSprite();
    ASSERT_TRUE(view->leaderboardView());
    EXPECT_EQ(view->footerShownCount(), 0);
    OrientationChangeListener::orientationChanged().dispatch();
    EXPECT_NE(view->leaderboardSprite(), replaced);
    EXPECT_FALSE(replaced->parent());
    // The rebuilt board appears in its final state instead of starting its animation again, and so
    // brings the footer with it at once.
    EXPECT_TRUE(view->leaderboardView()->animationDone());
    EXPECT_EQ(view->footerShownCount(), 1);
    // Eight more seconds give anything still scheduled for the replaced board time to run, and it
    // must not add a second footer.
    seconds(8);
    EXPECT_EQ(view->footerShownCount(), 1);
    EXPECT_EQ(view->footer()->parent(), view->leaderboardSprite().get());
}

}  // namespace
}  // namespace qx
