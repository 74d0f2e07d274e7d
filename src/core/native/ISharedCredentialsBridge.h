#pragma once

#include <memory>
#include <string>

namespace qx {

class ISharedCredentialsTextInput;

// The native side of the platform's saved web credentials.
class ISharedCredentialsBridge {
public:
    virtual ~ISharedCredentialsBridge() = default;

    // A new native text input that the platform can fill from its saved passwords.
    virtual std::shared_ptr<ISharedCredentialsTextInput> createTextInput() = 0;
    // Saves the account and password to the web credentials of site.
    virtual void saveAccount(const std::string& account, const std::string& password, const std::string& site) = 0;
};

}  // namespace qx
