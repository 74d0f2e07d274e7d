/*
 * Shows a large reward card and later flies its art onto a target clip. Construction places the
 * clip and stretches the background; setupText then writes the texts and schedules the delayed
 * reveal. A collapse keeps the done callback, plays the art's collapse section and starts one
 * movement tween, whose end leads through onDone to the callback and the clip's removal. The
 * tweens and the frame script carry guards from _life, so ending it in destroy or the destructor
 * cuts them off.
 */
#include "ui/DailyBonus7Overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// The result is used as a divisor, so a zero, negative, infinite or NaN scale falls back to 1.
double ratio() { return UIUtils::scaleRatio > 0 && std::isfinite(UIUtils::scaleRatio) ? UIUtils::scaleRatio : 1; }

}  // namespace

DailyBonus7Overlay::DailyBonus7Overlay(DailyBonusItemPtr card, MovieClipPtr clip, TitleWriter titleWriter)
    : DailyBonus7Overlay(std::move(card), std::move(clip), WithoutText{}, std::move(titleWriter)) {
    // A virtual call made while this constructor runs reaches this class's setupText, not a
    // subclass's override. Subclasses with their own texts therefore take the WithoutText
    // constructor and make the call themselves.
    setupText();
}

DailyBonus7Overlay::DailyBonus7Overlay(DailyBonusItemPtr card, MovieClipPtr clip, WithoutText, TitleWriter titleWriter)
    : _card(std::move(card)), _clip(std::move(clip)), _titleWriter(std::move(titleWriter)) {
    layout();
}

DailyBonus7Overlay::~DailyBonus7Overlay() { _life.end(); }

void DailyBonus7Overlay::layout() {
    if (!_clip) return;
    // The background has to be known before positionClip, which derives the clip's place from its
    // size.
    if (_clip->numChildren() > 0) _bg = _clip->getChildAt(0);
    addChild(_clip);
    positionClip();
    if (!_bg) return;
    // The background covers the stage whatever the container's place: across exactly (the
    // container is centred), and twice the stage's height down (its top may sit lower).
    const double r = ratio();
    const double width = _bg->width() > 0 ? _bg->width() : DESIGN_WIDTH;
    const double height = _bg->height() > 0 ? _bg->height() : DESIGN_HEIGHT;
    // The factor never goes below 1, so the art is stretched but not shrunk. With a ratio of 1 and
    // a background 640 wide, a stage of 1280 doubles the scale and one of 320 leaves it alone.
    _bg->setScaleX(_bg->scaleX() * std::max(1.0, UIUtils::stageWidth() / r / width));
    _bg->setScaleY(_bg->scaleY() * std::max(1.0, 2 * UIUtils::stageHeight() / r / height));
}

void DailyBonus7Overlay::positionClip() {
    if (!_clip) return;
    // The background's size as drawn, before any stretch.
    const double width = _bg && _bg->width() > 0 ? _bg->width() / _bg->scaleX() : DESIGN_WIDTH;
    const double height = _bg && _bg->height() > 0 ? _bg->height() / _bg->scaleY() : DESIGN_HEIGHT;
    // Dividing by the scale undoes a stretch made earlier, so a later call gives the same place: a
    // 640 wide background stretched to 1280 at scale 2 still puts the clip at 320.
    _clip->setX(width / 2);
    _clip->setY(height / 2);
}

DisplayObjectContainerPtr DailyBonus7Overlay::partsRoot() const {
    if (_parts) return _parts;
    return _clip;
}

std::shared_ptr<TextField> DailyBonus7Overlay::field(const char* path) const {
    const auto root = partsRoot();
    return root ? root->getDescendantAs<TextField>(path) : nullptr;
}

DisplayObjectPtr DailyBonus7Overlay::part(const char* path) const {
    const auto root = partsRoot();
    return root ? root->getDescendant(path) : nullptr;
}

MovieClipPtr DailyBonus7Overlay::animation() const { return std::dynamic_pointer_cast<MovieClip>(getIcon()); }

// Without a translation manager the key itself is shown and the values go unused.
void DailyBonus7Overlay::setKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values);
    else
        FontManager::setFormatedText(field, key);
}

bool DailyBonus7Overlay::tabletPortrait() { return DeviceUtil::isTablet() && !DeviceUtil::isLandscape(); }

void DailyBonus7Overlay::setupText() {
    setKey(field("title"), "DAILY_BONUS");
    const int fullDayIndex = _card ? _card->fullDayIndex() : 0;
    // The division is between integers and drops the remainder: a fullDayIndex of 6 gives week 1,
    // 12 still gives 1 and 13 gives 2.
    setKey(field("subtitle"), "DAILYBONUS_YOU_COMPLETED_WEEK", Value::object({{"weekNum", Value((fullDayIndex + 1) / 7)}}));
    setKey(field("dayRewardText"), "DAILYBONUS_DAY_X_REWARD",
           Value::object({{"dayNum", Value(_card ? _card->dayIndex() + 1 : 1)}}));
    writeAmountTitle();
    reveal();
}

void DailyBonus7Overlay::writeAmountTitle() {
    auto text = field("rewardAmountText");
    if (!text || !_card) return;
    if (_titleWriter) _titleWriter(text, *_card);
}

// A missing card or reward is written as the amount 0, whereas writeAmountTitle leaves the field
// as it was.
void DailyBonus7Overlay::writeAmountDigits() {
    auto text = field("rewardAmountText");
    if (!text) return;
    const int amount = _card && _card->reward() ? _card->reward()->amount() : 0;
    FontManager::setFormatedText(text, UIUtils::getFormattedNumber(amount));
}

void DailyBonus7Overlay::reveal() {
    const Guard owner = _life.guard();
    if (auto amount = part("rewardAmountText")) {
        // Hidden at once, since the tween that fades it in starts only after its delay.
        amount->setAlpha(0);
        // Grown and shrunk about its centre.
        const double x = amount->x(), y = amount->y(), w = amount->width(), h = amount->height();
        // Scaling works from the top left corner, so x and y move back by half the growth. At x 50
        // and width 100, a growth of 1.2 gives width 120 and x 40, and the centre stays at 100.
        const double big = AMOUNT_GROWTH;
        // The fade and the growth start together on the same object; overwrite is off so that
        // neither replaces the other.
        Tween::to(amount, FADE_IN_TIME, {{"alpha", 1}}, {.delay = AMOUNT_REVEAL_AT, .ease = "strongOut", .overwrite = false, .owner = owner});
        Tween::to(amount, FADE_IN_TIME,
                  {{"scaleX", big * amount->scaleX()}, {"scaleY", big * amount->scaleY()},
                   {"x", x - (big - 1) * w / 2}, {"y", y - (big - 1) * h / 2}},
                  {.delay = AMOUNT_REVEAL_AT, .ease = "customBounce", .overwrite = false, .owner = owner});
        // The end values are read here, before the delayed growth has begun, so they are the
        // original scale and place. This tween starts at 1.3 s, while the growth begun at 1.0 s
        // would run until 1.5 s.
        Tween::to(amount, FADE_IN_TIME,
                  {{"scaleX", amount->scaleX()}, {"scaleY", amount->scaleY()}, {"x", x}, {"y", y}},
                  {.delay = AMOUNT_SHRINK_AT, .ease = "customBounce", .owner = owner});
    }
    if (auto description = part("description")) {
        description->setAlpha(0);
        Tween::to(description, FADE_IN_TIME, {{"alpha", 1}}, {.delay = DESCRIPTION_REVEAL_AT, .ease = "strongOut", .owner = owner});
    }
}

void DailyBonus7Overlay::hideParts(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (auto p = part(name)) p->setVisible(false);
}

void DailyBonus7Overlay::hideStuffForAnimation() { hideParts({"description"}); }

void DailyBonus7Overlay::showTradeAnimation(const std::function<void()>& fn) {
    if (fn) fn();
}

void DailyBonus7Overlay::stopOnLastFrame() {
    if (!_clip) return;
    // Frame scripts count from zero, so a clip of 30 frames gets its script at 29. The raw pointer
    // keeps the clip from holding a closure that in turn owns the clip.
    _clip->addFrameScript(_clip->totalFrames() - 1, [clip = _clip.get()] { clip->stop(); }, _life.guard());
}

void DailyBonus7Overlay::moveOnto(const DisplayObjectPtr& target, double offsetY, bool tabletTerm) {
    // For a target at y 100 and an offset of 570, the clip ends at 670, or at 795 on a tablet in
    // portrait.
    const double extra = tabletTerm && tabletPortrait() ? TABLET_PORTRAIT_EXTRA_Y : 0;
    _move = Tween::to(_clip, COLLAPSE_TIME,
                      {{"x", target->x() + COLLAPSE_OFFSET_X},
                       {"y", target->y() + offsetY + extra},
                       {"scaleX", target->scaleX()},
                       {"scaleY", target->scaleY()}},
                      {.ease = "strongOut", .owner = _life.guard(), .onComplete = [this] { onDone(); }});
}

void DailyBonus7Overlay::collapseWith(std::function<void()> done, const DisplayObjectPtr& target,
                                      std::initializer_list<const char*> hidden, double offsetY,
                                      const std::optional<std::string>& collapseFrame) {
    if (_destroyed) return;
    if (collapseFrame)
        if (auto a = animation()) UIUtils::stopAtFrameLabel(*a, *collapseFrame);
    // The callback is stored before the checks for clip and target, so an early return keeps it
    // without running it.
    _done = std::move(done);
    if (!_clip) return;
    // The stop is installed before playback starts, so the art cannot run past its last frame and
    // loop during the flight.
    stopOnLastFrame();
    if (!target) return;
    hideParts(hidden);
    UIUtils::playFromFrameLabel(*_clip, "collapse");
    if (auto a = animation()) UIUtils::stopAtFrameLabel(*a, "collapse");
    moveOnto(target, offsetY);
}

void DailyBonus7Overlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    collapseWith(std::move(done), target,
                 {"title", "description", "subtitle", "dayRewardText", "rewardAmountText", "textfieldSM"},
                 COLLAPSE_OFFSET_Y);
}

FuturePtr DailyBonus7Overlay::prepareForCoinsAnimation() { return Future::completed(); }

void DailyBonus7Overlay::onDone() {
    // The member is emptied before the call, so a second onDone, even one made from inside the
    // callback, finds nothing to run. The clip is still on display while the callback runs.
    if (auto done = std::exchange(_done, nullptr)) done();
    if (_clip && _clip->parent()) _clip->parent()->removeChild(_clip.get());
}

void DailyBonus7Overlay::updateAmount() { writeAmountTitle(); }

void DailyBonus7Overlay::destroy() {
    if (_destroyed) return;
    // Set first, so a repeated destroy returns early and a later collapseWith does nothing.
    _destroyed = true;
    _life.end();
    _move.kill();
    _done = nullptr;
    // Also ends tweens on the clip other than the flight held in _move.
    if (_clip) Tween::killTweensOf(_clip);
    if (_clip && _clip->parent()) _clip->parent()->removeChild(_clip.get());
}

DisplayObjectPtr DailyBonus7Overlay::getIcon() const { return part("animation"); }

}  // namespace qx
