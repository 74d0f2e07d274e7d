/*
 * Drives a party screen's life from its stage events, with the content built once and set up again
 * at each showing. Removal and destroy both run teardown, so a screen destroyed while shown is
 * still detached.
 */
#include "ui/navigation/MobilePartyScreen.h"

#include "core/value/ClassName.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Stage.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS(MobilePartyScreen, "ui.navigation");

namespace qx {

MobilePartyScreen::MobilePartyScreen() {
    _addedListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    _removedListener = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemovedFromStage();
    });
}

MobilePartyScreen::~MobilePartyScreen() = default;

std::string MobilePartyScreen::getTrackingName() const { return ClassName::shortName(*this); }

void MobilePartyScreen::drawBG() {
    if (auto stage = UIUtils::stage()) stage->setColor(bgColor());
}

void MobilePartyScreen::onAddedToStage() {
    _isActive = true;
    // The flag is set after init returns, so init can still see that this is the first arrival.
    if (!_initialized) {
        init();
        _initialized = true;
    }
    drawBG();
    setup();
    _onAdded.dispatch();
}

void MobilePartyScreen::onRemovedFromStage() {
    _isActive = false;
    _onRemoved.dispatch();
    teardown();
}

void MobilePartyScreen::destroy() {
    if (_destroyed) return;
    // Set before anything else runs, so a destroy called again from teardown or an onDestroy
    // listener returns at once. The listeners are dropped only after onDestroy has reached them.
    _destroyed = true;
    teardown();
    _addedListener.disconnect();
    _removedListener.disconnect();
    _onDestroy.dispatch(this);
    _onDestroy.removeAll();
    _onAdded.removeAll();
    _onRemoved.removeAll();
}

}  // namespace qx
