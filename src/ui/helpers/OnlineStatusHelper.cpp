/*
 * Picks one of three clip frames, testing isFishy before isOnline.
 */
#include "ui/helpers/OnlineStatusHelper.h"

namespace qx {

void OnlineStatusHelper::setupOnlineStatus(MovieClip& onlineStatus, bool isOnline, bool isFishy) {
    onlineStatus.gotoAndStop(isFishy ? 3 : isOnline ? 2 : 1);
}

}  // namespace qx
