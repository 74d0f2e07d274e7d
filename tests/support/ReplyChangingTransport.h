#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Loop.h"
#include "platform/net/IHttpTransport.h"

namespace qx::test {

// A transport in front of another one that changes one reply on its way back: the n-th request
// to a path, once armed. Every other request and reply passes as it is. It sees every reply
// before any change, for a test that keeps what the server really said.
class ReplyChangingTransport : public IHttpTransport {
public:
    // What becomes of the reply: its body rewritten from the server's (nullopt: as it was) and
    // its status replaced (0: the server's). A status of 400 or more ends the request in an I/O
    // error with the body, as a transport reports one.
    struct Change {
        std::function<std::optional<std::string>(const std::string& body)> body;
        int status = 0;
    };

    explicit ReplyChangingTransport(IHttpTransport& inner) : _inner(inner) {}
    ~ReplyChangingTransport() override;
    ReplyChangingTransport(const ReplyChangingTransport&) = delete;
    ReplyChangingTransport& operator=(const ReplyChangingTransport&) = delete;

    HttpConnection send(const HttpRequest& request, HttpHandlers handlers) override;
    // Closes every relay and so its request on the inner transport.
    void closeAll() override;

    // Changes the reply of the occurrence-th request (1: the next) whose path matches, counted
    // from now on. A pattern matches the URL's path without the leading "/" and the query; "*"
    // stands for one path segment ("api/v3/profile/*/details").
    void arm(std::string pattern, int occurrence, Change change);
    // Whether the armed request was sent, and whether its reply came back changed (false when
    // the change did not apply to the body, which then passed as it was).
    bool asked() const { return _asked; }
    bool changed() const { return _changedAt.has_value(); }
    // When the changed reply came back, on the app's clock.
    std::optional<TimeMs> changedAt() const { return _changedAt; }
    // The idle limit of the armed request, as it was sent.
    TimeMs changedRequestTimeoutMs() const { return _timeoutMs; }

    // Every reply that came back whole, before any change: its path and body.
    std::function<void(const std::string& path, const std::string& body)> onReply;

    // Whether a path matches a pattern as arm reads it.
    static bool matches(const std::string& pattern, const std::string& path);
    // The path of a URL: after the host, without the leading "/" and the query.
    static std::string pathOf(const std::string& url);

private:
    class Relay;
    void ended(Relay* relay);
    void deliverChanged(Relay& relay);

    IHttpTransport& _inner;
    std::map<Relay*, std::shared_ptr<Relay>> _open;
    std::string _pattern;
    int _remaining = 0;
    Change _change;
    bool _asked = false;
    std::optional<TimeMs> _changedAt;
    TimeMs _timeoutMs = 0;
};

}  // namespace qx::test
