/*
 * Fills the bonus overlay's texts from its card and, on collapse, moves the clip to a target while
 * its collapse frames play. The amount has a method of its own, so it can be rewritten without the
 * other texts. The callback is stored before the move starts, and the move's end hands over to
 * onDone.
 */
#include "party/hub/PartyTimeOverlay.h"

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"

namespace qx {

PartyTimeOverlay::PartyTimeOverlay(DailyBonusItemPtr card)
    : DailyBonus7Overlay(std::move(card), ClipLibrary::instance().create(LINKAGE_NAME), WithoutText{}) {
    // Called here because a virtual call made in the base constructor would not reach this class's
    // version.
    setupText();
}

void PartyTimeOverlay::setupText() {
    setKey(field("title"), "DAILY_BONUS");
    setKey(field("subtitle"), "DAILYBONUS_COMEBACK");
    // dayIndex counts from 0 and the text from 1: index 6 shows day 7, and no card shows day 1.
    setKey(field("dayRewardText"), "DAILYBONUS_DAY_X_REWARD",
           Value::object({{"dayNum", Value(_card ? _card->dayIndex() + 1 : 1)}}));
    updateAmount();
    setKey(field("description.textfield"), "PARTY_TIME_DESCRIPTION");
    setKey(field("minsText"), "MINS");
}

void PartyTimeOverlay::updateAmount() {
    const int amount = _card && _card->reward() ? _card->reward()->amount() : 0;
    if (auto text = field("rewardAmountText")) FontManager::setFormatedText(text, UIUtils::getFormattedNumber(amount));
}

void PartyTimeOverlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    _done = std::move(done);
    if (!_clip) return;
    // Stop on the last frame once there.
    const int last = _clip->totalFrames();
    // Frame scripts count from 0, so in a clip of 40 frames this sits on 39. It is set before
    // playback starts.
    _clip->addFrameScript(last - 1, [clip = _clip.get()] { clip->stop(); }, _life.guard());
    if (!target) return;
    for (const char* name : {"title", "minsText", "subtitle", "dayRewardText", "rewardAmountText"})
        if (auto part = _clip->getChildByName(name)) part->setVisible(false);
    _clip->gotoAndPlay("collapse");
    if (auto animation = std::dynamic_pointer_cast<MovieClip>(getIcon())) animation->gotoAndStop("collapse");
    const bool tabletPortrait = DeviceUtil::isTablet() && !DeviceUtil::isLandscape();
    // A target at y 100 gives an end y of 660, or 785 on a tablet in portrait.
    _move = Tween::to(_clip, COLLAPSE_TIME,
                      {{"x", target->x() + COLLAPSE_OFFSET_X},
                       {"y", target->y() + (tabletPortrait ? COLLAPSE_Y_TABLET_PORTRAIT : COLLAPSE_Y)},
                       {"scaleX", target->scaleX()},
                       {"scaleY", target->scaleY()}},
                      {.ease = "strongOut", .owner = _life.guard(), .onComplete = [this] { onDone(); }});
}

}  // namespace qx
