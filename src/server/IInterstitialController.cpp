/*
 * Keeps the interstitial controller pointer, set by install and cleared by a function registered
 * under InstanceResets::Game.
 */
#include "server/IInterstitialController.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IInterstitialController*& current() {
    static IInterstitialController* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IInterstitialController* IInterstitialController::installed() { return current(); }

// Takes no ownership: an implementation destroyed earlier than the reset must first be removed
// with nullptr, or the pointer dangles.
void IInterstitialController::install(IInterstitialController* value) { current() = value; }

}  // namespace qx
