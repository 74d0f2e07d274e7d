/*
 * Ties a screen's tap handlers to its transitions. Registrations live in two parallel vectors, a
 * weak target and its connection at the same index, so adding and removing must touch both. Each
 * tap then goes through onWrappedClick, which keeps the timestamp that the wrapped handlers share.
 */
#include "ui/generic/AbstractScreen.h"

#include "platform/Loop.h"
#include "platform/display/MouseEvent.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

namespace qx {

void AbstractScreen::prepareForTransitionIn() { initialize(); }

void AbstractScreen::prepareForTransitionAsComplete() {}

void AbstractScreen::prepareForTransitionOut() { dispose(); }

void AbstractScreen::dispose() { disposeClickHandlers(); }

void AbstractScreen::initialize() {
    localize();
    setupClickHandlers();
}

double AbstractScreen::scaleRatio() const { return UIUtils::scaleRatio; }

void AbstractScreen::addClickHandlerImpl(const DisplayObjectPtr& target, ClickHandler handler, bool wrap) {
    if (!target) return;
    Connection c = target->addEventListener(
        MouseEvent::CLICK, [this, handler = std::move(handler), wrap](Event& e) { onWrappedClick(handler, wrap, e); },
        guard());
    _clickTargets.push_back(target);
    _clickHandlers.push_back(c);
}

void AbstractScreen::onWrappedClick(const ClickHandler& handler, bool wrap, Event& event) {
    const double now = static_cast<double>(Loop::current().now());
    // A tap let through at 5000 holds back wrapped taps up to and including 6000; one at 6001
    // passes. The initial minus infinity lets the first tap through.
    if (wrap && !(now - _lastClickTimestamp > CLICK_DELAY)) return;
    // Unwrapped taps arrive here unchecked but still move the timestamp, so they hold back a
    // wrapped tap that follows.
    _lastClickTimestamp = now;
    if (wrap) {
        if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    }
    if (handler) handler(event);
}

void AbstractScreen::removeClickHandler(const DisplayObject* target) {
    // Runs backwards so that erasing entry i leaves the indexes still to be visited valid; a
    // target registered twice loses both listeners.
    for (std::size_t i = _clickTargets.size(); i-- > 0;) {
        // An expired target locks to null, so the second test keeps a null argument from matching
        // dead entries.
        if (_clickTargets[i].lock().get() != target || target == nullptr) continue;
        _clickHandlers[i].disconnect();
        _clickTargets.erase(_clickTargets.begin() + static_cast<std::ptrdiff_t>(i));
        _clickHandlers.erase(_clickHandlers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AbstractScreen::disposeClickHandlers() {
    for (auto& c : _clickHandlers) c.disconnect();
    _clickTargets.clear();
    _clickHandlers.clear();
}

}  // namespace qx
