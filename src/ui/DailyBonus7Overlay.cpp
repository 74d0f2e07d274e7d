#include "ui/DailyBonus7Overlay.h"

#include <utility>

#include "core/native/DeviceUtil.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"

namespace qx {

DailyBonus7Overlay::DailyBonus7Overlay(DailyBonusItemPtr card, MovieClipPtr clip)
    : DailyBonus7Overlay(std::move(card), std::move(clip), WithoutText{}) {
    setupText();
}

DailyBonus7Overlay::DailyBonus7Overlay(DailyBonusItemPtr card, MovieClipPtr clip, WithoutText)
    : _card(std::move(card)), _clip(std::move(clip)) {
    layout();
}

DailyBonus7Overlay::~DailyBonus7Overlay() { _life.end(); }

void DailyBonus7Overlay::layout() {
    if (!_clip) return;
    if (_clip->numChildren() > 0) _bg = _clip->getChildAt(0);
    addChild(_clip);
    positionClip();
}

void DailyBonus7Overlay::positionClip() {
    if (!_clip) return;
    // The clip at the scale ratio, centred on the screen; its background covers the screen.
    const double s = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    const double width = UIUtils::stageWidth(), height = UIUtils::stageHeight();
    _clip->setScaleX(s);
    _clip->setScaleY(s);
    _clip->setX((width - DESIGN_WIDTH * s) / 2);
    _clip->setY((height - DESIGN_HEIGHT * s) / 2);
    if (!_bg) return;
    _bg->setX(-_clip->x() / s);
    _bg->setY(-_clip->y() / s);
    _bg->setWidth(width / s);
    _bg->setHeight(height / s);
}

std::shared_ptr<TextField> DailyBonus7Overlay::field(const char* path) const {
    return _clip ? _clip->getDescendantAs<TextField>(path) : nullptr;
}

void DailyBonus7Overlay::hideStuffForAnimation() {
    if (auto description = _clip ? _clip->getChildByName("description") : nullptr) description->setVisible(false);
}

void DailyBonus7Overlay::showTradeAnimation(const std::function<void()>& fn) {
    if (fn) fn();
}

void DailyBonus7Overlay::moveOnto(const DisplayObjectPtr& target, double offsetY) {
    const double extra = DeviceUtil::isTablet() && !DeviceUtil::isLandscape() ? TABLET_PORTRAIT_EXTRA_Y : 0;
    _move = Tween::to(_clip, COLLAPSE_TIME,
                      {{"x", target->x() + COLLAPSE_OFFSET_X},
                       {"y", target->y() + offsetY + extra},
                       {"scaleX", target->scaleX()},
                       {"scaleY", target->scaleY()}},
                      {.ease = "strongOut", .owner = _life.guard(), .onComplete = [this] { onDone(); }});
}

void DailyBonus7Overlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    _done = std::move(done);
    if (!target || !_clip) return;
    moveOnto(target, COLLAPSE_OFFSET_Y);
}

FuturePtr DailyBonus7Overlay::prepareForCoinsAnimation() { return Future::completed(); }

void DailyBonus7Overlay::onDone() {
    if (auto done = std::exchange(_done, nullptr)) done();
    if (_clip && _clip->parent()) _clip->parent()->removeChild(_clip.get());
}

void DailyBonus7Overlay::setupText() {
    // The amount and the description fade in.
    for (const char* name : {"rewardAmountText", "description"})
        if (auto part = _clip ? _clip->getChildByName(name) : nullptr) {
            part->setAlpha(0);
            Tween::to(part, FADE_IN_TIME, {{"alpha", 1}}, {.owner = _life.guard()});
        }
}

DisplayObjectPtr DailyBonus7Overlay::getIcon() const { return _clip ? _clip->getChildByName("animation") : nullptr; }

}  // namespace qx
