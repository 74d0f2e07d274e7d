/*
 * Draws a card whose parts all sit on one clip, in either a given look or an amount look.
 * updateGivenState makes that choice for both the face-up and the face-down state. The details and
 * return steps mirror each other: one hides the checkmark or the amount, shows texts and shrinks
 * the icon, the other undoes it. Both share the names in DETAIL_TEXTS and ask isFaceDown() which
 * part to fade.
 */
#include "dailyBonus/views/LastDayBonusItemView.h"

#include <string>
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

constexpr const char* DETAIL_TEXTS[] = {"title", "text", "text1", "text2", "text3", "collectText"};

}  // namespace

// The clip is its own reward side and has no face-down side. It is copied, not moved, because it
// is used three times and the order in which arguments are evaluated is not fixed: a move could
// empty it first.
LastDayBonusItemView::LastDayBonusItemView(DailyBonusItemPtr item, MovieClipPtr clip)
    : DailyBonusItemView(std::move(item), clip, clip, childClip(clip, "icon"), nullptr) {}

void LastDayBonusItemView::updateGivenState() {
    const int amount = _item->reward()->amount();
    auto background = childClip(_clip, "background");
    if (_item->hasBeenGiven()) {
        gotoLabel(background, "green");
        setAlpha(child(_clip, "checkmark"), 1);
        setAlpha(child(_clip, "textfieldSM"), 0);
        return;
    }
    // An amount of 2 picks the background label streak2 and the text +2.
    gotoLabel(background, "streak" + std::to_string(amount));
    setAlpha(child(_clip, "checkmark"), 0);
    if (auto small = childText(_clip, "textfieldSM")) {
        small->setAlpha(1);
        FontManager::setFormatedText(small, "+" + std::to_string(amount));
    }
}

void LastDayBonusItemView::showFaceUpState() {
    DailyBonusItemView::showFaceUpState();
    updateGivenState();
}

void LastDayBonusItemView::showFaceDownState() {
    // With no face-down clip to draw, only the icon and the given state are refreshed.
    DailyBonusItemView::updateIcon();
    updateGivenState();
}

FuturePtr LastDayBonusItemView::doFlipAnimation() { return showDetails(true); }

void LastDayBonusItemView::setNotYetText(const std::shared_ptr<TextField>& field) {
    auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    const auto& calendar = user ? user->getDailyBonus() : nullptr;
    if (!calendar) {
        Logger::debug("User has no daily spin, oops");
        return;
    }
    // Three days before the item are written as 4.
    if (field)
        TranslationManager::instance().setText(
            field, "COLLECT_IN_X_DAYS", Value::object({{"numDays", calendar->getDaysBeforeItem(*_item) + 1}}));
}

void LastDayBonusItemView::addDetailsTweens(std::vector<TimelineItem>& group) {
    // The frame is switched before any part is looked up, so the lookups see the details frame.
    gotoLabel(_clip, "details");
    for (const char* name : DETAIL_TEXTS) setAlpha(child(_clip, name), 0);
    auto text = childText(_clip, "text");
    auto collectText = childText(_clip, "collectText");
    setNotYetText(collectText);
    const int amount = _item->reward()->amount();
    if (auto title = childText(_clip, "title"))
        TranslationManager::instance().setText(title, DailyBonusTextUtils::getStreakTitleKey(amount));
    std::vector<DisplayObjectPtr> fadeIn;
    DisplayObjectPtr fadeOut;
    // A given card or today's card fades its checkmark out; a card still to come trades its amount
    // for the days to wait. The part that does not apply is hidden at once rather than faded.
    if (!isFaceDown()) {
        fadeOut = child(_clip, "checkmark");
        setAlpha(child(_clip, "textfieldSM"), 0);
    } else {
        fadeOut = child(_clip, "textfieldSM");
        fadeIn.push_back(collectText);
        setAlpha(child(_clip, "checkmark"), 0);
    }
    // Amount 1 has a single line, text; other amounts use text1 to text3.
    if (amount == 1) {
        fadeIn.push_back(text);
        DailyBonusTextUtils::setupStreakTextfields(amount, text);
    } else {
        auto text1 = childText(_clip, "text1");
        auto text2 = childText(_clip, "text2");
        auto text3 = childText(_clip, "text3");
        fadeIn.insert(fadeIn.end(), {text1, text2, text3});
        DailyBonusTextUtils::setupStreakTextfields(amount, text1, text2, text3);
    }
    group.push_back(cardToCentre());
    add(group, fade(child(_clip, "title"), 1));
    for (const auto& part : fadeIn) add(group, fade(part, 1));
    add(group, move(child(_clip, "icon"), {{"scaleX", 0.6}, {"scaleY", 0.6}, {"y", -123}}));
    add(group, fade(fadeOut, 0));
}

void LastDayBonusItemView::addReturnTweens(std::vector<TimelineItem>& group) {
    gotoLabel(_clip, "details");
    group.push_back(cardBack());
    for (const char* name : DETAIL_TEXTS) add(group, fade(child(_clip, name), 0));
    // These are fixed targets, so the icon ends at scale 1 and y -63 however far the details move
    // had got.
    add(group, move(child(_clip, "icon"), {{"scaleX", 1}, {"scaleY", 1}, {"y", -63}}));
    // Asked again here, so a card given since its details opened gets the checkmark, not the
    // amount.
    add(group, fade(child(_clip, isFaceDown() ? "textfieldSM" : "checkmark"), 1));
}

}  // namespace qx
