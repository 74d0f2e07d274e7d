/*
 * Draws a card with separate reward and face-down sides and picks its animations from the
 * face-down side's frame. showFaceDownState turns the reward type into a frame label;
 * faceDownLabel reads it back later, and the label, not the type, chooses between the streak and
 * the mastery steps and decides who writes the waiting text. So that frame has to be set before
 * the details or the return run. The mastery details also store the icon's scale in _initialScale
 * for the return to restore.
 */
#include "dailyBonus/views/LastDayBonusItemViewV2.h"

#include <utility>

#include "core/log/Logger.h"
#include "core/value/Value.h"
#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/DailyBonusTextUtils.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {

// Null when no session exists, so callers test it before use.
std::shared_ptr<User> currentUser() {
    return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
}

}  // namespace

LastDayBonusItemViewV2::LastDayBonusItemViewV2(DailyBonusItemPtr item, MovieClipPtr clip)
    : SeventhDayBonusItemViewV2(std::move(item), std::move(clip)) {}

// Without a face-down clip the label is empty, which adds no details or return steps and sends
// setNotYetText to the base.
std::string LastDayBonusItemViewV2::faceDownLabel() const {
    return _faceDownClip ? _faceDownClip->currentLabel() : std::string();
}

void LastDayBonusItemViewV2::updateGivenState() {
    const auto& reward = _item->reward();
    // A given card is drawn on its reward side and leaves the face-down side untouched; any other
    // card is drawn on the face-down side only.
    if (_item->hasBeenGiven()) {
        if (auto small = childText(_rewardClip, "textfieldSM")) {
            small->setVisible(true);
            small->setAlpha(1);
            FontManager::setFormatedText(small, "+" + std::to_string(reward->amount()));
        }
        gotoLabel(childClip(_rewardClip, "background"), "green");
        const bool doubled = reward->isDouble();
        // A doubled reward has a pair of marks and an ordinary one a single mark, so one kind is
        // switched off as the other goes on.
        setVisible(child(_rewardClip, "checkmark2Left"), doubled);
        setVisible(child(_rewardClip, "checkmark2Right"), doubled);
        setVisible(child(_rewardClip, "checkmark"), !doubled);
        return;
    }
    setAlpha(child(_faceDownClip, "checkmark"), 0);
    if (auto small = childText(_faceDownClip, "textfieldSM")) {
        const std::string type = reward->type();
        // These two types take the number to show from vipAmount: VIP minutes with amount 30 and
        // vipAmount 2 read +2.
        const bool vipAmount = type == DailyBonusItem::TYPE_VIP_MINUTES || type == DailyBonusItem::TYPE_STREAK;
        small->setAlpha(1);
        FontManager::setFormatedText(small, "+" + std::to_string(vipAmount ? reward->vipAmount() : reward->amount()));
    }
    for (const char* name : {"title", "text", "text1", "text2", "text3", "collectText"})
        setAlpha(child(_faceDownClip, name), 0);
}

void LastDayBonusItemViewV2::showFaceDownState() {
    DailyBonusItemView::showFaceDownState();
    updateGivenState();
    const auto& reward = _item->reward();
    const std::string type = reward->type();
    // VIP minutes take the mastery frame only when vipType is the mastery badge. A type not listed
    // here keeps the current frame.
    if (type == DailyBonusItem::TYPE_VIP_MINUTES)
        gotoLabel(_faceDownClip, reward->vipType() == DailyBonusItem::TYPE_MASTERY_BADGE ? "masteryBadge" : "normal");
    else if (type == DailyBonusItem::TYPE_STREAK)
        gotoLabel(_faceDownClip, "normal");
    else if (type == DailyBonusItem::TYPE_THANK_YOU_BADGE)
        gotoLabel(_faceDownClip, "thankyoubadge");
    else if (type == DailyBonusItem::TYPE_MASTERY_BADGE)
        gotoLabel(_faceDownClip, "masteryBadge");
}

void LastDayBonusItemViewV2::showFaceUpState() {
    DailyBonusItemView::showFaceUpState();
    updateGivenState();
}

void LastDayBonusItemViewV2::setFacedownDetailsTitle() {
    auto title = childText(_faceDownClip, "title");
    if (!title) return;
    // Types other than the two below keep the title they have.
    const std::string type = _item->reward()->type();
    const Value num = Value::object({{"num", _item->reward()->amount()}});
    if (type == DailyBonusItem::TYPE_VIP_MINUTES)
        TranslationManager::instance().setText(title, "DAILY_BONUS_VIP_MINUTES", num);
    else if (type == DailyBonusItem::TYPE_MASTERY_BADGE)
        TranslationManager::instance().setText(title, "PLUS_MASTERY_STREAK_BADGE", num);
}

void LastDayBonusItemViewV2::setNotYetText(const std::shared_ptr<TextField>& field) {
    // Only the normal frame counts the days here; other frames use the base's text. Without a
    // calendar the field stays unchanged. Three days before the item are written as 4.
    if (faceDownLabel() != "normal") {
        DailyBonusItemView::setNotYetText(field);
        return;
    }
    auto user = currentUser();
    const auto& calendar = user ? user->getDailyBonus() : nullptr;
    if (!calendar) {
        Logger::debug("User has no daily spin, oops");
        return;
    }
    if (field)
        TranslationManager::instance().setText(
            field, "COLLECT_IN_X_DAYS", Value::object({{"numDays", calendar->getDaysBeforeItem(*_item) + 1}}));
}

void LastDayBonusItemViewV2::addDetailsTweens(std::vector<TimelineItem>& group) {
    // Labels outside these three add no step, not even the card's own move.
    const std::string label = faceDownLabel();
    if (label == "normal")
        addStreakDetailsTweens(group);
    else if (label == "masteryBadge" || label == "vip")
        addMasteryDetailsTweens(group);
}

void LastDayBonusItemViewV2::addReturnTweens(std::vector<TimelineItem>& group) {
    const std::string label = faceDownLabel();
    if (label == "normal")
        addStreakReturnTweens(group);
    else if (label == "masteryBadge" || label == "vip")
        addMasteryReturnTweens(group);
}

void LastDayBonusItemViewV2::addStreakDetailsTweens(std::vector<TimelineItem>& group) {
    auto title = childText(_faceDownClip, "title");
    auto text = childText(_faceDownClip, "text");
    auto collectText = childText(_faceDownClip, "collectText");
    for (const char* name : {"title", "text", "text1", "text2", "text3", "collectText"})
        setAlpha(child(_faceDownClip, name), 0);
    setNotYetText(collectText);
    auto user = currentUser();
    // The title follows the player's tier, not the reward amount: tier 2 asks for the title key of
    // 3, and no user counts as tier 0, which asks for 1.
    const int tier = user ? user->masteryBonusTier() : 0;
    if (title) TranslationManager::instance().setText(title, DailyBonusTextUtils::getStreakTitleKey(tier + 1));

    std::vector<DisplayObjectPtr> fadeIn;
    DisplayObjectPtr fadeOut;
    // Either the checkmark or the amount fades out, and the other is cleared at once. Only a card
    // still to come shows the days to wait.
    if (!isFaceDown()) {
        fadeOut = child(_faceDownClip, "checkmark");
        setAlpha(child(_faceDownClip, "textfieldSM"), 0);
    } else {
        fadeOut = child(_faceDownClip, "textfieldSM");
        fadeIn.push_back(collectText);
        setAlpha(child(_faceDownClip, "checkmark"), 0);
    }
    const auto& reward = _item->reward();
    const int amount = reward->amount();
    // Only a streak with an amount other than 1 uses the three lines; VIP minutes on this frame
    // keep to the single text, even with an amount of 30.
    if (amount == 1 || reward->type() != DailyBonusItem::TYPE_STREAK) {
        fadeIn.push_back(text);
        DailyBonusTextUtils::setupStreakTextfields(amount, text);
    } else {
        setAlpha(text, 0);
        auto text1 = childText(_faceDownClip, "text1");
        auto text2 = childText(_faceDownClip, "text2");
        auto text3 = childText(_faceDownClip, "text3");
        fadeIn.insert(fadeIn.end(), {text1, text2, text3});
        DailyBonusTextUtils::setupStreakTextfields(amount, text1, text2, text3);
    }
    group.push_back(cardToCentre());
    add(group, fade(title, 1));
    for (const auto& part : fadeIn) add(group, fade(part, 1));
    if (auto icon = child(_faceDownClip, "icon")) {
        // Relative to the icon's present scale: from 1 it shrinks to 0.75.
        const double scale = icon->scaleY() * 0.75;
        add(group, move(icon, {{"scaleX", scale}, {"scaleY", scale}, {"y", -123}}));
    }
    add(group, fade(fadeOut, 0));
}

void LastDayBonusItemViewV2::addStreakReturnTweens(std::vector<TimelineItem>& group) {
    group.push_back(cardBack());
    for (const char* name : {"title", "text", "text1", "text2", "text3", "collectText"})
        add(group, fade(child(_faceDownClip, name), 0));
    add(group, move(child(_faceDownClip, "icon"), {{"scaleX", 1}, {"scaleY", 1}, {"y", -63}}));
    add(group, fade(child(_faceDownClip, isFaceDown() ? "textfieldSM" : "checkmark"), 1));
}

void LastDayBonusItemViewV2::addMasteryDetailsTweens(std::vector<TimelineItem>& group) {
    // A given card or today's card runs the face-up steps instead, here and in the return.
    if (!isFaceDown()) {
        addFaceUpDetailsTweens(group);
        return;
    }
    auto title = childText(_faceDownClip, "title");
    auto text = childText(_faceDownClip, "text");
    setAlpha(title, 0);
    setAlpha(text, 0);
    setFacedownDetailsTitle();
    // The waiting text goes into text, not collectText, and as the label is masteryBadge or vip,
    // the base's version writes it.
    setNotYetText(text);
    auto icon = child(_faceDownClip, "icon");
    // Kept for addMasteryReturnTweens, and read before the move below halves the scale: 0.8 goes
    // to 0.4 and later back to 0.8.
    if (icon) _initialScale = icon->scaleY();
    const double y = faceDownLabel() == "vip" ? -123 : -203;
    group.push_back(cardToCentre());
    add(group, move(icon, {{"scaleX", _initialScale / 2}, {"scaleY", _initialScale / 2}, {"y", y}}));
    add(group, fade(title, 1, TEXT_DELAY));
    add(group, fade(text, 1, TEXT_DELAY));
}

void LastDayBonusItemViewV2::addMasteryReturnTweens(std::vector<TimelineItem>& group) {
    if (!isFaceDown()) {
        addFaceUpReturnTweens(group);
        return;
    }
    group.push_back(cardBack());
    if (auto icon = child(_faceDownClip, "icon")) {
        // The icon's place depends on the frame: it returns from -203 to -186 on masteryBadge, and
        // from -123 to -10 on vip.
        const double y = faceDownLabel() == "masteryBadge" ? -186 : -10;
        add(group, move(icon, {{"scaleX", _initialScale}, {"scaleY", _initialScale}, {"y", y}}));
        add(group, fade(child(_faceDownClip, "title"), 0));
        add(group, fade(child(_faceDownClip, "text"), 0));
    }
}

}  // namespace qx
