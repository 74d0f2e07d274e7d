/*
 * Adapts a party badge to the interface that tracking reads, forwarding each getter to the held
 * badge at the time of the call.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "party/badges/PartyBadge.h"
#include "tracking/ITrackedPartyBadge.h"

namespace qx {

// A party badge as the tracking facade reads it.
class TrackedPartyBadge final : public ITrackedPartyBadge {
public:
    explicit TrackedPartyBadge(PartyBadgePtr badge) : _badge(std::move(badge)) {}

    // A null badge is allowed: the text getters then return an empty string and the numeric ones
    // 0.
    std::string genreId() const override { return _badge ? _badge->genreId() : std::string(); }
    std::int32_t timesEarned() const override { return _badge ? _badge->timesEarned() : 0; }
    std::string translatedDisplayName() const override { return _badge ? _badge->translatedDisplayName() : std::string(); }
    std::int32_t badgeLevel() const override { return _badge ? _badge->badgeLevel() : 0; }

private:
    PartyBadgePtr _badge;
};

}  // namespace qx
