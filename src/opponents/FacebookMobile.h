#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/native/FacebookLoginFlow.h"
#include "core/native/IFacebookBridge.h"
#include "core/native/IQXFacebook.h"
#include "platform/Lifetime.h"

namespace qx {

// The app's one Facebook service, over the SDK's bridge: the login flows, the token and its
// permissions, the SDK's Graph requests, the friends reads and request deletions sent straight
// to the Graph API, and the game-request and share-link dialogs. It keeps no friends or player
// data of its own.
class FacebookMobile final : public IQXFacebook {
public:
    // The Graph API version of the direct requests.
    static constexpr const char* GRAPH_VERSION = "v2.9/";
    // Pending requests deleted per session start.
    static constexpr std::size_t BATCH_MAX = 20;
    // The friends asked for at most.
    static constexpr const char* FRIENDS_LIMIT = "1000";

    // graphUrl: the Graph API's root, ending in "/" (the build setting when empty).
    explicit FacebookMobile(std::shared_ptr<IFacebookBridge> bridge, std::string graphUrl = {});
    ~FacebookMobile() override;
    FacebookMobile(const FacebookMobile&) = delete;
    FacebookMobile& operator=(const FacebookMobile&) = delete;

    // IFacebook.
    void initFacebook(const std::string& appId) override;
    bool isLogIn() override;
    bool isLogOut() override { return !isLogIn(); }
    // askReadPermissions with the configured read permissions.
    void loginWithFacebook(Callback successCallback, Callback cancelledCallback, ErrorCallback errorCallback) override;
    void pairWithFacebook(Callback successCallback, Callback cancelledCallback, ErrorCallback errorCallback) override;
    void logout() override;
    std::optional<std::string> getAccessToken() override;
    bool hasPermissions(const std::vector<std::string>& permissions) override;
    void getMyUserInfo(ResultCallback callback, const std::optional<std::vector<std::string>>& fields = std::nullopt) override;
    // A Graph GET by the SDK: one `fields` parameter of the names joined by commas, or none.
    void getUserInfo(const std::string& facebookUserId, ResultCallback callback,
                     const std::optional<std::vector<std::string>>& fields = std::nullopt) override;
    // The first page of the friends who use the app; null on any failure.
    void getFriends(ResultCallback callback) override;
    // The friends who can be invited; null on any failure.
    void getInvitableFriends(ResultCallback callback) override;
    void inviteFriends(const std::string& message, const std::vector<std::string>& recipients = {},
                       ResultCallback callback = nullptr, const std::optional<std::string>& data = std::nullopt) override;
    // Deletes the first BATCH_MAX pending requests in one batch.
    void deleteInvites() override;
    // The share-link dialog; caption, message and source are not sent.
    void post(const std::string& name, const std::string& picture, const std::string& link, const std::string& caption,
              const std::string& description, const std::optional<std::string>& to = std::nullopt,
              ResultCallback callback = nullptr, const std::string& message = "",
              const std::optional<std::string>& source = std::nullopt) override;
    // No liked page is known: always false.
    bool isLikingPageOnFacebook(const std::string& pageId) override;
    // Runs the login flow with exactly these permissions. A flow still waiting for the SDK ends
    // first as cancelled, so that every caller is answered once.
    void askReadPermissions(const std::vector<std::string>& permissions, Callback successCallback,
                            Callback cancelledCallback, ErrorCallback errorCallback) override;
    void logCompletedRegistrationEvent(const std::string& registrationMethod) override;
    void logSpentCreditsEvent(double totalValue, const std::string& contentType, const std::string& contentId) override;
    void logPushNotificationOpenEvent() override;
    void logAppEvent(const std::string& eventName, const Value& parameters = Value()) override;

    // IQXFacebook.
    // The game-request dialog offering the friends who do not use the app.
    void inviteFacebookFriends() override;
    // "send" and "askfor" become those action types, anything else none.
    void sendFrictionlessRequest(const std::string& message, const std::optional<std::string>& actionType = std::nullopt,
                                 const std::optional<std::string>& objectId = std::nullopt,
                                 const std::vector<std::string>& friendsArray = {},
                                 ResultCallback callback = nullptr) override;
    // Always false.
    bool isFrictionlessRecipient(const std::string& facebookId) override;
    FuturePtr initialized() override { return _initialized; }
    // The app clock (ms) at the start of the login flow in progress; -1 when none.
    double openOrReauthorizeSessionFlowInProgress() override { return _flowStartTime; }
    // Forgets the start time only: a late answer of the SDK still reaches the stored callbacks.
    void clearOpenOrReauthorizeSessionCallbacks() override { _flowStartTime = -1; }

private:
    // A GET (or POST) to the Graph API's root + path, the token added; callback gets the
    // parsed reply, or null when it failed in any way.
    void directRequest(const std::string& path, Value parameters, const std::string& method, ResultCallback callback);
    void readFriends(const std::string& path, bool withLimit, ResultCallback callback);
    void showGameRequest(IFacebookBridge::GameRequestContent content, ResultCallback callback);

    std::shared_ptr<IFacebookBridge> _bridge;
    std::string _graphUrl;
    TriggerFuturePtr _initialized = std::make_shared<TriggerFuture>();
    // The flow waiting for the SDK's answer, and when it started.
    std::shared_ptr<FacebookLoginFlow> _flow;
    double _flowStartTime = -1;
    Lifetime _lifetime;
};

}  // namespace qx
