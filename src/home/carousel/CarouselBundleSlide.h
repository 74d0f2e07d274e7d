#pragma once

#include <memory>

#include "home/carousel/CarouselBundleBuilder.h"
#include "home/carousel/CarouselSlide.h"

namespace qx {

// A slide of the running bundle offer: its title, a call to see the offer and the time left; a
// tap opens the bundle interstitial. Widened and banded once, when built.
class CarouselBundleSlide : public CarouselSlide {
public:
    CarouselBundleSlide(CarouselViewInfoPtr info, std::string_view clipName, const std::string& titleKey);

    void handleClick(const MouseEvent&) override { _builder->handleClick(); }
    void localize() override { _builder->setupPack(); }
    const CarouselBundleBuilder& builder() const { return *_builder; }

protected:
    // The builder follows the stage itself.
    void setUp() override {}

private:
    std::unique_ptr<CarouselBundleBuilder> _builder;
};

class CarouselBundleNew final : public CarouselBundleSlide {
public:
    explicit CarouselBundleNew(CarouselViewInfoPtr info)
        : CarouselBundleSlide(std::move(info), "carousel_BundleBeginner", "GLOBAL_PACK_1_TITLE") {}
};

class CarouselBundleWeek final : public CarouselBundleSlide {
public:
    explicit CarouselBundleWeek(CarouselViewInfoPtr info)
        : CarouselBundleSlide(std::move(info), "carousel_BundleNewWeek", "GLOBAL_PACK_2_TITLE") {}
};

class CarouselBundleAnniversary final : public CarouselBundleSlide {
public:
    explicit CarouselBundleAnniversary(CarouselViewInfoPtr info)
        : CarouselBundleSlide(std::move(info), "carousel_BundleAnniversary", "GLOBAL_PACK_3_TITLE") {}
};

}  // namespace qx
