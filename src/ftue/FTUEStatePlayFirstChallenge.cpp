/*
 * Backs the shared challenge-tip step with the pick-a-playlist flag, read and set through the same
 * service.
 */
#include "ftue/FTUEStatePlayFirstChallenge.h"

#include "server/UserStatusService.h"

namespace qx {

bool FTUEStatePlayFirstChallenge::isTipComplete() const { return UserStatusService::isPickAPlaylistTipComplete(); }

void FTUEStatePlayFirstChallenge::setTipComplete() const { UserStatusService::setPickAPlaylistTipComplete(); }

}  // namespace qx
