/*
 * Builds the game server's tracked requests: it resolves the URL, fills the data with common
 * fields, opens a tracking log, and completes that log once the reply is known. The static call
 * creates and sends in one step, while the protected constructor does the same preparation for
 * subclasses and leaves sending to the caller. The log sits in one member from construction until
 * a reply or a transport failure takes it out, so a request reports at most one outcome.
 */
#include "server/QXVonoServerRequest.h"

#include "core/util/GUID.h"
#include "core/value/Json.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "tracking/ServerRequestTracker.h"

namespace qx {

VonoServerRequestPtr QXVonoServerRequest::call(const std::string& path, Value data, const std::string& method,
                                               double timeout) {
    const std::string url = path.find("http") != std::string::npos ? path : ServerCallManager::getUrlForPath(path);
    // This lookup has to come before the data is changed and before a log starts. A repeated call
    // then returns the running request without a second requestId or a second log.
    if (auto existing = _checkForExisting(url, data)) return existing;

    const std::optional<std::string> auth = SessionController::instance().getServerToken();
    if (data.isNull()) data = Value::object();
    const std::optional<std::string> userId = SessionProxy::instance().getUserId();
    // A userId already in the data wins over the session's. The session's id still goes to the
    // base class separately.
    if (!data.has("userId") && userId) data.set("userId", *userId);
    const std::string requestId = GUID::create();
    data.set("requestId", requestId);
    // The log gets the same requestId as the data, which ties the tracked entry to the request the
    // server receives.
    ServerRequestLogPtr log = ServerRequestTracker::instance().startServerRequestTracking(url, requestId);

    auto request = std::make_shared<QXVonoServerRequest>(Token{}, url, data, method, timeout, auth, userId, std::move(log));
    request->send();
    return request;
}

QXVonoServerRequest::QXVonoServerRequest(Token, std::string url, Value data, std::string method, double timeout,
                                         std::optional<std::string> auth, std::optional<std::string> userId,
                                         ServerRequestLogPtr log)
    : VonoServerRequest(std::move(url), std::move(data), std::move(method), timeout, std::move(auth), std::move(userId)),
      _serverRequestLog(std::move(log)) {}

QXVonoServerRequest::Prepared QXVonoServerRequest::prepare(const std::string& url, Value data) {
    Prepared prepared;
    prepared.auth = SessionController::instance().getServerToken();
    if (data.isNull()) data = Value::object();
    prepared.userId = SessionProxy::instance().getUserId();
    if (!data.has("userId") && prepared.userId) data.set("userId", *prepared.userId);
    const std::string requestId = GUID::create();
    data.set("requestId", requestId);
    prepared.log = ServerRequestTracker::instance().startServerRequestTracking(url, requestId);
    prepared.data = std::move(data);
    return prepared;
}

// The url is passed as a copy because prepare reads it in the same argument list, and the order in
// which arguments are evaluated is unspecified.
QXVonoServerRequest::QXVonoServerRequest(std::string url, Value data, std::string method, double timeout)
    : QXVonoServerRequest(prepare(url, std::move(data)), url, std::move(method), timeout) {}

// The base class is initialised before the member, so data, auth and userId are moved out first
// and the log last. Each part of prepared is moved once.
QXVonoServerRequest::QXVonoServerRequest(Prepared prepared, std::string url, std::string method, double timeout)
    : VonoServerRequest(std::move(url), std::move(prepared.data), std::move(method), timeout, std::move(prepared.auth),
                        std::move(prepared.userId)),
      _serverRequestLog(std::move(prepared.log)) {}

void QXVonoServerRequest::onReplyUnreadable(std::size_t replyLength) {
    if (auto log = std::move(_serverRequestLog))
        log->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_BAD_DATA, std::nullopt, static_cast<int>(replyLength));
}

void QXVonoServerRequest::onReplyRead(const Value& reply, std::size_t replyLength) {
    // Taking the log out of the member first means a later completion finds nothing left to
    // report.
    auto log = std::move(_serverRequestLog);
    if (!log) return;
    if (reply.isObject() && reply.has("error")) {
        const Value& error = reply.get("error");
        // A text error is used as it stands and anything else is written as JSON. The error "Busy"
        // is logged as "Busy:" followed by logUrl().
        const std::string text = error.isText() ? error.text() : Json::stringify(error);
        log->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, text + ":" + logUrl(),
                                     static_cast<int>(replyLength));
    } else {
        log->completeWithSuccess(static_cast<int>(replyLength));
    }
}

void QXVonoServerRequest::_completeEither(Either either) {
    // A second completion stops here, before it can touch the log or reach the base class.
    if (isComplete()) return;
    // A request that failed in transport never completes its log; it lets the log go.
    if (!readingReply()) _serverRequestLog.reset();
    VonoServerRequest::_completeEither(std::move(either));
}

}  // namespace qx
