/*
 * Reuses the special-party card with its own clip and the grand-winner flag set, which makes the
 * base pick from the grand-winner parties and write the extra label.
 */
#include "party/hub/CarouselGrandWinnerPartyView.h"

#include "home/carousel/CarouselSlideFactory.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselGrandWinnerPartyView, "party.hub",
                                 qx::carouselSlideFactory<qx::CarouselGrandWinnerPartyView>());

namespace qx {

CarouselGrandWinnerPartyView::CarouselGrandWinnerPartyView(CarouselViewInfoPtr info)
    : CarouselSpecialPartyView(std::move(info), LINKAGE_NAME, true) {}

}  // namespace qx
