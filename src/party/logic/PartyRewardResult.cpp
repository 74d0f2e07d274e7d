/*
 * Builds the reward list afresh on each call, badge first, so the base group's kept list never
 * holds the badge.
 */
#include "party/logic/PartyRewardResult.h"

#include <string>

namespace qx {

std::vector<PartyResource> PartyRewardResult::resources() const {
    std::vector<PartyResource> out;
    if (_badge) out.emplace_back(std::string(PartyResource::BADGE), _badge->badgeLevel(), _badge->genreId());
    const auto& amounts = groupResources();
    out.insert(out.end(), amounts.begin(), amounts.end());
    return out;
}

}  // namespace qx
