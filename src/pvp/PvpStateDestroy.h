#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// The last state: destroys the machine. It has no way out.
class PvpStateDestroy : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;
};

}  // namespace qx
