/*
 * Fills the pack header: setupClip finds the art, wraps the unlimited-ticket clock and writes both
 * counts once. The ticket field can go on following its manager through the inherited auto-update,
 * while the power-up field is not registered here and keeps its first figure. dispose undoes this
 * by detaching the clip, stopping the clock and unregistering the ticket field.
 */
#include "party/badges/TicketsAndPowerupsHeader.h"

#include "platform/display/TextField.h"
#include "ui/PowerUpUIManager.h"
#include "ui/TicketsUIManager.h"
#include "ui/UIUtils.h"

namespace qx {

TicketsAndPowerupsHeader::TicketsAndPowerupsHeader(bool autoUpdate, int startValue)
    : TicketsHeader(autoUpdate, startValue) {}

TicketsAndPowerupsHeader::~TicketsAndPowerupsHeader() = default;

void TicketsAndPowerupsHeader::setupClip() {
    _clip = headerClipAt("ticketsPowerups");
    _unlimitedTicketView =
        std::make_unique<UnlimitedTicketView>(std::dynamic_pointer_cast<MovieClip>(_clip->getChildByName("unlimitedTicketCounter")));
    auto tickets = std::dynamic_pointer_cast<TextField>(_clip->getDescendant("ticketCounter.numTicketsText"));
    auto powerups = std::dynamic_pointer_cast<TextField>(_clip->getDescendant("powerUpCounter.numPowerupsText"));
    // A field that is absent or not a TextField casts to null, and its counter is skipped.
    if (tickets) {
        _ticketsProperties.emplace(tickets, true);
        TicketsUIManager::updateTextField(*_ticketsProperties);
    }
    if (powerups) {
        _powerupsProperties.emplace(powerups, true);
        PowerUpUIManager::updateTextField(*_powerupsProperties);
    }
}

void TicketsAndPowerupsHeader::dispose() {
    UIUtils::removeFromParent(_clip);
    if (_unlimitedTicketView) _unlimitedTicketView->dispose();
    // The field is looked up through _clip, which stays set after the clip has left its parent.
    if (auto field = textField()) TicketsUIManager::removeTextfieldInstance(field);
}

}  // namespace qx
