#pragma once

#include <memory>

#include "core/native/ISharedCredentials.h"
#include "core/native/ISharedCredentialsBridge.h"

namespace qx {

// The saved-web-credentials service over the platform's side. The account and password go to
// the bridge only: never kept, logged or shown. Without a bridge (the desktop keeps no
// credentials) there is no fillable input and saving has no effect.
class MobileSharedCredentials final : public ISharedCredentials {
public:
    explicit MobileSharedCredentials(std::shared_ptr<ISharedCredentialsBridge> bridge);

    // The bridge's new input; none without a bridge.
    std::shared_ptr<ISharedCredentialsTextInput> getTextInput() override;
    // Passed to the bridge; nothing without one.
    void saveAccount(const std::string& account, const std::string& password, const std::string& site) override;

private:
    std::shared_ptr<ISharedCredentialsBridge> _bridge;
};

}  // namespace qx
