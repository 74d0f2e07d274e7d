/*
 * Checks how VideoRewardService turns the server's wait, the network, the video fill and the
 * player's party rounds into one state, and how it passes plays on to the video manager. The usual
 * path is updateFromServer(), then state(), then playVideo(), with the fake manager counting the
 * plays that reach it. State computations are throttled, so tests advance the loop by
 * COMPUTE_STATE_INTERVAL before they expect a change to be seen. The session's user carries the
 * flag that limits the first-time explanation to one showing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interstitials/ads/AdsFixture.h"
#include "interstitials/ads/VideoRewardService.h"
#include "platform/display/MouseEvent.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakePartyManager.h"
#include "support/FakeVideoRewardManager.h"

namespace qx {
namespace {

// The ticket offer over a scripted rewarded video, for a player past the new-to-parties rounds.
class VideoRewardServiceTest : public test::AdsFixture {
protected:
    VideoRewardServiceTest() {
        // Five rounds is just enough: the test that sets 4 gets no video under the same
        // conditions.
        party.roundsPlayed = 5;
        // The first-time explanation is remembered as a flag on the session's user, so a session
        // with a user must exist before playVideo(true).
        session = SessionProxy::create();
        session->setUser(std::make_shared<User>());
        videos->fill = true;
    }
    // Both values are in seconds: tickets(300, 1800) means 300 seconds left of a wait that lasts
    // 1,800.
    static Value tickets(double wait, double interval) {
        return Value::object({{"timeToNextVideoAd", Value(wait)}, {"intervalBetweenVideoAds", Value(interval)}});
    }

    test::FakePartyManager party;
    std::shared_ptr<SessionProxy> session;
    std::shared_ptr<test::FakeVideoRewardManager> videos = std::make_shared<test::FakeVideoRewardManager>();
    // Must stay below videos, since members are built in the order of declaration and this one is
    // given that pointer. It also means that the service exists before the constructor body sets
    // the rounds and the session.
    VideoRewardService service{videos};
};

TEST_F(VideoRewardServiceTest, TheStateFollowsTheServerWaitTheNetworkAndTheFill) {
    EXPECT_EQ(service.state(), VideoRewardServiceState::NOT_INITIALIZED);
    EXPECT_EQ(service.waitingProgress(), 0);
    loop().advance(VideoRewardService::COMPUTE_STATE_INTERVAL);

    service.updateFromServer(tickets(300, 1800));
    EXPECT_EQ(service.state(), VideoRewardServiceState::WAITING_FOR_TIMER);
    EXPECT_DOUBLE_EQ(service.getSecondsLeftBeforeAvailable(), 300);
    // 1,500 of the 1,800 seconds have passed: (1800 - 300) / 1800 = 0.8333.
    EXPECT_NEAR(service.waitingProgress(), 0.8333, 1e-4);
    // A shorter wait from the server never shortens the one held.
    service.updateFromServer(tickets(0, 1800));
    EXPECT_DOUBLE_EQ(service.getSecondsLeftBeforeAvailable(), 300);

    // One computation per 2,000 ms: the network lost 1,999 ms on is not seen yet.
    int changes = 0;
    service.onStateChanged().add([&] { ++changes; });
    fakes.networkInfo->connected = false;
    loop().advance(1999);
    EXPECT_EQ(service.state(), VideoRewardServiceState::WAITING_FOR_TIMER);
    EXPECT_EQ(changes, 0);
    loop().advance(1);
    // The missing network outranks the running wait: nearly 300 seconds are left, yet the state is
    // no longer WAITING_FOR_TIMER.
    EXPECT_EQ(service.state(), VideoRewardServiceState::NO_VIDEO_AVAILABLE);
    EXPECT_EQ(changes, 1);

    // Back online after the wait: the refresh timer finds the video.
    fakes.networkInfo->connected = true;
    // Moves the wall clock on by 300 seconds without running the loop's timers for that long. The
    // wait is measured against this clock, while the refresh still needs the loop to advance by
    // one interval.
    loop().setEpochMs(loop().epochMs() + 300000);
    loop().advance(VideoRewardService::COMPUTE_STATE_INTERVAL);
    // One change for the lost network and one for the video; the computations that found the same
    // state again reported nothing.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(service.state(), VideoRewardServiceState::VIDEO_AVAILABLE);
    EXPECT_EQ(service.waitingProgress(), 1);
}

TEST_F(VideoRewardServiceTest, WithoutAnIntervalTheProgressOfAWaitIsZero) {
    // Dividing by these intervals would give nonsense: (-1 - 300) / -1 is 301, and 0 would divide
    // by zero. The progress is expected to be 0 for both, while the wait itself still holds.
    for (const double interval : {0.0, -1.0}) {
        VideoRewardService fresh(videos);
        fresh.updateFromServer(tickets(300, interval));
        EXPECT_EQ(fresh.state(), VideoRewardServiceState::WAITING_FOR_TIMER);
        EXPECT_EQ(fresh.waitingProgress(), 0) << interval;
        loop().advance(VideoRewardService::COMPUTE_STATE_INTERVAL);
    }
}

TEST_F(VideoRewardServiceTest, ANewPartyPlayerHasNoVideoWhateverTheFill) {
    // The wait is 0 and the fixture reports fill, so the round count is the one thing that can
    // withhold the video here.
    party.roundsPlayed = 4;
    service.updateFromServer(tickets(0, 1800));
    EXPECT_EQ(service.state(), VideoRewardServiceState::NO_VIDEO_AVAILABLE);
    EXPECT_FALSE(service.canPlayAd());
    EXPECT_TRUE(service.playVideo(false)->isFailure());
    // The service fails the play itself; the request never reaches the video manager.
    EXPECT_EQ(videos->plays, 0);
}

TEST_F(VideoRewardServiceTest, APlayWhileOneRunsJoinsItAndTheVideoIsAskedForOnce) {
    service.updateFromServer(tickets(0, 1800));
    ASSERT_EQ(service.state(), VideoRewardServiceState::VIDEO_AVAILABLE);
    FuturePtr first = service.playVideo(false);
    FuturePtr second = service.playVideo(false);
    EXPECT_EQ(videos->plays, 1) << "the video is asked for once";
    // Unlike the video manager's test, this one asks for the very same future, so both callers
    // settle together by construction.
    EXPECT_EQ(first, second);
    // The video fails: both callers learn it, and the next play asks for a video again.
    videos->playResult->fail(Value("VIDEO_FAILED"));
    EXPECT_TRUE(first->isFailure());
    EXPECT_TRUE(second->isFailure());
    // Lets the throttled state be computed again after the failure, before the next play relies on
    // it.
    loop().advance(VideoRewardService::COMPUTE_STATE_INTERVAL);
    FuturePtr next = service.playVideo(false);
    EXPECT_EQ(videos->plays, 2);
    EXPECT_FALSE(next->isComplete());
}

TEST_F(VideoRewardServiceTest, TheFirstTimeExplanationShowsOncePerPlayer) {
    service.updateFromServer(tickets(0, 1800));
    ASSERT_EQ(service.state(), VideoRewardServiceState::VIDEO_AVAILABLE);
    service.playVideo(true);
    // The flag is set when the explanation opens, not when its button is pressed, and no video has
    // been asked for yet.
    EXPECT_TRUE(session->currentUser()->hasFlag(VideoRewardService::VIDEO_AD_BUTTON_HIT_FLAG));
    EXPECT_EQ(videos->plays, 0);
    // The explanation's button closes it; the video plays then.
    auto popup = std::dynamic_pointer_cast<DisplayObjectContainer>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    DisplayObjectPtr button;
    // The button sits one level down, inside a clip of the popup. The search stops at the first
    // clip that has a child of that name.
    for (int i = 0; i < popup->numChildren() && !button; ++i)
        if (auto clip = std::dynamic_pointer_cast<DisplayObjectContainer>(popup->getChildAt(i))) button = clip->getChildByName("button");
    ASSERT_TRUE(button);
    button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // The play does not follow the click directly: the popup closes over some frames first.
    runFrames(60);
    EXPECT_EQ(videos->plays, 1);
    // Once that play has ended, the next one plays at once.
    videos->playResult->fail(Value("VIDEO_FAILED"));
    loop().advance(VideoRewardService::COMPUTE_STATE_INTERVAL);
    // The argument is the same as before, but the user now has the flag, so the explanation is
    // skipped and the second play is counted at once.
    service.playVideo(true);
    EXPECT_EQ(videos->plays, 2);
}

}  // namespace
}  // namespace qx
