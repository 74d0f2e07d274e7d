/*
 * Drives the fixture's screen manager through its notices: the ad banner, tooltips, queued
 * achievements, the intro splash, the signup entry and the web preloader. Each test triggers a
 * notice, then moves time by hand with loop().advance or dispatches the splash's event, and reads
 * the result from the stage, the notification layer and the Futures the manager returned. Tooltips
 * and achievements share that one layer, so child counts and indexes there depend on what is
 * already showing. The last test also saves pictures of the risen tooltips.
 */
#include <gtest/gtest.h>


#include "core/native/DeviceUtil.h"
#include "platform/display/DisplayRenderer.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "platform/WebHostPage.h"
#include "server/SessionController.h"
#include "server/UserStatusService.h"
#include "server/VonoPotentialAccount.h"
#include "support/FakeInterstitialManager.h"
#include "support/StagePicture.h"
#include "ui/navigation/DedicatedLoadingScreen.h"
#include "ui/navigation/IntroAnimationWrapperScreen.h"
#include "ui/navigation/ScreenManagerFixture.h"

namespace qx::test {
namespace {

using Strings = std::vector<std::string>;

// An achievement toast that the test takes off the stage.
class TestAchievementNotification : public Sprite {
public:
    explicit TestAchievementNotification(std::string title) : title(std::move(title)) {}
    // Needs an instance that a shared_ptr owns, because shared_from_this throws for any other. The
    // queue test relies on this removal alone to bring up the next achievement.
    void leave() { UIUtils::removeFromParent(std::static_pointer_cast<DisplayObject>(shared_from_this())); }
    std::string title;
};


class ScreenManagerNoticesTest : public ScreenManagerFixture {
protected:
    ScreenManagerNoticesTest() {
        // Registered by name, so the manager builds this class when it shows an achievement and
        // the helpers below can recognise it by its type.
        testScreens.names.addWithArguments<TestAchievementNotification>(
            "AchievementNotification", "profile", [](const std::vector<Value>& args) {
                // The title is the first creation argument; at() throws if the class is created
                // without arguments.
                return std::static_pointer_cast<Object>(std::make_shared<TestAchievementNotification>(args.at(0).text()));
            });
    }

    // The titles of the notifications in the notification layer.
    Strings notifications() const {
        // Children of other types, such as a running tooltip, fail the cast and are skipped. An
        // empty result therefore means no achievement is showing, not that the layer is empty.
        Strings out;
        auto& layer = *manager->notificationLayer();
        for (int i = 0; i < layer.numChildren(); ++i)
            if (auto n = std::dynamic_pointer_cast<TestAchievementNotification>(layer.getChildAt(i))) out.push_back(n->title);
        return out;
    }
    // The index counts all children of the layer, unlike the filtered list above. If a tooltip
    // sits at that index the cast gives null.
    std::shared_ptr<TestAchievementNotification> notification(int index = 0) const {
        return std::dynamic_pointer_cast<TestAchievementNotification>(manager->notificationLayer()->getChildAt(index));
    }
    // The splash at the bottom of the stage, wrapped.
    std::shared_ptr<Sprite> splash() {
        auto s = std::make_shared<Sprite>();
        // Index 0 puts the sprite beneath whatever the stage already holds. It is on the stage
        // before the manager is told of it, and the tests later play its end by dispatching
        // ANIMATION_COMPLETED on the returned sprite.
        stage->addChildAt(s, 0);
        manager->syncIntroAnimation(s);
        return s;
    }
    // Sets up two conditions for a banner: the player's data is processed and the ad service
    // agrees. What is left to decide is the screen, the stage height and the player's VIP state.
    void bannerWorld() {
        SessionController::instance().processedUserData = true;
        fakes.adManager->adShouldLoad = true;
    }
};

// On a stage 640 wide, 1.7 widths are 1088. The first case sits exactly on the limit and gets no
// banner, 1120 lies above it and does, and the third case shows that an open tip still prevents
// it.
TEST_F(ScreenManagerNoticesTest, ThePlaylistChoiceHasTheBannerOnlyOnAStageTallerThanOnePointSevenWidths) {
    bannerWorld();
    // With the stored tip state already complete, the screen's own tip flag is what separates the
    // second case from the third.
    ASSERT_TRUE(UserStatusService::isPickAPlaylistTipComplete());
    struct Case {
        int height;
        bool tip;
        bool banner;
    };
    for (const Case& c : {Case{1088, false, false}, Case{1120, false, true}, Case{1120, true, false}}) {
        SCOPED_TRACE(std::to_string(c.height) + (c.tip ? " with tip" : ""));
        UIUtils::setStageHeight(c.height);
        // Going through a plain screen first makes every case a real change to the playlist
        // choice, and takes down a banner left by the case before.
        manager->setCurrentScreen(screen("a"));
        auto pick = std::make_shared<TestPickAPlaylistScreen>();
        pick->tip = c.tip;
        manager->setCurrentScreen(pick);
        EXPECT_EQ(manager->shouldDisplayBanner(), c.banner);
        EXPECT_EQ(manager->bannerIsDisplayed(), c.banner);
    }
    // One pair for three cases: the second case shows the banner, the third hides it when it
    // passes through screen a, and the first asks for nothing.
    EXPECT_EQ(fakes.adManager->bannerCalls, (Strings{"showBanner", "hideBanner"}));
    // The ad service is asked without a new crash check.
    EXPECT_FALSE(fakes.adManager->adShouldLoadChecks.empty());
    EXPECT_FALSE(fakes.adManager->adShouldLoadChecks.front());
}

TEST_F(ScreenManagerNoticesTest, AVipPlayerOnHomeKeepsTheBannerUntilTheNextChange) {
    bannerWorld();
    manager->setupMeListeners();
    manager->showPlayScreen();
    EXPECT_TRUE(manager->bannerIsDisplayed());
    // Changing the flag tells the manager nothing, so the banner stays up until something makes
    // the manager update it.
    host.currentUserVip = true;
    // Popups and the loading overlay do not update the banner.
    manager->setCurrentPopUp(std::make_shared<Sprite>());
    manager->removePopup();
    // The two queries can disagree: this one works out the answer from the present state, while
    // bannerIsDisplayed reports what was last done.
    EXPECT_FALSE(manager->shouldDisplayBanner());
    EXPECT_TRUE(manager->bannerIsDisplayed());
    manager->setCurrentScreen(screen("a"));
    EXPECT_FALSE(manager->bannerIsDisplayed());
    EXPECT_EQ(fakes.adManager->bannerCalls, (Strings{"showBanner", "hideBanner"}));

    // Without the player's data processed there is no banner at all.
    host.currentUserVip = false;
    // The VIP flag is cleared first, so the unprocessed data is the one reason left for having no
    // banner.
    SessionController::instance().processedUserData = false;
    manager->showPlayScreen();
    EXPECT_FALSE(manager->bannerIsDisplayed());
}

TEST_F(ScreenManagerNoticesTest, OfTwoQuickTooltipsTheFirstCompletesBeforeTheSecondRises) {
    auto first = manager->showSavedTooltip(true);
    loop().advance(300);
    auto firstTooltip = manager->notificationLayer()->getChildAt(0);
    ASSERT_TRUE(firstTooltip);
    // 1136 is the bottom edge of the stage, where a tooltip starts out of sight; a smaller y means
    // it has begun to rise.
    EXPECT_LT(firstTooltip->y(), 1136) << "risen";
    // The second call settles the first tooltip before it returns: its Future succeeds and it
    // leaves the layer with no further time passing. The new one is therefore again child 0, still
    // at its starting height.
    auto second = manager->showSavedTooltip(false);
    EXPECT_TRUE(first->isSuccess());
    EXPECT_EQ(firstTooltip->parent(), nullptr);
    auto secondTooltip = manager->notificationLayer()->getChildAt(0);
    ASSERT_TRUE(secondTooltip);
    EXPECT_DOUBLE_EQ(secondTooltip->y(), 1136) << "not risen yet";
    EXPECT_FALSE(second->isComplete());
    loop().advance(2000);
    EXPECT_TRUE(second->isSuccess());
    EXPECT_EQ(manager->notificationLayer()->numChildren(), 0);
}

TEST_F(ScreenManagerNoticesTest, ThePartyTooltipPlaysItsFramesBesideARunningTooltip) {
    auto saved = manager->showSavedTooltip(true);
    auto party = manager->showPartyNotifTooltip("rock", true);
    EXPECT_FALSE(saved->isComplete()) << "the party tooltip cuts nothing short";
    // Both tooltips are in the layer at once, whereas a second saved tooltip would have ended the
    // first.
    EXPECT_EQ(manager->notificationLayer()->numChildren(), 2);
    loop().advance(5000);
    EXPECT_TRUE(saved->isSuccess());
    EXPECT_TRUE(party->isSuccess());
    EXPECT_EQ(manager->notificationLayer()->numChildren(), 0);
}

TEST_F(ScreenManagerNoticesTest, QueuedAchievementsShowInOrderAlsoBehindATooltip) {
    manager->queueAchievementNotification("one", "a1");
    manager->queueAchievementNotification("two", "a2");
    manager->queueAchievementNotification("three", "a3");
    // One achievement shows at a time. The others wait, and each leave() brings up the next within
    // the same call, so no time has to pass between the checks.
    EXPECT_EQ(notifications(), (Strings{"one"}));
    notification()->leave();
    EXPECT_EQ(notifications(), (Strings{"two"}));
    notification()->leave();
    EXPECT_EQ(notifications(), (Strings{"three"}));
    notification()->leave();
    EXPECT_TRUE(notifications().empty());

    // Behind a tooltip alone the achievement shows once the tooltip has left.
    auto tooltip = manager->showMasteryTooltip();
    // Here the layer holds a tooltip and no achievement, which is enough to hold the new one back.
    manager->queueAchievementNotification("four", "a4");
    EXPECT_TRUE(notifications().empty());
    loop().advance(2000);
    EXPECT_TRUE(tooltip->isSuccess());
    EXPECT_EQ(notifications(), (Strings{"four"}));
}

TEST_F(ScreenManagerNoticesTest, TheSplashSlidesLeftOnceReadyAndIsThenDone) {
    auto s = splash();
    auto done = manager->onIntroAnimationDone();
    // Asked for before the splash is ready, so the request has to be remembered; a full 1000 of
    // loop time does not carry it out.
    manager->removeIntroAnimationWhenReady();
    loop().advance(1000);
    EXPECT_EQ(s->parent(), stage.get()) << "not ready yet";
    bool reachedLaterListeners = false;
    // Added after syncIntroAnimation, so it would run after the manager's own listener if the
    // event were passed on.
    s->addEventListener(IntroAnimationWrapperScreen::ANIMATION_COMPLETED, [&] { reachedLaterListeners = true; });
    s->dispatchEvent(IntroAnimationWrapperScreen::ANIMATION_COMPLETED);
    EXPECT_FALSE(reachedLaterListeners) << "the wrapper keeps the event to itself";
    loop().advance(125);
    // Caught in the middle of the slide: the splash has moved left but is still on the stage, and
    // the Future must not complete before it is gone.
    EXPECT_LT(s->x(), -300);
    EXPECT_GT(s->x(), -600);
    EXPECT_FALSE(done->isComplete());
    loop().advance(200);
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_TRUE(done->isSuccess());
    EXPECT_TRUE(manager->onIntroAnimationDone()->isSuccess());
}

TEST_F(ScreenManagerNoticesTest, RemovingThePreloaderDropsTheSplashAtOnce) {
    auto s = splash();
    EXPECT_FALSE(manager->onIntroAnimationDone()->isComplete());
    // Neither the completion event nor any loop time is needed here, unlike the sliding removal
    // above.
    manager->removePreloaderIfNeeded();
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_TRUE(manager->onIntroAnimationDone()->isSuccess());
}

TEST_F(ScreenManagerNoticesTest, GoingHomeOverTheSplashRevealsHomeBeforeTheSplashGoes) {
    auto s = splash();
    manager->showPlayScreen();
    auto home = std::dynamic_pointer_cast<TestHomeScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(home);
    // The prefix fits both home1.ready and home1.reveal, so the list shows that home is prepared
    // under the splash but not yet revealed.
    EXPECT_EQ(entries("home1.r"), (Strings{"home1.ready"}));
    s->dispatchEvent(IntroAnimationWrapperScreen::ANIMATION_COMPLETED);
    EXPECT_EQ(entries("home1.r"), (Strings{"home1.ready", "home1.reveal"}));
    EXPECT_EQ(s->parent(), stage.get()) << "the splash waits for the reveal";
    // The test holds the reveal's Future, so it decides when the reveal ends. Completing it
    // removes the splash in the same call.
    home->reveal->complete();
    EXPECT_EQ(s->parent(), nullptr);
}

TEST_F(ScreenManagerNoticesTest, TheSignupEntryWaitsForTheSplashAndReadsTheAccountsAfterTheWait) {
    // Without a splash and without accounts: the welcome screen at once.
    manager->setCurrentScreen(screen("a"), true);
    manager->showSignupScreen();
    EXPECT_EQ(nameOf(manager->getCurrentScreen()), "welcome");
    EXPECT_EQ(manager->historySize(), 0u);

    manager->setCurrentScreen(screen("a"), true);
    auto s = splash();
    manager->showSignupScreen();
    // The history is already empty during the wait, while the old screen stays in place until the
    // splash reports its end.
    EXPECT_EQ(manager->historySize(), 0u);
    EXPECT_EQ(nameOf(manager->getCurrentScreen()), "a");
    // The account arrives after showSignupScreen was called but before the splash ends. Reading
    // the accounts at the time of the call would lead to welcome instead of welcomeBack.
    Vono::store().updateModel(std::make_shared<VonoPotentialAccount>("u1"), true);
    s->dispatchEvent(IntroAnimationWrapperScreen::ANIMATION_COMPLETED);
    EXPECT_EQ(nameOf(manager->getCurrentScreen()), "welcomeBack");
    loop().advance(1000);
    EXPECT_EQ(s->parent(), nullptr);

    // In a browser: the dedicated loading screen.
    DeviceUtil::setWeb(true);
    // The account added above is still in the store, so this also shows that the browser case is
    // decided ahead of the accounts.
    manager->showSignupScreen();
    EXPECT_TRUE(std::dynamic_pointer_cast<DedicatedLoadingScreen>(manager->getCurrentScreen()));
    EXPECT_EQ(stage->color(), DedicatedLoadingScreen::BACKGROUND_COLOR);
}

TEST_F(ScreenManagerNoticesTest, TheWebPreloaderIsRemovedOnceAndForwardsFollows) {
    FakeInterstitialManager interstitials;
    manager->removeWebPreloader();
    EXPECT_TRUE(WebHostPage::calls().empty()) << "not a browser build";
    DeviceUtil::setWeb(true);
    manager->removeWebPreloader();
    manager->removeWebPreloader();
    // Three calls leave one entry: the first came before the browser flag was set, and the third
    // finds the preloader already removed.
    EXPECT_EQ(WebHostPage::calls(), (Strings{"removePreloader"}));
    EXPECT_FALSE(manager->preloaderDisplayed());
    // Plays the page calling into the program. A true result means a handler was registered under
    // that name, and the argument must reach the interstitial manager unchanged.
    EXPECT_TRUE(WebHostPage::invoke("onFollowUs", {"quavix"}));
    EXPECT_EQ(interstitials.calls, (Strings{"InterstitialManager.onFollowUs:quavix"}));
}

TEST_F(ScreenManagerNoticesTest, RendersTheTooltips) {
    // The error tooltip has a title here but no description, since its description is the text
    // handed in by the caller.
    translations.texts = {{"PLAYLIST_SAVED_TITLE", "Playlist saved"},
                          {"PLAYLIST_SAVED_DESC", "Find it in My Playlists."},
                          {"ADDED_TO_PLAYLIST_TOOLTIP_ERROR_TITLE", "Could not add the song"},
                          {"PARTY_TYPE_NOTIF_OFF_TITLE", "Notifications off"},
                          {"PARTY_TYPE_NOTIF_OFF_DESC", "No more alerts for these parties."}};
    auto background = std::make_shared<ScreenA>("a");
    background->graphics().beginFill(0xE4E9EE);
    background->graphics().drawRect(0, 0, 640, 1136);
    background->graphics().endFill();
    manager->setCurrentScreen(background);
    const std::vector<std::pair<std::string, std::function<void()>>> states = {
        {"tooltip-saved", [this] { manager->showSavedTooltip(true); }},
        {"tooltip-added-error", [this] { manager->showAddedToPlaylistTooltip(std::string("The playlist is full.")); }},
        {"tooltip-party-off", [this] { manager->showPartyNotifTooltip("rock", false); }},
    };
    for (const auto& [name, show] : states) {
        SCOPED_TRACE(name);
        show();
        // Late enough for the tooltip to have risen and early enough for it to be still there,
        // which the next check makes sure of before the picture is taken.
        loop().advance(1000);
        ASSERT_EQ(manager->notificationLayer()->numChildren(), 1);
        auto tooltip = manager->notificationLayer()->getChildAt(0);
        EXPECT_LT(tooltip->getBounds(stage.get()).bottom(), 1136) << "fully risen";
        auto shot = DisplayRenderer::renderToBitmap(*stage, 640, 1136);
        ASSERT_TRUE(shot);
        savePicture(*shot, name + ".png");
        // Lets the tooltip leave before the next state starts; otherwise the next round's count of
        // one child and its picture would include a leftover.
        loop().advance(3000);
        EXPECT_EQ(manager->notificationLayer()->numChildren(), 0);
    }
}

}  // namespace
}  // namespace qx::test
