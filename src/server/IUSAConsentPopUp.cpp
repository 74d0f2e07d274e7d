/*
 * Remembers the installed consent popup in a static pointer that starts as null.
 */
#include "server/IUSAConsentPopUp.h"

#include "platform/InstanceResets.h"

namespace qx {

namespace {

IUSAConsentPopUp*& current() {
    static IUSAConsentPopUp* value = nullptr;
    return value;
}

void removeCurrent() { current() = nullptr; }

const InstanceResets::Registration registration(InstanceResets::Game, &removeCurrent);

}  // namespace

IUSAConsentPopUp* IUSAConsentPopUp::installed() { return current(); }

// Passing null uninstalls; the previous popup is dropped here without being deleted.
void IUSAConsentPopUp::install(IUSAConsentPopUp* value) { current() = value; }

}  // namespace qx
