/*
 * Adds credentials, version and tracking fields to the caller's data, lists the requests still
 * running and sorts each reply into success, error or unreadable. The constructor enters the
 * request in the list, and _completeEither takes it out before the outcome is delivered; the
 * destructor does so for a request that never ended. _checkForExisting searches the list so that a
 * caller can join a running request. The list has no lock, so requests must be made, ended and
 * destroyed on one thread.
 */
#include "server/VonoServerRequest.h"

#include <algorithm>

#include "app/config/GameConfig.h"
#include "core/util/VonoSdkConstants.h"
#include "core/value/Json.h"
#include "platform/text/Utf8.h"
#include "server/ServerError.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

namespace {

// The requests in flight; each removes itself when it ends or is destroyed.
std::vector<VonoServerRequest*>& vonoServerRequestCurrentCalls() {
    // The pointers own nothing: being listed does not keep a request alive, which is why the
    // destructor has to remove it.
    static std::vector<VonoServerRequest*> calls;
    return calls;
}

}  // namespace

VonoServerRequest::VonoServerRequest(std::string url, Value data, std::string method, double timeout,
                                     std::optional<std::string> auth, std::optional<std::string> userId)
    : VonoJSONRequest(DataLater{}, std::move(url), std::move(method), timeout), _auth(std::move(auth)) {
    // Both or neither: if the token or the user id is missing or empty, neither field is added.
    // _auth keeps the given token even then.
    if (_auth && !_auth->empty() && userId && !userId->empty()) {
        data.set("authToken", *_auth);
        data.set("userId", *userId);
    }
    data.set("clientVersion", std::string(GameConfig::APP_VERSION));
    data.set("apiVersion", std::string(VonoSdkConstants::API_VERSION));
    const TrackingService& tracking = TrackingService::instance();
    if (tracking.sessionId()) data.set("sessionId", *tracking.sessionId());
    if (tracking.installId()) data.set("installId", *tracking.installId());
    // Must follow the fields set above, because setData encodes the data as it stands now.
    setData(data);
    vonoServerRequestCurrentCalls().push_back(this);
}

VonoServerRequest::~VonoServerRequest() { leaveCurrentCalls(); }

void VonoServerRequest::leaveCurrentCalls() { std::erase(vonoServerRequestCurrentCalls(), this); }

// The stored parameter text was taken after the constructor added its fields, so data matches only
// if it already holds the same ones.
VonoServerRequestPtr VonoServerRequest::_checkForExisting(const std::string& url, const Value& data) {
    const std::optional<std::string> text = paramText(data);
    for (VonoServerRequest* call : vonoServerRequestCurrentCalls()) {
        if (call->_url != url || call->_paramString != text) continue;
        if (auto shared = std::static_pointer_cast<VonoServerRequest>(call->self())) return shared;
    }
    return nullptr;
}

void VonoServerRequest::_onLoaderComplete() {
    if (isComplete()) return;
    // Callbacks run by _fail or _complete may drop the last outside reference; this one keeps the
    // members and hooks usable until the method returns.
    auto keepAlive = self();
    _readingReply = true;
    // The log's figure: the reply's length in characters (code points), as the server counts it.
    const std::size_t length = Utf8::characterCount(_responseString);
    Either parsed = Json::parse(_responseString);
    if (parsed.isLeft() || parsed.getRight().isNull()) {
        // A null is as unreadable as a text that is not JSON: there is no reply to look into.
        Value cause = parsed.isLeft() ? parsed.getLeft() : Value("the reply is null");
        _fail(Value(std::make_shared<ServerError>(std::nullopt, cause)));
        // Here the hook runs after the request has failed, while onReplyRead runs before the
        // request ends.
        onReplyUnreadable(length);
        _readingReply = false;
        return;
    }
    const Value reply = parsed.getRight();
    // The hook may end the request itself; the _fail or _complete below then does nothing.
    onReplyRead(reply, length);
    // Emptied before the outcome because the base _complete logs any text still held here.
    _responseString.clear();
    _readingReply = false;
    // A reply that is not an object, such as a list, cannot carry an error and counts as a
    // success.
    if (reply.isObject() && reply.get("error").isSet())
        _fail(Value(ServerError::from(reply)));
    else
        _complete(reply);
}

void VonoServerRequest::onReplyUnreadable(std::size_t) {}

void VonoServerRequest::onReplyRead(const Value&, std::size_t) {}

void VonoServerRequest::_completeEither(Either either) {
    if (isComplete()) return;
    // Done before the callbacks run, so that one of them repeating the same call does not get this
    // ending request from _checkForExisting.
    leaveCurrentCalls();
    VonoJSONRequest::_completeEither(std::move(either));
}

}  // namespace qx
