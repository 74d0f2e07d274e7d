#pragma once

#include <memory>
#include <string>

namespace qx {

class ISharedCredentialsTextInput;

// The platform's saved web credentials.
class ISharedCredentials {
public:
    virtual ~ISharedCredentials() = default;

    // A new native text input that the platform can fill from saved passwords; none where
    // the platform has no such input.
    virtual std::shared_ptr<ISharedCredentialsTextInput> getTextInput() = 0;
    // Saves an e-mail address and password to the platform's web credentials of site.
    virtual void saveAccount(const std::string& account, const std::string& password, const std::string& site) = 0;
};

}  // namespace qx
