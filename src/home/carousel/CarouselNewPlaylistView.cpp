/*
 * Fills the slide in its constructor and leaves setUp empty. Title and picture come from the
 * record's data, with the picture added later by a callback, while localize writes the fixed
 * labels so they can be rewritten on their own. Tablet widening comes last, when the children
 * present are shifted together.
 */
#include "home/carousel/CarouselNewPlaylistView.h"

#include "core/native/DeviceUtil.h"
#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselSlideFactory.h"
#include "platform/display/BitmapData.h"
#include "server/IShopController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselNewPlaylistView, "home.carousel",
                                 qx::carouselSlideFactory<qx::CarouselNewPlaylistView>());

namespace qx {

CarouselNewPlaylistView::CarouselNewPlaylistView(CarouselViewInfoPtr info)
    : CarouselSlide(std::move(info), "carousel_NewPlaylistSlot"),
      _background(std::make_shared<Bitmap>(std::make_shared<BitmapData>(640, 260, false, 0xFF000000 | NOTCH_COLOR))) {
    art()->addChildAt(_background, 0);
    // The parameter info hides the method of that name and has already been moved from, hence
    // this->.
    const CarouselViewInfoPtr record = this->info();
    if (record && record->data.isObject()) {
        const Value& data = record->data;
        if (auto title = textPart("newReleaseTitle")) {
            FontManager::setFormatedText(title, data.get("genreName").toText());
            UIUtils::autosize(title);
        }
        auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(part("playlist"));
        DisplayObjectPtr slot = holder && holder->numChildren() > 0 ? holder->getChildAt(0) : nullptr;
        // The callback holds only a weak reference, so a picture that arrives after the slide is
        // destroyed fails the lock and is dropped.
        std::weak_ptr<bool> alive = _alive;
        PictureManager::loadShopImage(
            data.get("dynamicPicUrl").toText(),
            [alive](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
                auto into = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
                // A holder that is not a container drops the picture.
                if (!alive.lock() || !into || !picture) return;
                auto bitmap = std::make_shared<Bitmap>(picture, true);
                // Both sides are forced to PICTURE_SIZE, so a 300 by 200 picture is squeezed to
                // 150 by 150.
                bitmap->setWidth(PICTURE_SIZE);
                bitmap->setHeight(PICTURE_SIZE);
                into->addChild(bitmap);
            },
            slot);
        applyNotchBand(NOTCH_COLOR);
    }
    // Outside the data check, so a slide without a usable record still gets its labels.
    localize();
    if (DeviceUtil::isTablet()) {
        // A ratio of zero or less falls back to 1, which keeps the division below valid.
        const double ratio = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
        const double added = UIUtils::stageWidth() / ratio - _background->width();
        if (added > 0) {
            _background->setWidth(_background->width() + added);
            // The background grows rightwards from its own x, so the other children move by half
            // the gain to stay centred: stage 1536 at ratio 2 gives 768, 128 more than 640, and a
            // shift of 64.
            for (int i = 0; i < art()->numChildren(); ++i)
                if (DisplayObjectPtr child = art()->getChildAt(i); child != _background) child->setX(child->x() + added / 2);
        }
    }
}

CarouselNewPlaylistView::~CarouselNewPlaylistView() { *_alive = false; }

void CarouselNewPlaylistView::localize() {
    writeText("newRelease", "CAROUSEL_NEW_RELEASE", {}, true, false);
    writeText("button.tryForFree", "TRY_IT_FREE", {}, true, false);
}

void CarouselNewPlaylistView::handleClick(const MouseEvent&) {
    if (ISoundManager* sound = UIUtils::soundManager()) sound->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (IShopController* shop = IShopController::installed()) shop->openPlaylistShop("Carousel Trial");
    if (CarouselController* controller = CarouselController::instance()) controller->trackClick(info());
}

}  // namespace qx
