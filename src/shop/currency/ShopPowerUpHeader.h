#pragma once

#include <memory>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

class TextField;
class TextNumberAnimator;

// The power-up count in the header of the shop's power-up tab (the art powerupsHeaderCounter:
// the count cashValue and the clip icon), with its own fly-in after a purchase: ten pictures
// fly from a start to a destination while the count runs up.
class ShopPowerUpHeader : public Sprite {
public:
    static constexpr const char* ART = "powerupsHeaderCounter";
    static constexpr const char* NULL_ARGUMENTS = "ShopPowerupHeader.animate() -- null arguments passed";
    // The flight of one picture, and the time between two pictures, in seconds.
    static constexpr double ANIMATION_LENGTH = 0.8;
    static constexpr double DELAY = 0.1;
    static constexpr int MAX_ITEMS = 10;
    static constexpr double COUNT_SECONDS = 1.5;
    // A picture's size in design units.
    static constexpr double PICTURE_WIDTH = 63.8;
    static constexpr double PICTURE_HEIGHT = 85;

    ShopPowerUpHeader();
    ~ShopPowerUpHeader() override;

    std::shared_ptr<TextField> cashValue() const;
    DisplayObjectPtr icon() const;
    const MovieClipPtr& art() const { return _art; }

    // Flies ten pictures of sprite from starting to destination (when all three are given, else
    // logs and flies nothing) and counts cashValue from powerupAmount to the current power-up
    // count.
    void animate(int powerupAmount, const DisplayObjectPtr& sprite, const DisplayObjectPtr& starting,
                 const DisplayObjectPtr& destination);

    // The pictures in flight.
    const std::vector<DisplayObjectPtr>& pictures() const { return _pictures; }

private:
    void launch(const std::shared_ptr<class BitmapData>& bitmap, const Point& from, const Point& to, double scaleX,
                double scaleY);

    MovieClipPtr _art;
    std::shared_ptr<TextNumberAnimator> _textAnimator;
    std::vector<DisplayObjectPtr> _pictures;
    Lifetime _life;
};

}  // namespace qx
