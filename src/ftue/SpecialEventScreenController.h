#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "server/ISpecialEventScreenController.h"

namespace qx {

class FTUEMachine;
class ScreenManager;

// The one decision point for the events shown on arrival at the game (the first-edition notice,
// the onboarding, consent and age popups, the weekly results, the daily bonus, VIP, party and
// sale interstitials): at most one at a time, the next at the next completed transition or
// removed popup. It owns the running onboarding machine. Made by the game object (a service of
// Game); installs itself while it lives.
class SpecialEventScreenController final : public ISpecialEventScreenController {
public:
    SpecialEventScreenController();
    ~SpecialEventScreenController() override;
    SpecialEventScreenController(const SpecialEventScreenController&) = delete;
    SpecialEventScreenController& operator=(const SpecialEventScreenController&) = delete;

    static SpecialEventScreenController* instance();

    void displaySpecialEventIfNecessary() override;
    void setQx2OfferShown(bool shown) override;
    bool isQx2OfferShown() const override;
    void showQX2Offer() override;
    bool hasPendingSpecialEvent() const override;
    // Moves the session's daily-bonus time to the next reward time the claim's answer gave (a day
    // on without one) and drops the player's calendar, which is then fetched again.
    void dailyBonusAwarded() override;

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

    // The conditions, each evaluated afresh.
    static bool shouldShowFTUE();
    static bool isOKToShow();
    static bool shouldShowSpecialParty();
    static bool shouldShowPackSale();
    static bool shouldShowVIP15Day();
    static bool shouldShowGDPRPAds();
    static bool shouldShowGDPRPrivacy();
    // The weekly reset waits: weekly reset data of a week before the server clock's week.
    static bool isWeeklyResetPending();
    static bool shouldShowDailyBonus();
    static bool shouldShowAgeGenderPopUp();

private:
    using Action = std::function<void()>;

    // Makes the player's machine on the first call; sets it up on every call.
    void startFTUE();
    // At most one waiting re-run of each kind.
    void rerunOnPopupRemoved(ScreenManager& screens);
    void rerunOnTransition(ScreenManager& screens);
    void rerunAfterIntro(ScreenManager& screens);

    ScopedConnection _popupRemoved;
    ScopedConnection _transition;
    ScopedConnection _ftueComplete;
    bool _waitingForIntro = false;
    Lifetime _lifetime;
};

}  // namespace qx
