#pragma once

#include "platform/Connection.h"
#include "quiz/QuizStateBase.h"

namespace qx {

// The answer button released: mastery notes won, then the next question or the end of play.
class QuizStateLongAnswerEnd final : public QuizStateBase {
public:
    using QuizStateBase::QuizStateBase;
    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    void onMasteryIncreased(int points);
    void onDisplayComplete();

    Connection _completeListener;
    Connection _masteryListener;
};

}  // namespace qx
