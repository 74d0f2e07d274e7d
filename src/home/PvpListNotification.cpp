/*
 * Shows a bobbing tooltip under an anchor and reports its end through a future. Each play renews
 * the future and the timer but reuses a tooltip that is still there; the timer then swaps the bob
 * for a fade, and the fade's end drops the tooltip. A clear goes straight to the end.
 */
#include "home/PvpListNotification.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/text/Utf8.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/FontManager.h"

namespace qx {

FuturePtr PvpListNotification::play(const DisplayObjectPtr& anchor, const std::string& text) {
    // 1. A pending future of an earlier play is dropped, never completed.
    _triggerFuture = std::make_shared<TriggerFuture>();
    // Without an anchor on a parent, the caller still gets a future, not null.
    const FuturePtr future = _triggerFuture;
    DisplayObjectContainer* parent = anchor ? anchor->parent() : nullptr;
    if (!parent) return future;
    // 2.
    _timer = Loop::current().setTimeout(DURATION_MS, [this] { onTimer(); });
    // A play during the fade-out takes the tooltip back at full opacity.
    if (_fade.isActive()) {
        _fade.kill();
        if (_animationTooltip) _animationTooltip->setAlpha(1);
    }
    // 3.
    if (!_animationTooltip) {
        // Created and centred only when no tooltip is left, so a replay keeps the old x while y is
        // set anew.
        _animationTooltip = ClipLibrary::instance().create(_animationClass);
        const Rectangle bounds = anchor->getBounds(parent);
        _animationTooltip->setX(bounds.x + bounds.width / 2);
    }
    // 4.
    const double y = anchor->y() + anchor->height() + ANCHOR_GAP;
    _animationTooltip->setY(y);
    // 5.
    if (_animationTooltip->parent() != parent) parent->addChild(_animationTooltip);
    _animationTooltip->setVisible(true);
    // 6.
    if (auto field = _animationTooltip->getDescendantAs<TextField>("textfield")) {
        // Counts graphemes, not bytes: ten accented letters stay on one line, an eleventh wraps.
        if (Utf8::graphemeCount(text) > MAX_SINGLE_LINE_CHARS) {
            field->setMultiline(true);
            field->setWordWrap(true);
            field->setHeight(MULTILINE_HEIGHT);
            FontManager::setFormatedText(field, text);
            TranslationManager::adjustLocalizedTextfield(field, false);
        } else {
            FontManager::setFormatedText(field, text);
            TranslationManager::adjustLocalizedTextfield(field, false);
            field->setAutoSize(TextAutoSize::Center);
        }
    }
    // 7.
    _tween.kill();
    _tween = Tween::to(_animationTooltip, BOB_TIME, {{"y", y - BOB_HEIGHT}},
                       {.ease = "linear", .repeat = -1, .yoyo = true, .owner = _life.guard()});
    return future;
}

void PvpListNotification::onTimer() {
    _tween.kill();
    _timer.cancel();
    if (!_triggerFuture || _triggerFuture->isComplete()) return;
    if (_animationTooltip) {
        // Starts before the future completes, so a listener that plays again finds the fade active
        // and cancels it.
        _fade = Tween::to(_animationTooltip, FADE_TIME, {{"alpha", 0}},
                          {.ease = "linear", .owner = _life.guard(), .onComplete = [this] {
                               if (_animationTooltip) _animationTooltip->setVisible(false);
                               removeTooltip();
                           }});
    }
    // A listener may play again at once: the future is held through its completion.
    const TriggerFuturePtr ended = _triggerFuture;
    ended->complete();
}

void PvpListNotification::clear() {
    _timer.cancel();
    _tween.kill();
    _fade.kill();
    removeTooltip();
    // Completed last, when the tooltip is already gone, so a listener that plays again starts
    // afresh. A future the timer has completed is left alone.
    if (const TriggerFuturePtr ended = _triggerFuture; ended && !ended->isComplete()) ended->complete();
}

void PvpListNotification::removeTooltip() {
    if (_animationTooltip) UIUtils::removeFromParent(_animationTooltip);
    _animationTooltip.reset();
}

}  // namespace qx
