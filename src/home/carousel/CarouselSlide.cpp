/*
 * Builds a slide around its art clip and runs the subclass's setUp and tearDown as the slide
 * enters and leaves the stage. The helpers are meant to be called from setUp, which can run many
 * times on one slide, so widening adds just the missing width and the notch band replaces the
 * earlier one. Text and parts are looked up by path in the art, and a missing part is skipped.
 */
#include "home/carousel/CarouselSlide.h"

#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayEventType.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

CarouselSlide::CarouselSlide(CarouselViewInfoPtr info, std::string_view clipName)
    : _info(std::move(info)), _art(ClipLibrary::instance().create(clipName)) {
    addChild(_art);
    _art->setMouseChildren(false);
    _art->setMouseEnabled(false);
    setMouseChildren(false);
    // The virtual call is made when the event arrives, not during construction, so it reaches the
    // subclass's setUp.
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event&) { setUp(); }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event&) { tearDown(); }, _life);
}

CarouselSlide::~CarouselSlide() = default;

double CarouselSlide::overallScaleX() const {
    double scale = 1;
    for (const DisplayObject* at = this; at; at = at->parent()) scale *= at->scaleX();
    return scale;
}

// With a stage of 1000, a scale of 0.5 and a background of 1600, added is 1000 / 0.5 - 1600 = 400:
// the background becomes 2000 and the other parts move right by 200. A second call then finds 0 to
// add and returns.
void CarouselSlide::applyTabletWidth(std::optional<double> knownScale) {
    if (!DeviceUtil::isTablet()) return;
    DisplayObjectPtr background = part("background");
    const double scale = knownScale ? *knownScale : overallScaleX();
    if (!background || !(scale > 0) || UIUtils::stageWidth() <= 0) return;
    const double added = UIUtils::stageWidth() / scale - background->width();
    if (std::abs(added) < 1e-9) return;
    background->setWidth(background->width() + added);
    for (int i = 0; i < _art->numChildren(); ++i) {
        DisplayObjectPtr child = _art->getChildAt(i);
        if (child != background) child->setX(child->x() + added / 2);
    }
}

void CarouselSlide::applyNotchBand(std::uint32_t colour, const std::optional<ColorTransform>& tint) {
    if (!MobileDeviceUtil::isIOSWithSafeArea()) return;
    // Without this, a repeated set-up would stack another band on the slide.
    if (_notchBand) removeChild(_notchBand);
    const double ratio = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    const double height = MobileDeviceUtil::getPossibleTopOffset();
    _notchBand = UIUtils::createIPhoneXPaddingShape(-height, UIUtils::stageWidth() / ratio, height, colour, tint);
    addChildAt(_notchBand, 0);
}

void CarouselSlide::writeText(std::string_view path, const std::string& key, const Value& values, bool resize,
                              bool center, bool toUpperCase) const {
    auto field = textPart(path);
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, resize, center, toUpperCase);
    else
        FontManager::setFormatedText(field, key);
}

std::uint32_t CarouselSlide::backgroundColour() const {
    DisplayObjectPtr background = part("background");
    if (!background) return NOTCH_COLOR;
    // At least 2 by 2, so that pixel (1, 1) lies inside the picture.
    const int w = std::max(2, static_cast<int>(std::ceil(background->width())));
    const int h = std::max(2, static_cast<int>(std::ceil(background->height())));
    BitmapData picture(w, h, false, 0xFF000000);
    const ColorTransform tint = background->colorTransform();
    // The tint is taken off for the drawing and put back straight after.
    background->setColorTransform(ColorTransform());
    picture.draw(*background);
    background->setColorTransform(tint);
    return picture.getPixel(1, 1) & 0xFFFFFF;
}

}  // namespace qx
