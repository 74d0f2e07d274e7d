/*
 * Reports the loading screen as a tutorial promotion when it is shown, and sends nothing without a
 * tracker.
 */
#include "ftue/FTUEStateLoadingPlaylists.h"

#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"

namespace qx {

void FTUEStateLoadingPlaylists::onScreenShown() {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoDisplay(PromoTypeTracking::FTUE_TUTORIAL, PROMO_NAME);
}

}  // namespace qx
