/*
 * Registers the slide's art with the shared clock while it is on the stage; localize does nothing
 * here, so setUp runs once per addition.
 */
#include "home/carousel/CarouselTimeRemainingView.h"

#include "home/carousel/CarouselSlideFactory.h"
#include "ui/ClockUIManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselTimeRemainingView, "home.carousel",
                                 qx::carouselSlideFactory<qx::CarouselTimeRemainingView>());

namespace qx {

CarouselTimeRemainingView::CarouselTimeRemainingView(CarouselViewInfoPtr info)
    : CarouselSlide(std::move(info), "carousel_WeeklyResetSlot") {}

void CarouselTimeRemainingView::setUp() {
    ClockUIManager::registerCountdownUI(art());
    applyTabletWidth();
    applyNotchBand(NOTCH_COLOR);
}

// Pairs with the registration in setUp and must pass the same clip.
void CarouselTimeRemainingView::tearDown() { ClockUIManager::unRegisterCountdownUI(art()); }

}  // namespace qx
