#pragma once

#include "core/value/Value.h"

namespace qx {

// The client's table of interstitial candidates.
class InterstitialsDefinition {
public:
    InterstitialsDefinition() = delete;
    // A new list of the candidates' records, in the table's order (the entry hands it to the
    // game object for the interstitial manager).
    static Value getInterstitials();
};

}  // namespace qx
