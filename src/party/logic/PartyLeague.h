#pragma once

#include <optional>
#include <string>

#include "party/logic/PartyResourceGroup.h"

namespace qx {

// One of the four party leagues, which the party level puts the player in. The four are
// constants compared by identity; `id` is also the translation key of the league's name.
class PartyLeague {
public:
    static const PartyLeague BRONZE;
    static const PartyLeague SILVER;
    static const PartyLeague GOLD;
    static const PartyLeague DIAMOND;

    // The league of a level: none for -1; BRONZE below 6 (0 and other negative levels
    // included), SILVER from 6, GOLD from 26, DIAMOND from 51.
    static const PartyLeague* getLeague(int level);
    // The league whose first level is exactly that one among 6, 26 and 51; none otherwise.
    static const PartyLeague* getLeagueStartingAt(int level);
    // The league below (BRONZE for BRONZE); none for none.
    static const PartyLeague* getPrevious(const PartyLeague* myLeague);
    // The league above; none after DIAMOND.
    static const PartyLeague* getNext(const PartyLeague* myLeague);

    const std::string& id() const { return _id; }
    int minLevel() const { return _minLevel; }
    // The league's own reward (not paid out by the party mode); none for BRONZE.
    const std::optional<PartyResourceGroup>& reward() const { return _reward; }

    PartyLeague(const PartyLeague&) = delete;
    PartyLeague& operator=(const PartyLeague&) = delete;

private:
    PartyLeague(std::string id, int minLevel, std::optional<PartyResourceGroup> reward)
        : _id(std::move(id)), _minLevel(minLevel), _reward(std::move(reward)) {}

    std::string _id;
    int _minLevel;
    std::optional<PartyResourceGroup> _reward;
};

}  // namespace qx
