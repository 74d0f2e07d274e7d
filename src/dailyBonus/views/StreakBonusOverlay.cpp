/*
 * Builds the streak-boost overlay around a tier, which is simply the reward's amount, and later
 * moves the clip onto a target card. The constructor places the clip, notes the backdrop's height,
 * stretches the backdrop on tablets and then writes the texts. collapse stores the caller's
 * function in _done and runs the clip's own animation beside a tween; the tween's end calls
 * onDone, which hands control back.
 */
#include "dailyBonus/views/StreakBonusOverlay.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "dailyBonus/DailyBonusTextUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Point.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

StreakBonusOverlay::StreakBonusOverlay(DailyBonusItemPtr item, double footerHeight)
    : DailyBonus7Overlay(std::move(item), ClipLibrary::instance().create(LINKAGE_NAME), WithoutText{},
                         &DailyBonusTextUtils::writeTitleForItem) {
    positionClip();
    if (auto gradient = part("gradient"); gradient && _bg) gradient->setScaleX(_bg->scaleX());
    // Taken before the tablet stretch, so bgInitialHeight still gives the unstretched height
    // afterwards.
    if (_bg) _bgInitialHeight = _bg->height();
    if (DeviceUtil::isTablet()) stretchForTablet(footerHeight);
    setupText();
}

// Without a card or a reward the tier counts as 0.
int StreakBonusOverlay::amount() const { return _card && _card->reward() ? _card->reward()->amount() : 0; }

void StreakBonusOverlay::positionClip() {
    DailyBonus7Overlay::positionClip();
    if (_clip && MobileDeviceUtil::isIOSWithSafeArea()) _clip->setY(_clip->y() - SAFE_AREA_LIFT);
}

void StreakBonusOverlay::stretchForTablet(double footerHeight) {
    if (!_bg) return;
    // Stage sizes are divided by this ratio to reach the clip's units: at a ratio of 2, a stage
    // 1600 wide becomes 800. A ratio of 0 or less counts as 1, which keeps the division valid.
    const double r = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    const auto gradient = part("gradient");
    // The backdrop as drawn in its own plane, wherever the art puts its origin.
    const Rectangle own = _bg->getBounds(_bg.get());
    if (own.isEmpty()) return;
    const double stageHeight = UIUtils::stageHeight() / r;
    // Across the whole stage about the clip's origin (the stage's middle), from the stage's top
    // down to the footer, its gradient darkening its foot; the footer's buttons stay lit.
    _bg->setWidth(UIUtils::stageWidth() / r);
    // Has to follow setWidth, which changes scaleX. With own.x 0, own.width 400 and a scale of 2,
    // x becomes -400 and the backdrop's middle lands on 0.
    _bg->setX(-(own.x + own.width / 2) * _bg->scaleX());
    // At least 1, so a footer taller than the stage cannot give a zero or negative height.
    _bg->setHeight(std::max(1.0, stageHeight - footerHeight));
    _bg->setY(-stageHeight / 2 - own.y * _bg->scaleY());
    if (gradient) {
        gradient->setWidth(UIUtils::stageWidth() / r);
        gradient->setX(-gradient->width() / 2);
        // Lines up the gradient's foot with the backdrop's. With a stage height of 1000, a footer
        // of 100 and a gradient 200 high, y is -500 + 900 - 200 = 200, so it ends at 400, where
        // the footer begins.
        gradient->setY(-stageHeight / 2 + _bg->height() - gradient->height());
    }
}

void StreakBonusOverlay::redrawBg(double footerHeight) {
    if (DeviceUtil::isTablet()) stretchForTablet(footerHeight);
}

void StreakBonusOverlay::setupText() {
    DailyBonus7Overlay::setupText();
    const int tier = amount();
    if (auto description = std::dynamic_pointer_cast<MovieClip>(part("description")))
        UIUtils::stopAtFrameLabel(*description, "streak" + std::to_string(tier));
    setKey(field("rewardAmountText"), DailyBonusTextUtils::getStreakTitleKey(tier));
    // Tier 1 fills one description field; every other tier, 0 included, fills three.
    if (tier == 1)
        DailyBonusTextUtils::setupStreakTextfields(tier, field("description.description"));
    else
        DailyBonusTextUtils::setupStreakTextfields(tier, field("description.text0"), field("description.text1"),
                                                   field("description.text2"));
    setKey(field("description.additionalDescription"), "STREAK_BOOST_DAILY");
}

void StreakBonusOverlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    if (_destroyed) return;
    _done = std::move(done);
    // Without a target or a clip nothing moves, and the function waits in _done until onDone is
    // called.
    if (!target || !_clip) return;
    hideParts({"title", "description", "subtitle", "dayRewardText", "rewardAmountText", "textfieldSM"});
    UIUtils::playFromFrameLabel(*_clip, "collapse");
    if (auto a = animation()) UIUtils::stopAtFrameLabel(*a, "collapse");
    const int tier = amount();
    // Frame scripts count from 0, so this is the last frame. The small text was hidden above with
    // the other parts and returns only here, as "+3" for tier 3, before the clip stops.
    _clip->addFrameScript(_clip->totalFrames() - 1, [this, tier] {
        if (auto text = field("textfieldSM")) {
            text->setVisible(true);
            FontManager::setFormatedText(text, "+" + std::to_string(tier));
            TranslationManager::adjustLocalizedTextfield(text, true);
        }
        if (auto background = std::dynamic_pointer_cast<MovieClip>(part("background")))
            UIUtils::stopAtFrameLabel(*background, "streak" + std::to_string(tier));
        _clip->stop();
    }, _life.guard());
    // The target's origin, through the stage, in the art's parent.
    Point place{target->x(), target->y()};
    // Without a parent on either side that conversion is skipped and the coordinates are used as
    // they are.
    if (const DisplayObjectContainer* from = target->parent()) place = from->localToGlobal(place);
    if (const DisplayObjectContainer* to = _clip->parent()) place = to->globalToLocal(place);
    _move = Tween::to(_clip, COLLAPSE_TIME,
                      {{"x", place.x}, {"y", place.y}, {"scaleX", target->scaleX()}, {"scaleY", target->scaleY()}},
                      {.ease = "strongOut", .owner = _life.guard(), .onComplete = [this] { onDone(); }});
}

void StreakBonusOverlay::onDone() {
    // _done is emptied before the call, so a second onDone, even one made from inside done, does
    // nothing.
    if (auto done = std::exchange(_done, nullptr)) done();
}

}  // namespace qx
