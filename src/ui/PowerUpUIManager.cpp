/*
 * Keeps one lazily built state object holding the power-up count, the fields that show it and the
 * callbacks that receive it. Whichever call comes first builds that state, reads the session
 * player's balance and subscribes to User::powerupsChanged. From then on a change goes through
 * setPowerupAmount, which stores the count and then pushes it to callbacks first and fields
 * second.
 */
#include "ui/PowerUpUIManager.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "platform/Lifetime.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/CounterUIManager.h"

namespace qx {
namespace {

struct PowerUpUIManagerState {
    CounterUIManager counter;
    std::vector<PowerUpUIManager::SetCount> setCountInstances;
    Lifetime lifetime;
    PowerUpUIManagerState() {
        // A count applied before the first use is shown at once, not only from its next change.
        if (SessionProxy::exists())
            if (const auto& player = SessionProxy::instance().currentUser()) counter.setCounterValue(player->powerups());
        // Goes through the static setter, so displays are called as well as the fields rewritten.
        User::powerupsChanged().add([](int value) { PowerUpUIManager::setPowerupAmount(value); }, lifetime);
        // A balance the player object set before this display was first used.
        if (SessionProxy::exists())
            if (const auto& user = SessionProxy::instance().currentUser()) counter.setCounterValue(user->powerups());
    }
};

// An optional, so that a reset can destroy the state and the next use can build a new one.
std::optional<PowerUpUIManagerState>& powerUpUIManagerState() {
    static std::optional<PowerUpUIManagerState> s;
    return s;
}

PowerUpUIManagerState& powerUpUIManagerCurrent() {
    if (!powerUpUIManagerState()) powerUpUIManagerState().emplace();
    return *powerUpUIManagerState();
}

const InstanceResets::Registration powerUpUIManagerResetRegistration(InstanceResets::Game, &PowerUpUIManager::resetInstance);

}  // namespace

std::int32_t PowerUpUIManager::powerupAmount() { return powerUpUIManagerCurrent().counter.counterValue(); }

void PowerUpUIManager::setPowerupAmount(std::int32_t value) {
    powerUpUIManagerCurrent().counter.setCounterValue(value);
    updateAll();
}

void PowerUpUIManager::updateAll() {
    auto& s = powerUpUIManagerCurrent();
    // A display may register or remove displays while it is called.
    const auto displays = s.setCountInstances;
    const std::int32_t value = s.counter.counterValue();
    for (const auto& setCount : displays) {
        // Skips a null pointer and an empty function, since calling the latter would throw.
        if (setCount && *setCount) (*setCount)(value);
    }
    // Fetches the state again because a display may have reset it, which would leave s dangling.
    powerUpUIManagerCurrent().counter.updateInstances();
}

void PowerUpUIManager::addSetCountInstance(const SetCount& setCount) {
    auto& list = powerUpUIManagerCurrent().setCountInstances;
    // Compares pointers, so two function objects made from the same lambda count as two displays.
    if (std::find(list.begin(), list.end(), setCount) != list.end()) {
        Logger::warn("addSetCountInstance", "adding twice the same element");
    } else {
        list.push_back(setCount);
    }
    updateAll();
}

void PowerUpUIManager::removeSetCountInstance(const SetCount& setCount) {
    auto& list = powerUpUIManagerCurrent().setCountInstances;
    // Removing a display that is not registered changes nothing.
    list.erase(std::remove(list.begin(), list.end(), setCount), list.end());
}

void PowerUpUIManager::addTextfieldInstance(const std::shared_ptr<TextField>& textfield) {
    powerUpUIManagerCurrent().counter.addInstance(textfield, true);
}
void PowerUpUIManager::removeTextfieldInstance(const std::shared_ptr<TextField>& textfield) {
    powerUpUIManagerCurrent().counter.removeInstance(textfield, true);
}
void PowerUpUIManager::updateTextField(TextFieldProperties& textfield) { powerUpUIManagerCurrent().counter.updateTextField(textfield); }
int PowerUpUIManager::getCount() {
    auto& s = powerUpUIManagerCurrent();
    // Two displays and three fields give 5.
    return static_cast<int>(s.setCountInstances.size()) + s.counter.getCount();
}
// Called only for its side effect of building the state.
void PowerUpUIManager::listenToUser() { powerUpUIManagerCurrent(); }
// Drops every registered display along with the state.
void PowerUpUIManager::resetInstance() { powerUpUIManagerState().reset(); }

}  // namespace qx
