/*
 * Shows a popup's power-up count as the main value and the coin balance as the second one, on top
 * of CoinsHeader. A start-up step hands BasePopup the factories for both kinds of header. With
 * auto-update the two text fields are registered with their UI managers; without it build() writes
 * the coin balance itself.
 */
#include "shop/currency/PowerUpsHeader.h"

#include "app/AppEntrySteps.h"
#include "party/badges/PurchaseTicketsAnimation.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/CashAmountUIManager.h"
#include "ui/PowerUpUIManager.h"
#include "ui/UIUtils.h"
#include "ui/popups/BasePopup.h"

namespace qx {

namespace {

// Static initialisation only registers the step; the factories are installed when the step runs.
// The variable exists just for its initialiser.
const bool stepRegistered [[maybe_unused]] =
    AppEntrySteps::registerStep(AppEntrySteps::SET_CURRENCY_HEADER_FACTORIES, [] {
        PowerUpsHeader::installPopupHeaderFactories();
        return Value();
    });

UserPtr powerUpsHeaderPlayer() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

}  // namespace

void PowerUpsHeader::installPopupHeaderFactories() {
    BasePopup::setCoinsHeaderFactory([](bool autoUpdate) -> std::shared_ptr<IPopupHeader> {
        return CoinsHeader::create<CoinsHeader>(autoUpdate);
    });
    BasePopup::setPowerupsHeaderFactory([](bool autoUpdate) -> std::shared_ptr<IPopupHeader> {
        return CoinsHeader::create<PowerUpsHeader>(autoUpdate);
    });
}

PowerUpsHeader::PowerUpsHeader(bool autoUpdate, int startValue) : CoinsHeader(autoUpdate, startValue) {}

void PowerUpsHeader::build() {
    CoinsHeader::build();
    // With auto-update the coin field is left to CashAmountUIManager, so no starting value is
    // written. The base build has to come first, as altTextField() searches _clip.
    if (_autoUpdate) return;
    if (auto coins = altTextField()) {
        _altStartingValue = getAltUpdatedValue();
        showNumber(coins, _altStartingValue);
    }
}

void PowerUpsHeader::setupClip() { _clip = headerClipAt("coinsPowerups"); }

// Without a session or a player both values read as 0.
int PowerUpsHeader::getUpdatedValue() const {
    const auto user = powerUpsHeaderPlayer();
    return user ? user->powerups() : 0;
}

int PowerUpsHeader::getAltUpdatedValue() const {
    const auto user = powerUpsHeaderPlayer();
    return user ? user->cash() : 0;
}

void PowerUpsHeader::setupAutoUpdate() {
    if (auto field = textField()) PowerUpUIManager::addTextfieldInstance(field);
    if (auto coins = altTextField()) CashAmountUIManager::addInstance(coins);
}

std::shared_ptr<TextField> PowerUpsHeader::textField() const {
    return _clip ? std::dynamic_pointer_cast<TextField>(_clip->getDescendant("powerUpCounter.numPowerupsText")) : nullptr;
}

std::shared_ptr<TextField> PowerUpsHeader::altTextField() const {
    return _clip ? std::dynamic_pointer_cast<TextField>(_clip->getDescendant("ticketCounter.numCoinsText")) : nullptr;
}

DisplayObjectPtr PowerUpsHeader::icon() const { return _clip ? _clip->getDescendant("powerUpCounter.icon") : nullptr; }

// Takes both fields off the managers that setupAutoUpdate() gave them to. They are looked up
// inside _clip, so they are still found after it has left its parent.
void PowerUpsHeader::dispose() {
    if (!_clip) return;
    UIUtils::removeFromParent(_clip);
    if (auto field = textField()) PowerUpUIManager::removeTextfieldInstance(field);
    if (auto coins = altTextField()) CashAmountUIManager::removeInstance(coins);
}

std::shared_ptr<ISingleItemAnimation> PowerUpsHeader::getAnimation() {
    return std::make_shared<PurchaseTicketsAnimation>();
}

}  // namespace qx
