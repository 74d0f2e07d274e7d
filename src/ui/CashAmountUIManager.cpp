/*
 * Feeds one shared counter with the signed-in user's cash and forwards the public calls to it. The
 * state is built by the first call that needs it, which reads the present balance and subscribes
 * to User::cashChanged; later changes reach the counter through that listener. resetInstance drops
 * the state, and the next call builds it afresh.
 */
#include "ui/CashAmountUIManager.h"

#include <optional>

#include "platform/InstanceResets.h"
#include "platform/Lifetime.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/CounterUIManager.h"

namespace qx {
namespace {

struct CashAmountUIManagerState {
    CounterUIManager counter;
    // Declared after counter, so it is destroyed before the counter that the listener bound to it
    // writes to.
    Lifetime lifetime;
    CashAmountUIManagerState() {
        // A balance applied before the first use is shown at once, not only from its next change.
        if (SessionProxy::exists())
            if (const auto& player = SessionProxy::instance().currentUser()) counter.setCounterValue(player->cash());
        User::cashChanged().add([this](int value) { counter.setCounterValue(value); }, lifetime);
        // A balance the player object set before this display was first used.
        if (SessionProxy::exists())
            if (const auto& user = SessionProxy::instance().currentUser()) counter.setCounterValue(user->cash());
    }
};

std::optional<CashAmountUIManagerState>& state() {
    static std::optional<CashAmountUIManagerState> s;
    return s;
}

CashAmountUIManagerState& current() {
    // emplace builds the state in its final place, which the listener's captured this depends on;
    // a moved or copied state would leave it pointing at the old one.
    if (!state()) state().emplace();
    return *state();
}

const InstanceResets::Registration cashAmountUIManagerResetRegistration(InstanceResets::Game, &CashAmountUIManager::resetInstance);

}  // namespace

CounterUIManager& CashAmountUIManager::counter() { return current().counter; }
std::int32_t CashAmountUIManager::cashAmount() { return counter().counterValue(); }
void CashAmountUIManager::setCashAmount(std::int32_t value) { counter().setCounterValue(value); }
void CashAmountUIManager::addInstance(const std::shared_ptr<TextField>& textfield, bool autosize) {
    counter().addInstance(textfield, autosize);
}
void CashAmountUIManager::removeInstance(const std::shared_ptr<TextField>& textfield, bool resetTextFieldProperties) {
    counter().removeInstance(textfield, resetTextFieldProperties);
}
void CashAmountUIManager::updateTextField(TextFieldProperties& textfield) { counter().updateTextField(textfield); }
int CashAmountUIManager::getCount() { return counter().getCount(); }
// Building the state is what subscribes, so a repeated call adds no second listener.
void CashAmountUIManager::listenToUser() { current(); }
void CashAmountUIManager::resetInstance() { state().reset(); }

}  // namespace qx
