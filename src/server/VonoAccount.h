#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/sdk/VonoModel.h"

namespace qx {

// The player's account as the SDK's store keeps it under the user id: its addresses and
// settings. It keeps no session token.
class VonoAccount final : public VonoModel {
public:
    using VonoModel::VonoModel;

    const std::vector<std::string>& emails() const { return _emails; }
    bool canEditUserName() const { return _canEditUserName; }
    const std::string& locale() const { return _locale; }
    bool showLocation() const { return _showLocation; }

    // The base fields and "_emails", "_canEditUserName", "_locale", "_showLocation".
    const ModelFields& fields() const override;

private:
    std::vector<std::string> _emails;
    bool _canEditUserName = true;
    std::string _locale;
    bool _showLocation = false;
};

using VonoAccountPtr = std::shared_ptr<VonoAccount>;

}  // namespace qx
