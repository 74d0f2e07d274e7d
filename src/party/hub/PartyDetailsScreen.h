#pragma once

#include <memory>
#include <string>

#include "party/logic/Party.h"
#include "ui/navigation/MobilePartyHeaderScreen.h"

namespace qx {

// One party's details under the party header bar. Registered as "PartyDetailsScreen", built with
// the party and the colour block the list's exit hands over.
class PartyDetailsScreen : public MobilePartyHeaderScreen {
public:
    // Heights of the coloured band, design units.
    static constexpr double HEADER_HEIGHT_SMALL = 460;
    static constexpr double HEADER_HEIGHT_LARGE = 540;
    static constexpr double GRAND_WINNER_HEIGHT = 77;

    explicit PartyDetailsScreen(PartyPtr party = nullptr);

    // The band's height for the party: large with limited rounds or requirements, plus the
    // grand-winner room when it has grand-winner data.
    static double getHeaderHeight(const Party& party);

    const PartyPtr& party() const { return _party; }
    std::string getTrackingName() const override { return "party details"; }

private:
    PartyPtr _party;
};

}  // namespace qx
