#pragma once

#include <QAbstractHttpServer>
#include <cstdint>
#include <string>

namespace qx::localserver {

class LocalGameServer;

// The HTTP side of the local game server, over Qt HTTP Server: it listens on 127.0.0.1 only
// (never on another address), with TLS and a self-signed certificate made at start when asked,
// and hands every request to the server.
class HttpFrontend : public QAbstractHttpServer {
public:
    HttpFrontend(LocalGameServer& server, bool https);

    // Listens on port (0: a free one); false with error when it cannot.
    bool start(std::uint16_t port, std::string& error);
    std::uint16_t port() const { return _port; }
    // "http://127.0.0.1:<port>/" (https with TLS).
    std::string rootUrl() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    LocalGameServer& _server;
    bool _https;
    std::uint16_t _port = 0;
};

}  // namespace qx::localserver
