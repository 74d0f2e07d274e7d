/*
 * Runs one HTTP request of the endpoint registry through up to two attempts and reports its end to
 * the caller's callbacks and the tracking log. create puts the call in a shared list that keeps it
 * alive, and call sends an attempt whose handlers lead to completion, an I/O error or a security
 * error. Each of these either schedules a retry or runs a callback and then disposes the call,
 * which takes it off the list.
 */
#include "server/ServerCall.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "platform/net/IHttpTransport.h"
#include "tracking/ServerRequestTracker.h"

namespace qx {

namespace {

const InstanceResets::Registration serverCallResetRegistration(InstanceResets::Game, &ServerCall::resetInstance);

// The registry's idle limit of every call.
constexpr TimeMs TIMEOUT_MS = 60000;

// These are owning pointers. The transport handlers and the retry timer hold weak ones, so this
// list is what keeps a running call alive when its creator drops it.
std::vector<ServerCallPtr>& currentCalls() {
    static std::vector<ServerCallPtr> calls;
    return calls;
}

// The device's connection state; a device without a network service counts as online.
bool deviceIsConnected() {
    auto registry = NativeServiceRegistry::instance();
    if (!registry || !registry->networkInfo()) return true;
    return registry->networkInfo()->isConnected();
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

ServerCall::ServerCall(Token, HttpRequest request, std::string path, std::string requestId,
                       SuccessCallback successCallback, FailureCallback failureCallback)
    : _urlRequest(std::move(request)),
      _path(std::move(path)),
      _requestId(std::move(requestId)),
      _successCallback(std::move(successCallback)),
      _failureCallback(std::move(failureCallback)) {}

// dispose cannot do this work here, because shared_from_this throws once the last owner is gone.
ServerCall::~ServerCall() {
    // Pausing cancels the loop's timer, which holds the timer future.
    if (auto timer = std::move(_retryTimer)) timer->pause();
}

ServerCallPtr ServerCall::create(HttpRequest request, std::string path, std::string requestId,
                                 SuccessCallback successCallback, FailureCallback failureCallback) {
    // The platform's transport never uses an HTTP cache.
    request.idleTimeoutMs = TIMEOUT_MS;
    auto serverCall = std::make_shared<ServerCall>(Token{}, std::move(request), std::move(path), std::move(requestId),
                                                   std::move(successCallback), std::move(failureCallback));
    serverCall->_serverRequestLog =
        ServerRequestTracker::instance().startServerRequestTracking(serverCall->_path, serverCall->_requestId);
    currentCalls().push_back(serverCall);
    return serverCall;
}

const std::vector<ServerCallPtr>& ServerCall::CURRENT_CALLS() { return currentCalls(); }

void ServerCall::resetInstance() {
    // Taken out first: a call's end may start or end others.
    std::vector<ServerCallPtr> calls = std::exchange(currentCalls(), {});
    for (const ServerCallPtr& c : calls) c->_loader.close();
}

// Runs for the first attempt and again from the retry timer. Closing the loader first ends the
// previous attempt's connection before a new one is opened.
void ServerCall::call() {
    _loader.close();
    if (_disposed) {
        Logger::warn("ServerCall.call", "You can't call a disposed ServerCall, requestId = " + _requestId);
        return;
    }
    // Counted before sending, so the handlers see 1 during the first attempt and 2 during the
    // second. A retry needs a count below MAX_ATTEMPTS, so the second attempt is the last.
    ++_callAttempts;
    if (_serverRequestLog) _serverRequestLog->incrementNumAttempts();
    // Without this, bytes from a failed attempt would stand in front of the new reply.
    _loaded = {};
    // The call owns the connection that these handlers are given to. Strong pointers in them could
    // form a cycle.
    std::weak_ptr<ServerCall> weak = weak_from_this();
    HttpHandlers handlers;
    handlers.progress = [weak](std::string_view bytes, std::int64_t loaded, std::int64_t total) {
        if (auto c = weak.lock()) c->onProgress(bytes, loaded, total);
    };
    handlers.complete = [weak] {
        if (auto c = weak.lock()) c->onLoaderComplete();
    };
    handlers.ioError = [weak](const HttpIoError& error) {
        if (auto c = weak.lock()) c->onLoaderIOError(error);
    };
    handlers.securityError = [weak](const std::string& text) {
        if (auto c = weak.lock()) c->onSecurityError(text);
    };
    // The request is not moved, because a retry sends it again.
    _loader = IHttpTransport::current().send(_urlRequest, std::move(handlers));
}

void ServerCall::onProgress(std::string_view bytes, std::int64_t loaded, std::int64_t total) {
    _loaded.data.append(bytes);
    // A total of 0 or less counts as unknown, and the loaded figure stands in. Loaded 400 of 1000
    // gives 1000, and loaded 400 with total 0 gives 400.
    _loaded.bytesTotal = total > 0 ? total : loaded;
}

void ServerCall::onLoaderComplete() {
    if (_disposed) return;
    // dispose drops the list's pointer, which may be the last one, while this method is still
    // using members.
    auto keepAlive = shared_from_this();
    const std::string& reply = _loaded.data;
    const int size = static_cast<int>(_loaded.bytesTotal);
    // The test is on the exact first characters. An "error" key further in, or a space after the
    // brace, is logged as a success, and the callback receives the reply either way.
    if (!reply.empty() && reply.starts_with("{\"error\"")) {
        if (_serverRequestLog) {
            if (contains(reply, "AuthenticationFailed"))
                _serverRequestLog->completeWithCustomWarning(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, reply, size);
            else
                _serverRequestLog->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_CUSTOM_RESPONSE, reply, size);
        }
        // On the first attempt the count is 1, so this reply leads to a new attempt after 500 ms
        // and the caller does not see it. On the second the count is 2, and the reply goes to the
        // success callback.
        if (contains(reply, "WrongAnswersFormat") && _callAttempts < MAX_ATTEMPTS) {
            Logger::warn("Retry - error message", reply + ", requestId = " + _requestId);
            retryLater();
            return;
        }
    } else if (_serverRequestLog) {
        // An empty reply is an error for the log, yet the success callback still runs, with empty
        // data.
        if (!reply.empty())
            _serverRequestLog->completeWithSuccess(size);
        else
            _serverRequestLog->completeWithCustomError(ErrorType::ERROR_SERVER_REQUEST_NO_DATA, std::nullopt, size);
    }
    auto event = std::make_shared<ServerCallEvent>(std::string(ServerCallEvent::COMPLETE), _loaded);
    try {
        if (_successCallback) _successCallback(event);
    } catch (const std::exception& e) {
        // Reported here instead of raised again: nothing above a callback could handle it.
        Logger::caughtError(Error(std::string(e.what()) + ": " + _urlRequest.url));
    } catch (...) {
        Logger::caughtError(Error("unknown error: " + _urlRequest.url));
    }
    // Placed after the catch blocks so that a callback that throws still leaves the list of calls
    // in flight.
    dispose();
}

void ServerCall::onLoaderIOError(const HttpIoError& error) {
    if (_disposed) return;
    auto keepAlive = shared_from_this();
    // The error's own body is used only when no bytes arrived through onProgress.
    if (_loaded.data.empty() && !error.body.empty()) {
        _loaded.data = error.body;
        _loaded.bytesTotal = static_cast<std::int64_t>(error.body.size());
    }
    // A retry is worth making when nothing came back or the body is exactly "UnexpectedError". A
    // failure with any other 120-byte body is reported at once, as is one on a device that is
    // offline.
    const bool hopeful = _loaded.bytesTotal == 0 || _loaded.data == "UnexpectedError";
    if (_callAttempts < MAX_ATTEMPTS && hopeful && deviceIsConnected()) {
        Logger::warn("[ServerCall.onLoaderIOError] ERROR", _urlRequest.url + ", will retry");
        retryLater();
        return;
    }
    fail(std::make_shared<ServerCallEvent>(std::string(ServerCallEvent::IO_ERROR), _loaded, error.id, error.text));
}

void ServerCall::onSecurityError(const std::string& text) {
    if (_disposed) return;
    auto keepAlive = shared_from_this();
    // The server's identity could not be verified: another attempt would meet the same server.
    fail(std::make_shared<ServerCallEvent>(std::string(ServerCallEvent::SECURITY_ERROR), _loaded,
                                           ServerCallEvent::SECURITY_ERROR_ID, text));
}

void ServerCall::retryLater() {
    // Pausing the earlier timer keeps two pending retries from both calling.
    if (auto previous = std::move(_retryTimer)) previous->pause();
    _retryTimer = FutureTimer::delay(RETRY_DELAY_MS);
    std::weak_ptr<ServerCall> weak = weak_from_this();
    _retryTimer->onSuccess([weak] {
        if (auto c = weak.lock()) c->call();
    });
}

void ServerCall::fail(const ServerCallEventPtr& event) {
    // The log is left uncompleted for a URL with "ping" anywhere in it.
    if (_serverRequestLog && !contains(_urlRequest.url, "ping"))
        _serverRequestLog->completeWithFailureIOError(event->errorID, _urlRequest.url + " : " + event->text);
    try {
        // An empty failure callback does nothing when invoked. The diagnostic is made here because
        // dispose clears the URL it quotes.
        _failureCallback(event, diagnostic());
    } catch (const std::exception& e) {
        Logger::caughtError(Error(std::string(e.what()) + ": " + _urlRequest.url));
    } catch (...) {
        Logger::caughtError(Error("unknown error: " + _urlRequest.url));
    }
    dispose();
}

std::string ServerCall::diagnostic() const {
    // Whole seconds, rounded down: 5999 ms gives 5.
    const auto seconds = static_cast<std::int64_t>(std::floor(Loop::current().epochMs() / 1000.0));
    // A URL can only carry a credential in its query; the diagnostic is shown in popups.
    return Logger::redactText("url = " + _urlRequest.url + " / t = " + std::to_string(seconds));
}

void ServerCall::dispose() {
    if (_disposed) return;
    // Set before anything is released, so a handler or a second dispose that arrives meanwhile
    // returns early.
    _disposed = true;
    // Taken before the erase, since the list may hold the last pointer and the lines below still
    // use members.
    auto keepAlive = shared_from_this();
    std::erase(currentCalls(), keepAlive);
    _urlRequest = {};
    _serverRequestLog.reset();
    _loader.close();
    if (auto timer = std::move(_retryTimer)) timer->pause();
}

}  // namespace qx
