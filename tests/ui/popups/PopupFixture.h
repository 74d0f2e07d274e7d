#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "support/FakeScreenManager.h"
#include "support/FakeSoundManager.h"
#include "support/TrackerFixture.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// An Android phone's stage with the screen manager's popup slot, the back key, sounds and the
// recording tracking facade.
class PopupFixture : public TrackerFixture {
protected:
    PopupFixture() {
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = 1;
        UIUtils::widthScaleRatio = 1;
        UIUtils::setSoundManager(&sounds);
        TweenHelper::init();
        IScreenManager::install(&screens);
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        facade = makeFacade();
    }
    ~PopupFixture() override { UIUtils::setSoundManager(nullptr); }

    // Shows the popup as the screen manager does: the overlay, then the popup above it.
    void show(const std::shared_ptr<DisplayObject>& popup) {
        screens.popup = popup;
        stage->addChild(screens.overlay);
        stage->addChild(popup);
    }
    // Takes the popup away without its own removal, as another popup or a screen change does.
    void displace() {
        if (screens.popup) stage->removeChild(screens.popup.get());
        if (screens.overlay->parent()) stage->removeChild(screens.overlay.get());
        screens.popup = nullptr;
        NativeApplicationBackButtonUtil::unregisterDismissCallback();
    }
    void tapOverlay() { screens.overlay->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK)); }
    void backKey() { NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238)); }
    void click(const std::shared_ptr<DisplayObject>& target) {
        if (target) target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // "promoDisplay:name" and "promoAction:interaction:ref" for each promotion record.
    std::vector<std::string> promos() {
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : allRecords()) {
            const std::string name = r["eventName"].text();
            if (name == "promoDisplay") out.push_back("promoDisplay:" + r["promoName"].text());
            if (name == "promoAction")
                out.push_back("promoAction:" + r["promoInteraction"].text() + ":" + r["promoRef"].text());
        }
        return out;
    }

    DeviceProfileScope android{"android"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    FakeScreenManager screens;
    FakeSoundManager sounds;
    std::unique_ptr<TrackerController> facade;
};

}  // namespace qx::test
