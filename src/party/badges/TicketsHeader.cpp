/*
 * Supplies the ticket-specific parts of the coin header: the clip, the counter field, the icon,
 * the balance and the fly-in. It also tells popups how to make their ticket and pack headers,
 * through an app entry step. With auto-update, the counter field is registered with
 * TicketsUIManager and has to be unregistered in dispose.
 */
#include "party/badges/TicketsHeader.h"

#include "app/AppEntrySteps.h"
#include "party/badges/PurchaseTicketsAnimation.h"
#include "party/badges/TicketsAndPowerupsHeader.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/TicketsUIManager.h"
#include "ui/UIUtils.h"
#include "ui/popups/BasePopup.h"

namespace qx {

namespace {

// The initializer registers the step while static objects are set up; the factories themselves are
// installed only when the step runs.
const bool stepRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::SET_TICKET_HEADER_FACTORIES, [] {
    TicketsHeader::installPopupHeaderFactories();
    return Value();
});

}  // namespace

void TicketsHeader::installPopupHeaderFactories() {
    BasePopup::setTicketsHeaderFactory([](bool autoUpdate) -> std::shared_ptr<IPopupHeader> {
        return CoinsHeader::create<TicketsHeader>(autoUpdate);
    });
    // The popup's flag is ignored here: a pack header is made with its defaults, autoUpdate true
    // and start value -1.
    BasePopup::setPackHeaderFactory([](bool) -> std::shared_ptr<IPopupHeader> {
        return CoinsHeader::create<TicketsAndPowerupsHeader>();
    });
}

TicketsHeader::TicketsHeader(bool autoUpdate, int startValue) : CoinsHeader(autoUpdate, startValue) {}

void TicketsHeader::setupClip() { _clip = headerClipAt("tickets"); }

// Without a session or a logged-in user the balance counts as 0.
int TicketsHeader::getUpdatedValue() const {
    const auto player = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    return player ? player->tickets() : 0;
}

void TicketsHeader::setupAutoUpdate() {
    if (auto field = textField()) TicketsUIManager::addTextfieldInstance(field);
}

// Looked up anew on each call, so there is no cached field to keep in step; null until setupClip
// has set _clip.
std::shared_ptr<TextField> TicketsHeader::textField() const {
    return _clip ? std::dynamic_pointer_cast<TextField>(_clip->getDescendant("ticketCounter.numTicketsText")) : nullptr;
}

DisplayObjectPtr TicketsHeader::icon() const { return _clip ? _clip->getDescendant("ticketCounter.icon") : nullptr; }

void TicketsHeader::dispose() {
    UIUtils::removeFromParent(_clip);
    if (auto field = textField()) TicketsUIManager::removeTextfieldInstance(field);
}

std::shared_ptr<ISingleItemAnimation> TicketsHeader::getAnimation() { return std::make_shared<PurchaseTicketsAnimation>(); }

}  // namespace qx
