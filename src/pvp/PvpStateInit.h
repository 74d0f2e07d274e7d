#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// The first state: starts a new tracking game id and routes, by the new-challenge flag it is
// entered with and the challenge's round, to the incoming-challenge screen, to the catalogue
// refresh before the playlist choice, or straight to the round.
class PvpStateInit : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;
};

}  // namespace qx
