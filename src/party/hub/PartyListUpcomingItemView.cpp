/*
 * Fills the row of a party that has not started, laying the start text and an optional requirement
 * label side by side as one centred group. Drawing builds on the base row, then does its own
 * layout only when the start text has changed since the last draw. The rounds text is filled by a
 * separate override.
 */
#include "party/hub/PartyListUpcomingItemView.h"

#include <algorithm>
#include <cmath>

#include "party/logic/Party.h"
#include "party/logic/PartyViewTextUtils.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

PartyListUpcomingItemView::PartyListUpcomingItemView(MovieClipPtr clip) : PartyListItemView(std::move(clip)) {}

void PartyListUpcomingItemView::draw(bool canNotify) {
    PartyListItemView::draw(canNotify);
    const std::shared_ptr<Party> bound = party();
    if (!bound || !_clip) return;
    // The start text stands where a live row shows its clock.
    for (const char* part : {"calculatingResultText", "shortTimer"})
        if (auto object = child(part)) object->setVisible(false);
    const std::string text = PartyViewTextUtils::getUpcomingText(*bound);
    // An unchanged text skips all that follows, including the strip's visibility and the label's
    // position.
    if (text == _lastTimeText) return;
    _lastTimeText = text;

    const auto time = child<TextField>("timeText");
    // The saved layout belongs to one field object, so it is taken anew when the clip supplies
    // another. Resetting it before the new text keeps earlier adjustments from adding up.
    if (time && (!_timeTextLayout || _timeTextLayout->field() != time)) _timeTextLayout.emplace(time, true);
    if (_timeTextLayout) _timeTextLayout->resetTextField();
    if (auto strip = child("strip")) strip->setVisible(bound->hasLimitedRounds());
    if (!time) return;
    time->setText(text);
    TranslationManager::adjustLocalizedTextfield(time, true);

    DisplayObjectPtr label = child("badgeRequired");
    std::shared_ptr<TextField> labelText = child<TextField>("badgeRequired.badgeText");
    if (!label) {
        label = child("vipOnly");
        labelText = child<TextField>("vipOnly.onlyText");
    }
    const double w = time->textWidth();
    if (label) {
        time->setAutoSize(TextAutoSize::Right);
        if (labelText) labelText->setTextColor(0x625863);
        const double l = labelText ? labelText->x() + labelText->textWidth() : 0;
        // With a background of 600, a label of 100 and a text of 180, x0 is (600 - 100 - 180 - 20)
        // / 2 = 150. The label then starts at 350 and ends at 450, leaving 150 on both sides.
        const double x0 = std::trunc((_backgroundWidth - l - w - 20) / 2);
        time->setX(x0);
        label->setX(x0 + w + 20);
    } else {
        time->setAutoSize(TextAutoSize::Center);
        // Dividing by the scale gives the width in the clip's own units; the tiny minimum avoids a
        // division by zero.
        time->setX((_clip->width() / std::max(1e-9, std::abs(_clip->scaleX())) - w) / 2);
    }
}

void PartyListUpcomingItemView::updateRoundsStrip() {
    const std::shared_ptr<Party> bound = party();
    if (!bound || !bound->hasLimitedRounds()) return;
    auto text = child<TextField>("roundsText");
    if (!text) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(text, "ROUNDS_SHORT", Value::object({{"numRounds", bound->maxRounds()}}), false);
}

}  // namespace qx
