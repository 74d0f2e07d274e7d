#pragma once

#include "quiz/QuizStateBase.h"

namespace qx {

// Starts the clip downloads of the round while the previous round's results are shown.
class QuizStatePreload final : public QuizStateBase {
public:
    using QuizStateBase::QuizStateBase;
    void onEnter(const Value& data) override;
};

}  // namespace qx
