#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/async/FutureTimer.h"
#include "platform/CallbackShape.h"
#include "platform/net/HttpConnection.h"
#include "platform/net/HttpIoError.h"
#include "platform/net/HttpRequest.h"
#include "server/ServerCallEvent.h"
#include "tracking/ServerRequestLog.h"

namespace qx {

class ServerCall;
using ServerCallPtr = std::shared_ptr<ServerCall>;

// One call of the endpoint registry: at most two attempts of its HTTP request, the call's
// tracking log, and the caller's callbacks. The success callback gets every reply the server
// sends (error replies too); the failure callback gets transport failures only. A call is held
// by the list of calls in flight from its creation until it is disposed.
class ServerCall : public std::enable_shared_from_this<ServerCall> {
    struct Token {};

public:
    // A call is made at most this many times.
    static constexpr unsigned MAX_ATTEMPTS = 2;
    // The wait before the second attempt.
    static constexpr double RETRY_DELAY_MS = 500;

    using SuccessCallback = std::function<void(const ServerCallEventPtr& event)>;

    // The failure callback, in either of its forms: taking the error event, or the event and a
    // diagnostic text ("url = <url> / t = <epoch seconds>").
    class FailureCallback {
    public:
        using Full = std::function<void(const ServerCallEventPtr& event, const std::string& diagnostic)>;

        FailureCallback() = default;
        FailureCallback(std::nullptr_t) {}  // NOLINT
        template <class Fn, std::enable_if_t<!std::is_same_v<std::decay_t<Fn>, FailureCallback> &&
                                                 !std::is_same_v<std::decay_t<Fn>, std::nullptr_t>,
                                             int> = 0>
        FailureCallback(Fn&& fn) {  // NOLINT
            using F = std::decay_t<Fn>;
            if (detail::isNullCallback(fn)) return;
            if constexpr (std::is_invocable_v<F&, const ServerCallEventPtr&, const std::string&>) {
                _fn = Full(std::forward<Fn>(fn));
            } else {
                static_assert(std::is_invocable_v<F&, const ServerCallEventPtr&>,
                              "a failure callback takes the event, or the event and a diagnostic text");
                _fn = [f = F(std::forward<Fn>(fn))](const ServerCallEventPtr& event, const std::string&) mutable {
                    f(event);
                };
            }
        }

        explicit operator bool() const { return static_cast<bool>(_fn); }
        void operator()(const ServerCallEventPtr& event, const std::string& diagnostic) const {
            if (_fn) _fn(event, diagnostic);
        }

    private:
        Full _fn;
    };

    // Use create.
    ServerCall(Token, HttpRequest request, std::string path, std::string requestId, SuccessCallback successCallback,
               FailureCallback failureCallback);
    ~ServerCall();
    ServerCall(const ServerCall&) = delete;
    ServerCall& operator=(const ServerCall&) = delete;

    // A call of the request for path (as the caller gave it): it gets the registry's idle limit,
    // opens its tracking log and joins the calls in flight. Start it with call().
    static ServerCallPtr create(HttpRequest request, std::string path, std::string requestId,
                                SuccessCallback successCallback, FailureCallback failureCallback);

    // Makes one attempt; a disposed call warns and makes none.
    void call();
    // Leaves the calls in flight and lets go of the request, the log and the loader.
    void dispose();

    // The calls in flight, in creation order.
    static const std::vector<ServerCallPtr>& CURRENT_CALLS();
    // Drops every call in flight (tests).
    static void resetInstance();

    // The request; null once disposed.
    const HttpRequest* urlRequest() const { return _disposed ? nullptr : &_urlRequest; }
    const std::string& path() const { return _path; }
    const std::string& requestId() const { return _requestId; }
    unsigned callAttempts() const { return _callAttempts; }
    // The tracking log; null once disposed.
    const ServerRequestLogPtr& serverRequestLog() const { return _serverRequestLog; }
    bool isDisposed() const { return _disposed; }

private:
    void onProgress(std::string_view bytes, std::int64_t loaded, std::int64_t total);
    void onLoaderComplete();
    void onLoaderIOError(const HttpIoError& error);
    void onSecurityError(const std::string& text);
    void retryLater();
    void fail(const ServerCallEventPtr& event);
    std::string diagnostic() const;

    HttpRequest _urlRequest;
    std::string _path;
    std::string _requestId;
    SuccessCallback _successCallback;
    FailureCallback _failureCallback;
    unsigned _callAttempts = 0;
    HttpConnection _loader;
    ServerCallEvent::Loader _loaded;
    FutureTimerPtr _retryTimer;
    ServerRequestLogPtr _serverRequestLog;
    bool _disposed = false;
};

}  // namespace qx
