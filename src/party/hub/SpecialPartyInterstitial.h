#pragma once

#include <memory>

#include "party/logic/Party.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

class IPartyBadgeView;

// The full-screen promotion of one live special or grand-winner party: its badge, ribbon and a
// countdown to its end; the button opens the party's details, closing goes home.
class SpecialPartyInterstitial : public InterstitialScreen {
public:
    static constexpr const char* SPECIAL_LINKAGE = "InterstitialSpecialParty";
    static constexpr const char* GRAND_LINKAGE = "InterstitialGrandParty";
    static constexpr TimeMs TICK_MS = 1000;

    SpecialPartyInterstitial(Value interstitial, PartyPtr party);
    ~SpecialPartyInterstitial() override;

    const MovieClipPtr& content() const { return _content; }
    const PartyPtr& party() const { return _party; }
    bool isCountingDown() const { return _timer.active(); }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void prepareForTransitionOut() override;
    // Home, without refreshing its data.
    void onClose() override;

private:
    void buildContent();
    void centreContent();
    void drawCountdown();

    PartyPtr _party;
    MovieClipPtr _content;
    Timer _timer;
    std::unique_ptr<IPartyBadgeView> _badgeView;
};

}  // namespace qx
