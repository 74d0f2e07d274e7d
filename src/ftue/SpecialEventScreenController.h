#pragma once

#include "server/ISpecialEventScreenController.h"

namespace qx {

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
};

}  // namespace qx
