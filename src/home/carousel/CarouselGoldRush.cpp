/*
 * Supplies the minutes countdown with the player's gold rush expiry and with its translated
 * labels.
 */
#include "home/carousel/CarouselGoldRush.h"

#include "home/carousel/CarouselSlideFactory.h"
#include "server/SessionProxy.h"
#include "server/User.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselGoldRush, "home.carousel", qx::carouselSlideFactory<qx::CarouselGoldRush>());

namespace qx {

CarouselGoldRush::CarouselGoldRush(CarouselViewInfoPtr info)
    : CarouselMinutesCountdown(std::move(info), "CarouselGoldRushV2") {}

// The session is checked before its instance is used, and the user may be missing too. Either way
// the target is 0, so the caller needs no check of its own.
double CarouselGoldRush::target() const {
    if (!SessionProxy::exists()) return 0;
    const auto& user = SessionProxy::instance().currentUser();
    return user ? user->goldRushExpiration() : 0;
}

void CarouselGoldRush::writeLabels() {
    writeText("endsInText", "GOLD_RUSH_CAROUSEL_ENDING");
    writeText("tournamentTextfield", "GOLD_RUSH_CAROUSEL_DESCRIPTION");
    writeText("minutesTextfield", "MINUTES_LABEL", {}, true, true, true);
    writeText("secondsTextfield", "SECONDS_LABEL", {}, true, true, true);
}

}  // namespace qx
