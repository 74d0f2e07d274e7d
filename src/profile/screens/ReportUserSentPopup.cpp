/*
 * Sets up the shared confirmation popup for a sent report: the constructor fixes its graphic,
 * texts and done button, and leaves out the no button. The one behaviour added is a done callback
 * that runs at most once, when the popup is dismissed without blocking.
 */
#include "profile/screens/ReportUserSentPopup.h"

#include <utility>
#include <vector>

#include "core/value/ClassName.h"
#include "pvp/PvPStatus.h"
#include "ui/navigation/ScreenCallback.h"

// Built by the screen manager with the game, the tracking name and the done callback.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ReportUserSentPopup, "profile", [](const std::vector<qx::Value>& a) {
    auto status = a.size() > 0 ? a[0].as<qx::PvPStatus>() : nullptr;
    std::string tracking = a.size() > 1 ? a[1].toText() : std::string("user report sent popup");
    std::function<void()> done;
    // The callback is wrapped only when the argument is a reference; otherwise done stays empty
    // and dismissing runs nothing.
    if (a.size() > 2 && a[2].isRef()) done = [argument = a[2]] { qx::ScreenCallback::run(argument); };
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::ReportUserSentPopup>(std::move(status), std::move(tracking), std::move(done)));
});

namespace qx {

ReportUserSentPopup::ReportUserSentPopup(std::shared_ptr<PvPStatus> pvpStatus, std::string trackingName,
                                         std::function<void()> onDoneCallback)
    : ProfileConfirmationPopup(std::move(pvpStatus), std::move(trackingName),
                               Look{.topGraphic = "reportUser",
                                    .title = "REPORT_USER_REPORT_SENT",
                                    .text = "ALSO_WANT_TO_BLOCK_OPPONENT",
                                    .noButton = std::nullopt,
                                    .doneButton = std::string("DONE_BTN")}),
      _onDoneCallback(std::move(onDoneCallback)) {}

void ReportUserSentPopup::onDismissedWithoutBlock() {
    // The callback is moved out and the member cleared before the call, so a second dismissal
    // finds nothing to run, and no member is touched after done().
    if (auto done = std::move(_onDoneCallback)) {
        _onDoneCallback = nullptr;
        done();
    }
}

}  // namespace qx
