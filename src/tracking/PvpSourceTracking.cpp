/*
 * Ties each way of finding an opponent to the text sent for it. The texts are camelCase, unlike
 * the snake_case of the promotion types, so BEST_MATCH is sent as "bestMatch". Equality compares
 * these texts, so each must stay distinct.
 */
#include "tracking/PvpSourceTracking.h"

namespace qx {

const PvpSourceTracking PvpSourceTracking::RANDOM{"random"};
const PvpSourceTracking PvpSourceTracking::BEST_MATCH{"bestMatch"};
const PvpSourceTracking PvpSourceTracking::FACEBOOK{"facebook"};
const PvpSourceTracking PvpSourceTracking::TAVLIN{"tavlin"};
const PvpSourceTracking PvpSourceTracking::SUGGESTED_FRIEND_INSTALL{"suggestedFriendInstall"};
const PvpSourceTracking PvpSourceTracking::SUGGESTED_FRIEND_NO_INSTALL{"suggestedFriendNoInstall"};
const PvpSourceTracking PvpSourceTracking::LOGIN{"login"};
const PvpSourceTracking PvpSourceTracking::PROFILE{"profile"};
const PvpSourceTracking PvpSourceTracking::IOS_CONNECT{"iosConnect"};
const PvpSourceTracking PvpSourceTracking::EMAIL{"email"};
const PvpSourceTracking PvpSourceTracking::UNKNOWN{"unknown"};
const PvpSourceTracking PvpSourceTracking::BOT{"bot"};
const PvpSourceTracking PvpSourceTracking::PREVIOUS_OPPONENTS{"previousOpponents"};

}  // namespace qx
