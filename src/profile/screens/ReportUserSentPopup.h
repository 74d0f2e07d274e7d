#pragma once

#include <functional>
#include <memory>
#include <string>

#include "profile/screens/ProfileConfirmationPopup.h"

namespace qx {

// Acknowledges a report and offers to block the reported opponent as well. Block blocks and
// skips the done callback; done, the overlay and the back key run the done callback.
class ReportUserSentPopup final : public ProfileConfirmationPopup {
public:
    ReportUserSentPopup(std::shared_ptr<PvPStatus> pvpStatus, std::string trackingName,
                        std::function<void()> onDoneCallback);

protected:
    void onDismissedWithoutBlock() override;

private:
    std::function<void()> _onDoneCallback;
};

}  // namespace qx
