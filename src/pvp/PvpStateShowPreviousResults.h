#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// Shows the result of the challenge's previous round before the new one.
class PvpStateShowPreviousResults : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;
};

}  // namespace qx
