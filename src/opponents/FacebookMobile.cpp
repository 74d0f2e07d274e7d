/*
 * Passes the game's Facebook calls on to the platform's SDK bridge, and sends the friends reads
 * and the deletion of requests itself, as HTTP requests to the Graph API. A login lives in _flow
 * from the moment it is asked for until the SDK answers or a newer login replaces it. Without a
 * bridge, queries give false, no token or a null reply, and dialogs and events do nothing. SDK
 * callbacks that use members check a guard from _lifetime first, because an answer may come after
 * the service is gone.
 */
#include "opponents/FacebookMobile.h"

#include <utility>

#include "app/NativeServiceFactories.h"
#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "core/log/Logger.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "platform/Loop.h"
#include "server/VonoJSONRequest.h"

namespace qx {

namespace {

// The app entry puts the service over its platform's bridge in the registry's facebook slot.
const bool facebookMobileRegistered [[maybe_unused]] = NativeServiceFactories::registerFacebook(
    [](std::shared_ptr<IFacebookBridge> bridge) { return std::make_shared<FacebookMobile>(std::move(bridge)); });

constexpr const char* INIT_TAG = "[Login][FacebookMobile.initFacebook()]";
constexpr const char* LOGIN_TAG = "[Login][FacebookMobile._login]";
constexpr const char* LOGIN_ANSWER_TAG = "[Login][FacebookMobile._loginWithFacebookCallback]";

// The fields of both friends reads, sent as a JSON list.
Value friendFields() { return Value::list({"first_name", "last_name", "picture.width(200).height(200)"}); }

// The comma goes in only once out holds something, so {"first_name", "email"} gives
// "first_name,email" and an empty list gives an empty text.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += ',';
        out += name;
    }
    return out;
}

// An empty optional compares unequal to both texts, so a missing action type ends as None without
// being dereferenced.
IFacebookBridge::ActionType actionTypeOf(const std::optional<std::string>& actionType) {
    if (actionType == "send") return IFacebookBridge::ActionType::Send;
    if (actionType == "askfor") return IFacebookBridge::ActionType::AskFor;
    return IFacebookBridge::ActionType::None;
}

}  // namespace

FacebookMobile::FacebookMobile(std::shared_ptr<IFacebookBridge> bridge, std::string graphUrl)
    : _bridge(std::move(bridge)), _graphUrl(graphUrl.empty() ? GameConfig::FACEBOOK_GRAPH_URL() : std::move(graphUrl)) {
    // directRequest appends its path with no separator, so the root has to end in a slash. back()
    // needs a non-empty string, which means the build setting must not be empty.
    if (_graphUrl.back() != '/') _graphUrl += '/';
}

FacebookMobile::~FacebookMobile() = default;

// --- The SDK and the session

void FacebookMobile::initFacebook(const std::string& appId) {
    Logger::warn(INIT_TAG);
    // Without a usable SDK the future completes at once, so that whoever waits on initialized()
    // goes on instead of waiting for an answer that cannot come.
    if (!_bridge || !_bridge->isAvailable()) {
        _initialized->complete();
        return;
    }
    _initialized->onSuccess([] { Logger::warn(INIT_TAG, "initialized"); });
    // The SDK's callback holds the future weakly: if the service and all other holders have let go
    // of it, a late answer finds nothing to complete.
    std::weak_ptr<TriggerFuture> initialized = _initialized;
    _bridge->initialize(appId, [initialized] {
        if (auto done = initialized.lock()) done->complete();
    });
}

bool FacebookMobile::isLogIn() { return _bridge && _bridge->currentAccessToken().has_value(); }

void FacebookMobile::logout() {
    if (_bridge) _bridge->logOut();
}

std::optional<std::string> FacebookMobile::getAccessToken() {
    if (!_bridge) return std::nullopt;
    // Read from the SDK at each call and not kept here, so a logout or a new login shows in the
    // very next request.
    auto token = _bridge->currentAccessToken();
    if (!token) return std::nullopt;
    return token->token;
}

// Each wanted permission must be among those of the current token. With a token, an empty list
// gives true; without one the answer is false whatever the list holds.
bool FacebookMobile::hasPermissions(const std::vector<std::string>& permissions) {
    if (!_bridge) return false;
    const auto token = _bridge->currentAccessToken();
    if (!token) return false;
    for (const std::string& wanted : permissions) {
        bool granted = false;
        for (const std::string& have : token->permissions) granted = granted || have == wanted;
        if (!granted) return false;
    }
    return true;
}

// --- Logins

void FacebookMobile::loginWithFacebook(Callback successCallback, Callback cancelledCallback, ErrorCallback errorCallback) {
    // When no read permissions are configured, the login still runs, with an empty list.
    askReadPermissions(GameConstants::facebookReadPermissions.value_or(std::vector<std::string>{}),
                       std::move(successCallback), std::move(cancelledCallback), std::move(errorCallback));
}

void FacebookMobile::pairWithFacebook(Callback successCallback, Callback cancelledCallback, ErrorCallback errorCallback) {
    loginWithFacebook(std::move(successCallback), std::move(cancelledCallback), std::move(errorCallback));
}

void FacebookMobile::askReadPermissions(const std::vector<std::string>& permissions, Callback successCallback,
                                        Callback cancelledCallback, ErrorCallback errorCallback) {
    Logger::warn(LOGIN_TAG);
    // The caller still waiting is answered before the next flow replaces it.
    if (auto earlier = std::exchange(_flow, nullptr); earlier && !earlier->isAnswered()) earlier->answer(false, true, "");
    auto flow = std::make_shared<FacebookLoginFlow>(std::move(successCallback), std::move(cancelledCallback),
                                                    std::move(errorCallback));
    _flow = flow;
    _flowStartTime = static_cast<double>(Loop::current().now());
    if (!_bridge) {
        // The flow is cleared before it is answered, so a callback that starts another login at
        // once does not have its new state wiped afterwards. The answer reports neither success
        // nor cancellation.
        _flow = nullptr;
        _flowStartTime = -1;
        flow->answer(false, false, "");
        return;
    }
    // The callback holds the flow itself as well as the guard. The guard protects only the
    // members; the caller gets its answer even when the service no longer exists.
    const Guard alive = _lifetime.guard();
    _bridge->logInWithReadPermissions(
        permissions, [this, alive, flow](bool success, bool cancelled, const std::string& errorText) {
            // A flow that a newer login replaced was already answered as cancelled, so the SDK's
            // late answer to it is dropped here and its caller is not called twice.
            if (flow->isAnswered()) return;
            if (!alive.expired()) {
                Logger::warn(LOGIN_ANSWER_TAG);
                // Only the flow still in progress may reset the start time; the answer to any
                // other flow must leave the current one's state alone. As above, the reset comes
                // before the answer.
                if (_flow == flow) {
                    _flow = nullptr;
                    _flowStartTime = -1;
                }
            }
            flow->answer(success, cancelled, errorText);
        });
}

// --- Graph

void FacebookMobile::getMyUserInfo(ResultCallback callback, const std::optional<std::vector<std::string>>& fields) {
    getUserInfo("me", std::move(callback), fields);
}

void FacebookMobile::getUserInfo(const std::string& facebookUserId, ResultCallback callback,
                                 const std::optional<std::vector<std::string>>& fields) {
    Value parameters;
    // Without fields the parameters stay a null Value, and the Graph API chooses what it returns.
    if (fields) parameters = Value::object({{"fields", joined(*fields)}});
    if (!_bridge) {
        // This answer comes before getUserInfo returns, so callers must have their own state ready
        // before they call.
        if (callback) callback(Value());
        return;
    }
    _bridge->graphRequest(facebookUserId, parameters, "GET", [callback = std::move(callback)](const Value& reply) {
        if (callback) callback(reply);
    });
}

void FacebookMobile::getFriends(ResultCallback callback) { readFriends("me/friends", true, std::move(callback)); }

void FacebookMobile::getInvitableFriends(ResultCallback callback) {
    readFriends("me/invitable_friends", false, std::move(callback));
}

void FacebookMobile::readFriends(const std::string& path, bool withLimit, ResultCallback callback) {
    Value parameters = Value::object({{"fields", friendFields()}});
    // The limit goes only with the friends who play; the invitable friends are read with the page
    // size the Graph API sets itself.
    if (withLimit) parameters.set("limit", FRIENDS_LIMIT);
    directRequest(GRAPH_VERSION + path, std::move(parameters), "GET", std::move(callback));
}

void FacebookMobile::directRequest(const std::string& path, Value parameters, const std::string& method,
                                   ResultCallback callback) {
    // The token goes first, and only when there is one.
    Value data = Value::object();
    if (auto token = getAccessToken()) data.set("access_token", *token);
    if (const ValueObject* given = parameters.asObject())
        for (const auto& [key, value] : *given) data.set(key, value);
    // The address is root, version and path put together: the root, then "v2.9/", then
    // "me/friends" for the friends read.
    auto request = VonoJSONRequest::call(_graphUrl + path, data, method);
    // The callback captures only the caller's function and no member, so it needs no guard. Any
    // failure becomes a null Value, which means the caller learns that the request failed but not
    // why.
    request->onResult([callback = std::move(callback)](const Either& result) {
        if (callback) callback(result.isRight() ? result.getRight() : Value());
    });
}

void FacebookMobile::deleteInvites() {
    if (!_bridge) return;
    const Guard alive = _lifetime.guard();
    // Works in two steps: the SDK reads the pending requests, then one direct POST deletes them as
    // a batch. The guard is checked in between because directRequest uses members.
    _bridge->graphRequest("me/apprequests", Value(), "GET", [this, alive](const Value& reply) {
        if (alive.expired()) return;
        // A null reply, or one without a data list, ends the work here with nothing deleted.
        const Value::List* requests = reply.get("data").asList();
        if (!requests) return;
        Value::List batch;
        for (const Value& request : *requests) {
            const Value& id = request.get("id");
            if (!id.isNull()) batch.push_back(Value::object({{"method", "DELETE"}, {"relative_url", id.toText()}}));
            // Requests without an id are skipped and do not count towards the limit. With 25
            // requests that all have ids, the loop stops after the twentieth, and the other five
            // stay pending until a later call.
            if (batch.size() >= BATCH_MAX) break;
        }
        if (batch.empty()) return;
        // The batch goes as one parameter holding JSON text, the form the Graph API takes it in.
        // No callback is given, so a deletion that fails goes unnoticed and its request simply
        // stays pending.
        directRequest(std::string(GRAPH_VERSION) + "me", Value::object({{"batch", Json::stringify(Value::list(std::move(batch)))}}),
                      "POST", nullptr);
    });
}

// --- Dialogs

void FacebookMobile::showGameRequest(IFacebookBridge::GameRequestContent content, ResultCallback callback) {
    // Without a bridge no dialog opens and the callback is not called, so a caller must not hold
    // up anything else until it comes.
    if (_bridge) _bridge->showGameRequestDialog(content, true, std::move(callback));
}

void FacebookMobile::inviteFacebookFriends() {
    IFacebookBridge::GameRequestContent content;
    content.message = Translations::getText("FACEBOOK_INVITE_MESSAGE");
    content.appNonUsersOnly = true;
    showGameRequest(std::move(content), nullptr);
}

void FacebookMobile::inviteFriends(const std::string& message, const std::vector<std::string>& recipients,
                                   ResultCallback callback, const std::optional<std::string>& data) {
    // An empty list ends here without dialog or callback, because a dialog without recipients
    // would let the player choose them, which is what inviteFacebookFriends is for.
    if (recipients.empty()) return;
    IFacebookBridge::GameRequestContent content;
    content.message = message;
    content.recipients = recipients;
    content.data = data;
    showGameRequest(std::move(content), std::move(callback));
}

void FacebookMobile::sendFrictionlessRequest(const std::string& message, const std::optional<std::string>& actionType,
                                             const std::optional<std::string>& objectId,
                                             const std::vector<std::string>& friendsArray, ResultCallback callback) {
    if (friendsArray.empty()) return;
    IFacebookBridge::GameRequestContent content;
    content.message = message;
    content.recipients = friendsArray;
    content.objectId = objectId;
    // The action type is set even when none was given, as None, while the object id is passed on
    // as it came.
    content.actionType = actionTypeOf(actionType);
    showGameRequest(std::move(content), std::move(callback));
}

void FacebookMobile::post(const std::string& name, const std::string& picture, const std::string& link,
                          const std::string&, const std::string& description, const std::optional<std::string>& to,
                          ResultCallback callback, const std::string&, const std::optional<std::string>&) {
    if (!_bridge) return;
    IFacebookBridge::ShareLinkContent content{name, picture, link, description, {}};
    // With a recipient, peopleIds holds exactly that one id; without one it stays empty.
    if (to) content.peopleIds.push_back(*to);
    _bridge->showShareLinkDialog(content, std::move(callback));
}

bool FacebookMobile::isLikingPageOnFacebook(const std::string&) { return false; }

bool FacebookMobile::isFrictionlessRecipient(const std::string&) { return false; }

// --- App events

void FacebookMobile::logCompletedRegistrationEvent(const std::string& registrationMethod) {
    // Here and in the event methods below, an event without a bridge is dropped, not kept for
    // later.
    if (_bridge) _bridge->logCompletedRegistrationEvent(registrationMethod);
}

void FacebookMobile::logSpentCreditsEvent(double totalValue, const std::string& contentType, const std::string& contentId) {
    if (_bridge) _bridge->logSpentCreditsEvent(totalValue, contentType, contentId);
}

void FacebookMobile::logPushNotificationOpenEvent() {
    if (_bridge) _bridge->logPushNotificationOpenEvent();
}

void FacebookMobile::logAppEvent(const std::string& eventName, const Value& parameters) {
    if (_bridge) _bridge->logAppEvent(eventName, parameters);
}

}  // namespace qx
