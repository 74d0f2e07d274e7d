#pragma once

#include <string>
#include <vector>

#include "core/value/Value.h"
#include "interstitials/Interstitial.h"

namespace qx {

// The client's table of interstitial candidates and their conditions.
class InterstitialsDefinition {
public:
    InterstitialsDefinition() = delete;
    // A new list of the candidates' records, in the table's order (the entry hands it to the
    // game object for the interstitial manager as a list of references).
    static std::vector<InterstitialPtr> getInterstitials();

    // The cap of id: holds when the history has no display time of it, or when more than
    // GameConstants::capForSameInterstitialTimeFrame seconds have passed since.
    static bool canShowCappedInterstitial(const Value& history, const std::string& id);
};

}  // namespace qx
