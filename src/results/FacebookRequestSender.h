#pragma once

#include <memory>

#include "core/async/TriggerFuture.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qx {

class PvPStatus;
class QuizPresenter;

// The social request after a first turn. Its future succeeds once with the data of the
// "facebookRequestSent" event to pass on, or fails once when the player cancelled the request.
// With no request due it answers at once, without data.
class FacebookRequestSender {
public:
    FacebookRequestSender(std::shared_ptr<PvPStatus> pvpStatus, std::shared_ptr<QuizPresenter> quizPresenter,
                          std::weak_ptr<DisplayObjectContainer> popupContainer);

    const TriggerFuturePtr& future() const { return _future; }
    // Starts the request; answers at once when none is due.
    void start();
    void completeDurationLog() { ++_durationLogs; }
    int durationLogs() const { return _durationLogs; }

private:
    std::shared_ptr<PvPStatus> _pvpStatus;
    std::shared_ptr<QuizPresenter> _presenter;
    std::weak_ptr<DisplayObjectContainer> _popupContainer;
    TriggerFuturePtr _future = std::make_shared<TriggerFuture>();
    bool _started = false;
    int _durationLogs = 0;
};

}  // namespace qx
