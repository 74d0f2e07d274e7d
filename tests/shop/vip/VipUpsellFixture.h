#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interstitials/screens/InterstitialScreensFixture.h"
#include "pvp/QuizController.h"
#include "shop/vip/VipOfferInterstitialBase.h"
#include "shop/vip/VipVsAdsInterstitialBase.h"
#include "support/FakeDeviceConsentManager.h"
#include "support/FakeGameHost.h"
#include "support/FakeShopController.h"
#include "support/RecordingPopup.h"
#include "support/RecordingScreen.h"

namespace qx::test {

// The VIP upsell interstitials on the real screen manager and quiz controller, with the English
// texts: a home list and an opener screen in the history, the shop, game host and consent
// (outside the EU) as recording fakes, the ad service of the native fakes. Everything the flow
// is told lands in calls: "flowGoesOn" when the quiz controller's interstitial-closed signal
// reaches the game flow's listener, "quizCancelled", "finish:<outcome>" and the fakes' calls.
class VipUpsellFixture : public InterstitialScreensFixtureOn {
protected:
    explicit VipUpsellFixture(const std::string& device = "iphone") : InterstitialScreensFixtureOn(device) {
        standIns.screen("HomeScreen", {standIns.marker("PvpListScreen")});
        standIns.screen("OpenerScreen");
        popups.popup("GDPRAdConsentPopUp");
        consent.inEU = false;
        quizController.userHasClosedInterstitial.add([this] { calls.push_back("flowGoesOn"); }, flow);
        quizController.quizCancelled.add([this] { calls.push_back("quizCancelled"); }, flow);
        manager->showScreen("HomeScreen");
        runFrames(30);
        manager->showScreen("OpenerScreen", {}, true);
        runFrames(30);
    }

    static Value record(const std::string& id, const std::string& displayClass) {
        return Value::object({{"id", id}, {"displayClass", displayClass}});
    }
    // The screen built by that class with the record, made current keeping the opener, as the
    // features' show entries do.
    template <class T>
    std::shared_ptr<T> open(const std::string& id, const std::string& className) {
        auto screen = std::dynamic_pointer_cast<T>(manager->showScreen(className, {record(id, className)}, true));
        runFrames(30);
        return screen;
    }
    // Records the settlement of the future into calls when it happens.
    void recordFinish(const FuturePtr& finish) {
        finish->onResult([this](const Either& e) { calls.push_back(std::string("finish:") + (e.isRight() ? "success" : "failure")); });
    }
    static std::string outcome(const FuturePtr& future) {
        if (!future->isComplete()) return "pending";
        bool failed = false;
        future->onError([&failed] { failed = true; });
        return failed ? "failure" : "success";
    }
    // Time passes in frames of 10 ms.
    void wait(int ms) {
        for (int t = 0; t < ms; t += 10) loop().advance(10);
    }
    static MovieClipPtr child(const MovieClipPtr& clip, const std::string& path) {
        return clip ? clip->getDescendantAs<MovieClip>(path) : nullptr;
    }
    static std::string textOf(const MovieClipPtr& clip, const std::string& path) {
        auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    std::size_t indexOf(const std::string& call) const {
        return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
    }
    FakeAdManager& ads() { return *fakes.adManager; }
    // The object lies within the stage.
    void within(const DisplayObjectPtr& object, const std::string& name) {
        ASSERT_TRUE(object) << name;
        const auto box = object->getBounds(stage.get());
        EXPECT_GE(box.x, -1) << name;
        EXPECT_LE(box.x + box.width, stage->stageWidth() + 1) << name;
        EXPECT_GE(box.y, -1) << name;
        EXPECT_LE(box.y + box.height, stage->stageHeight() + 1) << name;
    }

    ScreenStandIns standIns;
    PopupStandIns popups;
    QuizController quizController;
    FakeShopController shop{&calls};
    FakeGameHost host;
    FakeDeviceConsentManager consent;
    FakeInterstitialManager interstitials{&calls};
    Lifetime flow;
};

}  // namespace qx::test
