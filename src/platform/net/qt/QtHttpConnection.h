#pragma once

// The platform's own headers go first: Qt's keyword macros would break them.
#include "platform/Loop.h"
#include "platform/net/HttpHandlers.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/IHttpConnection.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qx {

// One request in flight on Qt Network (the network module's; Qt types stay in the platform).
class QtHttpConnection : public IHttpConnection, public std::enable_shared_from_this<QtHttpConnection> {
public:
    // Called once when the connection has ended or was closed, so its transport lets it go.
    using EndedCallback = std::function<void(QtHttpConnection*)>;

    QtHttpConnection(HttpRequest request, HttpHandlers handlers, EndedCallback ended);
    ~QtHttpConnection() override;
    QtHttpConnection(const QtHttpConnection&) = delete;
    QtHttpConnection& operator=(const QtHttpConnection&) = delete;

    // Issues the request on manager.
    void start(QNetworkAccessManager& manager);

    void close() override;
    bool isOpen() const override { return !_ended; }
    const HttpRequest& request() const { return _request; }

    // The form encoding of fields: name=value pairs, percent-encoded, joined with "&".
    static QByteArray encodeFields(const HttpRequest::Fields& fields);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void onIdle();
    void touch();
    // Reports newly read bytes; false when the connection ended meanwhile.
    bool readAvailable();
    void reportIoError(const std::string& text);
    // Stops listening, aborts the reply and hands the connection back to the transport.
    void finish();

    HttpRequest _request;
    HttpHandlers _handlers;
    EndedCallback _onEnded;
    QPointer<QNetworkReply> _reply;
    std::vector<QMetaObject::Connection> _connections;
    Timer _idleTimer;
    int _status = -1;
    std::int64_t _loaded = 0;
    std::string _body;
    bool _sslFailed = false;
    std::string _sslText;
    bool _ended = false;
};

}  // namespace qx
