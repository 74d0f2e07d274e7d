/*
 * Posts form fields and hands the JSON reply to waiting callbacks. call() sends, the transport's
 * handlers collect the body in _responseString, and replies, security errors and the last I/O
 * error all end in finish(). From there the mapped result goes to the callbacks gathered by
 * push(), or waits in _result for a later push(). _complete stops further sends and late handlers;
 * _hasBeenPurged turns push() into a no-op.
 */
#include "app/preloader/MiniRequest.h"

#include <cmath>

#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "platform/net/IHttpTransport.h"

namespace qx {

namespace {

// A whole number goes without a fraction, as the runtime's own JSON writes it (2, not 2.0).
std::string fieldText(const Value& value) {
    if (value.isText()) return value.text();
    // Below 9.0e15 a double holds whole numbers exactly, so the cast loses nothing: 2.0 becomes
    // "2". Fractions, NaN, infinities and larger values fall through to the JSON text.
    if (value.isReal() && !value.numberText()) {
        const double d = value.toNumber();
        if (std::trunc(d) == d && std::abs(d) < 9.0e15) return std::to_string(static_cast<std::int64_t>(d));
    }
    return Json::stringify(value);
}

HttpRequest::Fields encode(const Value& data) {
    HttpRequest::Fields fields;
    if (!data.isObject()) return fields;
    for (const auto& [name, value] : *data.asObject()) {
        if (value.isNull()) continue;
        fields.emplace_back(name, fieldText(value));
    }
    return fields;
}

}  // namespace

MiniRequest::MiniRequest(std::string url, Value data, MapResultCallback mapResultCallback, bool trackErrors)
    : _url(std::move(url)), _data(std::move(data)), _mapResultCallback(std::move(mapResultCallback)), _trackErrors(trackErrors) {}

std::shared_ptr<MiniRequest> MiniRequest::failed() {
    auto request = std::make_shared<MiniRequest>(std::string(), Value());
    request->_complete = true;
    request->_hasBeenPurged = true;
    return request;
}

void MiniRequest::call() {
    if (_hasBeenPurged || _complete) return;
    HttpRequest request;
    request.url = _url;
    request.method = "POST";
    request.fields = encode(_data);
    // A request in flight keeps itself alive through its handlers, which the transport drops
    // when the request ends.
    std::shared_ptr<MiniRequest> self = shared_from_this();
    HttpHandlers handlers;
    handlers.progress = [self](std::string_view bytes, std::int64_t, std::int64_t) { self->_responseString.append(bytes); };
    handlers.complete = [self] { self->onComplete(); };
    handlers.ioError = [self](const HttpIoError& error) { self->onIoError(error); };
    handlers.securityError = [self](const std::string&) { self->onSecurityError(); };
    _connection = IHttpTransport::current().send(request, std::move(handlers));
}

void MiniRequest::push(Callback callback) {
    if (_hasBeenPurged || !callback) return;
    _callbacks.push_back(std::move(callback));
    // A reply that came with nobody waiting goes to this caller at once.
    if (_complete) finish(_result, false);
}

void MiniRequest::onIoError(const HttpIoError& error) {
    if (_complete) return;
    reportError(error.id, {});
    // _callAttempt is 0 and 1 at the first two errors, which re-send; the third finds 2 and
    // finishes. The partial body is cleared after the report has quoted it and before the next
    // reply is appended.
    if (_callAttempt < MAX_CALL_ATTEMPS) {
        _responseString.clear();
        ++_callAttempt;
        call();
        return;
    }
    finish(Value(), true);
}

void MiniRequest::onSecurityError() {
    if (_complete) return;
    reportError(SECURITY_ERROR_ID);
    finish(Value(), true);
}

void MiniRequest::onComplete() {
    if (_complete) return;
    const Either parsed = Json::parse(_responseString);
    if (parsed.isLeft()) {
        reportError(PARSE_ERROR_ID, ": " + parsed.getLeft().toText());
        finish(Value(), true);
        return;
    }
    finish(parsed.getRight(), false);
}

void MiniRequest::finish(Value reply, bool failed) {
    // Dropping the connection may release the handlers that own this object, so a local reference
    // holds it until the callbacks have run.
    auto keepAlive = weak_from_this().lock();
    _complete = true;
    _connection = HttpConnection();
    if (reply.isObject()) reply.set("requestData", _data);
    const Value result = _mapResultCallback ? _mapResultCallback(reply) : reply;
    _result = result;
    if (result.isObject() && result.has("error")) reportError(ERROR_SERVER_REQUEST_CUSTOM_RESPONSE);

    std::vector<Callback> callbacks = std::move(_callbacks);
    _callbacks.clear();
    // Purging follows the error report, which reads _url, _data and _responseString, and precedes
    // the callbacks, so a push() made inside one is ignored. A success with nobody waiting stays
    // unpurged for a later push().
    if (!callbacks.empty() || failed) purge();
    for (const Callback& callback : callbacks) callback(result);
}

void MiniRequest::purge() {
    _hasBeenPurged = true;
    _url.clear();
    _data = Value();
    _responseString.clear();
    _connection = HttpConnection();
}

void MiniRequest::reportError(int errorId, const std::string& suffix) const {
    if (!_trackErrors) return;
    // The tokens are removed from a deep copy because _data is still needed for re-sends and for
    // "requestData".
    Value sent = _data.isObject() ? _data.deepCopy() : Value::object();
    sent.remove("authToken");
    sent.remove("fbToken");
    const std::string message = "Request: " + _url + " " + Json::stringify(sent) + suffix;
    trackEvent("clientLog", Value::object({{"level", 5},
                                           {"errorId", errorId},
                                           {"message", Logger::redactText(message)},
                                           {"stackTrace", Logger::redactText("Response: " + _responseString)}}));
}

}  // namespace qx
