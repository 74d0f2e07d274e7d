/*
 * Forwards each request to the bridge given at construction and keeps no other state; both methods
 * test that pointer, so a null bridge is a valid argument.
 */
#include "core/native/MobileSharedCredentials.h"

#include "core/native/ISharedCredentialsTextInput.h"

namespace qx {

MobileSharedCredentials::MobileSharedCredentials(std::shared_ptr<ISharedCredentialsBridge> bridge)
    : _bridge(std::move(bridge)) {}

std::shared_ptr<ISharedCredentialsTextInput> MobileSharedCredentials::getTextInput() {
    return _bridge ? _bridge->createTextInput() : nullptr;
}

void MobileSharedCredentials::saveAccount(const std::string& account, const std::string& password, const std::string& site) {
    if (_bridge) _bridge->saveAccount(account, password, site);
}

}  // namespace qx
