/*
 * Registers the three bundle slides by class, each with a factory, and builds their common base,
 * which hands texts, countdown and taps to a builder working on the slide's art.
 */
#include "home/carousel/CarouselBundleSlide.h"

#include "home/carousel/CarouselSlideFactory.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselBundleNew, "home.carousel", qx::carouselSlideFactory<qx::CarouselBundleNew>());
QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselBundleWeek, "home.carousel", qx::carouselSlideFactory<qx::CarouselBundleWeek>());
QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselBundleAnniversary, "home.carousel",
                                 qx::carouselSlideFactory<qx::CarouselBundleAnniversary>());

namespace qx {

// The base takes a copy of info because the builder's initialiser reads it afterwards; a null info
// gives an empty bundle.
CarouselBundleSlide::CarouselBundleSlide(CarouselViewInfoPtr info, std::string_view clipName, const std::string& titleKey)
    : CarouselSlide(info, clipName),
      _builder(std::make_unique<CarouselBundleBuilder>(titleKey, info ? info->data : Value(), art())) {
    art()->gotoAndStop(1);
    // A scale of zero or less counts as 1.
    const double ratio = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    applyTabletWidth(ratio);
    applyNotchBand(NOTCH_COLOR);
}

}  // namespace qx
