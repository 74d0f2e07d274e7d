#pragma once

#include "platform/Connection.h"
#include "quiz/QuizStateBase.h"

namespace qx {

// An answer button pressed: the answer is scored, announced, shown and saved with the player.
class QuizStateLongAnswerStart final : public QuizStateBase {
public:
    using QuizStateBase::QuizStateBase;
    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    Connection _endListener;
};

}  // namespace qx
