/*
 * Runs one HTTP request to a single outcome. send starts the optional time-out, then _send opens a
 * connection whose handlers feed the request: bytes gather in _responseString, and the end of the
 * reply, an I/O error or a security error leads on to _complete or _fail. An I/O error may instead
 * lead back to _send for another attempt. _completeEither frees the connection and the timer
 * before it hands the outcome to the Progressor base. Methods that may run callbacks hold self()
 * first, since a callback can release the last other reference.
 */
#include "server/VonoURLRequest.h"

#include <exception>
#include <vector>

#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "core/log/VonoLogger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSdkErrors.h"
#include "platform/net/IHttpTransport.h"
#include "server/ServerError.h"

namespace qx {

namespace {

// The device's connection state; a device without a network service counts as online.
bool vonoURLRequestDeviceIsConnected() {
    auto registry = NativeServiceRegistry::instance();
    if (!registry || !registry->networkInfo()) return true;
    return registry->networkInfo()->isConnected();
}

}  // namespace

VonoURLRequest::VonoURLRequest(std::string url, Fields fields, std::string method, double timeout)
    : _url(std::move(url)), _timeout(timeout) {
    _request.url = _url;
    _request.method = std::move(method);
    _request.fields = std::move(fields);
}

VonoURLRequest::~VonoURLRequest() = default;

VonoURLRequestPtr VonoURLRequest::call(std::string url, Fields fields, std::string method, double timeout) {
    auto request = std::make_shared<VonoURLRequest>(std::move(url), std::move(fields), std::move(method), timeout);
    return request->send();
}

VonoURLRequestPtr VonoURLRequest::send() {
    auto me = std::static_pointer_cast<VonoURLRequest>(self());
    // Without a self() nothing is sent and the result is null, so a shared pointer must own the
    // request before this call.
    if (!me || _sent || isComplete()) return me;
    _sent = true;
    if (_timeout > 0) {
        // The request holds the timer, so a strong reference in the timer's callback would make
        // the two keep each other alive.
        std::weak_ptr<VonoURLRequest> weak = me;
        _timeoutTimer = FutureTimer::delay(_timeout);
        _timeoutTimer->onSuccess([weak] {
            // release empties _timeoutTimer, so an empty one means that the request is already
            // ending.
            if (auto r = weak.lock(); r && r->_timeoutTimer && !r->isComplete())
                r->_fail(Value(VonoSdkErrors::REQUEST_TIMEOUT));
        });
    }
    // The time-out is set up here and not in _send, because a second attempt calls _send again and
    // must not get fresh time.
    _send();
    return me;
}

void VonoURLRequest::_send() {
    auto me = std::static_pointer_cast<VonoURLRequest>(self());
    // The handlers keep the request alive while the connection is open.
    HttpHandlers handlers;
    handlers.status = [me](int status) { me->_status = status; };
    handlers.progress = [me](std::string_view bytes, std::int64_t loaded, std::int64_t total) {
        me->onBytes(bytes, loaded, total);
    };
    handlers.complete = [me] { me->_onLoaderComplete(); };
    handlers.ioError = [me](const HttpIoError& error) { me->onIoError(error); };
    handlers.securityError = [me](const std::string& text) { me->onSecurityError(text); };
    // _request is passed without being moved from, since a second attempt sends it again.
    _connection = IHttpTransport::current().send(_request, std::move(handlers));
    _logSend();
}

void VonoURLRequest::_logSend() { VonoLogger::info("VonoURLRequest -     SEND", {logUrl()}); }

void VonoURLRequest::onBytes(std::string_view bytes, std::int64_t loaded, std::int64_t total) {
    if (isComplete()) return;
    _responseString.append(bytes);
    // Without an announced length the share cannot be known; it counts as all of it.
    _updateProgress(total > 0 ? static_cast<double>(loaded) / static_cast<double>(total) : 1.0);
}

void VonoURLRequest::_onLoaderComplete() {
    if (isComplete()) return;
    _complete(Value(_responseString));
}

void VonoURLRequest::onIoError(const HttpIoError& error) {
    if (isComplete()) return;
    auto keepAlive = self();
    ++_numAttempts;
    // Bytes already received take precedence. The error's own body fills in when there are none,
    // so that the check for "UnexpectedError" can see it.
    if (_responseString.empty()) _responseString = error.body;
    VonoLogger::warn("VonoURLRequest -   IOERROR", {logUrl(), "id: " + std::to_string(error.id),
                                                    "status: " + std::to_string(_status),
                                                    "attempts: " + std::to_string(_numAttempts)});
    const bool connected = vonoURLRequestDeviceIsConnected();
    // Any other non-empty text is taken as the server's answer, and asking again is ruled out.
    const bool hopeful = _responseString.empty() || _responseString.find("UnexpectedError") != std::string::npos;
    // The count already includes this error: with MAX_ATTEMPTS at 2, the first error gives 1 < 2
    // and may send again, the second gives 2 and fails.
    if (_numAttempts < MAX_ATTEMPTS && connected && hopeful) {
        // Otherwise the second reply would be appended to the text of the failed attempt.
        _responseString.clear();
        _send();
        return;
    }
    // Being offline decides the kind of failure whatever the number of attempts, and the SDK is
    // told before the callbacks run.
    if (!connected) {
        Vono::setIsConnected(vono_sdk, false);
        _fail(Value(VonoSdkErrors::NOT_CONNECTED));
        return;
    }
    _fail(Value(IO_ERROR));
}

void VonoURLRequest::onSecurityError(const std::string&) {
    if (isComplete()) return;
    auto keepAlive = self();
    _fail(Value(SECURITY_ERROR));
}

void VonoURLRequest::_complete(Value value) {
    if (isComplete()) return;
    auto keepAlive = self();
    Vono::setIsConnected(vono_sdk, true);
    std::vector<std::string> details{logUrl()};
    // Relies on _responseString still holding the reply; if a subclass has cleared it, the line
    // shows the URL alone.
    if (!_responseString.empty()) details.push_back(Logger::redact(Value(_responseString)).toText());
    VonoLogger::info("VonoURLRequest - RESPONSE", details);
    Progressor::_complete(std::move(value));
}

void VonoURLRequest::_fail(Value error) {
    if (isComplete()) return;
    auto keepAlive = self();
    // Converted before logging, so the log line and the listeners get the same ServerError
    // whatever value was passed in.
    ServerErrorPtr serverError = ServerError::of(error);
    VonoLogger::warn("VonoURLRequest -     FAIL", {logUrl(), serverError->toString()});
    Progressor::_fail(Value(serverError));
}

void VonoURLRequest::_completeEither(Either either) {
    if (isComplete()) return;
    auto keepAlive = self();
    // Comes before the outcome is delivered, so callbacks find the connection closed and the
    // time-out stopped.
    release();
    // An exception thrown while the outcome is delivered is logged and ends here, so it does not
    // reach the transport or timer code that reported the event.
    try {
        Progressor::_completeEither(std::move(either));
    } catch (const std::exception& e) {
        Logger::caughtError(Error(std::string(e.what()) + ": " + logUrl()));
    } catch (...) {
        Logger::caughtError(Error("unknown error: " + logUrl()));
    }
}

void VonoURLRequest::release() {
    _connection.close();
    // Pausing cancels the loop's timer, which holds the timer future.
    if (auto timer = std::move(_timeoutTimer)) timer->pause();
}

// "/play?id=7" gives "/play". Without a '?' find returns npos and substr keeps the whole URL.
std::string VonoURLRequest::logUrl() const { return _url.substr(0, _url.find('?')); }

}  // namespace qx
