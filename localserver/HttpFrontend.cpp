#include "localserver/HttpFrontend.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QPointer>
#include <QTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrlQuery>

#include <cstdint>
#include <list>
#include <utility>

#include "localserver/LocalGameServer.h"
#include "localserver/SelfSignedCertificate.h"

namespace qx::localserver {

namespace {

std::string methodName(QHttpServerRequest::Method method) {
    switch (method) {
        case QHttpServerRequest::Method::Get: return "GET";
        case QHttpServerRequest::Method::Post: return "POST";
        case QHttpServerRequest::Method::Put: return "PUT";
        case QHttpServerRequest::Method::Delete: return "DELETE";
        case QHttpServerRequest::Method::Head: return "HEAD";
        default: return "OTHER";
    }
}

ApiRequest toApiRequest(const QHttpServerRequest& request) {
    ApiRequest out;
    out.method = methodName(request.method());
    std::string path = request.url().path(QUrl::FullyDecoded).toStdString();
    while (!path.empty() && path.front() == '/') path.erase(path.begin());
    out.path = path;
    out.body = request.body().toStdString();
    out.contentType = request.value("Content-Type").toStdString();
    out.fields = ApiRequest::decodeForm(request.url().query(QUrl::FullyEncoded).toStdString());
    if (out.contentType.find("application/x-www-form-urlencoded") != std::string::npos || out.contentType.empty())
        for (auto& field : ApiRequest::decodeForm(out.body)) out.fields.push_back(std::move(field));
    else if (out.contentType.find("multipart/form-data") != std::string::npos)
        ApiRequest::decodeMultipart(out.body, out.contentType, out.fields, out.files);
    return out;
}

void writeReply(QHttpServerResponder& responder, const ApiReply& reply) {
    responder.write(QByteArray::fromStdString(reply.body), QByteArray::fromStdString(reply.contentType),
                    static_cast<QHttpServerResponder::StatusCode>(reply.status));
}

}  // namespace

// Every request goes to the server, whatever its path: the endpoint table answers unknown ones.
class HttpFrontend::QtServer : public QAbstractHttpServer {
public:
    explicit QtServer(LocalGameServer& server) : _server(server) {
        _server.setChangeListener([this] {
            // After the request that changed the state is answered, on the loop.
            if (!_held.empty()) QTimer::singleShot(0, this, [this] { askAgain(); });
        });
    }
    ~QtServer() override {
        _server.setChangeListener(nullptr);
        for (Held& held : _held) QObject::disconnect(held.gone);
    }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        ApiRequest api = toApiRequest(request);
        const ApiReply reply = _server.handle(api);
        QHttpServerResponder responder = makeResponder(request, socket);
        if (reply.wait && socket) {
            hold(std::move(api), std::move(responder), socket, reply);
        } else {
            writeReply(responder, reply);
        }
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        const ApiReply reply = ApiReply::notFound(request.url().path().toStdString());
        makeResponder(request, socket)
            .write(QByteArray::fromStdString(reply.body), "application/json", QHttpServerResponder::StatusCode::NotFound);
    }

private:
    struct Held {
        Held(std::uint64_t id, ApiRequest request, QHttpServerResponder&& responder, ApiReply last)
            : id(id), request(std::move(request)), responder(std::move(responder)), last(std::move(last)) {}
        std::uint64_t id;
        ApiRequest request;
        QHttpServerResponder responder;
        ApiReply last;
        QMetaObject::Connection gone;
    };

    void hold(ApiRequest request, QHttpServerResponder&& responder, QTcpSocket* socket, const ApiReply& reply) {
        const std::uint64_t id = ++_lastId;
        Held& held = _held.emplace_back(id, std::move(request), std::move(responder), reply);
        // Dropped before the server deletes the socket of a client that went away.
        held.gone = QObject::connect(socket, &QAbstractSocket::disconnected, this, [this, id] { drop(id, false); });
        QTimer::singleShot(HOLD_MS, this, [this, id] { drop(id, true); });
    }
    // Ends the held request id, with its last reply when answer.
    void drop(std::uint64_t id, bool answer) {
        for (auto it = _held.begin(); it != _held.end(); ++it) {
            if (it->id != id) continue;
            QObject::disconnect(it->gone);
            if (answer) writeReply(it->responder, it->last);
            _held.erase(it);
            return;
        }
    }
    void askAgain() {
        for (auto it = _held.begin(); it != _held.end();) {
            ApiReply reply = _server.handle(it->request);
            if (reply.wait) {
                it->last = std::move(reply);
                ++it;
                continue;
            }
            QObject::disconnect(it->gone);
            writeReply(it->responder, reply);
            it = _held.erase(it);
        }
    }

    LocalGameServer& _server;
    std::list<Held> _held;
    std::uint64_t _lastId = 0;
};

HttpFrontend::HttpFrontend(LocalGameServer& server, bool https)
    : _server(server), _https(https), _qt(std::make_unique<QtServer>(server)) {
    if (!_https) return;
    const SelfSignedCertificate credentials = SelfSignedCertificate::make();
    _certificatePem = credentials.certificatePem;
    _qt->sslSetup(QSslCertificate(QByteArray::fromStdString(credentials.certificatePem), QSsl::Pem),
             QSslKey(QByteArray::fromStdString(credentials.keyPem), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey));
}

bool HttpFrontend::start(std::uint16_t port, std::string& error) {
    // Loopback only: the server is a stand-in on this machine, never reachable from outside.
    _port = _qt->listen(QHostAddress(QHostAddress::LocalHost), port);
    if (_port == 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return false;
    }
    _server.setRootUrl(rootUrl());
    return true;
}

std::string HttpFrontend::rootUrl() const {
    return std::string(_https ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + "/";
}

HttpFrontend::~HttpFrontend() = default;

}  // namespace qx::localserver
