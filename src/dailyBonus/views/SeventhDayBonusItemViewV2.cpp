/*
 * Drives a two-sided big-reward card. The reward's type picks the face-down frame and the details
 * title, while isFaceDown decides which side the details and return tweens work on. Face down, the
 * details store the icon's scale in _initialScale and the return reads it back, so the two run as
 * a pair. Face up, the text field changes places with the checkmark, or with the two side
 * checkmarks when isDouble holds.
 */
#include "dailyBonus/views/SeventhDayBonusItemViewV2.h"

#include <utility>

#include "core/value/Value.h"
#include "platform/display/TextField.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

SeventhDayBonusItemViewV2::SeventhDayBonusItemViewV2(DailyBonusItemPtr item, MovieClipPtr clip)
    : DailyBonusItemView(std::move(item), clip, childClip(clip, "reward"), childClip(clip, "reward"),
                         childClip(clip, "facedown")) {}

bool SeventhDayBonusItemViewV2::isThankYouBadge() const {
    return _item->reward()->type() == DailyBonusItem::TYPE_THANK_YOU_BADGE;
}

void SeventhDayBonusItemViewV2::showFaceDownState() {
    DailyBonusItemView::showFaceDownState();
    // A type outside these three gets no frame change here.
    const std::string type = _item->reward()->type();
    if (type == DailyBonusItem::TYPE_VIP_MINUTES)
        gotoLabel(_faceDownClip, "vip");
    else if (type == DailyBonusItem::TYPE_STREAK)
        gotoLabel(_faceDownClip, "normal");
    else if (type == DailyBonusItem::TYPE_THANK_YOU_BADGE)
        gotoLabel(_faceDownClip, "thankyoubadge");
    // Both stay unseen until addDetailsTweens fades them in.
    setAlpha(child(_faceDownClip, "title"), 0);
    setAlpha(child(_faceDownClip, "text"), 0);
}

void SeventhDayBonusItemViewV2::showFaceUpState() {
    DailyBonusItemView::showFaceUpState();
    // The badge goes without a checkmark, which is why the return tweens below do not fade one in
    // for it.
    if (isThankYouBadge()) setVisible(child(_rewardClip, "checkmark"), false);
}

FuturePtr SeventhDayBonusItemViewV2::showDetails(bool now) { return runDetails(now, false); }

void SeventhDayBonusItemViewV2::setFacedownDetailsTitle() {
    auto title = childText(_faceDownClip, "title");
    if (!title) return;
    const std::string type = _item->reward()->type();
    // The amount fills "num" in the title, so 60 VIP minutes pass 60. A streak reward matches
    // neither branch and leaves the title's text as it was.
    const Value num = Value::object({{"num", _item->reward()->amount()}});
    if (type == DailyBonusItem::TYPE_VIP_MINUTES)
        TranslationManager::instance().setText(title, "DAILY_BONUS_VIP_MINUTES", num);
    else if (type == DailyBonusItem::TYPE_THANK_YOU_BADGE)
        TranslationManager::instance().setText(title, "PLUS_THANKYOU_BADGE", num);
}

void SeventhDayBonusItemViewV2::addDetailsTweens(std::vector<TimelineItem>& group) {
    if (!isFaceDown()) {
        addFaceUpDetailsTweens(group);
        return;
    }
    group.push_back(cardToCentre());
    auto title = childText(_faceDownClip, "title");
    auto text = childText(_faceDownClip, "text");
    setAlpha(title, 0);
    setAlpha(text, 0);
    setFacedownDetailsTitle();
    setNotYetText(text);
    auto icon = child(_faceDownClip, "icon");
    // Read before the tween halves it: an icon at 0.8 shrinks to 0.4 and goes back to 0.8. The one
    // value serves both axes. A return has to come before the next details, or the halved scale
    // would be stored as the one to restore.
    if (icon) _initialScale = icon->scaleY();
    add(group, move(icon, {{"scaleX", _initialScale / 2}, {"scaleY", _initialScale / 2}, {"y", -123}}));
    add(group, fade(title, 1, TEXT_DELAY));
    add(group, fade(text, 1, TEXT_DELAY));
}

void SeventhDayBonusItemViewV2::addFaceUpDetailsTweens(std::vector<TimelineItem>& group) {
    group.push_back(cardToCentre());
    updateTextTitle();
    auto field = child(_rewardClip, "textfield");
    // Made visible at alpha 0 so that the delayed fade can bring it in. For a thank-you badge that
    // is not double no fade follows, and the text stays unseen.
    setVisible(field, true);
    setAlpha(field, 0);
    if (isDouble()) {
        add(group, fade(child(_rewardClip, "checkmark2Left"), 0));
        add(group, fade(child(_rewardClip, "checkmark2Right"), 0));
        add(group, fade(field, 1, TEXT_DELAY));
    } else {
        add(group, fade(child(_rewardClip, "checkmark"), 0));
        if (!isThankYouBadge()) add(group, fade(field, 1, TEXT_DELAY));
    }
}

void SeventhDayBonusItemViewV2::addReturnTweens(std::vector<TimelineItem>& group) {
    if (!isFaceDown()) {
        addFaceUpReturnTweens(group);
        return;
    }
    group.push_back(cardBack());
    // The scale comes from what the details stored, but the resting y is fixed at -10. Without an
    // icon the title and text are not faded either.
    if (auto icon = child(_faceDownClip, "icon")) {
        add(group, move(icon, {{"scaleX", _initialScale}, {"scaleY", _initialScale}, {"y", -10}}));
        add(group, fade(child(_faceDownClip, "title"), 0));
        add(group, fade(child(_faceDownClip, "text"), 0));
    }
}

void SeventhDayBonusItemViewV2::addFaceUpReturnTweens(std::vector<TimelineItem>& group) {
    group.push_back(cardBack());
    add(group, fade(child(_rewardClip, "textfield"), 0));
    if (isDouble()) {
        add(group, fade(child(_rewardClip, "checkmark2Left"), 1, TEXT_DELAY));
        add(group, fade(child(_rewardClip, "checkmark2Right"), 1, TEXT_DELAY));
    } else if (!isThankYouBadge()) {
        add(group, fade(child(_rewardClip, "checkmark"), 1, TEXT_DELAY));
    }
}

}  // namespace qx
