#pragma once

#include <memory>

#include "home/carousel/CarouselSlide.h"
#include "platform/display/Bitmap.h"

namespace qx {

// A newly released playlist named and pictured by the server, with a call to try it; set up
// once, when built. A tap opens the playlist shop.
class CarouselNewPlaylistView final : public CarouselSlide {
public:
    static constexpr double PICTURE_SIZE = 150;

    explicit CarouselNewPlaylistView(CarouselViewInfoPtr info);
    ~CarouselNewPlaylistView() override;

    void handleClick(const MouseEvent& tap) override;
    void localize() override;
    const std::shared_ptr<Bitmap>& backgroundPicture() const { return _background; }

protected:
    void setUp() override {}

private:
    std::shared_ptr<Bitmap> _background;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qx
