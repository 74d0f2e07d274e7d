#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/native/NativeServiceRegistry.h"
#include "e2e/LocalServerFixture.h"
#include "interstitials/ads/MobileAdManager.h"
#include "interstitials/ads/VideoRewardManager.h"
#include "interstitials/ads/VideoRewardService.h"
#include "platform/display/TextField.h"
#include "server/SessionController.h"
#include "shop/ShopController.h"
#include "shop/currency/ShopTicketsScreen.h"
#include "shop/currency/TicketsList.h"
#include "core/util/Translations.h"
#include "server/SessionProxy.h"
#include "support/FakePartyManager.h"
#include "support/FakeVideoRewardManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// The ad services of the desktop app against the local server, and the free-ticket claim.
class VideoTicketFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        userId = createAccount();
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        ASSERT_TRUE(until([] { return SessionController::instance().processedUserData; }));
    }
    // Whether the popup on screen has a text containing part.
    static bool popupContains(const std::string& part) {
        ScreenManager* screens = currentScreenManager();
        auto popup = screens ? std::dynamic_pointer_cast<DisplayObjectContainer>(screens->getCurrentPopUp()) : nullptr;
        if (!popup) return false;
        std::function<bool(const DisplayObjectContainer&)> search = [&](const DisplayObjectContainer& node) {
            for (int i = 0; i < node.numChildren(); ++i) {
                DisplayObjectPtr child = node.getChildAt(i);
                if (auto field = std::dynamic_pointer_cast<TextField>(child); field && field->text().find(part) != std::string::npos)
                    return true;
                if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(child); container && search(*container))
                    return true;
            }
            return false;
        };
        return search(*popup);
    }
    std::string userId;
};

TEST_F(VideoTicketFlowTest, TheDesktopHasTheAdServicesButNoAdsAndNoVideo) {
    auto registry = NativeServiceRegistry::instance();
    ASSERT_TRUE(registry);
    auto* ads = dynamic_cast<MobileAdManager*>(registry->adManager().get());
    auto* videos = dynamic_cast<VideoRewardService*>(registry->videoService().get());
    ASSERT_TRUE(ads);
    ASSERT_TRUE(videos);
    ASSERT_TRUE(dynamic_cast<VideoRewardManager*>(videos->videoRewardManager()));
    EXPECT_FALSE(ads->initializedFuture()->isComplete());
    EXPECT_FALSE(ads->isInterstitialReady());
    EXPECT_TRUE(ads->loadOfferWall()->isFailure());
    videos->loadRewardVideo();
    EXPECT_FALSE(videos->videoRewardManager()->hasFill());
    auto play = videos->playVideo(true);
    EXPECT_TRUE(play->isFailure());
    // The slot between games finds no ad and moves on after a tenth of a second.
    auto shown = ads->showInterstitial();
    run(100);
    EXPECT_TRUE(shown->isFailure());
    EXPECT_FALSE(ads->isInterstitialReady());

    // The ticket tab's free row says that no video is available; nothing waits on it.
    ShopController::instance()->openCashShop("home");
    run(1000);
    ASSERT_TRUE(tap("tabs.ticketsButton"));
    run(3000);
    auto tickets = current<ShopTicketsScreen>();
    ASSERT_TRUE(tickets && tickets->list() && tickets->list()->container());
    auto text = tickets->list()->container()->getDescendantAs<TextField>("videoAdItem.text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), Translations::getText("NO_VIDEOS_DESC"));
    EXPECT_EQ(videos->state(), VideoRewardServiceState::NO_VIDEO_AVAILABLE);
    EXPECT_FALSE(tickets->list()->waitingForVideo());
    EXPECT_FALSE(tickets->list()->ticketTimerRunning());
}

TEST_F(VideoTicketFlowTest, AClaimTheServerRefusesShowsTheServerErrorAndTurnsTheRefreshBackOn) {
    FakePartyManager party;  // past the new-to-parties rounds
    party.roundsPlayed = 5;
    auto videos = std::make_shared<FakeVideoRewardManager>();
    videos->fill = true;
    videos->outcome = "success";
    VideoRewardService service(videos);
    service.updateFromServer(Value::object({{"timeToNextVideoAd", Value(0)}, {"intervalBetweenVideoAds", Value(1800)}}));
    ASSERT_EQ(service.state(), VideoRewardServiceState::VIDEO_AVAILABLE);

    // The first claim is granted: a ticket more, and the server holds the next one for half an hour.
    const FuturePtr granted = service.playVideo(false);
    ASSERT_TRUE(until([&] { return granted->isComplete(); }));
    ASSERT_TRUE(granted->isSuccess());
    EXPECT_EQ(serverState()["players"][userId]["tickets"], 11);
    EXPECT_TRUE(SessionProxy::instance().getRefreshEnabled());

    // A second claim now is refused: the server-error popup in words (its code is for the log),
    // no ticket is added and the refresh on return to the app is on again.
    const FuturePtr refused = service.playVideo(false);
    EXPECT_FALSE(SessionProxy::instance().getRefreshEnabled());
    ASSERT_TRUE(until([&] { return refused->isComplete(); }));
    EXPECT_TRUE(refused->isFailure());
    ASSERT_TRUE(until([] { return popupContains(Translations::getText("SERVER_ERROR_POPUP_BODY")); }));
    EXPECT_FALSE(popupContains("VIDEO_TICKET_NOT_AVAILABLE"));
    EXPECT_EQ(serverState()["players"][userId]["tickets"], 11);
    EXPECT_TRUE(SessionProxy::instance().getRefreshEnabled());
}

}  // namespace
}  // namespace qx::test
