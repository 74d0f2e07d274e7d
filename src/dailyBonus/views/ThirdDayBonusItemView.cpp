/*
 * Turns and opens the surprise card, loading a playlist cover first when the item has a genre. In
 * that case doFlipAnimation and showDetails return a future, and loadCover runs their
 * continuation, which starts the base animation and completes the future when that succeeds. An
 * arriving cover plays "expand" on the reward clip, and addReturnTweens plays "shrink" on the way
 * back.
 */
#include "dailyBonus/views/ThirdDayBonusItemView.h"

#include <memory>
#include <utility>

#include "platform/display/TextField.h"
#include "quiz/Genre.h"
#include "ui/FontManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

ThirdDayBonusItemView::ThirdDayBonusItemView(DailyBonusItemPtr item, MovieClipPtr clip)
    : DailyBonusItemView(std::move(item), clip, childClip(clip, "reward"), childClip(clip, "reward"),
                         childClip(clip, "facedown")) {
    // Stays hidden until loadCover needs it as the holder.
    setVisible(child(_rewardClip, "playlist"), false);
}

// Looks at the genre alone, not at the reward's type.
bool ThirdDayBonusItemView::hasPlaylist() const { return _item && _item->genre() != nullptr; }

void ThirdDayBonusItemView::updateIcon() {
    if (_item->reward()->type() == DailyBonusItem::TYPE_KNOWN_PLAYLIST)
        gotoLabel(_iconClip, "small");
    else
        updateIconFromReward(*_item->reward(), _iconClip, true);
}

void ThirdDayBonusItemView::updateTextTitle() {
    auto field = childText(_rewardClip, "textfield");
    if (!field) return;
    FontManager::setFormatedText(field, getTitleText());
    TranslationManager::adjustLocalizedTextfield(field, true);
    // The fit would shrink a long name out of reading: it stops at MIN_TITLE_SIZE and the rest
    // is cut below.
    const int size = field->getTextFormat().size.value_or(field->defaultTextFormat().size.value_or(MIN_TITLE_SIZE));
    if (size < MIN_TITLE_SIZE) UIUtils::setTextSize(*field, MIN_TITLE_SIZE);
    if (field->numLines() > 1) field->setY(field->height());
    UIUtils::truncate(field, 1);
}

void ThirdDayBonusItemView::setFacedownDetailsTitle() {
    if (auto title = childText(_faceDownClip, "title")) TranslationManager::instance().setText(title, "SURPRISE_CARD");
}

void ThirdDayBonusItemView::prepareRevive() {}

void ThirdDayBonusItemView::addReturnTweens(std::vector<TimelineItem>& group) {
    // Played only when the clip has that label, and before the base adds its own tweens.
    if (hasPlaylist() && _rewardClip && _rewardClip->frameOfLabel("shrink")) _rewardClip->gotoAndPlay("shrink");
    DailyBonusItemView::addReturnTweens(group);
}

void ThirdDayBonusItemView::loadCover(std::function<void()> next) {
    auto holder = child(_rewardClip, "playlist");
    if (!holder) {
        // With no holder to draw into, next runs at once, before loadCover returns.
        next();
        return;
    }
    holder->setVisible(true);
    // Dividing by the scale gives the width in the holder's own units: 120 at scale 0.5 is 240. A
    // scale of 0 would divide by zero, so the plain width is used.
    const double w = holder->scaleX() != 0 ? holder->width() / holder->scaleX() : holder->width();
    // Whichever comes first, the cover, its failure or the timeout, goes on; the rest do nothing.
    auto pending = std::make_shared<std::function<void()>>(std::move(next));
    auto goOn = [pending] {
        if (!*pending) return;
        // Every copy of goOn shares this one function. It is emptied before it runs, so a call
        // made from inside the step finds nothing left.
        auto step = std::exchange(*pending, nullptr);
        step();
    };
    // Held weakly so that a slow load does not keep the clip alive.
    std::weak_ptr<MovieClip> face = _rewardClip;
    Tween::delayedCall(COVER_TIMEOUT, goOn, {.owner = _life.guard()});
    const Guard alive = _life.guard();
    PictureManager::loadShopImage(
        _item->genre()->dynamicPicUrl(),
        [alive, face, w, goOn](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
            // Once the view is gone neither the picture nor the next step is handled. A cover that
            // comes after the timeout is still drawn and expanded, but goOn then does nothing.
            if (alive.expired()) return;
            UIUtils::loadPicture(static_cast<int>(w))(picture, container);
            if (auto f = face.lock(); f && f->frameOfLabel("expand")) f->gotoAndPlay("expand");
            goOn();
        },
        holder,
        [alive, goOn] {
            if (!alive.expired()) goOn();
        });
}

FuturePtr ThirdDayBonusItemView::doFlipAnimation() {
    if (!hasPlaylist()) return runFlip();
    auto future = std::make_shared<TriggerFuture>();
    // A weak reference lets the view go while the cover loads; in that case the future is never
    // completed.
    std::weak_ptr<Object> weakSelf = weak_from_this();
    loadCover([weakSelf, future] {
        if (auto self = std::dynamic_pointer_cast<ThirdDayBonusItemView>(weakSelf.lock()))
            self->runFlip()->onSuccess([future] { future->complete(); });
    });
    return future;
}

FuturePtr ThirdDayBonusItemView::showDetails(bool now) {
    if (!hasPlaylist()) return runDetails(now, true);
    auto future = std::make_shared<TriggerFuture>();
    std::weak_ptr<Object> weakSelf = weak_from_this();
    // now is captured by value because the details may start long after this call has returned.
    loadCover([weakSelf, future, now] {
        if (auto self = std::dynamic_pointer_cast<ThirdDayBonusItemView>(weakSelf.lock()))
            self->runDetails(now, true)->onSuccess([future] { future->complete(); });
    });
    return future;
}

}  // namespace qx
