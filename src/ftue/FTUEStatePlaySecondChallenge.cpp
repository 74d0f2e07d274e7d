/*
 * Backs the shared challenge-tip step with the shuffle flag and closes a tip that is still open on
 * exit.
 */
#include "ftue/FTUEStatePlaySecondChallenge.h"

#include "core/log/Logger.h"
#include "server/UserStatusService.h"

namespace qx {

bool FTUEStatePlaySecondChallenge::isTipComplete() const { return UserStatusService::isShuffleTipComplete(); }

void FTUEStatePlaySecondChallenge::setTipComplete() const { UserStatusService::setShuffleTipComplete(); }

void FTUEStatePlaySecondChallenge::onExit(const Value& data) {
    if (holdsTip()) {
        Logger::warn("Shuffle tip not complete on State exit, and it should be");
        // Done before the base's exit, while the tip is still held.
        completeTip();
    }
    FTUEChallengeTipState::onExit(data);
}

}  // namespace qx
