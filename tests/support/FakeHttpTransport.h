#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/HttpTransportScope.h"
#include "platform/net/IHttpTransport.h"

namespace qx::test {

// A transport whose requests the test answers event by event. It installs itself as the
// current transport while it lives.
class FakeHttpTransport : public IHttpTransport {
public:
    ~FakeHttpTransport() override;
    // One sent request and the events the test scripts on it.
    class Connection : public IHttpConnection {
    public:
        Connection(HttpRequest request, HttpHandlers handlers) : request(std::move(request)), _handlers(std::move(handlers)) {}

        const HttpRequest request;

        void close() override { end(); }
        bool isOpen() const override { return _open; }
        // Whether the sender closed it before it ended.
        bool wasClosed() const { return _closed; }

        void status(int code) {
            if (auto fn = handler(&HttpHandlers::status)) fn(code);
        }
        // The response status with its headers, then the plain status.
        void responseStatus(int code, const HttpHeaders& headers = {}) {
            if (auto fn = handler(&HttpHandlers::responseStatus)) fn(code, headers);
            status(code);
        }
        // Body bytes; total -1 when no length was announced.
        void progress(std::string_view bytes, std::int64_t total = -1) {
            _loaded += static_cast<std::int64_t>(bytes.size());
            if (auto fn = handler(&HttpHandlers::progress)) fn(bytes, _loaded, total);
        }
        void complete() {
            auto fn = handler(&HttpHandlers::complete);
            finish();
            if (fn) fn();
        }
        // Status 200, the whole body with its length, then the end.
        void respond(std::string_view body, int code = 200) {
            status(code);
            if (!body.empty()) progress(body, static_cast<std::int64_t>(body.size()));
            if (_open) complete();
        }
        void ioError(std::string text = "stream error", int id = HttpIoError::STREAM_ERROR_ID) {
            auto fn = handler(&HttpHandlers::ioError);
            finish();
            if (fn) fn(HttpIoError{id, std::move(text), {}});
        }
        // An error status with its body, as a server's failure reaches the sender.
        void failWithStatus(int code, std::string_view body) {
            status(code);
            if (!body.empty()) progress(body, static_cast<std::int64_t>(body.size()));
            if (!_open) return;
            auto fn = handler(&HttpHandlers::ioError);
            finish();
            if (fn) fn(HttpIoError{HttpIoError::STREAM_ERROR_ID, "HTTP status " + std::to_string(code), std::string(body)});
        }
        void securityError(std::string text = "certificate not trusted") {
            auto fn = handler(&HttpHandlers::securityError);
            finish();
            if (fn) fn(text);
        }

    private:
        template <class F>
        F handler(F HttpHandlers::*member) const {
            return _open ? _handlers.*member : F();
        }
        void finish() {
            _open = false;
            _handlers = {};
        }
        void end() {
            if (!_open) return;
            _closed = true;
            finish();
        }

        HttpHandlers _handlers;
        std::int64_t _loaded = 0;
        bool _open = true;
        bool _closed = false;
    };

    FakeHttpTransport() : _scope(*this) {}

    HttpConnection send(const HttpRequest& request, HttpHandlers handlers) override {
        auto c = std::make_shared<Connection>(request, std::move(handlers));
        sent.push_back(c);
        return HttpConnection(std::weak_ptr<IHttpConnection>(c));
    }
    void closeAll() override {
        for (const auto& c : sent) c->close();
    }

    // Every request sent, in order (kept after they end).
    std::vector<std::shared_ptr<Connection>> sent;

    Connection& last() { return *sent.back(); }
    Connection& at(std::size_t i) { return *sent.at(i); }
    // The requests still open.
    std::size_t numOpen() const {
        std::size_t n = 0;
        for (const auto& c : sent) n += c->isOpen() ? 1 : 0;
        return n;
    }
    // A field of a request; empty when it was not sent.
    static std::optional<std::string> field(const HttpRequest& request, std::string_view name) {
        for (const auto& [k, v] : request.fields)
            if (k == name) return v;
        return std::nullopt;
    }

private:
    HttpTransportScope _scope;
};

}  // namespace qx::test
