/*
 * Wraps one slot clip and remembers its place and scale at construction, to which each reset
 * returns. Image data is packed into an attachment, whose picture is then scaled, centred and
 * masked inside the clip. All movement goes through moveTo, which sets the values at once or
 * tweens them and reports the end through a future. Taps on the clip are sent on from the view, so
 * owners listen to the view and not to the clip.
 */
#include "chat/ui/commentBox/RecentImageThumbView.h"

#include <algorithm>

#include "core/async/TriggerFuture.h"
#include "core/native/DeviceUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/GifPlayer.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/Tween.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

RecentImageThumbView::RecentImageThumbView(MovieClipPtr clip) : _clip(std::move(clip)) {
    if (!_clip) return;
    // Read only here, so the clip must stand in its normal place when the view is made; a clip
    // already grown would be taken as the normal size.
    _startX = _clip->x();
    _startY = _clip->y();
    _startScale = _clip->scaleX();
    ButtonHelper::setupButton(_clip);
    _clip->addEventListener(MouseEvent::CLICK, [this](Event& e) {
        // A tap on an empty slot is not stopped, so it goes on to the clip's parents.
        if (!_picture) return;
        e.stopPropagation();
        dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, false));
    }, _life);
}

RecentImageThumbView::~RecentImageThumbView() {
    // The tween works on the clip, which can outlive this view and would otherwise keep moving.
    if (_clip) Tween::killTweensOf(_clip);
}

void RecentImageThumbView::setImageData(const BitmapDataPtr& bitmapData, const std::vector<std::uint8_t>& bytes) {
    resetSize();
    if (!bitmapData) {
        removePicture();
        _imageAttachment.reset();
        return;
    }
    auto attachment = std::make_shared<ImageDisplayAttachment>("", bitmapData->width(), bitmapData->height(),
                                                               std::string(ImageDisplayAttachment::RECENTS_PROVIDER),
                                                               bitmapData);
    attachment->fileBytes = bytes;
    setImageAttachment(attachment);
}

void RecentImageThumbView::setImageAttachment(const ImageDisplayAttachmentPtr& attachment) {
    _imageAttachment = attachment;
    removePicture();
    if (!attachment || !_clip) return;
    if (attachment->gifPlayer)
        _picture = attachment->gifPlayer;
    else if (attachment->bitmapData)
        _picture = std::make_shared<Bitmap>(attachment->bitmapData, true);
    if (!_picture) return;
    const DisplayObjectPtr inside = _clip->getChildByName("inside");
    const double side = inside ? inside->width() : 0;
    // Scaling by the smaller side makes the picture cover the square. With a square of 100, a new
    // picture of 400 x 200 gets scale 0.5 and becomes 200 x 100; its x is (100 - 200) / 2 = -50
    // from the square's edge, and the mask hides 50 on each side.
    const double smaller = std::min(_picture->width(), _picture->height());
    if (smaller > 0 && side > 0) {
        _picture->setScaleX(side / smaller);
        _picture->setScaleY(side / smaller);
    }
    _picture->setX((side - _picture->width()) / 2 + (inside ? inside->x() : 0));
    _picture->setY((side - _picture->height()) / 2 + (inside ? inside->y() : 0));
    _clip->addChild(_picture);
    if (inside) _picture->setMask(inside);
    if (auto gif = std::dynamic_pointer_cast<GifPlayer>(_picture)) gif->restart();
}

void RecentImageThumbView::removePicture() {
    if (!_picture) return;
    _picture->setMask(nullptr);
    if (DisplayObjectContainer* parent = _picture->parent()) parent->removeChild(_picture.get());
    _picture.reset();
}

FuturePtr RecentImageThumbView::moveTo(double x, double y, double scale, bool now) {
    if (!_clip) return Future::completed();
    // A tween still running would keep writing the same four properties and undo the new values.
    Tween::killTweensOf(_clip);
    if (now) {
        _clip->setX(x);
        _clip->setY(y);
        _clip->setScaleX(scale);
        _clip->setScaleY(scale);
        return Future::completed();
    }
    auto done = std::make_shared<TriggerFuture>();
    // The callback holds the future, so it lives until the tween ends even if the caller drops it.
    Tween::to(_clip, ANIMATION_SECONDS, {{"x", x}, {"y", y}, {"scaleX", scale}, {"scaleY", scale}},
              {.ease = "strongOut", .onComplete = [done] { done->complete(); }});
    return done;
}

FuturePtr RecentImageThumbView::returnToNormal(bool now) { return moveTo(_startX, _startY, _startScale, now); }

void RecentImageThumbView::resetSize() { returnToNormal(true); }

double RecentImageThumbView::expandedX(bool now) const {
    if (!DeviceUtil::isTablet()) return EXPANDED_X;
    const double stageDesignWidth = UIUtils::stageWidth() / UIUtils::widthScaleRatio;
    // The slot's width at its start size: its square's.
    const DisplayObjectPtr inside = _clip ? _clip->getChildByName("inside") : nullptr;
    const double slotWidth = inside ? inside->width() * _startScale : 0;
    // Both forms agree while EXPANDED_SCALE is 2: a design width of 800 and a slot of 140 give
    // (800 - 280 + 120) / 2 = 320. A change of that scale would move only the immediate form.
    return now ? (stageDesignWidth - slotWidth * EXPANDED_SCALE + 120) / 2 : (stageDesignWidth - 2 * slotWidth + 120) / 2;
}

FuturePtr RecentImageThumbView::expand() {
    // Grows from the start scale and not the current one, so repeated calls don't add up: a start
    // of 0.8 gives 1.6 each time.
    return moveTo(expandedX(false), EXPANDED_Y, _startScale * EXPANDED_SCALE, false);
}

void RecentImageThumbView::expandNow() { moveTo(expandedX(true), EXPANDED_Y, _startScale * EXPANDED_SCALE, true); }

}  // namespace qx
