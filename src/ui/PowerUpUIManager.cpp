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
        User::powerupsChanged().add([](int value) { PowerUpUIManager::setPowerupAmount(value); }, lifetime);
        // A balance the player object set before this display was first used.
        if (SessionProxy::exists())
            if (const auto& user = SessionProxy::instance().currentUser()) counter.setCounterValue(user->powerups());
    }
};

std::optional<PowerUpUIManagerState>& state() {
    static std::optional<PowerUpUIManagerState> s;
    return s;
}

PowerUpUIManagerState& current() {
    if (!state()) state().emplace();
    return *state();
}

const InstanceResets::Registration powerUpUIManagerResetRegistration(InstanceResets::Game, &PowerUpUIManager::resetInstance);

}  // namespace

std::int32_t PowerUpUIManager::powerupAmount() { return current().counter.counterValue(); }

void PowerUpUIManager::setPowerupAmount(std::int32_t value) {
    current().counter.setCounterValue(value);
    updateAll();
}

void PowerUpUIManager::updateAll() {
    auto& s = current();
    // A display may register or remove displays while it is called.
    const auto displays = s.setCountInstances;
    const std::int32_t value = s.counter.counterValue();
    for (const auto& setCount : displays) {
        if (setCount && *setCount) (*setCount)(value);
    }
    current().counter.updateInstances();
}

void PowerUpUIManager::addSetCountInstance(const SetCount& setCount) {
    auto& list = current().setCountInstances;
    if (std::find(list.begin(), list.end(), setCount) != list.end()) {
        Logger::warn("addSetCountInstance", "adding twice the same element");
    } else {
        list.push_back(setCount);
    }
    updateAll();
}

void PowerUpUIManager::removeSetCountInstance(const SetCount& setCount) {
    auto& list = current().setCountInstances;
    list.erase(std::remove(list.begin(), list.end(), setCount), list.end());
}

void PowerUpUIManager::addTextfieldInstance(const std::shared_ptr<TextField>& textfield) {
    current().counter.addInstance(textfield, true);
}
void PowerUpUIManager::removeTextfieldInstance(const std::shared_ptr<TextField>& textfield) {
    current().counter.removeInstance(textfield, true);
}
void PowerUpUIManager::updateTextField(TextFieldProperties& textfield) { current().counter.updateTextField(textfield); }
int PowerUpUIManager::getCount() {
    auto& s = current();
    return static_cast<int>(s.setCountInstances.size()) + s.counter.getCount();
}
void PowerUpUIManager::listenToUser() { current(); }
void PowerUpUIManager::resetInstance() { state().reset(); }

}  // namespace qx
