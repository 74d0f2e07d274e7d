/*
 * Supplies the countdown base class with its end time and its labels, and opens the VIP shop on a
 * tap. The end is read from the player's profile once, in the constructor, so a later change to
 * the profile does not move this slide's target.
 */
#include "home/carousel/CarouselVIPCountdown.h"

#include <cmath>

#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselSlideFactory.h"
#include "server/IShopController.h"
#include "server/ProfileService.h"
#include "shop/vip/VipData.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselVIPCountdown, "home.carousel", qx::carouselSlideFactory<qx::CarouselVIPCountdown>());

namespace qx {

namespace {

// Turns the end date from milliseconds into whole seconds, rounding down: 1500999 gives 1500. A
// missing profile, VIP record or end date gives 0.
double vipEndSeconds() {
    const auto me = ProfileService::me();
    if (!me || !me->vip() || !me->vip()->endDate()) return 0;
    return std::floor(*me->vip()->endDate() / 1000);
}

}  // namespace

CarouselVIPCountdown::CarouselVIPCountdown(CarouselViewInfoPtr info)
    : CarouselMinutesCountdown(std::move(info), "CarouselVIPTrialV2"), _end(vipEndSeconds()) {}

void CarouselVIPCountdown::writeLabels() {
    writeText("tournamentTextfield", "RENEW_VIP_STATUS_IN_EXPIRATION");
    writeText("minutesTextfield", "MINUTES_LABEL", {}, true, true, true);
    writeText("secondsTextfield", "SECONDS_LABEL", {}, true, true, true);
    writeText("freeTrialButton.text", "FREE_TRIAL_BTN");
}

void CarouselVIPCountdown::handleClick(const MouseEvent&) {
    if (CarouselController* controller = CarouselController::instance()) controller->trackClick(info());
    if (ISoundManager* sound = UIUtils::soundManager()) sound->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (IShopController* shop = IShopController::installed()) shop->openVipShop("carousel vip countdown");
}

}  // namespace qx
