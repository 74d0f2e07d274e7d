#pragma once

#include "quiz/QuizStateBase.h"

namespace qx {

// The round machine's first state; the machine comes back here when a download is given up.
class QuizStateInit final : public QuizStateBase {
public:
    using QuizStateBase::QuizStateBase;
};

}  // namespace qx
