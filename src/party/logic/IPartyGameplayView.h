#pragma once

#include "core/async/Future.h"
#include "party/logic/PartyAnswer.h"
#include "party/logic/PartyQuestion.h"
#include "platform/Signal.h"

namespace qx {

// The question phase of a party round as the round controller drives it.
class IPartyGameplayView {
public:
    virtual ~IPartyGameplayView() = default;

    virtual void setRemoveTwoEnabled(bool enabled) = 0;
    // The share of the question time the speedster ring shows (0 without the speedster).
    virtual void setSpeedsterRatio(double ratio) = 0;
    // A tap on remove-two.
    virtual Signal<>& onRemoveTwoClicked() = 0;
    // An answer committed, stamped at finger-down with the time shown and its points.
    virtual Signal<const PartyAnswer&>& onAnswerButtonClicked() = 0;
    // Completes once the answer buttons are in place.
    virtual FuturePtr showNextQuestion(const PartyQuestionPtr& question, int index) = 0;
    // The answer buttons take touches.
    virtual void addMouseHandlers() = 0;
    // The time shown, in ms.
    virtual void updateElapsedTime(double elapsedMs) = 0;
    // Greys two wrong answers.
    virtual void showRemoveTwo() = 0;
    virtual FuturePtr animateFinish() = 0;
    virtual FuturePtr hideTurntable() = 0;
};

}  // namespace qx
