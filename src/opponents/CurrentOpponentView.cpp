/*
 * Fills one row's clip in the constructor, on top of what the base row has set up: stretches it to
 * a tablet's stage, hands the location field to the opponent's details, and shows the online state
 * and compatibility from the information entry. Those last two are set nowhere else here, so newer
 * information needs a new row.
 */
#include "opponents/CurrentOpponentView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"

namespace qx {

CurrentOpponentView::CurrentOpponentView(OpponentDetailsPtr opponentDetails, const Value& information)
    : PreviousOpponentView(std::move(opponentDetails)) {
    // 1.
    if (DeviceUtil::isTablet() && UIUtils::widthScaleRatio > 0) {
        if (auto divider = _art->getChildByName("dividingLine")) {
            // The stage's width in the row's own units: stage 1536, ratio 2 and divider 640 give
            // 768 - 640 = 128, so both ends move out by 64.
            const double growth = UIUtils::stageWidth() / UIUtils::widthScaleRatio - divider->width();
            divider->setX(divider->x() - growth / 2);
            divider->setWidth(divider->width() + growth);
            for (const char* name : {"arrow", "challengeTextfield", "amount"})
                if (auto child = _art->getChildByName(name)) child->setX(child->x() + growth / 2);
        }
    }
    // 2.
    if (auto location = _art->getDescendantAs<TextField>("location")) {
        // Emptied before the hand-over, so that a text set by the registration is not wiped.
        location->setText("");
        if (_opponentDetails) _opponentDetails->registerLocationTextField(location);
    }
    // 3.
    auto status = std::dynamic_pointer_cast<MovieClip>(_art->getChildByName("status"));
    auto amount = _art->getDescendantAs<TextField>("amount");
    if (information.isObject()) {
        if (status) status->gotoAndStop(information.get("online").toBool() ? "online" : "offline");
        if (amount) {
            amount->setText(UIUtils::formatPercent(percentageOf(information.get("musicCompatibility").toNumber(0))));
            amount->setVisible(true);
        }
    } else {
        if (status) status->gotoAndStop("offline");
        if (amount) amount->setVisible(false);
    }
}

int CurrentOpponentView::percentageOf(double musicCompatibility) {
    // 72.5 gives 73, 72.4 gives 72, and 100.7 gives 101, cut to 100.
    return std::min(MAX_PERCENTAGE, static_cast<int>(std::trunc(musicCompatibility + 0.5)));
}

}  // namespace qx
