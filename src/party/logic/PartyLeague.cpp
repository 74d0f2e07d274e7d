/*
 * Defines the four leagues and finds them by level or by neighbour. Results are pointers to these
 * constants, so callers may compare addresses and must not delete them.
 */
#include "party/logic/PartyLeague.h"

namespace qx {

const PartyLeague PartyLeague::BRONZE("BRONZE_LEAGUE", 1, std::nullopt);
const PartyLeague PartyLeague::SILVER("SILVER_LEAGUE", 6, PartyResourceGroup(0, 0, 0, 100));
const PartyLeague PartyLeague::GOLD("GOLD_LEAGUE", 26, PartyResourceGroup(0, 0, 0, 100));
const PartyLeague PartyLeague::DIAMOND("DIAMOND_LEAGUE", 51, PartyResourceGroup(0, 0, 0, 100));

const PartyLeague* PartyLeague::getLeague(int level) {
    if (level == -1) return nullptr;
    // Tested from the highest league down, because each test has only a lower bound: level 50
    // fails 51 and stops at GOLD, while in ascending order it would stop at SILVER.
    if (level >= DIAMOND._minLevel) return &DIAMOND;
    if (level >= GOLD._minLevel) return &GOLD;
    if (level >= SILVER._minLevel) return &SILVER;
    return &BRONZE;
}

const PartyLeague* PartyLeague::getLeagueStartingAt(int level) {
    // BRONZE is left out, so level 1 gives none although it is that league's first level.
    for (const PartyLeague* league : {&SILVER, &GOLD, &DIAMOND})
        if (league->_minLevel == level) return league;
    return nullptr;
}

const PartyLeague* PartyLeague::getPrevious(const PartyLeague* myLeague) {
    if (myLeague == &BRONZE || myLeague == &SILVER) return &BRONZE;
    if (myLeague == &GOLD) return &SILVER;
    if (myLeague == &DIAMOND) return &GOLD;
    return nullptr;
}

const PartyLeague* PartyLeague::getNext(const PartyLeague* myLeague) {
    if (myLeague == &BRONZE) return &SILVER;
    if (myLeague == &SILVER) return &GOLD;
    if (myLeague == &GOLD) return &DIAMOND;
    return nullptr;
}

}  // namespace qx
