#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "practice/PracticeModeStateBase.h"

namespace qx {

class ArrivalEventDeferral;

// Follows the player's way out of a practice result: the create-game screen, a new practice
// game on the same playlist, or home, each through the between-games interstitial (home skips
// it while the home tip is not complete). A cancel of the game meanwhile ends the machine
// without navigating.
class PracticeModeStatePostResultsInterstitial : public PracticeModeStateBase {
public:
    using PracticeModeStateBase::PracticeModeStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    // Waits once for the interstitial to close, then runs next.
    void throughInterstitial(std::function<void()> next);
    // The create-game and try-again roads' last step, held back while an arrival event waits.
    void afterArrivalEvents(std::function<void()> last);

    ScopedConnection _cancelled;
    std::shared_ptr<ArrivalEventDeferral> _deferral;
    Lifetime _road;
};

}  // namespace qx
