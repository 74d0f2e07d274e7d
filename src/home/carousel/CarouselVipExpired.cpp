/*
 * Fills in the expired-VIP slide's texts and fits it to tablets and notched screens each time it
 * enters the stage. A tap is reported to the carousel controller, then plays the click sound and
 * opens the VIP shop.
 */
#include "home/carousel/CarouselVipExpired.h"

#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselSlideFactory.h"
#include "server/IShopController.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselVipExpired, "home.carousel", qx::carouselSlideFactory<qx::CarouselVipExpired>());

namespace qx {

CarouselVipExpired::CarouselVipExpired(CarouselViewInfoPtr info) : CarouselSlide(std::move(info), "CarouselVIPExpiredV2") {}

void CarouselVipExpired::setUp() {
    writeText("title", "VIP_EXPIRED_DESC");
    writeText("subtitle", "SUBSCRIBE_TO_ENJOY_PERKS");
    writeText("button.tryForFree", "GET_FREE_VIP_TRIAL");
    applyTabletWidth();
    applyNotchBand(NOTCH_COLOR);
}

// Each service is checked on its own, so a missing controller or sound manager does not stop the
// shop from opening.
void CarouselVipExpired::handleClick(const MouseEvent&) {
    if (CarouselController* controller = CarouselController::instance()) controller->trackClick(info());
    if (ISoundManager* sound = UIUtils::soundManager()) sound->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (IShopController* shop = IShopController::installed()) shop->openVipShop("carousel vip expired");
}

}  // namespace qx
