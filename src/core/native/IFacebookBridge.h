#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"

namespace qx {

// The native side of the social network's SDK: what the game's Facebook service asks of it.
// Each callback is called once, on the app's thread.
class IFacebookBridge {
public:
    // The SDK's access token: its text and the names of the permissions it grants.
    struct AccessToken {
        std::string token;
        std::vector<std::string> permissions;
    };
    // A login's answer: logged in, cancelled by the player, and the SDK's error text (may be
    // empty).
    using LoginCallback = std::function<void(bool success, bool cancelled, const std::string& errorText)>;
    // A Graph reply or a dialog's result object, as the SDK gives it.
    using ResultCallback = std::function<void(const Value&)>;

    // What a game request asks of its recipients.
    enum class ActionType { None, Send, AskFor };
    // The content of a game-request dialog.
    struct GameRequestContent {
        std::string message;
        // Facebook ids; none lets the player pick.
        std::vector<std::string> recipients;
        std::optional<std::string> objectId;
        std::optional<std::string> data;
        // Offer only the friends who do not use the app.
        bool appNonUsersOnly = false;
        ActionType actionType = ActionType::None;
    };
    // The content of a share-link dialog.
    struct ShareLinkContent {
        std::string title;
        std::string imageUrl;
        std::string link;
        std::string description;
        // Facebook ids to tag.
        std::vector<std::string> peopleIds;
    };

    virtual ~IFacebookBridge() = default;

    // Whether the SDK can run on this device.
    virtual bool isAvailable() = 0;
    // Starts the SDK with the app id; completion runs once it has started.
    virtual void initialize(const std::string& appId, std::function<void()> completion) = 0;
    // The current access token; none without a session.
    virtual std::optional<AccessToken> currentAccessToken() = 0;
    // Asks the player to log in with the read permissions; callback runs once with the answer.
    virtual void logInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) = 0;
    // Ends the session: afterwards there is no access token.
    virtual void logOut() = 0;
    // A Graph request made by the SDK: the path, its parameters (an object of texts, or null
    // for none) and the method; callback gets the reply object (null when there is none).
    virtual void graphRequest(const std::string& path, const Value& parameters, const std::string& method,
                              ResultCallback callback) = 0;
    // The game-request dialog; callback (may be empty) gets the dialog's result object.
    virtual void showGameRequestDialog(const GameRequestContent& content, bool frictionlessRequests,
                                       ResultCallback callback) = 0;
    // The share-link dialog; callback (may be empty) gets the dialog's result object.
    virtual void showShareLinkDialog(const ShareLinkContent& content, ResultCallback callback) = 0;

    // The SDK's app events: the standard completed-registration, spent-credits and
    // push-notification-opened events, and a custom event with text parameters (null for none).
    virtual void logCompletedRegistrationEvent(const std::string& registrationMethod) = 0;
    virtual void logSpentCreditsEvent(double totalValue, const std::string& contentType, const std::string& contentId) = 0;
    virtual void logPushNotificationOpenEvent() = 0;
    virtual void logAppEvent(const std::string& eventName, const Value& parameters) = 0;
};

}  // namespace qx
