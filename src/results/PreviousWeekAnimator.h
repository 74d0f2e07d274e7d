#pragma once

#include <functional>
#include <memory>

#include "core/async/Future.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace qx {

class QuizPresenter;
class QuizProfilePanel;

// How the past week ended between the two players, and the reset of the weekly scores.
class PreviousWeekAnimator {
public:
    // The final buttons: a large "next" button and a small share button.
    struct NextShareButtons {
        MovieClipPtr largeButton;
        MovieClipPtr smallButton;
    };

    PreviousWeekAnimator(std::weak_ptr<DisplayObjectContainer> screen, std::shared_ptr<QuizPresenter> presenter,
                         std::shared_ptr<QuizProfilePanel> userPanel, std::shared_ptr<QuizProfilePanel> opponentPanel,
                         MovieClipPtr heading, int userLastWeeklyScore, int opponentLastWeeklyScore);

    // Completes once the final buttons are on screen.
    FuturePtr playAnimation();
    // Runs callback when the reset animation has finished.
    void onComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    void playResetScoreAnimation();
    void onOrientationChanged() {}

    const MovieClipPtr& chatButton() const { return _chatButton; }
    const MovieClipPtr& statsButton() const { return _statsButton; }
    NextShareButtons* nextShareButtons() { return _hasNextShare ? &_nextShare : nullptr; }
    const MovieClipPtr& heading() const { return _heading; }
    int userLastWeeklyScore() const { return _userLast; }
    int opponentLastWeeklyScore() const { return _opponentLast; }

private:
    std::weak_ptr<DisplayObjectContainer> _screen;
    std::shared_ptr<QuizPresenter> _presenter;
    std::shared_ptr<QuizProfilePanel> _userPanel;
    std::shared_ptr<QuizProfilePanel> _opponentPanel;
    MovieClipPtr _heading;
    int _userLast = 0;
    int _opponentLast = 0;
    std::function<void()> _onComplete;
    MovieClipPtr _chatButton;
    MovieClipPtr _statsButton;
    NextShareButtons _nextShare;
    bool _hasNextShare = false;
    bool _reset = false;
};

}  // namespace qx
