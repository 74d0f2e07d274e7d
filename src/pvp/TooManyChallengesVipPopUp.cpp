/*
 * Gives the shared popup its trash picture, a text shrunk to fit and an OK label; the sound and
 * the slide-out come from the base, so the button adds only the tracking call.
 */
#include "pvp/TooManyChallengesVipPopUp.h"

#include "core/value/ClassName.h"

QX_REGISTER_CLASS(TooManyChallengesVipPopUp, "pvp");

namespace qx {

TooManyChallengesVipPopUp::TooManyChallengesVipPopUp()
    : TooManyChallengesBasePopUp({.trackingName = TRACKING_NAME,
                                  .linkageName = LINKAGE_NAME,
                                  .topGraphicFrame = "trash",
                                  .textKey = "VIP_REACHED_LIMIT",
                                  .fitText = true,
                                  .buttonKey = "OK_BTN"}) {}

void TooManyChallengesVipPopUp::onButtonClick() { trackAction(); }

}  // namespace qx
