/*
 * Shows a drawn clip with a ticking text field in it. The first addition to the stage starts a
 * repeating timer, whose callback reads the current user's expiration time, rewrites the field and
 * cancels the timer when the time is over. The first removal from the stage sets a flag that
 * startCountdown() checks, so the countdown can't start again afterwards.
 */
#include "results/GoldRushCountdownButton.h"

#include <utility>

#include "core/util/CountdownFigures.h"
#include "platform/Event.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

GoldRushCountdownButton::GoldRushCountdownButton(std::string_view linkageName, std::string countdownFieldPath)
    : _view(ClipLibrary::instance().create(linkageName)), _countdownFieldPath(std::move(countdownFieldPath)) {
    addChild(_view);
    _addedToStage = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& event) {
        if (event.target() != this) return;
        _addedToStage.disconnect();
        if (!_removed) startCountdown();
    });
    _removedFromStage = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& event) {
        if (event.target() == this) onFirstRemoval();
    });
}

GoldRushCountdownButton::~GoldRushCountdownButton() = default;

std::shared_ptr<TextField> GoldRushCountdownButton::countdownField() const {
    return _view->getDescendantAs<TextField>(_countdownFieldPath);
}

void GoldRushCountdownButton::startCountdown() {
    if (_removed || _goldRushTimer.active()) return;
    // The timer is stored before the first update because updateOfferTimer() cancels it when the
    // time is already over; in the reverse order an expired offer would tick once more.
    _goldRushTimer = Loop::current().setInterval(TICK_MS, [this] { updateOfferTimer(); });
    updateOfferTimer();
}

void GoldRushCountdownButton::updateOfferTimer() {
    // Without a session or a user the end time falls back to 0, and the field is still written.
    const std::shared_ptr<User>& user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    const double end = user ? user->goldRushExpiration() : 0;
    const CountdownFigures left = CountdownFigures::untilServerTime(end);
    if (auto field = countdownField()) {
        const std::string text = UIUtils::translate(GOLD_RUSH_CAROUSEL_ENDING) + " " + std::to_string(left.minutes) +
                                 "m " + std::to_string(left.seconds) + "s";
        FontManager::setFormatedText(field, text);
        TranslationManager::adjustLocalizedTextfield(field, false);
    }
    if (left.over) _goldRushTimer.cancel();
}

void GoldRushCountdownButton::onFirstRemoval() {
    _removed = true;
    _goldRushTimer.cancel();
    _addedToStage.disconnect();
    _removedFromStage.disconnect();
}

}  // namespace qx
