#pragma once

#include "core/value/Value.h"

namespace qx {

// A view of the best matches that takes a fresh list (the best-matches screen and interstitial).
class IBestMatchesListView {
public:
    virtual ~IBestMatchesListView() = default;

    virtual void updateBestMatchesList(const Value& bestMatchesDetails) = 0;
};

}  // namespace qx
