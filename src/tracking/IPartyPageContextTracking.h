#pragma once

#include <string>

#include "tracking/IPageContextTracking.h"

namespace qx {

// The party play screen: the party round tells it which tournament id its page views report.
class IPartyPageContextTracking : public IPageContextTracking {
public:
    // The tournament id to report as tournamentId.
    virtual void setTournamentId(const std::string& id) = 0;
};

}  // namespace qx
