#include "support/ReplyChangingTransport.h"

#include <utility>

namespace qx::test {

// One request passed on: the sender's handlers, the inner request, and the reply as it comes.
class ReplyChangingTransport::Relay : public IHttpConnection, public std::enable_shared_from_this<Relay> {
public:
    Relay(ReplyChangingTransport& owner, std::string path, HttpHandlers handlers, bool target)
        : owner(&owner), path(std::move(path)), handlers(std::move(handlers)), target(target) {}

    void close() override {
        if (!_open) return;
        _open = false;
        handlers = {};
        inner.close();
        if (owner) owner->ended(this);
    }
    bool isOpen() const override { return _open; }

    // The sender's handler, while the request is open.
    template <class F>
    F handler(F HttpHandlers::*member) const {
        return _open ? handlers.*member : F();
    }
    // Ends the request, once; the handler to call last is taken first.
    template <class F>
    F end(F HttpHandlers::*member) {
        F fn = handler(member);
        if (_open) {
            _open = false;
            handlers = {};
            if (owner) owner->ended(this);
        }
        return fn;
    }

    ReplyChangingTransport* owner;
    const std::string path;
    HttpHandlers handlers;
    const bool target;
    HttpConnection inner;
    int status = 0;
    HttpHeaders headers;
    std::string body;

private:
    bool _open = true;
};

ReplyChangingTransport::~ReplyChangingTransport() {
    auto open = std::move(_open);
    for (auto& [relay, kept] : open) {
        kept->owner = nullptr;
        kept->close();
    }
}

void ReplyChangingTransport::closeAll() {
    auto open = std::exchange(_open, {});
    for (auto& [relay, kept] : open) kept->close();
}

std::string ReplyChangingTransport::pathOf(const std::string& url) {
    std::string rest = url;
    if (const auto scheme = rest.find("://"); scheme != std::string::npos) {
        const auto slash = rest.find('/', scheme + 3);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    }
    if (const auto query = rest.find_first_of("?#"); query != std::string::npos) rest.resize(query);
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    return rest;
}

bool ReplyChangingTransport::matches(const std::string& pattern, const std::string& path) {
    std::size_t p = 0;
    std::size_t s = 0;
    while (p < pattern.size()) {
        if (pattern[p] == '*') {
            while (s < path.size() && path[s] != '/') ++s;
            ++p;
            continue;
        }
        if (s >= path.size() || pattern[p] != path[s]) return false;
        ++p;
        ++s;
    }
    return s == path.size();
}

void ReplyChangingTransport::arm(std::string pattern, int occurrence, Change change) {
    _pattern = std::move(pattern);
    _remaining = occurrence;
    _change = std::move(change);
    _asked = false;
    _changedAt.reset();
}

HttpConnection ReplyChangingTransport::send(const HttpRequest& request, HttpHandlers handlers) {
    const std::string path = pathOf(request.url);
    const bool target = _remaining > 0 && matches(_pattern, path) && --_remaining == 0;
    if (target) {
        _asked = true;
        _timeoutMs = request.idleTimeoutMs;
    }
    auto relay = std::make_shared<Relay>(*this, path, std::move(handlers), target);
    _open.emplace(relay.get(), relay);
    const std::weak_ptr<Relay> weak = relay;
    HttpHandlers passed;
    passed.responseStatus = [weak](int status, const HttpHeaders& headers) {
        auto r = weak.lock();
        if (!r) return;
        r->status = status;
        r->headers = headers;
        if (r->target) return;
        if (auto fn = r->handler(&HttpHandlers::responseStatus)) fn(status, headers);
    };
    passed.status = [weak](int status) {
        auto r = weak.lock();
        if (!r) return;
        r->status = status;
        if (r->target) return;
        if (auto fn = r->handler(&HttpHandlers::status)) fn(status);
    };
    passed.progress = [weak](std::string_view bytes, std::int64_t loaded, std::int64_t total) {
        auto r = weak.lock();
        if (!r) return;
        r->body.append(bytes);
        if (r->target) return;
        if (auto fn = r->handler(&HttpHandlers::progress)) fn(bytes, loaded, total);
    };
    passed.uploadProgress = [weak](std::int64_t sent, std::int64_t total) {
        auto r = weak.lock();
        if (auto fn = r ? r->handler(&HttpHandlers::uploadProgress) : nullptr) fn(sent, total);
    };
    passed.complete = [this, weak] {
        auto r = weak.lock();
        if (!r || !r->isOpen()) return;
        if (onReply) onReply(r->path, r->body);
        if (r->target) return deliverChanged(*r);
        if (auto fn = r->end(&HttpHandlers::complete)) fn();
    };
    passed.ioError = [weak](const HttpIoError& error) {
        auto r = weak.lock();
        if (!r) return;
        // A failed request passes as it failed, changed or not: the change is of a reply.
        if (r->target) {
            if (auto fn = r->handler(&HttpHandlers::status); fn && r->status) fn(r->status);
            if (auto fn = r->handler(&HttpHandlers::progress); fn && !r->body.empty())
                fn(r->body, static_cast<std::int64_t>(r->body.size()), -1);
        }
        if (auto fn = r->end(&HttpHandlers::ioError)) fn(error);
    };
    passed.securityError = [weak](const std::string& text) {
        auto r = weak.lock();
        if (auto fn = r ? r->end(&HttpHandlers::securityError) : nullptr) fn(text);
    };
    relay->inner = _inner.send(request, std::move(passed));
    return HttpConnection(std::weak_ptr<IHttpConnection>(relay));
}

void ReplyChangingTransport::deliverChanged(Relay& relay) {
    auto keepAlive = relay.shared_from_this();
    std::optional<std::string> body = _change.body ? _change.body(relay.body) : std::optional<std::string>(relay.body);
    const bool applies = body.has_value() || _change.status != 0;
    if (!body) body = relay.body;
    const int status = applies && _change.status ? _change.status : (relay.status ? relay.status : 200);
    if (applies) _changedAt = Loop::current().now();
    if (auto fn = relay.handler(&HttpHandlers::responseStatus)) fn(status, relay.headers);
    if (auto fn = relay.handler(&HttpHandlers::status)) fn(status);
    if (!body->empty())
        if (auto fn = relay.handler(&HttpHandlers::progress))
            fn(*body, static_cast<std::int64_t>(body->size()), static_cast<std::int64_t>(body->size()));
    if (status >= 400) {
        if (auto fn = relay.end(&HttpHandlers::ioError))
            fn(HttpIoError{HttpIoError::STREAM_ERROR_ID, "HTTP status " + std::to_string(status), *body});
        return;
    }
    if (auto fn = relay.end(&HttpHandlers::complete)) fn();
}

void ReplyChangingTransport::ended(Relay* relay) {
    // Whoever ends a relay holds it until the call returns.
    _open.erase(relay);
}

}  // namespace qx::test
