/*
 * Drives the party quiz screen through a round without drawing it, checking timing, portrait
 * order, visibility and layout by running frames and reading the views. A test puts the screen on
 * the stage with show(), makes the round's calls in order and waits on the futures they return.
 * Other tests cover destroyed and incomplete screens, which must answer with failed futures. The
 * layout tests build a new screen for each device, because profile, stage size and rank heights
 * have to be in place before it is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "party/round/MeProgressView.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PartyQuizScreen.h"
#include "party/round/PlayerProgressView.h"
#include "party/round/PregameView.h"
#include "party/round/ProgressBarView.h"
#include "party/round/RoundViewsFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextField.h"
#include "core/native/OrientationChangeListener.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/CountdownAnimator.h"
#include "shop/Playlist.h"

namespace qx {
namespace {

// The party quiz screen on a phone stage, driven as the round controller drives it.
class PartyQuizScreenTest : public test::RoundViewsFixture {
protected:
    // The screen is made but not yet put on the stage, so that a test can still change the
    // profile, the stage or the screen's children before show().
    void SetUp() override {
        screen = std::make_shared<PartyQuizScreen>();
        playlist = Playlist::fromObject(Value::object({{"id", "pl1"}, {"name", "Rock Classics"}}));
    }
    // This also runs after tests that destroyed the screen themselves, so destroy() has to bear
    // being called again.
    void TearDown() override {
        if (screen) screen->destroy();
    }
    // The frame lets the screen settle on the stage; the tests ask for layoutError() and the views
    // only after it.
    void show() {
        stage->addChild(screen);
        frames(1);
    }
    // Each opponent gets ten equal answers. round(0) gives an empty list, a round in which the
    // player is alone.
    PartyQuizPlaythroughPtr round(int opponents) {
        std::vector<std::vector<PartyAnswer>> recorded(static_cast<std::size_t>(opponents),
                                                       std::vector<PartyAnswer>(10, PartyAnswer(true, 2000, 80)));
        return std::make_shared<PartyQuizPlaythrough>(quiz(recorded));
    }
    // Runs frame by frame until done() or the time runs out; the seconds it took.
    double secondsUntil(const std::function<bool()>& done, double limit = 10) {
        // Returns 0 without running a frame when done() already holds. Running out of time is no
        // failure here: the result is then about the limit, and the caller has to check the
        // outcome itself. A wait of 1.3 s comes to 78 frames.
        double t = 0;
        while (!done() && t < limit) {
            frames(1);
            t += 1.0 / 60;
        }
        return t;
    }
    // A missing field reads "?", so a wrong path shows as a failed comparison instead of a null
    // pointer being followed.
    std::string text(const std::string& path) const {
        auto field = screen->pregameView()->text(path);
        return field ? field->text() : std::string("?");
    }

    std::shared_ptr<PartyQuizScreen> screen;
    PlaylistPtr playlist;
};

// Follows the usual case, in which the clips are still loading when the opponents have dropped in.
// The flip then comes out of the ripple during the loading, and the countdown finds it done.
TEST_F(PartyQuizScreenTest, ThePregameRevealsThePlaylistThenDropsTheOpponentsInTheirOrderAndFlipsOnce) {
    show();
    ASSERT_FALSE(screen->layoutError());
    EXPECT_EQ(screen->getTrackingName(), "party quiz");
    screen->startPregameLoadingSound("rock");
    EXPECT_EQ(sounds.played.back(), SoundBundler::getPartyLoadingSound("rock"));

    FuturePtr shown = screen->revealPlaylist(rockParty, playlist);
    const double playlistTime = secondsUntil([&] { return shown->isComplete(); });
    // The tolerance of 0.05 s is three frames either way.
    EXPECT_NEAR(playlistTime, 1.3, 0.05) << "1 s after the 0.3 s fades";
    EXPECT_EQ(text("playlistNameAnim.playlistName.playlistNameText"), "Rock Classics");

    // Three opponents fill opponent_2, opponent_3 and opponent_1; opponent_4 stands for no one.
    PartyQuizPlaythroughPtr play = round(3);
    // Told before the drop-in, so that the screen knows of a download under way and brings out the
    // records at the flip.
    screen->onSongsLoadingStart();
    FuturePtr dropped = screen->revealOpponents(play);
    const auto& views = screen->opponentViews();
    ASSERT_EQ(views.size(), 4u);
    const auto opponents = play->opponentProgress();
    EXPECT_EQ(views[1]->player(), opponents[0]);
    EXPECT_EQ(views[2]->player(), opponents[1]);
    EXPECT_EQ(views[0]->player(), opponents[2]);
    EXPECT_FALSE(views[3]->player());
    EXPECT_EQ(screen->meView()->player(), play->getMyProgress());

    auto opponentsText = screen->pregameView()->text("selectingOpponentsText");
    // The drop-in is timed from the moment its text appears, so the time before that is run off
    // here and its length dropped.
    secondsUntil([&] { return opponentsText->visible(); });
    const double dropIn = secondsUntil([&] { return dropped->isComplete(); });
    EXPECT_NEAR(dropIn, 0.8, 0.05) << "0.8 s after the drop-in starts";
    // The end of the drop-in alone does not flip the portraits; they ripple on while the clips
    // load.
    EXPECT_EQ(screen->pregameView()->flipCount(), 0);
    EXPECT_TRUE(screen->pregameView()->rippling());

    // The ripple runs out into the download records while the clips still load.
    secondsUntil([&] { return screen->pregameView()->flipped(); }, 2);
    EXPECT_EQ(screen->pregameView()->flipCount(), 1);
    EXPECT_TRUE(screen->pregameView()->recordStrip()->visible());
    // Half a second lets the portraits come to rest, since the heights below are compared exactly.
    frames(30);
    // The player's own portrait rests at another height than the opponents'. It is told apart by
    // the address of the view object, whatever kind of pointer each side holds.
    for (const auto& view : screen->pregameView()->ripplePortraits())
        EXPECT_DOUBLE_EQ(view->sprite()->y(), &*view == &*screen->meView() ? screen->pregameView()->meRestingY()
                                                                            : screen->pregameView()->opponentsRestingY());
    EXPECT_FALSE(views[3]->sprite()->visible()) << "a portrait of no one disappears at the flip";

    // The loading ends before the countdown is asked for, the order in which a round goes on.
    screen->onSongsLoadingEnd();
    FuturePtr countdown = screen->showCountdown();
    EXPECT_EQ(text("getReadyAnimation.textfield.getReadyText"), "Get ready!");
    secondsUntil([&] { return countdown->isComplete(); }, 8);
    EXPECT_TRUE(countdown->isSuccess());
    EXPECT_EQ(screen->pregameView()->flipCount(), 1) << "the flip runs once";
    EXPECT_FALSE(screen->pregameView()->recordStrip()->visible());
}

// The opposite order to the test before: the loading is over before the drop-in, so no download
// leads to the flip and the countdown has to run it.
TEST_F(PartyQuizScreenTest, ClipsLoadedBeforeTheDropInMakeTheCountdownCutTheRippleAndFadeTheRecordsIn) {
    show();
    screen->startPregameLoadingSound("rock");
    screen->revealPlaylist(rockParty, playlist);
    // 1.5 s, enough for the playlist's reveal of about 1.3 s to finish.
    frames(90);
    screen->onSongsLoadingStart();
    screen->onSongsLoadingEnd();
    FuturePtr dropped = screen->revealOpponents(round(0));
    secondsUntil([&] { return dropped->isComplete(); });
    EXPECT_FALSE(screen->pregameView()->recordStrip()->visible()) << "no records while nothing downloads";
    FuturePtr countdown = screen->showCountdown();
    // No frame has run since showCountdown(), so the call itself must have stopped the ripple,
    // flipped the portraits and shown the strip, still nearly transparent.
    EXPECT_FALSE(screen->pregameView()->rippling());
    EXPECT_EQ(screen->pregameView()->flipCount(), 1) << "the flip runs at the start of the countdown";
    EXPECT_TRUE(screen->pregameView()->recordStrip()->visible());
    EXPECT_LT(screen->pregameView()->recordStrip()->alpha(), 0.1);
    frames(30);
    EXPECT_GT(screen->pregameView()->recordStrip()->alpha(), 0.9) << "faded in over 0.5 s";
    // This text belongs to round(0), which has no opponents to name.
    EXPECT_EQ(text("selectingOpponentsText"), "You're the first one here!");
    secondsUntil([&] { return countdown->isComplete(); }, 8);
    EXPECT_EQ(screen->pregameView()->flipCount(), 1);
}

// With 3 of 3 rounds played, simply adding one would read "Round 4 of 3"; the count starts over at
// 1 instead.
TEST_F(PartyQuizScreenTest, ALimitedPartyWithEveryRoundPlayedCountsTheNewRoundAsTheFirst) {
    PartyPtr limited = party("p3", Value::object({{"name", "Three rounds"}, {"maxRounds", 3}, {"roundsPlayed", 3}}));
    show();
    screen->startPregameLoadingSound("rock");
    screen->revealPlaylist(limited, playlist);
    screen->revealOpponents(round(2));
    // No frame runs after show(), so the round's text has to be set by the calls themselves and
    // not by an animation on its way.
    screen->showCountdown();
    EXPECT_EQ(text("getReadyAnimation.textfield.getReadyText"), "Round 1 of 3");
    screen->setupGameplayView();
    // The avatar layer carries its own copy of the round text for the questions, and it must agree
    // with the one in the pregame.
    auto rounds = screen->avatarLayer()->getDescendantAs<TextField>("rounds");
    ASSERT_TRUE(rounds);
    EXPECT_TRUE(rounds->visible());
    EXPECT_EQ(rounds->text(), "Round 1 of 3");
    EXPECT_FALSE(screen->pregameClip()->visible());
    EXPECT_TRUE(screen->gameplayClip()->visible());
}

TEST_F(PartyQuizScreenTest, DestroyDisposesEveryViewOnceAndTheCountdownThenFails) {
    show();
    screen->startPregameLoadingSound("rock");
    screen->revealPlaylist(rockParty, playlist);
    // The drop-in is left unfinished, so that destroy() meets a reveal still under way.
    screen->revealOpponents(round(4));
    auto postgame = screen->setupPostgameView();
    ASSERT_TRUE(postgame);
    EXPECT_FALSE(screen->gameplayView()) << "the postgame drops the question phase";
    // The second call must find nothing left to dispose of; TearDown() makes a third.
    screen->destroy();
    screen->destroy();
    EXPECT_FALSE(screen->pregameClip()->parent());
    EXPECT_FALSE(screen->avatarLayer()->parent());
    EXPECT_FALSE(screen->postgameClip()->parent());
    // A timeline still running would go on moving the sprites of a destroyed screen.
    for (const auto& view : screen->opponentViews()) EXPECT_FALSE(view->timeline().isActive());
    EXPECT_TRUE(screen->showCountdown()->isFailure());
    // A late progress report and half a second of frames must pass without effect, as a download
    // can outlast the screen.
    screen->updateDownloadingProgress(std::vector<int>(10, 50));
    frames(30);
}

// The screen reports the missing part through layoutError() and makes no pregame view. Calls that
// return a future then fail at once, so a caller waiting on them is not left hanging, and the
// others do nothing.
TEST_F(PartyQuizScreenTest, AMissingOpponentPortraitIsALayoutErrorAndTheScreenStaysHarmless) {
    // Removed before show(), while the screen has not yet been laid out on the stage.
    screen->avatarLayer()->removeChild(screen->avatarLayer()->getChildByName("opponent_3"));
    show();
    EXPECT_TRUE(screen->layoutError());
    EXPECT_FALSE(screen->pregameView());
    screen->startPregameLoadingSound("rock");
    EXPECT_TRUE(screen->revealPlaylist(rockParty, playlist)->isFailure());
    EXPECT_TRUE(screen->revealOpponents(round(2))->isFailure());
    EXPECT_TRUE(screen->showCountdown()->isFailure());
    screen->updatePlayerViews();
    frames(10);
}

TEST_F(PartyQuizScreenTest, ChildOrderNotchStripAndTheBackKeyWhileShown) {
    // Profile and stage are changed before show(), so that the screen meets the notch when it goes
    // on the stage.
    DeviceProfileScope notched("iphone-notch");
    useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
    show();
    ASSERT_TRUE(screen->topStrip());
    // The order runs from back to front: the portraits stand over both the questions and the
    // pregame, and the notch strip covers all three.
    EXPECT_EQ(screen->getChildIndex(screen->gameplayClip()), 0);
    EXPECT_EQ(screen->getChildIndex(screen->pregameClip()), 1);
    EXPECT_EQ(screen->getChildIndex(screen->avatarLayer()), 2);
    EXPECT_EQ(screen->getChildIndex(screen->topStrip()), 3);
    EXPECT_FALSE(NativeApplicationBackButtonUtil::backButtonEnabled()) << "off while shown";
    screen->setupPostgameView();
    // Compared with the avatar layer's own index, because adding the postgame clip shifts the
    // layers above it.
    EXPECT_EQ(screen->getChildIndex(screen->postgameClip()), screen->getChildIndex(screen->avatarLayer()) - 1)
        << "the postgame goes directly below the avatar layer under a notch";
    // Leaving the stage is enough to give the back key back; the screen is not destroyed yet.
    stage->removeChild(screen);
    EXPECT_TRUE(NativeApplicationBackButtonUtil::backButtonEnabled());
}

TEST_F(PartyQuizScreenTest, AfterAnyNumberOfTurnsTheAvatarLayerStands60UnitsAboveItsFirstPlace) {
    DeviceProfileScope tablet("ipad");
    useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
    show();
    screen->prepareForTransitionIn();
    const double first = screen->avatarLayer()->y();
    EXPECT_DOUBLE_EQ(screen->avatarLayer()->scaleX(), 2) << "portrait tablet";
    // The stage keeps its size, so only the handling of the turn itself shows. The layer must end
    // 60 units up after three turns, not 180: each turn sets the height from the first place and
    // does not add to the last.
    for (int turn = 0; turn < 3; ++turn) OrientationChangeListener::orientationChanged().dispatch();
    EXPECT_NEAR(screen->avatarLayer()->y(), first - 60, 1e-6);
    screen->prepareForTransitionOut();
    OrientationChangeListener::orientationChanged().dispatch();
    EXPECT_NEAR(screen->avatarLayer()->y(), first - 60, 1e-6) << "not followed once the screen leaves";
}

// On a phone, a tablet and the tablet on its side the rank heights stand by rank, the first
// highest and the unranked lowest; on the stage the portraits, their ribbons and the pregame's
// playlist name keep off one another and off the row of records.
TEST_F(PartyQuizScreenTest, OnEachDeviceTheRanksStandInOrderAndThePortraitsKeepOffTheNameAndTheRecords) {
    for (const char* device : {"iphone", "ipad", "ipad-landscape"}) {
        SCOPED_TRACE(device);
        const std::string name = device;
        // "ipad-landscape" is cut to "ipad". For a name without the suffix find() gives npos, and
        // substr() then keeps the whole name.
        DeviceProfile profile = DeviceProfile::named(name.substr(0, name.find("-landscape")));
        if (name.find("-landscape") != std::string::npos) std::swap(profile.screenWidth, profile.screenHeight);
        // The scope lasts for one turn of the loop, so the next device does not start from this
        // one's profile.
        DeviceProfileScope scope(profile);
        useStage(profile.screenWidth, profile.screenHeight);
        PlayerProgressView::resetRankHeights();
        // The screen left by SetUp() or by the device before was laid out for another stage, so it
        // is destroyed and a new one made once the new sizes hold.
        screen->destroy();
        screen = std::make_shared<PartyQuizScreen>();
        show();
        ASSERT_FALSE(screen->layoutError());

        // Heights are y values growing downwards, so a smaller one stands higher. Rank 0 means
        // unranked and has to give the largest.
        for (int rank = 1; rank < 5; ++rank) EXPECT_LT(PlayerProgressView::rankHeight(rank), PlayerProgressView::rankHeight(rank + 1)) << rank;
        EXPECT_LT(PlayerProgressView::rankHeight(5), PlayerProgressView::rankHeight(0)) << "the unranked stand lowest";

        // A layer height on the stage; the top of the row of records.
        const auto onStage = [&](double y) { return screen->avatarLayer()->localToGlobal({0, y}).y; };
        const Rectangle records = screen->gameplayView()->progressView()->sprite()->getBounds(stage.get());
        const auto& portrait = screen->opponentViews().front();
        // Measured from the portrait's own origin; adding a rank height turns it into a height in
        // the avatar layer, which onStage() then brings to the stage. The ribbon and the rank text
        // below are worked out the same way.
        const double nameBottom = portrait->nameText()->y() + portrait->nameText()->height();
        // One unit of slack allows for rounding.
        EXPECT_LE(onStage(PlayerProgressView::rankHeight(0) + nameBottom), records.y + 1) << "an unranked name over the records";
        const double ribbonEnd = PlayerProgressView::rankHeight(5) + portrait->gradient()->y() + PlayerProgressView::GRADIENT_EXTRA;
        EXPECT_LE(onStage(ribbonEnd), records.y + 1) << "the ribbons hang into the records";
        const double rankTextTop = screen->meView()->sprite()->getChildByName("myRankText")->y();
        EXPECT_GE(onStage(PlayerProgressView::rankHeight(1) + rankTextTop), 0) << "the first's rank above the screen";
        // The row on the first question, its record enlarged in its ring and the others moved
        // right: on the screen, as far from either edge.
        ProgressBarView& row = *screen->gameplayView()->progressView();
        row.updateProgressBar(0);
        frames(30);
        const Rectangle moved = row.sprite()->getBounds(stage.get());
        EXPECT_GE(moved.x, 0) << "the row is cut at the left";
        EXPECT_LE(moved.x + moved.width, stage->stageWidth()) << "the row is cut at the right";
        // Compares the left margin with the right one. On a stage 320 wide, a row at x 20 and 285
        // wide leaves 20 and 15, a difference of 5, within the 40 allowed at a scale ratio of 1.
        EXPECT_NEAR(moved.x, stage->stageWidth() - moved.x - moved.width, 40 * UIUtils::scaleRatio) << "the row is off the middle";
        // Puts the row back as it was before the pregame part begins.
        row.reset();

        // The pregame: the playlist's name, then the opponents dropped in beneath the label.
        screen->startPregameLoadingSound("rock");
        FuturePtr shown = screen->revealPlaylist(rockParty, playlist);
        secondsUntil([&] { return shown->isComplete(); });
        screen->onSongsLoadingStart();
        // Four opponents fill every portrait, so each of the names compared below belongs to a
        // player.
        FuturePtr dropped = screen->revealOpponents(round(4));
        secondsUntil([&] { return dropped->isComplete(); });
        auto title = screen->pregameView()->text("playlistNameAnim.playlistName.playlistNameText");
        ASSERT_TRUE(title);
        const Rectangle titleBox = title->getBounds(stage.get());
        for (const auto& view : screen->opponentViews()) {
            const Rectangle box = view->nameText()->getBounds(stage.get());
            EXPECT_LE(box.y + box.height, titleBox.y + 1) << "a portrait over the playlist's name";
        }
    }
}

// On every device the countdown's disc lies on the screen, and the countdown and the get-ready
// text stand apart from the countdown's first frame to its last: under the text where the countdown follows it, above it on a tablet upright,
// where the countdown keeps its height below the records and the text moves down at least as far
// as drawn for it.
TEST_F(PartyQuizScreenTest, OnEachDeviceTheCountdownAndTheGetReadyTextStandApart) {
    for (const char* device : {"iphone", "iphone-notch", "android", "ipad", "ipad-landscape", "desktop"}) {
        SCOPED_TRACE(device);
        const std::string name = device;
        DeviceProfile profile = DeviceProfile::named(name.substr(0, name.find("-landscape")));
        const bool landscape = name.find("-landscape") != std::string::npos;
        if (landscape) std::swap(profile.screenWidth, profile.screenHeight);
        DeviceProfileScope scope(profile);
        useStage(profile.screenWidth, profile.screenHeight);
        screen->destroy();
        screen = std::make_shared<PartyQuizScreen>();
        show();
        ASSERT_FALSE(screen->layoutError());
        PregameView& pregame = *screen->pregameView();
        // Read before the countdown can move the text, as the height from which its way down is
        // measured.
        const double drawnY = pregame.child("getReadyAnimation")->y();
        screen->startPregameLoadingSound("rock");
        FuturePtr shown = screen->revealPlaylist(rockParty, playlist);
        secondsUntil([&] { return shown->isComplete(); });
        FuturePtr dropped = screen->revealOpponents(round(2));
        secondsUntil([&] { return dropped->isComplete(); });
        FuturePtr ended = screen->showCountdown();
        // The countdown and its animation are made some time after showCountdown(), so both are
        // waited for. The wait gives up after 3 s without failing, hence the assertion after it.
        secondsUntil([&] { return pregame.countdown() && pregame.countdown()->animation(); }, 3);
        ASSERT_TRUE(pregame.countdown() && pregame.countdown()->animation());

        const double s = UIUtils::scaleRatio;
        const double textY = pregame.clip()->y() + pregame.child("getReadyAnimation")->y();
        // True for "ipad" but not for "ipad-landscape": on its side the tablet follows the rule of
        // the phones.
        const bool ownHeight = profile.tablet && !landscape;
        if (ownHeight) {
            // The animation's y is in stage units, so the pregame's own units are multiplied by
            // the scale ratio.
            EXPECT_NEAR(pregame.countdown()->animation()->y(), (pregame.clip()->y() + screen->gameplayView()->topY() + 150) * s, 1e-6);
            EXPECT_GE(pregame.child("getReadyAnimation")->y(), drawnY + 250 * s - 1e-6);
        } else {
            // With the text at 200 and a scale ratio of 2, the countdown stands at (200 + 50) * 2
            // = 500.
            EXPECT_NEAR(pregame.countdown()->animation()->y(), (textY + 50) * s, 1e-6);
        }
        const DisplayObjectPtr disc = pregame.countdown()->animation()->getChildByName("disc");
        ASSERT_TRUE(disc);
        const Rectangle discBox = disc->getBounds(stage.get());
        EXPECT_GE(discBox.y, 0) << "the countdown's disc is cut at the top";
        EXPECT_LE(discBox.bottom(), stage->stageHeight()) << "the countdown's disc is cut at the bottom";
        const auto text = pregame.text("getReadyAnimation.textfield.getReadyText");
        ASSERT_TRUE(text);
        int frame = 0;
        // Frames are counted from 1, because the loop's condition raises the count before the body
        // runs; 0 can therefore stand for no touching at all.
        int firstTouching = 0;
        // The animation goes away when the countdown is over, so it is asked for again before each
        // frame's boxes are read. The limit of 300 frames is 5 s.
        while (!ended->isComplete() && pregame.countdown()->animation() && frame++ < 300) {
            const Rectangle box = text->getBounds(stage.get());
            const Rectangle countdown = pregame.countdown()->animation()->getBounds(stage.get());
            // Which of the two has to be on top depends on the device, so a box on the wrong side
            // counts as touching even with a gap between them.
            const bool apart = ownHeight ? countdown.bottom() <= box.y : box.bottom() <= countdown.y;
            if (!apart && firstTouching == 0) firstTouching = frame;
            frames(1);
        }
        // Without this, a countdown that ended at once would pass with hardly a frame compared.
        EXPECT_GT(frame, 150) << "the countdown ran";
        EXPECT_EQ(firstTouching, 0) << "the text and the countdown meet on this frame";
        secondsUntil([&] { return ended->isComplete(); }, 1);
        EXPECT_TRUE(ended->isSuccess());
    }
}

// When the questions begin, the portraits the pregame dropped in stand at the unranked height on
// the row of records, on a tall phone too, where the pregame left them far above it.
TEST_F(PartyQuizScreenTest, TheQuestionsBeginWithEveryPortraitOnTheRecords) {
    for (const char* device : {"iphone", "android"}) {
        SCOPED_TRACE(device);
        DeviceProfileScope scope(device);
        useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
        PlayerProgressView::resetRankHeights();
        screen->destroy();
        screen = std::make_shared<PartyQuizScreen>();
        show();
        ASSERT_FALSE(screen->layoutError());
        screen->startPregameLoadingSound("rock");
        FuturePtr shown = screen->revealPlaylist(rockParty, playlist);
        secondsUntil([&] { return shown->isComplete(); });
        FuturePtr dropped = screen->revealOpponents(round(4));
        secondsUntil([&] { return dropped->isComplete(); });
        // This call has to bring the portraits down from where the drop-in left them.
        screen->setupGameplayView();
        frames(2);
        std::vector<DisplayObjectPtr> portraits = {screen->meView()->sprite()};
        for (const auto& view : screen->opponentViews()) portraits.push_back(view->sprite());
        // No question has been answered yet, so the player and all four opponents are unranked and
        // must share the height of rank 0 exactly.
        for (const auto& portrait : portraits) EXPECT_DOUBLE_EQ(portrait->y(), PlayerProgressView::rankHeight(0)) << portrait->name();
    }
}

}  // namespace
}  // namespace qx
