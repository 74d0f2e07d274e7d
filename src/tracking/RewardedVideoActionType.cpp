/*
 * Ties each outcome of a rewarded video to its snake_case text, which toString returns and
 * equality compares, so the texts must stay distinct.
 */
#include "tracking/RewardedVideoActionType.h"

namespace qx {

const RewardedVideoActionType RewardedVideoActionType::DISPLAYED{"displayed"};
const RewardedVideoActionType RewardedVideoActionType::LOAD_FAILED{"load_failed"};
const RewardedVideoActionType RewardedVideoActionType::LOAD_TIMEOUT{"load_timeout"};
const RewardedVideoActionType RewardedVideoActionType::DECLINED{"declined"};
const RewardedVideoActionType RewardedVideoActionType::COMPLETED{"completed"};
const RewardedVideoActionType RewardedVideoActionType::ERRORED{"errored"};

}  // namespace qx
