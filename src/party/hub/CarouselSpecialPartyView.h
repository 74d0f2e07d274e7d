#pragma once

#include <memory>
#include <string_view>

#include "home/carousel/CarouselSlide.h"
#include "party/logic/Party.h"
#include "platform/Loop.h"
#include "ui/IDestroyable.h"

namespace qx {

class IPartyBadgeView;

// The special-party card of the home carousel: one live special party, picked at random when
// the card is made, with its badge, colours and a countdown to its end; a tap opens its details.
// Without a party to promote the card is transparent and ignores taps.
class CarouselSpecialPartyView : public CarouselSlide, public IDestroyable {
public:
    static constexpr const char* LINKAGE_NAME = "CarouselSpecialParty";
    static constexpr TimeMs TICK_MS = 1000;
    static constexpr const char* NO_PARTY_MESSAGE = "No special parties to show in carousel";

    explicit CarouselSpecialPartyView(CarouselViewInfoPtr info = nullptr);
    ~CarouselSpecialPartyView() override;

    void handleClick(const MouseEvent& tap) override;
    void localize() override;
    void destroy() override;

    // The party shown; null when none qualified.
    const PartyPtr& party() const { return _party; }
    bool isCountingDown() const { return _timer.active(); }

protected:
    CarouselSpecialPartyView(CarouselViewInfoPtr info, std::string_view clipName, bool grandWinner);

    void setUp() override { localize(); }

private:
    void drawCountdown();

    bool _grandWinner;
    PartyPtr _party;
    bool _localized = false;
    Timer _timer;
    std::unique_ptr<IPartyBadgeView> _badgeView;
};

}  // namespace qx
