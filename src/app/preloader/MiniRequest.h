#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/preloader/PreloaderTracking.h"
#include "core/value/Value.h"
#include "platform/net/HttpConnection.h"

namespace qx {

struct HttpIoError;

// The preloader's minimal request: one form-encoded POST to a full address with up to two
// immediate re-sends after I/O errors, a JSON reply, and callers waiting in a list. The result
// is delivered once: to the callers waiting when it arrives, else to the first caller that
// pushes afterwards; then the request is used up. Failures deliver none (and are reported as
// client-log events when the creator asks). Made with std::make_shared: a request in flight
// keeps itself alive until it ends.
class MiniRequest : public PreloaderTracking, public std::enable_shared_from_this<MiniRequest> {
public:
    using Callback = std::function<void(const Value&)>;
    using MapResultCallback = std::function<Value(const Value&)>;

    // Re-sends after I/O errors: a request is sent at most three times.
    static constexpr int MAX_CALL_ATTEMPS = 2;
    // The error ids of a failed TLS check and of a reply that is not JSON.
    static constexpr int SECURITY_ERROR_ID = 2048;
    static constexpr int PARSE_ERROR_ID = 1132;
    // The client error of a reply that holds an `error` key.
    static constexpr int ERROR_SERVER_REQUEST_CUSTOM_RESPONSE = 20103;

    // A request of data's fields to url; mapResultCallback maps the reply (or none) to the
    // result; with trackErrors, failures and error replies send client-log events.
    MiniRequest(std::string url, Value data, MapResultCallback mapResultCallback = nullptr, bool trackErrors = false);
    ~MiniRequest() override = default;
    MiniRequest(const MiniRequest&) = delete;
    MiniRequest& operator=(const MiniRequest&) = delete;

    // A request that has already failed and is used up: it never calls anybody.
    static std::shared_ptr<MiniRequest> failed();

    // Encodes the fields and posts them: texts as they are, none left out, anything else as
    // its JSON text.
    void call();
    // Hands over a callback for the result (an object, or none after a failure).
    void push(Callback callback);

    // Completion has run (success or failure).
    bool complete() const { return _complete; }
    // The kept result, until it is delivered.
    const Value& result() const { return _result; }
    // The request is used up: nobody will be called any more.
    bool hasBeenPurged() const { return _hasBeenPurged; }

private:
    void onIoError(const HttpIoError& error);
    void onSecurityError();
    void onComplete();
    void finish(Value reply, bool failed);
    void purge();
    // A client-log event of a failure (when the request reports errors).
    void reportError(int errorId, const std::string& suffix = {}) const;

    std::string _url;
    Value _data;
    MapResultCallback _mapResultCallback;
    bool _trackErrors;
    int _callAttempt = 0;
    std::string _responseString;
    bool _complete = false;
    Value _result;
    std::vector<Callback> _callbacks;
    bool _hasBeenPurged = false;
    HttpConnection _connection;
};

}  // namespace qx
