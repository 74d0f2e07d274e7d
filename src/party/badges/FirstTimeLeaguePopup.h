#pragma once

#include "party/badges/PartyCelebrationPopup.h"
#include "platform/Lifetime.h"

namespace qx {

// Introduces leagues to a player already above bronze: the league, the next league's first
// level (or that it is the highest), the info button that opens the party profile on its
// leagues tab, and the share button. Registered by class name.
class FirstTimeLeaguePopup : public PartyCelebrationPopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpFirstTimeLeague";

    explicit FirstTimeLeaguePopup(const PartyLeague& league);
    ~FirstTimeLeaguePopup() override;

    const PartyLeague& league() const { return _league; }

protected:
    void setup() override;
    void teardown() override;

private:
    const PartyLeague& _league;
    Lifetime _taps;
};

}  // namespace qx
