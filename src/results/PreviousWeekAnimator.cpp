#include "results/PreviousWeekAnimator.h"

#include "quiz/QuizPresenter.h"
#include "quiz/screen/QuizProfilePanel.h"

namespace qx {

PreviousWeekAnimator::PreviousWeekAnimator(std::weak_ptr<DisplayObjectContainer> screen,
                                           std::shared_ptr<QuizPresenter> presenter,
                                           std::shared_ptr<QuizProfilePanel> userPanel,
                                           std::shared_ptr<QuizProfilePanel> opponentPanel, MovieClipPtr heading,
                                           int userLastWeeklyScore, int opponentLastWeeklyScore)
    : _screen(std::move(screen)),
      _presenter(std::move(presenter)),
      _userPanel(std::move(userPanel)),
      _opponentPanel(std::move(opponentPanel)),
      _heading(std::move(heading)),
      _userLast(userLastWeeklyScore),
      _opponentLast(opponentLastWeeklyScore) {}

FuturePtr PreviousWeekAnimator::playAnimation() { return Future::completed(); }

void PreviousWeekAnimator::playResetScoreAnimation() {
    if (_reset) return;
    _reset = true;
    _hasNextShare = false;
    // Moved out first: the callback may drop this animator.
    auto callback = std::move(_onComplete);
    if (callback) callback();
}

}  // namespace qx
