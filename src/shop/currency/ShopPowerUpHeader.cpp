/*
 * Draws the bought item once into a bitmap and sends copies of it flying across the stage while
 * the count runs up beside them. animate() schedules the launches, launch() adds one picture, and
 * the tween's completion takes it away again. The pictures are children of the stage, not of this
 * header, so _pictures tracks them for removal. Timers and flights hang on _life because their
 * callbacks use this object.
 */
#include "shop/currency/ShopPowerUpHeader.h"

#include <algorithm>
#include <cmath>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "ui/ISoundManager.h"
#include "ui/PowerUpUIManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// An object's x and y are in its parent's space, so the parent does the conversion; without a
// parent they are taken as they are.
Point shopPowerUpHeaderGlobalOf(const DisplayObject& object) {
    const DisplayObjectContainer* parent = object.parent();
    const Point local{object.x(), object.y()};
    return parent ? parent->localToGlobal(local) : local;
}

// The absolute value keeps a mirrored object's size positive: 120 at scale -0.5 gives 240. A zero
// or non-finite scale leaves the size as it is.
double unscaled(double size, double scale) { return scale != 0 && std::isfinite(scale) ? size / std::abs(scale) : size; }

}  // namespace

ShopPowerUpHeader::ShopPowerUpHeader() : _art(ClipLibrary::instance().create(ART)) {
    _art->stop();
    addChild(_art);
}

ShopPowerUpHeader::~ShopPowerUpHeader() {
    // Ended first so that no pending launch adds a picture while the ones in flight are taken off
    // the stage.
    _life.end();
    for (const auto& picture : _pictures) UIUtils::removeFromParent(picture);
}

std::shared_ptr<TextField> ShopPowerUpHeader::cashValue() const { return _art->getDescendantAs<TextField>("cashValue"); }

DisplayObjectPtr ShopPowerUpHeader::icon() const { return _art->getChildByName("icon"); }

void ShopPowerUpHeader::animate(int powerupAmount, const DisplayObjectPtr& sprite, const DisplayObjectPtr& starting,
                                const DisplayObjectPtr& destination) {
    if (sprite && starting && destination) {
        // Measured without the sprite's own scale and rounded up before the margin: 50.2 wide at
        // scale 0.5 is 100.4, so 101 + 9 = 110 pixels.
        const int width = static_cast<int>(std::ceil(unscaled(sprite->width(), sprite->scaleX()))) + 9;
        const int height = static_cast<int>(std::ceil(unscaled(sprite->height(), sprite->scaleY()))) + 7;
        auto bitmap = std::make_shared<BitmapData>(std::max(width, 1), std::max(height, 1), true, 0x00FFFFFFu);
        bitmap->draw(*sprite);
        // Positions and scales are read once and copied into the launches, so moving either object
        // later does not bend the flights.
        const Point from = shopPowerUpHeaderGlobalOf(*starting);
        const Point to = shopPowerUpHeaderGlobalOf(*destination);
        const double scaleX = destination->scaleX();
        const double scaleY = destination->scaleY();
        for (int i = 0; i < MAX_ITEMS; ++i) {
            // Launches come at 0, 0.1 and so on to 0.9 seconds; the last picture lands at about
            // 1.7.
            Tween::delayedCall(DELAY * i, [this, bitmap, from, to, scaleX, scaleY] { launch(bitmap, from, to, scaleX, scaleY); },
                               {.owner = _life.guard()});
        }
    } else {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, NULL_ARGUMENTS);
    }
    // Runs after either branch, so the count is brought up to date even when nothing flies.
    _textAnimator = TextNumberAnimator::create(cashValue(), powerupAmount, {}, true);
    _textAnimator->animateTo(PowerUpUIManager::powerupAmount(), COUNT_SECONDS);
}

void ShopPowerUpHeader::launch(const std::shared_ptr<BitmapData>& bitmap, const Point& from, const Point& to,
                               double scaleX, double scaleY) {
    auto stage = UIUtils::stage();
    if (!stage) return;
    auto picture = std::make_shared<Bitmap>(bitmap, true);
    picture->setX(from.x + 3);
    picture->setY(from.y + 1);
    // Sets the starting size, and with it the scale from which the tween runs to the destination's
    // scale.
    picture->setWidth(PICTURE_WIDTH * UIUtils::widthScaleRatio);
    picture->setHeight(PICTURE_HEIGHT * UIUtils::widthScaleRatio);
    stage->addChild(picture);
    _pictures.push_back(picture);
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::DailyBonusCounter);
    std::weak_ptr<Bitmap> flying = picture;
    Tween::to(picture, ANIMATION_LENGTH, {{"x", to.x}, {"y", to.y}, {"scaleX", scaleX}, {"scaleY", scaleY}},
              {.ease = "strongOut", .owner = _life.guard(), .onComplete = [this, flying] {
                   // The local strong pointer keeps the picture alive while both the stage and
                   // _pictures let go of it.
                   auto arrived = flying.lock();
                   if (!arrived) return;
                   UIUtils::removeFromParent(arrived);
                   std::erase(_pictures, arrived);
               }});
}

}  // namespace qx
