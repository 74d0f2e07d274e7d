#include "platform/net/INetworkModule.h"
#include "platform/net/qt/QtHttpConnection.h"

#include <QNetworkAccessManager>
#include <map>
#include <memory>
#include <utility>

namespace qx {

namespace {

// The transport over Qt Network: one access manager, the requests in flight.
class QtNetworkTransport final : public IModuleHttpTransport {
public:
    ~QtNetworkTransport() override {
        // Connections first: their replies belong to the manager.
        closeAll();
    }

    HttpConnection send(const HttpRequest& request, HttpHandlers handlers) override {
        std::weak_ptr<Open> open = _open;
        auto connection = std::make_shared<QtHttpConnection>(request, std::move(handlers), [open](QtHttpConnection* ended) {
            if (auto o = open.lock()) o->erase(ended);
        });
        _open->emplace(connection.get(), connection);
        connection->start(_manager);
        return HttpConnection(std::weak_ptr<IHttpConnection>(connection));
    }

    void closeAll() override {
        auto open = std::exchange(*_open, {});
        for (auto& [raw, connection] : open) connection->close();
    }

    std::size_t numOpen(std::string_view urlPrefix) const override {
        std::size_t n = 0;
        for (const auto& [raw, connection] : *_open) n += connection->request().url.starts_with(urlPrefix) ? 1 : 0;
        return n;
    }

private:
    using Open = std::map<QtHttpConnection*, std::shared_ptr<QtHttpConnection>>;
    QNetworkAccessManager _manager;
    // Each request is let go when it ends or is closed.
    std::shared_ptr<Open> _open = std::make_shared<Open>();
};

}  // namespace

}  // namespace qx

// The caller owns the transport (QtHttpTransport keeps it in a unique_ptr).
extern "C" __attribute__((visibility("default"))) qx::IModuleHttpTransport* qx_net_transport() {
    return std::make_unique<qx::QtNetworkTransport>().release();
}
