#pragma once

#include <memory>
#include <string>

#include "core/async/FutureTimer.h"
#include "core/async/Progressor.h"
#include "platform/net/HttpConnection.h"
#include "platform/net/HttpIoError.h"
#include "platform/net/HttpRequest.h"

namespace qx {

class VonoURLRequest;
using VonoURLRequestPtr = std::shared_ptr<VonoURLRequest>;

// One HTTP request seen as a progress-reporting future: built, sent once, sent a second time
// after an I/O error that leaves hope (no reply yet, or the server's "UnexpectedError"), and
// ended once: completed with the reply text or failed with a ServerError ("NOT_CONNECTED_ERROR",
// "ioError", "securityError", "REQUEST_TIMEOUT"). The time-out, when given, counts from the
// first send and covers both attempts. Make it with std::make_shared, then send().
class VonoURLRequest : public Progressor {
public:
    // A request is sent at most this many times.
    static constexpr unsigned MAX_ATTEMPTS = 2;
    // The failure of a request whose server's identity could not be verified.
    static constexpr std::string_view SECURITY_ERROR = "securityError";
    // The failure of an I/O error without a second chance.
    static constexpr std::string_view IO_ERROR = "ioError";

    using Fields = HttpRequest::Fields;

    // timeout in milliseconds; 0 means none.
    VonoURLRequest(std::string url, Fields fields = {}, std::string method = "POST", double timeout = 0);
    ~VonoURLRequest() override;

    // Builds the request, sends it and returns it.
    static VonoURLRequestPtr call(std::string url, Fields fields = {}, std::string method = "POST", double timeout = 0);

    // Sends the request (once; a request that was sent is not sent again). Returns it.
    VonoURLRequestPtr send();

    const std::string& url() const { return _url; }
    const std::string& method() const { return _request.method; }
    const Fields& fields() const { return _request.fields; }
    // Attempts that ended in an I/O error so far.
    unsigned numAttempts() const { return _numAttempts; }
    // The last HTTP status the connection reported; -1 before.
    int status() const { return _status; }

protected:
    // Opens the connection and issues the request, then writes the send line.
    virtual void _send();
    // The send line: the URL.
    virtual void _logSend();
    // The whole reply arrived: completes with the reply text.
    virtual void _onLoaderComplete();
    // Marks the server as reachable, writes the reply line and completes.
    void _complete(Value value) override;
    // Fails with the error as a ServerError and writes the failure line.
    void _fail(Value error) override;
    // Takes the first outcome only, closes the connection and stops the time-out.
    void _completeEither(Either either) override;

    // Sets the form fields (subclasses that encode them after the base is built).
    void setFields(Fields fields) { _request.fields = std::move(fields); }
    // The URL as logs show it: without its query.
    std::string logUrl() const;

    std::string _url;
    // The reply read so far.
    std::string _responseString;

private:
    void onBytes(std::string_view bytes, std::int64_t loaded, std::int64_t total);
    void onIoError(const HttpIoError& error);
    void onSecurityError(const std::string& text);
    void release();

    HttpRequest _request;
    HttpConnection _connection;
    FutureTimerPtr _timeoutTimer;
    double _timeout;
    unsigned _numAttempts = 0;
    int _status = -1;
    bool _sent = false;
};

}  // namespace qx
