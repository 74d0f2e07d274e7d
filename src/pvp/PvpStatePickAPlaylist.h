#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// Shows the playlist choice and waits for a pick (or takes a playlist chosen beforehand).
class PvpStatePickAPlaylist : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;
};

}  // namespace qx
