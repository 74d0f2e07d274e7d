#pragma once

#include <string>

namespace qx {

// The party round's play screen, told its party before it is shown.
class IPartyQuizScreen {
public:
    virtual ~IPartyQuizScreen() = default;

    virtual void setTournamentId(const std::string& tournamentId) = 0;
};

}  // namespace qx
