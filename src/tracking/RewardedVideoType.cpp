/*
 * Ties each purpose of a rewarded video to the text that toString returns and equality compares;
 * renaming a constant leaves the sent text unchanged.
 */
#include "tracking/RewardedVideoType.h"

namespace qx {

const RewardedVideoType RewardedVideoType::TICKET{"ticket"};
const RewardedVideoType RewardedVideoType::POWER_UP_OFFER{"power_up_offer"};
const RewardedVideoType RewardedVideoType::FEATURED_PLAYLIST{"featured_playlist"};
const RewardedVideoType RewardedVideoType::DOUBLE{"double"};
const RewardedVideoType RewardedVideoType::REDO{"redo"};
const RewardedVideoType RewardedVideoType::REVIVE{"revive"};

}  // namespace qx
