#include "ui/navigation/MobilePartyScreen.h"

#include "core/value/ClassName.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Stage.h"

QX_REGISTER_CLASS(MobilePartyScreen, "party");

namespace qx {

MobilePartyScreen::MobilePartyScreen() {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) added();
    }, _subscriptions);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) removed();
    }, _subscriptions);
}

MobilePartyScreen::~MobilePartyScreen() { _subscriptions.end(); }

bool MobilePartyScreen::isActive() const { return stage() != nullptr; }

std::string MobilePartyScreen::getTrackingName() const { return ClassName::shortName(*this); }

void MobilePartyScreen::drawBG() {
    if (Stage* s = stage()) s->setColor(bgColor());
}

void MobilePartyScreen::added() {
    if (!_initialized) {
        _initialized = true;
        init();
    }
    drawBG();
    setup();
    _onAdded.dispatch();
}

void MobilePartyScreen::removed() {
    _onRemoved.dispatch();
    teardown();
}

void MobilePartyScreen::destroy() {
    teardown();
    _subscriptions.end();
    if (!_destroyed) {
        _destroyed = true;
        if (auto self = std::dynamic_pointer_cast<DisplayObject>(weak_from_this().lock())) _onDestroy.dispatch(self);
    }
    _onDestroy.removeAll();
    _onAdded.removeAll();
    _onRemoved.removeAll();
}

}  // namespace qx
