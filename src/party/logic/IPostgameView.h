#pragma once

#include <string>

#include "core/async/Future.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "platform/Signal.h"

namespace qx {

// The end of a party round as the round controller drives it: two phases, then Next.
class IPostgameView {
public:
    virtual ~IPostgameView() = default;

    virtual FuturePtr startPostgame(const PartyQuizPlaythroughPtr& round) = 0;
    virtual FuturePtr finishPostgame() = 0;
    virtual Signal<>& onNextClicked() = 0;
    // A player's row was tapped: that player's user id.
    virtual Signal<std::string>& onProfileClicked() = 0;
};

}  // namespace qx
