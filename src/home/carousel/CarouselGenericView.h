#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "home/carousel/ICarouselView.h"
#include "platform/Lifetime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace qx {

// A slide the server defines: a picture fitted into the slide and a link ("url" opened in the
// browser, "deeplink" followed by the app).
class CarouselGenericView final : public Sprite, public ICarouselView {
public:
    static constexpr int CLICK_TYPE_NONE = 0;
    static constexpr int CLICK_TYPE_URL = 1;
    static constexpr int CLICK_TYPE_DEEPLINK = 2;
    static constexpr std::uint32_t BACKGROUND_COLOR = 0x20A7FC;
    static constexpr double WIDTH = 640;
    static constexpr double HEIGHT = 260;

    explicit CarouselGenericView(CarouselViewInfoPtr info);
    ~CarouselGenericView() override;

    CarouselViewInfoPtr info() const override { return _info; }
    void handleClick(const MouseEvent& tap) override;
    void localize() override {}

    int clickType() const { return _clickType; }
    bool isWheelShowing() const { return _wheel != nullptr; }
    // The plain background until the server's picture replaces it.
    const std::shared_ptr<Bitmap>& picture() const { return _picture; }
    const std::shared_ptr<Shape>& notchBand() const { return _notchBand; }
    const std::shared_ptr<Shape>& backing() const { return _backing; }

private:
    void setUp();
    void onPicture(const BitmapDataPtr& picture);
    void paintBacking(std::uint32_t colour);
    double designStageWidth() const;

    CarouselViewInfoPtr _info;
    std::string _click;
    int _clickType = CLICK_TYPE_NONE;
    std::shared_ptr<Bitmap> _picture;
    MovieClipPtr _wheel;
    std::shared_ptr<Shape> _notchBand;
    std::shared_ptr<Shape> _backing;
    Lifetime _life;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qx
