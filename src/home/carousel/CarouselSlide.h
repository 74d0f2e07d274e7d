#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value/Value.h"
#include "home/carousel/ICarouselView.h"
#include "platform/Lifetime.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace qx {

// The frame of every home-carousel slide: an art clip whose parts take no touches, set up
// again each time it comes onto the stage, widened to the stage on tablets and given a band
// over the notch.
class CarouselSlide : public Sprite, public ICarouselView {
public:
    static constexpr std::uint32_t NOTCH_COLOR = 0x20A7FC;

    CarouselSlide(CarouselViewInfoPtr info, std::string_view clipName);
    ~CarouselSlide() override;

    CarouselViewInfoPtr info() const override { return _info; }
    void localize() override { setUp(); }
    const MovieClipPtr& art() const { return _art; }
    // The band over the notch; null when none was laid.
    const std::shared_ptr<Shape>& notchBand() const { return _notchBand; }

protected:
    // Runs at each addition to the stage and on localize.
    virtual void setUp() = 0;
    // Runs at each removal from the stage.
    virtual void tearDown() {}

    DisplayObjectPtr part(std::string_view path) const { return _art->getDescendant(path); }
    std::shared_ptr<TextField> textPart(std::string_view path) const {
        return std::dynamic_pointer_cast<TextField>(part(path));
    }
    // On a tablet: widens `background` to the stage width in the slide's units and moves the
    // other parts right by half of what it added (only the difference on a repeated set-up).
    // scale: the slide's overall horizontal scale when it is known before the stage is.
    void applyTabletWidth(std::optional<double> scale = std::nullopt);
    // On an iOS device with a safe area: lays a band of the colour above the slide's top.
    void applyNotchBand(std::uint32_t colour, const std::optional<ColorTransform>& tint = {});
    // Writes the translation of key into the part: fitted (and re-centred when center) by default.
    void writeText(std::string_view path, const std::string& key, const Value& values = {}, bool resize = true,
                   bool center = true, bool toUpperCase = false) const;
    // The colour of the background's pixel (1, 1) drawn untinted into an opaque picture.
    std::uint32_t backgroundColour() const;

private:
    double overallScaleX() const;

    CarouselViewInfoPtr _info;
    MovieClipPtr _art;
    std::shared_ptr<Shape> _notchBand;
    Lifetime _life;
};

}  // namespace qx
