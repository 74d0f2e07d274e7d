/*
 * Runs VideoRewardManager against a scripted mediation bridge and a fake ad manager, and checks
 * how loads are retried, how a play settles and when an interstitial stands in for the video. A
 * test makes a manager, asks for a load, then plays the SDK's part by reporting loaded, appeared,
 * completed or disappeared on the bridge's first video. Waits are simulated by advancing the loop,
 * so limits are checked to the millisecond. What the manager did is read from its futures, the
 * tracked event records and the counters of the fakes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/native/AdEvent.h"
#include "interstitials/ads/AdsFixture.h"
#include "interstitials/ads/VideoRewardManager.h"
#include "platform/display/MouseEvent.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// A rewarded video over the scripted SDK, gated by a fake ad manager that has started.
class VideoRewardManagerTest : public test::AdsFixture {
protected:
    VideoRewardManagerTest() {
        // Two distinct short texts, so that a failure shows by itself which message the manager
        // picked.
        translations.texts["REWARDED_VIDEO_ERROR_MESSAGE_DEFAULT"] = "default";
        translations.texts["REWARDED_VIDEO_ERROR_MESSAGE_CLOSED_TOO_SOON"] = "too soon";
        // Started here for the whole fixture; the test without ad support makes its own ad
        // manager, which stays unstarted.
        fakes.adManager->initialize();
    }
    std::shared_ptr<VideoRewardManager> make() {
        return std::make_shared<VideoRewardManager>(bridge, fakes.adManager, "video-zone");
    }
    // A manager whose video has loaded once.
    std::shared_ptr<VideoRewardManager> loaded() {
        auto videos = make();
        videos->loadRewardVideo();
        // Index 0 is this manager's video only while the bridge holds no older ones, so a test
        // that builds managers in a loop clears bridge->videos before each round.
        bridge->videos.at(0)->reportLoaded();
        return videos;
    }
    test::FakeAdMediationBridge::FakeRewardedVideo& video() { return *bridge->videos.at(0); }
    // A pending or successful play gives "-", so a comparison with an expected message fails
    // cleanly instead of reading the error side of a result that has none.
    static std::string failureOf(const FuturePtr& f) { return f->isFailure() ? f->result()->getLeft().toText() : "-"; }
};

TEST_F(VideoRewardManagerTest, EightFailedLoadsPauseTheRetriesForAMinute) {
    bridge->loadOutcome = "failed";
    auto videos = make();
    EXPECT_FALSE(videos->hasFill());
    videos->loadRewardVideo();
    EXPECT_TRUE(videos->hasFill());  // the compensation still counts
    // Each failed report arrives one reportDelay after its load and leads to the next attempt, so
    // eight delays take the manager through eight loads.
    loop().advance(8 * bridge->reportDelay);
    EXPECT_EQ(video().loads, 8);
    const auto failures = records("adLoadFailure");
    // Eight loads end in a failure of the SDK, the last at index 7. The ninth record, at index 8,
    // comes from the manager itself, which refuses the next attempt without a load.
    ASSERT_EQ(failures.size(), 9u);
    EXPECT_EQ(failures[7]["error"].text(), "no fill");
    EXPECT_EQ(failures[8]["error"].text(), "Attempt count reached max (8), will not load video. (attempt count = 8)");
    // Asking again at once gives the same answer and no load.
    videos->loadRewardVideo();
    EXPECT_EQ(records("adLoadFailure").size(), 10u);
    const TimeMs eighthFailure = loop().now();
    // The pause runs from the eighth failure, and the extra request above does not prolong it. One
    // millisecond short of the limit there are still 8 loads; the next millisecond brings the
    // ninth without anyone asking.
    loop().advance(VideoRewardManager::RESET_ATTEMPTS_MS - 1);
    EXPECT_EQ(video().loads, 8);
    loop().advance(1);
    EXPECT_EQ(video().loads, 9);
    // The literal 60000 pins the length of the pause, which the constant alone would not.
    EXPECT_EQ(loop().now() - eighthFailure, 60000);
    // The count starts over at 1 after the pause, so a new series of attempts is open.
    EXPECT_EQ(records("adWillLoad").back()["attemptCount"].toInt(), 1);
}

TEST_F(VideoRewardManagerTest, ACloseWithoutCompletionCountsFromTwentyFiveSeconds) {
    struct Case {
        TimeMs watched;
        const char* outcome;
        const char* event;
    };
    // The limit is inclusive: 24,999 ms watched ends as a cancel, 25,000 ms as a forced completion
    // and a success.
    for (const Case& c : {Case{24999, "too soon", "adWasCancelled"}, Case{25000, "", "adWasForceCompleted"}}) {
        SCOPED_TRACE(c.watched);
        // Without this, video() would still return the video of the round before.
        bridge->videos.clear();
        auto videos = loaded();
        auto play = videos->playVideo();
        video().reportAppeared();
        EXPECT_TRUE(videos->isAdShowing());
        loop().advance(c.watched);
        video().reportDisappeared();
        // The close by itself settles nothing. The manager holds the decision back for
        // CLOSE_GRACE_MS, because a completion may still follow the close.
        EXPECT_FALSE(play->isComplete());
        loop().advance(VideoRewardManager::CLOSE_GRACE_MS);
        if (*c.outcome)
            EXPECT_EQ(failureOf(play), c.outcome);
        else
            EXPECT_TRUE(play->isSuccess());
        EXPECT_EQ(steps({"adWasCancelled", "adWasForceCompleted"}).back(), c.event);
        // The next video loads at once.
        EXPECT_TRUE(videos->isLoading());
    }
}

TEST_F(VideoRewardManagerTest, ACompletionJustAfterTheCloseIsTheOnlyOutcome) {
    auto videos = loaded();
    auto play = videos->playVideo();
    video().reportAppeared();
    // Three seconds is far below the twenty-five that a close needs, so this play would end as a
    // cancel if the completion did not arrive.
    loop().advance(3000);
    video().reportDisappeared();
    loop().advance(200);
    video().reportCompleted();
    // Leaves time for a leftover decision about the close to add a second event, which the list of
    // steps below would show.
    loop().advance(1000);
    EXPECT_TRUE(play->isSuccess());
    EXPECT_EQ(steps({"adWasCompleted", "adWasForceCompleted", "adWasCancelled"}), (Strings{"adWasCompleted"}));
}

TEST_F(VideoRewardManagerTest, APlayWhileOneRunsJoinsItAndBothSettleWithItsOutcome) {
    struct Case {
        const char* ending;
        bool earned;
    };
    for (const Case& c : {Case{"completed", true}, Case{"failed to play", false}}) {
        SCOPED_TRACE(c.ending);
        bridge->videos.clear();
        // The calls are cleared along with the videos because the counts of "video.show" below are
        // meant per round.
        bridge->calls.clear();
        auto videos = loaded();
        FuturePtr first = videos->playVideo();
        FuturePtr second = videos->playVideo();
        EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "video.show"), 1) << "shown once";
        video().reportAppeared();
        if (c.earned)
            video().reportCompleted();
        else
            video().playFailed.dispatch(std::string("broken"));
        // Both futures are checked separately, as the two calls need not have returned the same
        // object.
        for (const FuturePtr& play : {first, second}) {
            ASSERT_TRUE(play->isComplete()) << "every play settles";
            EXPECT_EQ(play->isSuccess(), c.earned);
        }
        // Once settled, a new play shows a video again.
        video().reportDisappeared();
        // The same fake video reports a second load. That makes it ready again, so the next play
        // shows it and the count goes from 1 to 2.
        bridge->videos.at(0)->reportLoaded();
        FuturePtr next = videos->playVideo();
        EXPECT_FALSE(next->isComplete());
        EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "video.show"), 2);
    }
}

TEST_F(VideoRewardManagerTest, TheFirstPlayWithoutAVideoShowsAnInterstitialInstead) {
    auto videos = make();
    // The load is asked for but never reported, so the play below finds no ready video and turns
    // to the compensation.
    videos->loadRewardVideo();
    auto play = videos->playVideo();
    EXPECT_EQ(videos->compensationState(), VideoRewardManager::COMP_STATE_LOADING);
    EXPECT_TRUE(manager->getCurrentPopUp());
    EXPECT_EQ(fakes.adManager->forcedInterstitialLoads, 1);
    // The forced load has succeeded: the interstitial is shown and the waiting popup goes, but the
    // play stays open until that show has ended.
    fakes.adManager->onInterstitialLoadResult().dispatch(true);
    EXPECT_EQ(fakes.adManager->interstitialShows, 1);
    EXPECT_FALSE(manager->getCurrentPopUp());
    EXPECT_FALSE(play->isComplete());
    fakes.adManager->interstitialShow->complete();
    EXPECT_TRUE(play->isSuccess());
    // Once used, a play without a ready video fails at once.
    EXPECT_EQ(failureOf(videos->playVideo()), "default");
}

TEST_F(VideoRewardManagerTest, ClosingTheCompensationFailsWithTheDefaultTextAndKeepsItForLater) {
    auto videos = make();
    videos->loadRewardVideo();
    auto play = videos->playVideo();
    auto popup = std::dynamic_pointer_cast<Sprite>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    DisplayObjectPtr close;
    // The close button is found by its type, not by a name. The loop runs on after a match, so the
    // last MovieClip among the popup's children is the one used.
    for (int i = 0; i < popup->numChildren(); ++i)
        if (std::dynamic_pointer_cast<MovieClip>(popup->getChildAt(i))) close = popup->getChildAt(i);
    ASSERT_TRUE(close);
    close->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(failureOf(play), "default");
    // The state returns to ENABLED, not to a used one, so a compensation the player closed can be
    // offered again.
    EXPECT_EQ(videos->compensationState(), VideoRewardManager::COMP_STATE_ENABLED);
    EXPECT_FALSE(manager->getCurrentPopUp());
    // A late interstitial result finds nothing to do.
    fakes.adManager->onInterstitialLoadResult().dispatch(true);
    // The play has already failed by then; showing an interstitial now would put an ad before a
    // player who had closed the offer.
    EXPECT_EQ(fakes.adManager->interstitialShows, 0);
}

TEST_F(VideoRewardManagerTest, WithoutAdSupportLoadsQueueNothing) {
    bridge->supported = false;
    // Neither an SDK nor a started ad manager is at hand, so no video and no compensation can
    // count as fill. With support, a failing video alone still leaves hasFill() true.
    auto ads = std::make_shared<test::FakeAdManager>();  // never started
    VideoRewardManager videos(bridge, ads, "video-zone");
    for (int i = 0; i < 3; ++i) videos.loadRewardVideo();
    EXPECT_TRUE(bridge->videos.empty());
    EXPECT_FALSE(videos.hasFill());
    auto play = videos.playVideo();
    EXPECT_EQ(failureOf(play), "default");
    // Three loads and a play leave one reference besides the test's own. A queued callback that
    // held the ad manager would raise the count above 2.
    EXPECT_EQ(ads.use_count(), 2);
}

}  // namespace
}  // namespace qx
