#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/sdk/VonoModel.h"

namespace qx {

// An account known on this device, kept in the SDK's store under its user id, that the welcome
// screens offer for a quick login. Its auth token is a credential: never logged or shown.
class VonoPotentialAccount final : public VonoModel {
public:
    static constexpr std::string_view LOGIN_METHOD_FACEBOOK = "Facebook";
    static constexpr std::string_view LOGIN_METHOD_PASSWORD = "Password";
    static constexpr std::string_view LOGIN_METHOD_SSO = "SSO";

    using VonoModel::VonoModel;

    // Whether both the token and the id are present.
    bool canLoginWithSSO() const { return !_authToken.empty() && !id().empty(); }
    const std::string& authToken() const { return _authToken; }
    const std::string& username() const { return _username; }
    const std::string& firstName() const { return _firstName; }
    const std::string& lastName() const { return _lastName; }
    const std::string& facebookId() const { return _facebookId; }
    const std::string& email() const { return _email; }
    double lastConnectionTime() const { return _lastConnectionTime; }
    const std::vector<std::string>& loginMethods() const { return _loginMethods; }
    // The stored picture address; else, with a Facebook id, the social network's public picture
    // of that id; else empty.
    std::string pictureURL() const;
    // "first last" when both are non-empty; else shortName.
    std::string displayName() const;
    // The first name, else the last name, else the username, else "?".
    std::string shortName() const;

    // The base fields and the account's own, by their internal names ("_authToken", ...).
    const ModelFields& fields() const override;

private:
    std::string _authToken;
    std::string _username;
    std::string _firstName;
    std::string _lastName;
    std::string _pictureURL;
    std::string _facebookId;
    std::string _email;
    double _lastConnectionTime = 0;
    std::vector<std::string> _loginMethods;
};

using VonoPotentialAccountPtr = std::shared_ptr<VonoPotentialAccount>;

}  // namespace qx
