/*
 * Keeps one counter of the player's tickets behind static functions. The state is built at first
 * use: it shows the current player's balance, if there is one, then listens for changes. Later
 * calls go to that same counter until resetInstance destroys it, after which the next use starts
 * again.
 */
#include "ui/TicketsUIManager.h"

#include <optional>

#include "platform/InstanceResets.h"
#include "platform/Lifetime.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/CounterUIManager.h"

namespace qx {
namespace {

struct TicketsUIManagerState {
    CounterUIManager counter;
    Lifetime lifetime;
    TicketsUIManagerState() {
        // A balance applied before the first use is shown at once, not only from its next change.
        if (SessionProxy::exists())
            if (const auto& player = SessionProxy::instance().currentUser()) counter.setCounterValue(player->tickets());
        // The listener captures this, so the state must stay where it was built. Since lifetime is
        // declared after counter, it is destroyed first, while the counter still exists.
        User::ticketsChanged().add([this](int value) { counter.setCounterValue(value); }, lifetime);
    }
};

std::optional<TicketsUIManagerState>& ticketsUIManagerState() {
    static std::optional<TicketsUIManagerState> s;
    return s;
}

TicketsUIManagerState& ticketsUIManagerCurrent() {
    // emplace builds the state inside the optional, so it is never moved and the captured pointer
    // stays good.
    if (!ticketsUIManagerState()) ticketsUIManagerState().emplace();
    return *ticketsUIManagerState();
}

const InstanceResets::Registration ticketsUIManagerResetRegistration(InstanceResets::Game, &TicketsUIManager::resetInstance);

}  // namespace

CounterUIManager& TicketsUIManager::counter() { return ticketsUIManagerCurrent().counter; }
std::int32_t TicketsUIManager::ticketAmount() { return counter().counterValue(); }
void TicketsUIManager::setTicketAmount(std::int32_t value) { counter().setCounterValue(value); }
void TicketsUIManager::addTextfieldInstance(const std::shared_ptr<TextField>& textfield) {
    counter().addInstance(textfield, true);
}
void TicketsUIManager::updateTextField(TextFieldProperties& textfield) { counter().updateTextField(textfield); }
void TicketsUIManager::removeTextfieldInstance(const std::shared_ptr<TextField>& textfield) {
    counter().removeInstance(textfield, true);
}
int TicketsUIManager::getCount() { return counter().getCount(); }
// The call is made only for its side effect of building the state.
void TicketsUIManager::listenToUser() { ticketsUIManagerCurrent(); }
void TicketsUIManager::resetInstance() { ticketsUIManagerState().reset(); }

}  // namespace qx
