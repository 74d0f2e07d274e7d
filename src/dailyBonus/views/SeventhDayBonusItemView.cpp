/*
 * Drives a card that is a single clip, passed to the base as the face-up side with no face-down
 * clip, so its states differ by parts shown in place. Turning it opens the details. The details
 * and return tweens both branch on isFaceDown: a face-up card trades its checkmark for the text
 * field, a face-down one shrinks its icon and shows a title and a text.
 */
#include "dailyBonus/views/SeventhDayBonusItemView.h"

#include <string>
#include <utility>

#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

SeventhDayBonusItemView::SeventhDayBonusItemView(DailyBonusItemPtr item, MovieClipPtr clip)
    : DailyBonusItemView(std::move(item), clip, clip, childClip(clip, "icon"), nullptr) {}

void SeventhDayBonusItemView::updateIcon() {
    DailyBonusItemView::updateIcon();
    // Frame 2 is for a card already given or due today, frame 1 for the rest.
    if (auto background = childClip(_clip, "background"))
        background->gotoAndStop(_item->hasBeenGiven() || _item->isTodaysItem() ? 2 : 1);
}

void SeventhDayBonusItemView::showFaceDownState() {
    // The qualified call skips this class's updateIcon, so the background keeps its frame.
    DailyBonusItemView::updateIcon();
    if (auto small = childText(_clip, "textfieldSM")) {
        small->setVisible(true);
        FontManager::setFormatedText(small, std::to_string(_item->reward()->amount()));
    }
    setVisible(child(_clip, "checkmark"), false);
}

FuturePtr SeventhDayBonusItemView::doFlipAnimation() { return showDetails(false); }

void SeventhDayBonusItemView::addDetailsTweens(std::vector<TimelineItem>& group) {
    gotoLabel(_clip, "details");
    auto title = childText(_clip, "title");
    auto text = childText(_clip, "text");
    auto field = childText(_clip, "textfield");
    // All three start unseen because each branch below fades in only its own: the field when face
    // up, the title and text when face down.
    for (const auto& part : {title, text, field}) setAlpha(part, 0);
    setAlpha(child(_clip, "textfieldSM"), 0);
    group.push_back(cardToCentre());
    if (!isFaceDown()) {
        add(group, fade(child(_clip, "checkmark"), 0));
        add(group, fade(field, 1));
        if (field) {
            FontManager::setFormatedText(field, getTitleText());
            TranslationManager::adjustLocalizedTextfield(field, true);
        }
        return;
    }
    add(group, fade(child(_clip, "textfieldSM"), 0));
    add(group, fade(title, 1));
    add(group, fade(text, 1));
    add(group, move(child(_clip, "icon"), {{"scaleX", 0.6}, {"scaleY", 0.6}, {"y", -123}}));
    if (title) {
        FontManager::setFormatedText(title, getTitleText());
        TranslationManager::adjustLocalizedTextfield(title, true);
    }
    setNotYetText(text);
}

void SeventhDayBonusItemView::addReturnTweens(std::vector<TimelineItem>& group) {
    gotoLabel(_clip, "details");
    group.push_back(cardBack());
    add(group, fade(child(_clip, "title"), 0));
    add(group, fade(child(_clip, "text"), 0));
    // Undoes the details' shrink to 0.6 and move to y -123. A face-up card gets this tween too,
    // though its details leave the icon alone.
    add(group, move(child(_clip, "icon"), {{"scaleX", 1}, {"scaleY", 1}, {"y", -63}}));
    add(group, fade(child(_clip, "textfield"), 0));
    if (!isFaceDown()) {
        add(group, fade(child(_clip, "checkmark"), 1));
        return;
    }
    if (auto small = childText(_clip, "textfieldSM")) {
        FontManager::setFormatedText(small, std::to_string(_item->reward()->amount()));
        // Started on its own and not added to the group, so the group does not time it; the guard
        // ties it to this view's life.
        Tween::to(small, MOVE_SECONDS, {{"alpha", 1}}, {.ease = STRONG_OUT, .owner = _life.guard()});
    }
}

}  // namespace qx
