#pragma once

#include "platform/Connection.h"
#include "practice/PracticeModeStateBase.h"

namespace qx {

// Plays the round: the bot answers each next question right after the player's answer.
class PracticeModeStatePlayQuiz : public PracticeModeStateBase {
public:
    using PracticeModeStateBase::PracticeModeStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    void onSetupComplete(bool success);

    ScopedConnection _setupComplete;
    ScopedConnection _finished;
    ScopedConnection _answered;
};

}  // namespace qx
