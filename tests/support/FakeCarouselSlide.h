#pragma once

#include <memory>
#include <vector>

#include "core/value/ClassName.h"
#include "home/carousel/ICarouselView.h"
#include "platform/display/Sprite.h"

namespace qx::test {

// A carousel slide that records its taps and language changes; built by the class name
// "FakeCarouselSlide" with its record (register() once per test binary).
class FakeCarouselSlide : public Sprite, public ICarouselView {
public:
    ~FakeCarouselSlide() override;
    explicit FakeCarouselSlide(CarouselViewInfoPtr info) : _info(std::move(info)) {}
    CarouselViewInfoPtr info() const override { return _info; }
    void handleClick(const MouseEvent& tap) override { taps.push_back({tap.localX(), tap.localY()}); }
    void localize() override { ++localized; }

    std::vector<std::pair<double, double>> taps;
    int localized = 0;

    static void registerClass() {
        if (ClassName::isRegistered("FakeCarouselSlide")) return;
        ClassName::registerClass(typeid(FakeCarouselSlide), "FakeCarouselSlide", "test");
        ClassName::registerArgumentsFactory(typeid(FakeCarouselSlide), [](const std::vector<Value>& a) -> ObjectPtr {
            return std::make_shared<FakeCarouselSlide>(a.empty() ? nullptr : a[0].as<CarouselViewInfo>());
        });
    }

private:
    CarouselViewInfoPtr _info;
};

}  // namespace qx::test
