#pragma once

#include "platform/Connection.h"
#include "quiz/QuizStateBase.h"

namespace qx {

// Waits for the screen's countdown, stamps a fresh round played in the double-coins window and
// starts the first question, or the first unanswered one of a resumed round.
class QuizStateReady final : public QuizStateBase {
public:
    using QuizStateBase::QuizStateBase;
    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    void onQuizBegin();

    Connection _beginListener;
};

}  // namespace qx
