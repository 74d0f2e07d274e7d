#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ftue/IFTUEFlow.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "server/ISpecialEventScreenController.h"

namespace qx {

class ScreenManager;

// The one decision point for the events shown on arrival at the game (the first-edition notice,
// the onboarding, consent and age popups, the weekly results, the daily bonus, VIP, party and
// sale interstitials): at most one at a time, the next at the next completed transition or
// removed popup. It owns the running onboarding flow. Made by the game object (a service of
// Game); installs itself while it lives.
class SpecialEventScreenController final : public ISpecialEventScreenController {
public:
    SpecialEventScreenController();
    ~SpecialEventScreenController() override;
    SpecialEventScreenController(const SpecialEventScreenController&) = delete;
    SpecialEventScreenController& operator=(const SpecialEventScreenController&) = delete;

    static SpecialEventScreenController* instance();
    // Makes the onboarding flow of a player (none: no flow starts).
    static void setFTUEFlowFactory(IFTUEFlow::Factory factory);

    void displaySpecialEventIfNecessary() override;
    void setQx2OfferShown(bool shown) override;
    bool isQx2OfferShown() const override;
    void showQX2Offer() override;
    bool hasPendingSpecialEvent() const override;
    // Moves the session's daily-bonus time a day on and drops the player's calendar, which is
    // then fetched again.
    void dailyBonusAwarded() override;
    void destroyFTUE() override;
    // The running onboarding flow, or null.
    IFTUEFlow* ftueMachine() const { return _ftueMachine.get(); }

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

    void startFTUE();
    // At most one waiting re-run of each kind.
    void rerunOnPopupRemoved(ScreenManager& screens);
    void rerunOnTransition(ScreenManager& screens);
    void rerunAfterIntro(ScreenManager& screens);

    std::unique_ptr<IFTUEFlow> _ftueMachine;
    ScopedConnection _popupRemoved;
    ScopedConnection _transition;
    ScopedConnection _ftueComplete;
    bool _waitingForIntro = false;
    Lifetime _lifetime;
};

}  // namespace qx
