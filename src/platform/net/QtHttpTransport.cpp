#include "platform/net/QtHttpTransport.h"

#include "platform/GuiRuntime.h"
#include "platform/net/QtHttpConnection.h"

#include <QNetworkAccessManager>
#include <map>
#include <utility>

namespace qx {

struct QtHttpTransport::Impl {
    QNetworkAccessManager manager;
    // The requests in flight; each is let go when it ends or is closed.
    std::map<QtHttpConnection*, std::shared_ptr<QtHttpConnection>> open;
};

QtHttpTransport::QtHttpTransport() {
    GuiRuntime::ensure();
    _impl = std::make_shared<Impl>();
}

QtHttpTransport::~QtHttpTransport() {
    // Connections first: their replies belong to the manager.
    closeAll();
}

void QtHttpTransport::closeAll() {
    auto open = std::exchange(_impl->open, {});
    for (auto& [raw, connection] : open) connection->close();
}

HttpConnection QtHttpTransport::send(const HttpRequest& request, HttpHandlers handlers) {
    std::weak_ptr<Impl> impl = _impl;
    auto connection = std::make_shared<QtHttpConnection>(request, std::move(handlers), [impl](QtHttpConnection* ended) {
        if (auto i = impl.lock()) i->open.erase(ended);
    });
    _impl->open.emplace(connection.get(), connection);
    connection->start(_impl->manager);
    return HttpConnection(std::weak_ptr<IHttpConnection>(connection));
}

std::size_t QtHttpTransport::numOpen() const { return _impl->open.size(); }

std::size_t QtHttpTransport::numOpen(std::string_view urlPrefix) const {
    std::size_t n = 0;
    for (const auto& [raw, connection] : _impl->open) n += connection->request().url.starts_with(urlPrefix) ? 1 : 0;
    return n;
}

}  // namespace qx
