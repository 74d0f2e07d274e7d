#pragma once

#include <cmath>
#include <memory>

#include "platform/DeviceProfile.h"
#include "platform/display/Stage.h"
#include "ui/UIUtils.h"

namespace qx::test {

// A stage of the current device's screen size, installed as the UI's stage with the scale
// ratios that size gives.
inline std::shared_ptr<Stage> deviceSizedStage() {
    const DeviceProfile& p = DeviceProfile::current();
    auto stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
    UIUtils::setStage(stage);
    UIUtils::setStageWidth(p.screenWidth);
    UIUtils::setStageHeight(p.screenHeight);
    UIUtils::scaleRatio = std::nan("");
    UIUtils::computeScaleRatios();
    return stage;
}

}  // namespace qx::test
