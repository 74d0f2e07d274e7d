#pragma once

#include <memory>

#include "platform/Connection.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "quiz/QuizStateBase.h"

namespace qx {

// After the last answer: the mastery race screen when the playlist was mastered in this round
// (on phones and tablets), else straight on to the results.
class QuizStatePostGame final : public QuizStateBase {
public:
    using QuizStateBase::QuizStateBase;
    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    std::weak_ptr<EventDispatcher> _screen;
    Connection _facebookListener;
    Connection _rewardListener;
    Lifetime _entry;
};

}  // namespace qx
