#pragma once

#include <optional>

#include "party/badges/PartyCelebrationPopup.h"
#include "party/logic/LevelRewardData.h"
#include "platform/Lifetime.h"

namespace qx {

// Welcomes the player in a new league: first the announcement (league, level, share), then,
// with a reward, its reveal with sparkles, confetti and the collect button. The reward was
// claimed by the caller; no button calls the server. Registered by class name.
class PartyNewLeaguePopUp : public PartyCelebrationPopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpNewLeague";
    static constexpr double COLLECT_DELAY = 0.5;
    static constexpr double COLLECT_FADE_TIME = 0.2;

    PartyNewLeaguePopUp(const PartyLeague& league, std::optional<LevelRewardData> reward);
    ~PartyNewLeaguePopUp() override;

    // Plays the firework and league-upgrade sounds; the construction calls it.
    void setData(const std::optional<LevelRewardData>& reward);

    // The reward from a value ({level, coins, powerUps, vipDays, tickets}); none for any
    // other value.
    static std::optional<LevelRewardData> rewardFrom(const Value& value);

    const PartyLeague& league() const { return _league; }
    bool revealed() const { return _revealed; }

private:
    void reveal();

    const PartyLeague& _league;
    std::optional<LevelRewardData> _reward;
    bool _revealed = false;
    Lifetime _taps;
};

}  // namespace qx
