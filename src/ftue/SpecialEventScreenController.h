#pragma once

#include <memory>
#include <string>

#include "server/ISpecialEventScreenController.h"

namespace qx {

class FTUEMachine;

// The arrival events shown on reaching the game. It holds the weekly reset for now: pending
// while the player's weekly reset data names a week before the current one, shown as the
// weekly results screen while the home screen is current. Made at the entry's local
// retention step (a service of Game); installs itself while it lives.
class SpecialEventScreenController final : public ISpecialEventScreenController {
public:
    SpecialEventScreenController();
    ~SpecialEventScreenController() override;
    SpecialEventScreenController(const SpecialEventScreenController&) = delete;
    SpecialEventScreenController& operator=(const SpecialEventScreenController&) = delete;

    static SpecialEventScreenController* instance();

    void displaySpecialEventIfNecessary() override;
    // The first-edition notice is not among the events held here.
    void setQx2OfferShown(bool) override {}
    bool hasPendingSpecialEvent() const override;
    // Moves the session's daily-bonus time a day on and drops the player's calendar, which is
    // then fetched again.
    void dailyBonusAwarded() override;

    // The weekly reset waits: weekly reset data of a week before the server clock's week.
    static bool isWeeklyResetPending();

    // The running onboarding machine of the signed-in player; null without one.
    std::shared_ptr<FTUEMachine> ftueMachine;
    // The name of the machine's current step; empty without a machine or a step.
    std::string ftueCurrentStateName() const override;
    // Ends the home screen's shop tip step while it is current.
    void completeShopTip() override;
    // Has the current challenge tip step show its tip again.
    void readdTip() override;
    // Destroys and forgets the running machine.
    void destroyFTUE() override;
};

}  // namespace qx
