#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/ProfileSummary.h"

namespace qx {

class MyProfileSummary;
using MyProfileSummaryPtr = std::shared_ptr<MyProfileSummary>;

// The signed-in player's own profile summary: the public profile plus the private account data
// (e-mail addresses, the auth token, the install date, privacy settings, account flags). The
// auth token is stored with the summary and sent to the server, never logged or shown.
class MyProfileSummary : public ProfileSummary {
public:
    // Also reads the account keys. Without an `authToken` key and without a token yet, takes
    // the signed-in player's server token, when the game object and its player exist.
    void update(const Value& data) override;
    // The public stored form plus `canEditUsername`, `isNewAppUser`, `emails` and `installDate`
    // (whole seconds) always, `disabledNotifCategories` and `privacySettings` when not null,
    // and `authToken` when set.
    Value toObject() const override;

    // Whether the server lets the player choose a new username.
    bool canEditUsername() const { return _canEditUsername; }
    // The disabled notification categories; none when the server sent null.
    const std::optional<std::vector<std::string>>& disabledNotifCategories() const { return _disabledNotifCategories; }
    // The e-mail addresses, the primary one first.
    const std::vector<std::string>& emails() const { return _emails; }
    // The install date in epoch milliseconds (0: the epoch).
    double installDate() const { return _installDate; }
    bool isNewAppUser() const { return _isNewAppUser; }
    // The privacy settings object (the app reads `showLocation`); never null.
    const Value& privacySettings() const { return _privacySettings; }
    const std::optional<std::string>& authToken() const { return _authToken; }

    // Sets the social-network id (after pairing a social account).
    void setFacebookId(std::optional<std::string> facebookId) { _facebookId = std::move(facebookId); }
    // Puts the address first, taking it out of its old place when it was listed.
    void addEmail(const std::string& email);
    // True without a social id (an empty one counts as set) and without an e-mail address.
    bool needsEmailValidation() const { return !_facebookId && _emails.empty(); }

private:
    bool _canEditUsername = false;
    std::optional<std::vector<std::string>> _disabledNotifCategories = std::vector<std::string>();
    std::vector<std::string> _emails;
    double _installDate = 0;
    bool _isNewAppUser = false;
    Value _privacySettings = Value::object();
    std::optional<std::string> _authToken;
};

}  // namespace qx
