/*
 * Checks the home carousel of a signed-in player in two tests. The first takes a plain player
 * through the automatic advance and a restart; the second takes a player flagged as veteran and
 * taps two slides, one leading to a path inside the app and one to a web page. Both call signIn()
 * and then builtCarousel(), which waits until the slides can be read. The carousel moves by its
 * own timer, so much of the code is about waiting for the right slide.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/config/GameConstants.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "home/carousel/ICarouselView.h"
#include "home/carousel/CarouselGenericView.h"
#include "home/carousel/CarouselPackSale.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "localserver/ApiMessage.h"
#include "server/MobileAuthController.h"
#include "server/CachedServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/IDeepLinkingController.h"
#include "settings/DeepLinkingController.h"

namespace qx::test {
namespace {

constexpr const char* HOME_CAROUSEL_FLOW_EMAIL = "cara@example.com";
constexpr const char* HOME_CAROUSEL_FLOW_PASSWORD = "slide-show";

// The home carousel built from the local server's client configuration.
class HomeCarouselFlowTest : public LocalServerFixture {
protected:
    // veteran: the player finished the first-time experience long ago (the server slides need it).
    void signIn(bool veteran = false) {
        const Player me = createPlayer(HOME_CAROUSEL_FLOW_EMAIL, {}, HOME_CAROUSEL_FLOW_PASSWORD);
        // Sent before the app starts, so the flags are already on the server when the player signs
        // in. The value of "flags" is itself JSON written as text.
        if (veteran) call(me, "api/v3/me/flags/update", {{"flags", R"({"ftueCompleted":true,"veteran":true})"}});
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail(HOME_CAROUSEL_FLOW_EMAIL, HOME_CAROUSEL_FLOW_PASSWORD));
    }
    std::shared_ptr<PvpListScreenCarousel> builtCarousel() {
        std::shared_ptr<PvpListScreenCarousel> carousel;
        // The carousel is fetched anew at each poll, so what is kept belongs to the home screen
        // seen last.
        arriveHome([&] {
            auto home = current<HomeScreen>();
            carousel = home ? home->carousel() : nullptr;
            return carousel && carousel->isBuilt() && carousel->currentView();
        });
        // The outcome of arriveHome() is not looked at, so the carousel is tested again here;
        // callers get null after a failed wait and must assert on it.
        return carousel && carousel->isBuilt() ? carousel : nullptr;
    }
    static std::string idOf(const DisplayObjectPtr& slide) {
        auto* view = dynamic_cast<ICarouselView*>(slide.get());
        return view && view->info() ? view->info()->id : "";
    }
};

TEST_F(HomeCarouselFlowTest, TheConfigurationBuildsTheSaleSlidesAdvancingAtItsIntervalAndTheSlideAtExitComesFirst) {
    signIn();
    auto carousel = builtCarousel();
    ASSERT_TRUE(carousel) << currentScreenName();
    // The carousel's own duration wins over the top-level interval.
    EXPECT_EQ(GameConstants::carouselAutoScrollInterval, 6);
    bool coinSlide = false;
    for (const auto& slide : carousel->slides()) coinSlide |= dynamic_cast<CarouselCoinPackSale*>(slide.get()) != nullptr;
    EXPECT_TRUE(coinSlide);
    EXPECT_GE(carousel->slides().size(), 3u);

    const std::string first = idOf(carousel->currentView());
    // 6.6 seconds cover one full interval of 6 with a little to spare.
    run(6600);
    const std::string second = idOf(carousel->currentView());
    EXPECT_NE(second, first);
    // The exit must come while the second slide still shows. Counted from a slide that has just
    // appeared, the changes fall at about 6 and 12 seconds, and the exit at 8.6 lies between them.
    run(2000);
    application->exit();
    stopApp();

    // There is no sign-in this time: the restarted app has to reach home with the session it kept.
    ASSERT_TRUE(startApp());
    auto again = builtCarousel();
    ASSERT_TRUE(again) << currentScreenName();
    EXPECT_EQ(idOf(again->currentView()), second);
}

TEST_F(HomeCarouselFlowTest, TheServerSlidesShowTheirBannersAndTheirTapsFollowTheirLinks) {
    signIn(true);
    auto carousel = builtCarousel();
    ASSERT_TRUE(carousel) << currentScreenName();
    // Finds a slide by the "ref" in its data, passing over slides of other kinds. It gives null
    // when none matches, which the assertion below catches before either slide is used.
    auto slideOf = [&](const std::string& ref) -> std::shared_ptr<CarouselGenericView> {
        for (const auto& slide : carousel->slides())
            if (auto generic = std::dynamic_pointer_cast<CarouselGenericView>(slide))
                if (generic->info() && generic->info()->data.get("ref").toText() == ref) return generic;
        return nullptr;
    };
    auto news = slideOf("local-news");
    auto site = slideOf("local-site");
    ASSERT_TRUE(news && site);
    // The banner arrives once the slide comes onto the stage.
    ASSERT_TRUE(until([&] { return carousel->currentView() == news; }, 60000));
    // Being the current slide is not enough: the picture is measured only once the loading wheel
    // has gone.
    ASSERT_TRUE(until([&] { return !news->isWheelShowing(); }));
    EXPECT_DOUBLE_EQ(news->picture()->width(), 640);
    EXPECT_DOUBLE_EQ(news->picture()->height(), 130);
    EXPECT_DOUBLE_EQ(news->picture()->y(), 65);

    // A refresh in flight would be joined, and the path sent with no request: let it end first.
    FuturePtr inFlight = CachedServerCallManager::instance().waitForClientRefreshToComplete();
    ASSERT_TRUE(until([&] { return inFlight->isComplete(); }));
    // The app's own deep-link controller takes the path.
    ASSERT_TRUE(dynamic_cast<DeepLinkingController*>(IDeepLinkingController::installed()));
    news->handleClick(MouseEvent(MouseEvent::CLICK));
    // The next refresh of the player carries the path to the server.
    SessionController::instance().enableSessionRefreshOnFocusIn();
    FuturePtr refresh = SessionController::instance().getFullAuthenticatedUser();
    ASSERT_TRUE(until([&] { return refresh->isComplete(); }));
    ASSERT_TRUE(serverState().contains("followedLinks"));
    // The whole entry is compared as text, so the path must be there exactly once and under this
    // player's id.
    EXPECT_EQ(serverState()["followedLinks"].dump(), "{\"" + SessionProxy::instance().getUserId().value_or("") + "\":[\"/promo/local-news\"]}");

    // The test waits for the carousel to come round by itself. At 6 seconds a slide, 60000 ms
    // leave room for about ten changes.
    ASSERT_TRUE(until([&] { return carousel->currentView() == site; }, 60000));
    site->handleClick(MouseEvent(MouseEvent::CLICK));
    // The full list is compared, so this also proves that the tap on the news slide opened no
    // outside link.
    EXPECT_EQ(openedLinks, (std::vector<std::string>{"https://example.com/quiz"}));
}

}  // namespace
}  // namespace qx::test
