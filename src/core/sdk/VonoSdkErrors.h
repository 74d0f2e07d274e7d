#pragma once

#include <string>
#include <string_view>

namespace qx {

// The failure codes shared by the server's replies (their `error` value) and the SDK: a failed
// future or server error carries one of these texts.
class VonoSdkErrors {
public:
    VonoSdkErrors() = delete;

    // This client's API version is no longer served.
    static inline const std::string DEPRECATED_API_VERSION{"DEPRECATED_API_VERSION"};
    // An input/output failure while the device has no network.
    static inline const std::string NOT_CONNECTED{"NOT_CONNECTED_ERROR"};
    // The player's credentials were refused.
    static inline const std::string AUTHENTICATION_FAILED{"AUTHENTICATION_FAILED"};
    // The same refusal as the game server spells it in a reply's `error`.
    static inline const std::string AUTHENTICATION_FAILED_REPLY{"AuthenticationFailed"};
    // A cached reply that is missing or cannot be applied.
    static inline const std::string SERVER_ERROR{"SERVER_ERROR"};
    // A login asked for without the data it needs.
    static inline const std::string INVALID_INPUT{"INVALID_INPUT"};
    // The request's time-out elapsed.
    static inline const std::string REQUEST_TIMEOUT{"REQUEST_TIMEOUT"};
    // A purged request whose reply arrived.
    static inline const std::string REQUEST_PURGED{"REQUEST_PURGED"};
    // The address is not acceptable.
    static inline const std::string INVALID_EMAIL{"INVALID_EMAIL"};
    // An account with that address exists.
    static inline const std::string USER_ALREADY_EXISTS{"USER_ALREADY_EXISTS"};
    // The username is taken.
    static inline const std::string USERNAME_TAKEN{"USERNAME_TAKEN"};
    // The e-mail check found an account with that address.
    static inline const std::string EMAIL_TAKEN{"EMAIL_TAKEN"};
    // An unverified account with that address exists.
    static inline const std::string UNVERIFIED_USER_ALREADY_EXISTS{"UNVERIFIED_USER_ALREADY_EXISTS"};
    // No account for these credentials.
    static inline const std::string USER_NOT_FOUND{"USER_NOT_FOUND"};
    // Wrong password at an e-mail login.
    static inline const std::string INVALID_PASSWORD{"INVALID_PASSWORD"};
    // Too many login attempts.
    static inline const std::string TOO_FREQUENT_ATTEMPTS{"TOO_FREQUENT_ATTEMPTS"};
    // The player cancelled.
    static inline const std::string CANCELLED_BY_USER{"CANCELLED_BY_USER"};
    // The social network refused because the app is turned off there.
    static inline const std::string CANCELLED_BY_SYSTEM{"CANCELLED_BY_SYSTEM"};
    // Any other failure of the Facebook login.
    static inline const std::string FACEBOOK_ERROR{"FACEBOOK_ERROR"};
    // The credentials belong to two accounts.
    static inline const std::string ACCOUNT_CONFLICT{"ACCOUNT_CONFLICT"};
    // The address or Facebook account is paired with another player.
    static inline const std::string LINKED_TO_ANOTHER_ACCOUNT{"LINKED_TO_ANOTHER_ACCOUNT"};
    // The address is already paired with this player.
    static inline const std::string ALREADY_LINKED{"ALREADY_LINKED"};
    // The Facebook token was refused.
    static inline const std::string INVALID_FB_TOKEN{"INVALID_FB_TOKEN"};
    // The validation e-mail was not sent, or its reply was unreadable.
    static inline const std::string VERIFICATION_SENDING_FAILED{"VERIFICATION_SENDING_FAILED"};
    // The player has paired the most addresses allowed.
    static inline const std::string TOO_MANY_EMAILS{"TOO_MANY_EMAILS"};
    // The operation needs a validated address.
    static inline const std::string REQUIRE_VERIFIED_EMAIL{"REQUIRE_VERIFIED_EMAIL"};
    // A chat message without content was to be sent.
    static inline const std::string MESSAGE_NOT_PREPARED_FOR_SENDING{"MESSAGE_NOT_PREPARED_FOR_SENDING"};
    // The chat message is being sent or was sent.
    static inline const std::string MESSAGE_ALREADY_SENT{"MESSAGE_ALREADY_SENT"};

    // Whether code refuses the player's credentials, in either spelling.
    static bool isAuthenticationFailure(std::string_view code) {
        return code == AUTHENTICATION_FAILED || code == AUTHENTICATION_FAILED_REPLY;
    }
};

}  // namespace qx
