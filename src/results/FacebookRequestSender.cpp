#include "results/FacebookRequestSender.h"

#include "pvp/PvPStatus.h"
#include "quiz/QuizPresenter.h"

namespace qx {

FacebookRequestSender::FacebookRequestSender(std::shared_ptr<PvPStatus> pvpStatus,
                                             std::shared_ptr<QuizPresenter> quizPresenter,
                                             std::weak_ptr<DisplayObjectContainer> popupContainer)
    : _pvpStatus(std::move(pvpStatus)), _presenter(std::move(quizPresenter)), _popupContainer(std::move(popupContainer)) {}

void FacebookRequestSender::start() {
    if (_started) return;
    _started = true;
    _future->complete();
}

}  // namespace qx
