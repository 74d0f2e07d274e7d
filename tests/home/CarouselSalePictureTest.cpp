/*
 * Renders pack-sale slides of the home carousel to a bitmap and compares single pixels with the
 * sale colour. A test fills the fixture's packSale first, then placed puts the slides on the
 * shared stage, frames runs two frames, and render draws the whole stage in one go. The suite runs
 * once for each device name, so positions are worked out from the width ratio and the top offset
 * instead of being fixed pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/MobileDeviceUtil.h"
#include "home/HomeFixture.h"
#include "home/carousel/CarouselPackSale.h"
#include "shop/currency/PackSale.h"
#include "platform/display/DisplayRenderer.h"
#include "support/StagePicture.h"

namespace qx::test {
namespace {

// Sale slides as the home screen scales them, headless; with QX_SCREENSHOT_DIR set the pictures are
// also written there for review.
class CarouselSalePictureTest : public HomeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    CarouselSalePictureTest() : HomeFixture(GetParam()) {}

    // Both axes take the width ratio, so the art keeps its proportions on a tablet as well. The y
    // is in stage pixels, which is why callers multiply art units by the ratio before passing it.
    template <class Slide>
    std::shared_ptr<Slide> placed(const std::string& id, double y) {
        auto slide = std::make_shared<Slide>(std::make_shared<CarouselViewInfo>(id, "", nullptr, 1));
        slide->setScaleX(UIUtils::widthScaleRatio);
        slide->setScaleY(UIUtils::widthScaleRatio);
        slide->setY(y);
        stage->addChild(slide);
        return slide;
    }
    // The device name goes into the file name, so the runs for different devices do not overwrite
    // each other's pictures.
    BitmapDataPtr render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
        return picture;
    }
};

TEST_P(CarouselSalePictureTest, CoinAndPlaylistSlidesFillTheWidthInTheSaleColour) {
    packSale.saleStarted = true, packSale.coinSale = true, packSale.coinsEnded = false;
    packSale.maxPurchaseSale = true, packSale.coinsLeft = 2, packSale.coinsOff = 40;
    // 5 h 7 min 3 s after the fixture's time, 18423 seconds, so hours, minutes and seconds are all
    // non-zero in the picture.
    packSale.saleEnd = static_cast<std::int64_t>(NOW) + 5 * 3600 + 7 * 60 + 3;
    packSale.saleColor = 0xED1C4A;
    const double top = MobileDeviceUtil::getPossibleTopOffset() * UIUtils::widthScaleRatio;
    auto coin = placed<CarouselCoinPackSale>("CoinsTicketsSaleView", top);
    // Below the first slide, clear of the band the second lays above itself.
    const double second = top + (280 + MobileDeviceUtil::getPossibleTopOffset()) * UIUtils::widthScaleRatio;
    auto playlist = placed<CarouselPlaylistPackSale>("PlaylistSaleView", second);
    frames(2);
    const BitmapDataPtr picture = render("carousel-sale");
    // The last column is width - 1, so this samples two pixels in from the edge and stays inside
    // the bitmap.
    const int right = UIUtils::stageWidth() - 3;
    // The backgrounds reach the stage's right edge in the sale colour.
    EXPECT_EQ(picture->getPixel(right, static_cast<int>(top + 100 * UIUtils::widthScaleRatio)) & 0xFFFFFF, 0xED1C4Au);
    EXPECT_EQ(picture->getPixel(right, static_cast<int>(second + 100 * UIUtils::widthScaleRatio)) & 0xFFFFFF, 0xED1C4Au);
    // The notch band matches the tinted background.
    if (top > 0) {
        EXPECT_EQ(picture->getPixel(right, 2) & 0xFFFFFF, 0xED1C4Au);
    }
    // The band exists exactly when the device has a top offset; without one notchBand is null.
    EXPECT_EQ(coin->notchBand() != nullptr, top > 0);
}

TEST_P(CarouselSalePictureTest, TheSalesOwnTintMakesTheBackgroundsTheSaleColour) {
    packSale.saleStarted = true, packSale.coinSale = true, packSale.powerupSale = true, packSale.ticketSale = true;
    // The server's colour as the sale's tint adds it to the art's grey.
    packSale.saleTint = PackSale::tintOf("#FF8800");
    const double top = MobileDeviceUtil::getPossibleTopOffset() * UIUtils::widthScaleRatio;
    // One slide's 280 units plus the room for the next one's band. With an offset of 40 and a
    // ratio of 1, slides start at 40, 360 and 680, and the band over the second fills 320 to 360.
    const double step = (280 + MobileDeviceUtil::getPossibleTopOffset()) * UIUtils::widthScaleRatio;
    const std::vector<DisplayObjectPtr> slides{placed<CarouselCoinPackSale>("CoinsTicketsSaleView", top),
                                               placed<CarouselPowerupPackSale>("PowerUpSaleView", top + step),
                                               placed<CarouselTicketPackSale>("TicketSaleView", top + 2 * step),
                                               placed<CarouselPlaylistPackSale>("PlaylistSaleView", top + 3 * step)};
    frames(2);
    const BitmapDataPtr picture = render("carousel-sale-tint");
    for (std::size_t i = 0; i < slides.size(); ++i) {
        SCOPED_TRACE(i);
        // Going through localToGlobal applies the slide's own scale and y, so the same art point,
        // 4 in and 100 down, is sampled on each slide.
        const Point inside = slides[i]->localToGlobal({4, 100});
        EXPECT_EQ(picture->getPixel(static_cast<int>(inside.x), static_cast<int>(inside.y)) & 0xFFFFFF, 0xFF8800u)
            << "the grey becomes the sale colour, under white texts";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, CarouselSalePictureTest, ::testing::Values("iphone", "iphone-notch", "ipad"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // hyphen is dropped: "iphone-notch" becomes "iphonenotch".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace qx::test
