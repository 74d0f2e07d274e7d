#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// Brings the playlist catalogue up to date, under the loading overlay, before the playlist choice.
class PvpStatePrepareShop : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;
};

}  // namespace qx
