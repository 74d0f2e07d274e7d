/*
 * Supplies only the clip name and the countdown field's path.
 */
#include "results/GoldRushNextChallengeButton.h"

namespace qx {

GoldRushNextChallengeButton::GoldRushNextChallengeButton() : GoldRushCountdownButton(LINKAGE_NAME, COUNTDOWN_FIELD) {}

}  // namespace qx
