/*
 * Checks that AdInterstitial hands control back to the quiz flow once, whichever of its endings
 * comes first: no ad to show, a tap, the close button or the end of the ad. The screen starts its
 * work when show() adds it to the stage, and closes() counts the signals the fake quiz controller
 * received. The last test covers the background colour per device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/desktop/DesktopAdMediationBridge.h"
#include "interstitials/ads/AdsFixture.h"
#include "interstitials/screens/AdInterstitial.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "support/FakeQuizController.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class AdInterstitialTest : public test::AdsFixture {
protected:
    std::shared_ptr<AdInterstitial> show() {
        auto screen = std::make_shared<AdInterstitial>(Value::object({{"id", Value("ad")}}));
        stage->addChild(screen);
        return screen;
    }
    // More than one signal would move the flow on twice, so the tests compare with an exact number
    // rather than look for a call.
    int closes() const {
        int n = 0;
        for (const auto& c : quiz.calls) n += c == "QuizController.closeInterstitial";
        return n;
    }
    test::FakeQuizController quiz;
};

TEST_F(AdInterstitialTest, WithoutAnAdItClosesAfterATenthOfASecondAndOnlyOnce) {
    // The desktop: an ad manager over a bridge that supports nothing.
    registry->setAdManager(std::make_shared<MobileAdManager>(std::make_shared<DesktopAdMediationBridge>(), ids()));
    auto screen = show();
    ASSERT_TRUE(screen->loadingLabel());
    EXPECT_TRUE(screen->loadingLabel()->visible());
    // The close is due at 100 ms: nothing at 99, one signal a millisecond later.
    loop().advance(99);
    EXPECT_EQ(closes(), 0);
    loop().advance(1);
    EXPECT_EQ(closes(), 1);
    screen->loadingLabel()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // Passing the request timeout after the screen has closed must neither signal again nor bring
    // up the close button.
    loop().advance(AdInterstitial::REQUEST_TIME_OUT);
    EXPECT_EQ(closes(), 1);
    EXPECT_FALSE(screen->closeButton());
}

TEST_F(AdInterstitialTest, ATapTheCloseButtonAndTheAdsEndSignalTheFlowOnce) {
    auto screen = show();
    ASSERT_EQ(fakes.adManager->interstitialShows, 1);
    loop().advance(AdInterstitial::REQUEST_TIME_OUT);
    ASSERT_TRUE(screen->closeButton());
    EXPECT_FALSE(screen->loadingLabel()->visible());
    // The label is hidden by now, but an event dispatched on it directly still reaches its
    // listeners. Three endings follow one another here and only the first may count.
    screen->loadingLabel()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    screen->closeButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    fakes.adManager->interstitialShow->complete();
    EXPECT_EQ(closes(), 1);
}

TEST_F(AdInterstitialTest, TheBackgroundIsBlackOnlyOnANotchedIphone) {
    for (const char* device : {"iphone-notch", "iphone", "android"}) {
        DeviceProfileScope scope{std::string(device)};
        // A colour that neither branch expects, so a screen that left the background alone would
        // not pass on the colour of the round before.
        stage->setColor(0x123456);
        auto screen = show();
        EXPECT_EQ(stage->color(), std::string(device) == "iphone-notch" ? 0u : AdInterstitial::STAGE_COLOR) << device;
        stage->removeChild(screen.get());
    }
}

}  // namespace
}  // namespace qx
