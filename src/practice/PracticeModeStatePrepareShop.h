#pragma once

#include "practice/PracticeModeStateBase.h"
#include "platform/Lifetime.h"
#include "tracking/DurationLog.h"

namespace qx {

// Refreshes the playlist catalogue behind the loading overlay, when it is older than ten hours, and goes on whatever the refresh gives.
class PracticeModeStatePrepareShop : public PracticeModeStateBase {
public:
    using PracticeModeStateBase::PracticeModeStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

    static constexpr double CATALOG_MAX_AGE_MS = 36000000;
private:
    DurationLogPtr _log;
    Lifetime _refresh;
};

}  // namespace qx
