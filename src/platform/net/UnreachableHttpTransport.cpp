#include "platform/net/UnreachableHttpTransport.h"

#include <functional>
#include <utility>

#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

class UnreachableHttpTransport::Connection final : public IHttpConnection {
public:
    Connection(HttpHandlers handlers, std::function<void(const Connection*)> ended)
        : _handlers(std::move(handlers)), _ended(std::move(ended)) {}

    // Fails on the loop's next pass, unless closed first.
    void start() {
        Loop::current().callLater(0, [this] { fail(); }, _lifetime);
    }
    void close() override { end(); }
    bool isOpen() const override { return _open; }

private:
    void fail() {
        if (!_open) return;
        // The handler may close the connection or let its sender go: called from a copy, after
        // the transport let go of this connection.
        auto ioError = _handlers.ioError;
        end();
        if (ioError) ioError(HttpIoError{HttpIoError::STREAM_ERROR_ID, ERROR_TEXT, {}});
    }
    void end() {
        if (!_open) return;
        _open = false;
        _lifetime.end();
        // The transport's reference goes last: this may be gone after it.
        if (auto ended = std::exchange(_ended, nullptr)) ended(this);
    }

    HttpHandlers _handlers;
    std::function<void(const Connection*)> _ended;
    bool _open = true;
    Lifetime _lifetime;
};

UnreachableHttpTransport::~UnreachableHttpTransport() { closeAll(); }

HttpConnection UnreachableHttpTransport::send(const HttpRequest&, HttpHandlers handlers) {
    auto connection = std::make_shared<Connection>(std::move(handlers), [this](const Connection* ended) { _open.erase(ended); });
    _open.emplace(connection.get(), connection);
    connection->start();
    return HttpConnection(std::weak_ptr<IHttpConnection>(connection));
}

void UnreachableHttpTransport::closeAll() {
    auto open = std::exchange(_open, {});
    for (auto& [raw, connection] : open) connection->close();
}

}  // namespace qx
