/*
 * Turns arrivals on the display and removals from it into the build, setup and teardown hooks that
 * party popups override, with one flag for the first build and one for the destroy signal.
 */
#include "ui/popups/MobilePartyPopup.h"

#include "core/value/ClassName.h"
#include "platform/display/DisplayEventType.h"

QX_REGISTER_CLASS(MobilePartyPopup, "party");

namespace qx {

MobilePartyPopup::MobilePartyPopup(std::optional<std::string> trackingName) : BasePopup(std::move(trackingName)) {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // An event whose target is another object, such as a child, is ignored, so setup does not
        // run for it.
        if (e.target() == this) onAddedToDisplay();
    }, _subscriptions);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) removeHandler();
    }, _subscriptions);
}

MobilePartyPopup::~MobilePartyPopup() { _subscriptions.end(); }

bool MobilePartyPopup::isActive() const { return stage() != nullptr; }

void MobilePartyPopup::onAddedToDisplay() {
    if (!_initialized) {
        _initialized = true;
        drawBG();
        init();
    }
    _onAdded.dispatch();
    setup();
}

void MobilePartyPopup::removeHandler() {
    _onRemoved.dispatch();
    teardown();
}

void MobilePartyPopup::destroy() {
    if (!_destroyed) {
        // Set before the dispatch, so a listener that calls destroy again causes no second
        // onDestroy.
        _destroyed = true;
        if (auto self = std::dynamic_pointer_cast<DisplayObject>(weak_from_this().lock())) _onDestroy.dispatch(self);
    }
    _onAdded.removeAll();
    _onRemoved.removeAll();
}

}  // namespace qx
