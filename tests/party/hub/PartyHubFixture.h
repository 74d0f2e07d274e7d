/*
 * Puts a test into a fixed UI world by installing its own stage, fake screen manager and fake
 * sounds in process-wide holders such as UIUtils and IScreenManager. The constructor fills these
 * before a test body runs, and the destructor takes back the pointers to its own fakes. Ticket
 * time is counted from a server clock pinned to NOW, so countdowns come out the same on each run.
 * Helpers drive the views through clicks and loop time and read tracking results back from the
 * recorder.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "core/value/Value.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeScreenManager.h"
#include "support/FakeShopController.h"
#include "support/FakeSoundManager.h"
#include "support/TrackerFixture.h"
#include "ui/FontManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"

namespace qx::test {

// The party header's world: a 640 x 1136 Android stage at 60 frames a second, the signed-in
// player, the recording tracking facade, sounds, the shop and the scripted video service.
class PartyHubFixture : public TrackerFixture {
protected:
    static constexpr double NOW = 1'700'000'000;

    // The members below are built before this body runs, so their addresses can be handed out here
    // and the android profile is already in force.
    PartyHubFixture() {
        loop().setFrameRate(60);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = 1;
        UIUtils::widthScaleRatio = 1;
        UIUtils::setSoundManager(&sounds);
        IScreenManager::install(&screens);
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        FontManager::initFonts();
        facade = makeFacade();
        user = std::make_shared<User>();
        SessionProxy::instance().setUser(user);
        TimeUtil::setServerTime(NOW);
    }
    // Runs before the members are destroyed, so the globals let go of sounds and screens while
    // both still exist.
    ~PartyHubFixture() override {
        UIUtils::setSoundManager(nullptr);
        IScreenManager::install(nullptr);
    }

    // A fresh copy of the bar's art.
    static std::shared_ptr<DisplayObjectContainer> headerArt() {
        // Gives null when the clip cannot be made, is no container or has no children.
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(ClipLibrary::instance().create("PartyHeaderContainer"));
        return container && container->numChildren() > 0
                   ? std::dynamic_pointer_cast<DisplayObjectContainer>(container->getChildAt(0))
                   : nullptr;
    }
    // Unlimited tickets for that many seconds from now (0: none).
    void unlimitedFor(double seconds) {
        // A negative ticket count is replaced by a balance of 3; with seconds at 0 the
        // unlimitedUntil key is left out altogether.
        Value tickets = Value::object({{"balance", user->tickets() < 0 ? 3 : user->tickets()}});
        if (seconds > 0) tickets.set("unlimitedUntil", TimeUtil::serverTime() + seconds);
        user->updateTickets(tickets);
    }
    static void tap(const DisplayObjectPtr& target) {
        // A failed assertion leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // "interaction" of each rewarded-video promotion action so far.
    std::vector<std::string> videoPromos() {
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : allRecords())
            if (r["eventName"].text() == "promoAction" && r["promoType"].text() == "rewarded_video")
                out.push_back(r["promoName"].text() + ":" + r["promoInteraction"].text());
        return out;
    }
    // The division drops fractions and the extra millisecond makes up for it: one frame gives 16 +
    // 1 = 17 ms, three give 50 + 1 = 51 ms.
    void frames(int count) { loop().advance(static_cast<TimeMs>(count * 1000 / 60 + 1)); }

    DeviceProfileScope android{"android"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    FakeScreenManager screens;
    FakeSoundManager sounds;
    std::vector<std::string> shopCalls;
    FakeShopController shop{&shopCalls};
    std::unique_ptr<TrackerController> facade;
    std::shared_ptr<User> user;
};

}  // namespace qx::test
