#include <gtest/gtest.h>

#include <string>

#include "app/config/GameConstants.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "home/carousel/ICarouselView.h"
#include "home/carousel/CarouselPackSale.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "localserver/ApiMessage.h"
#include "server/MobileAuthController.h"

namespace qx::test {
namespace {

constexpr const char* EMAIL = "cara@example.com";
constexpr const char* PASSWORD = "slide-show";

// The home carousel built from the local server's client configuration.
class HomeCarouselFlowTest : public LocalServerFixture {
protected:
    void signIn() {
        server().handle(localserver::ApiRequest::form(
            "api/v3/account/create", {{"email", EMAIL}, {"passwordHash", MobileAuthController::hash(PASSWORD)}}));
        ASSERT_TRUE(startApp());
        FuturePtr login = MobileAuthController::instance().loginWithEmail(EMAIL, PASSWORD);
        ASSERT_TRUE(until([&] { return login->isComplete(); }));
        ASSERT_TRUE(login->isSuccess());
    }
    std::shared_ptr<PvpListScreenCarousel> builtCarousel() {
        std::shared_ptr<PvpListScreenCarousel> carousel;
        until([&] {
            auto home = current<HomeScreen>();
            carousel = home ? home->carousel() : nullptr;
            return carousel && carousel->isBuilt() && carousel->currentView();
        });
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
    run(6600);
    const std::string second = idOf(carousel->currentView());
    EXPECT_NE(second, first);
    run(2000);
    application->exit();
    stopApp();

    ASSERT_TRUE(startApp());
    auto again = builtCarousel();
    ASSERT_TRUE(again) << currentScreenName();
    EXPECT_EQ(idOf(again->currentView()), second);
}

}  // namespace
}  // namespace qx::test
