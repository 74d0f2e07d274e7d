/*
 * Shows a plain coloured slide at once, then swaps in the server's picture when it has loaded. The
 * constructor builds the background, and being added to the stage starts the load and reads the
 * link. When the picture arrives it is scaled and centred, and its corner colour is carried over
 * to the notch band and the tablet backing. A tap then opens the link according to its type.
 */
#include "home/carousel/CarouselGenericView.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselSlideFactory.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Graphics.h"
#include "server/IDeepLinkingController.h"
#include "ui/ISoundManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselGenericView, "home.carousel", qx::carouselSlideFactory<qx::CarouselGenericView>());

namespace qx {

namespace {

// Falls back to 1 so that the divisions below have a usable divisor.
double ratio() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

}  // namespace

CarouselGenericView::CarouselGenericView(CarouselViewInfoPtr info)
    : _info(std::move(info)),
      _picture(std::make_shared<Bitmap>(
          std::make_shared<BitmapData>(static_cast<int>(WIDTH), static_cast<int>(HEIGHT), false, 0xFF000000 | BACKGROUND_COLOR))) {
    setMouseChildren(false);
    addChild(_picture);
    if (DeviceUtil::isTablet()) paintBacking(BACKGROUND_COLOR);
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        const double height = MobileDeviceUtil::getPossibleTopOffset();
        // The band sits above the slide, from -height up to 0. Stage width divided by the ratio
        // gives design units: 1280 at ratio 2 is 640.
        _notchBand = UIUtils::createIPhoneXPaddingShape(-height, UIUtils::stageWidth() / ratio(), height, BACKGROUND_COLOR);
        addChild(_notchBand);
    }
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event&) { setUp(); }, _life);
}

// Tells a picture callback that is still pending not to touch this slide.
CarouselGenericView::~CarouselGenericView() { *_alive = false; }

double CarouselGenericView::designStageWidth() const { return UIUtils::stageWidth() / ratio(); }

void CarouselGenericView::paintBacking(std::uint32_t colour) {
    // The shape is created once, behind everything else, and later calls only redraw it in another
    // colour.
    if (!_backing) {
        _backing = std::make_shared<Shape>();
        addChildAt(_backing, 0);
    }
    Graphics& g = _backing->graphics();
    g.clear();
    g.beginFill(colour);
    g.drawRect(0, 0, designStageWidth(), HEIGHT);
    g.endFill();
}

void CarouselGenericView::setUp() {
    const Value data = _info ? _info->data : Value();
    if (!_wheel) {
        _wheel = LoadingAnimationFactory::getLoadingWheel(true);
        _wheel->setWidth(80);
        _wheel->setHeight(80);
        _wheel->setX(width() / 2);
        // Centres the wheel in the height less the top offset: with an offset of 88 at ratio 2 it
        // stands at (260 - 44) / 2 = 108.
        _wheel->setY((HEIGHT - MobileDeviceUtil::getPossibleTopOffset() / ratio()) / 2);
        addChild(_wheel);
    }
    const Value bg = data.isObject() ? data.get("bg") : Value();
    if (bg.isText() && !bg.toText().empty()) {
        // The load can finish after the slide is gone. The callback holds only a weak reference to
        // the flag and checks it before using this.
        std::weak_ptr<bool> alive = _alive;
        PictureManager::loadImage(
            bg.toText(),
            [this, alive](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>&) {
                if (alive.lock() && *alive.lock()) onPicture(picture);
            },
            {}, true);
    } else if (_wheel) {
        // With no picture to wait for, the wheel goes and the plain background stays.
        removeChild(_wheel);
        _wheel.reset();
    }
    const Value click = data.isObject() ? data.get("click") : Value();
    if (click.isObject()) {
        _click = click.get("value").toText();
        const std::string type = click.get("type").toText();
        // An unknown type counts as no link, so taps do nothing.
        _clickType = type == "url" ? CLICK_TYPE_URL : type == "deeplink" ? CLICK_TYPE_DEEPLINK : CLICK_TYPE_NONE;
    }
    setCacheAsBitmap(true);
}

void CarouselGenericView::onPicture(const BitmapDataPtr& picture) {
    // An unusable picture leaves the background in place, and the size check keeps the division
    // below from dividing by zero.
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
    // The smaller factor keeps the whole picture visible. A 1280 by 400 picture gets min(0.5,
    // 0.65) = 0.5, becomes 640 by 200 and stands at y 30.
    const double scale = std::min(WIDTH / picture->width(), HEIGHT / picture->height());
    _picture->setBitmapData(picture);
    _picture->setSmoothing(true);
    _picture->setScaleX(scale);
    _picture->setScaleY(scale);
    _picture->setX((WIDTH - picture->width() * scale) / 2);
    _picture->setY((HEIGHT - picture->height() * scale) / 2);
    if (_wheel) {
        removeChild(_wheel);
        _wheel.reset();
    }
    const std::uint32_t colour = picture->getPixel(1, 1) & 0xFFFFFF;
    if (_notchBand) {
        const double height = MobileDeviceUtil::getPossibleTopOffset();
        // The index is read before the removal so that the new band takes the old one's place in
        // the drawing order.
        const int at = getChildIndex(_notchBand);
        removeChild(_notchBand);
        _notchBand = UIUtils::createIPhoneXPaddingShape(-height, designStageWidth(), height, colour);
        addChildAt(_notchBand, std::max(0, at));
    }
    if (DeviceUtil::isTablet()) {
        paintBacking(colour);
        // A tablet's slide spans the stage, so the picture is centred again: 640 wide on 800 gives
        // x 80.
        _picture->setX((designStageWidth() - picture->width() * scale) / 2);
    }
}

void CarouselGenericView::handleClick(const MouseEvent&) {
    if (_clickType == CLICK_TYPE_NONE) return;
    if (_clickType == CLICK_TYPE_URL) {
        // The address comes from the server: only web addresses leave the app.
        if (!PictureManager::isLoadableAddress(_click)) {
            Logger::warn("CarouselGenericView.handleClick", "Refused to open a non-web address: " + _click);
            // A refused address ends here, without a click sound or tracking.
            return;
        }
        if (ISoundManager* sound = UIUtils::soundManager()) sound->play(ISoundManager::SOUND_BUTTON_CLICK);
        auto registry = NativeServiceRegistry::instance();
        if (registry && registry->deviceCapabilities()) registry->deviceCapabilities()->openURL(_click);
    } else {
        if (ISoundManager* sound = UIUtils::soundManager()) sound->play(ISoundManager::SOUND_BUTTON_CLICK);
        if (IDeepLinkingController* links = IDeepLinkingController::installed()) links->setPath(_click);
    }
    if (CarouselController* controller = CarouselController::instance()) controller->trackClick(_info);
}

}  // namespace qx
