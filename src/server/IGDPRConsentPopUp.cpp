/*
 * Holds the consent popup pointer behind install and installed, and registers its clearing under
 * InstanceResets::Game.
 */
#include "server/IGDPRConsentPopUp.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IGDPRConsentPopUp*& current() {
    static IGDPRConsentPopUp* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

// Returns a borrowed pointer that can be null, so callers must test it before use.
IGDPRConsentPopUp* IGDPRConsentPopUp::installed() { return current(); }

void IGDPRConsentPopUp::install(IGDPRConsentPopUp* value) { current() = value; }

}  // namespace qx
