#pragma once

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/InstalledSlot.h"
#include "quiz/QuizPresenter.h"

namespace qx {

// The screens that a round opens after play and for the power-up offer. The screen manager's
// side implements it and installs itself; until then nothing opens and the offer's future
// fails at once.
class IQuizRoundNavigator {
public:
    virtual ~IQuizRoundNavigator() = default;

    // The round's result screen, made current.
    virtual void showResultScreen(const QuizPresenterPtr& presenter, const Value& newHighScoreData, bool filterChat,
                                  bool isFirstChallenge, bool isResumed) = 0;
    // The mastery race screen, waiting on quizFinishFuture for the server's acceptance.
    virtual void showMasterRace(const QuizPresenterPtr& presenter, const FuturePtr& quizFinishFuture) = 0;
    // The shop's power-up popup; its future settles when the popup closes.
    virtual FuturePtr showBuyPowerUpsPopUp() = 0;

    // The installed one; null while none exists.
    static IQuizRoundNavigator* installed() { return InstalledSlot<IQuizRoundNavigator>::get(); }
    // Installs it (nullptr removes it).
    static void install(IQuizRoundNavigator* value) { InstalledSlot<IQuizRoundNavigator>::set(value); }
};

}  // namespace qx
