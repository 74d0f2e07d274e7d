/*
 * Sends shop requests that share a request id with a tracking log, and closes that log by how the
 * reply turns out. The static call starts the log and hands it to the new request. The reply hooks
 * take it out and complete it before the base class handles the reply, while a completion outside
 * reply reading just drops it.
 */
#include "shop/MusicShopRequest.h"

#include "app/Game.h"
#include "app/config/GameConfig.h"
#include "core/util/GUID.h"
#include "core/value/Json.h"
#include "tracking/ServerRequestTracker.h"

namespace qx {

namespace {

std::string appVersion() { return Game::current() ? Game::current()->appVersion() : std::string(GameConfig::APP_VERSION); }

}  // namespace

VonoServerRequestPtr MusicShopRequest::call(const std::string& url, Value data, const std::string& method, double timeout) {
    if (auto existing = _checkForExisting(url, data)) return existing;
    if (data.isNull()) data = Value::object();
    const std::string requestId = GUID::create();
    data.set("clientVersion", appVersion());
    data.set("requestId", requestId);
    ServerRequestLogPtr log = ServerRequestTracker::instance().startServerRequestTracking(url, requestId);
    // Token is private to the class, so make_shared can use the public constructor while other
    // code has to go through call.
    auto request = std::make_shared<MusicShopRequest>(Token(), url, std::move(data), method, timeout, std::move(log));
    request->send();
    return request;
}

MusicShopRequest::MusicShopRequest(Token, std::string url, Value data, std::string method, double timeout,
                                   ServerRequestLogPtr log)
    : QXVonoServerRequest(std::move(url), std::move(data), std::move(method), timeout), _musicShopRequestLog(std::move(log)) {}

void MusicShopRequest::onReplyUnreadable(std::size_t replyLength) {
    // Moving the log out empties the member, so no later path can complete it again.
    if (auto log = std::move(_musicShopRequestLog))
        log->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_BAD_DATA, std::nullopt, static_cast<int>(replyLength));
    QXVonoServerRequest::onReplyUnreadable(replyLength);
}

void MusicShopRequest::onReplyRead(const Value& reply, std::size_t replyLength) {
    if (auto log = std::move(_musicShopRequestLog)) {
        // A readable reply can still be a refusal: {"error":"full"} is logged with the text full,
        // and an error that is not text is logged as its JSON.
        if (reply.isObject() && reply.has("error")) {
            const Value& error = reply.get("error");
            log->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE,
                                         error.isText() ? error.text() : Json::stringify(error),
                                         static_cast<int>(replyLength));
        } else {
            log->completeWithSuccess(static_cast<int>(replyLength));
        }
    }
    QXVonoServerRequest::onReplyRead(reply, replyLength);
}

void MusicShopRequest::_completeEither(Either either) {
    // A repeated completion returns before it touches the log.
    if (isComplete()) return;
    // A transport failure never completes this log either; it lets the log go.
    if (!readingReply()) _musicShopRequestLog.reset();
    QXVonoServerRequest::_completeEither(std::move(either));
}

}  // namespace qx
