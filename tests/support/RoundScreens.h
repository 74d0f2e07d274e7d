#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/display/Stage.h"
#include "support/RecordingScreen.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {

// The screens a round opens, for round tests: a screen manager on a stage of its own, with
// "ResultScreen" and "MasteryRaceScreen" standing in as recording screens (built with the
// entries' arguments, where the test dispatches their events) and the shop popups' owner,
// whose power-up popup keeps the future the entry handed it. All of it for the time it lives.
class RoundScreens {
public:
    RoundScreens() {
        standIns.screen("ResultScreen");
        standIns.screen("MasteryRaceScreen");
        standIns.shopPopupController();
        manager = std::make_unique<ScreenManager>(stage);
        manager->onCurrentScreenHasChanged().add([this] {
            auto screen = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
            shown.push_back(screen ? screen->className : "?");
        });
    }
    RoundScreens(const RoundScreens&) = delete;
    RoundScreens& operator=(const RoundScreens&) = delete;

    // The current screen when it is the stand-in of that class; else null.
    std::shared_ptr<RecordingScreen> current(const std::string& className) const {
        auto screen = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
        return screen && screen->className == className ? screen : nullptr;
    }
    // The shop popups' owner that the manager built; null before.
    RecordingShopPopupController* shop() const {
        return dynamic_cast<RecordingShopPopupController*>(manager->shopPopupController());
    }
    // The future of the power-up popup shown last; null before any.
    TriggerFuturePtr powerUpPopup() const { return shop() ? shop()->powerupFuture : nullptr; }

    ScreenStandIns standIns;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    // The class names of the screens made current, in order.
    std::vector<std::string> shown;
    std::unique_ptr<ScreenManager> manager;
};

}  // namespace qx::test
