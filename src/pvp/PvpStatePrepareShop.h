#pragma once

#include "platform/Lifetime.h"
#include "pvp/PvpStateBase.h"

namespace qx {

// Brings the playlist catalogue up to date, under the loading overlay, before the playlist choice.
class PvpStatePrepareShop : public PvpStateBase {
public:
    // The catalogue is fetched again when its last fetch began longer ago (10 hours).
    static constexpr std::int64_t CATALOG_MAX_AGE_MS = 36000000;

    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

private:
    Lifetime _life;
};

}  // namespace qx
