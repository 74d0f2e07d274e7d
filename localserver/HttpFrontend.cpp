#include "localserver/HttpFrontend.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrlQuery>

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

}  // namespace

// Every request goes to the server, whatever its path: the endpoint table answers unknown ones.
class HttpFrontend::QtServer : public QAbstractHttpServer {
public:
    explicit QtServer(LocalGameServer& server) : _server(server) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        const ApiReply reply = _server.handle(toApiRequest(request));
        makeResponder(request, socket)
            .write(QByteArray::fromStdString(reply.body), QByteArray::fromStdString(reply.contentType),
                   static_cast<QHttpServerResponder::StatusCode>(reply.status));
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        const ApiReply reply = ApiReply::notFound(request.url().path().toStdString());
        makeResponder(request, socket)
            .write(QByteArray::fromStdString(reply.body), "application/json", QHttpServerResponder::StatusCode::NotFound);
    }

private:
    LocalGameServer& _server;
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
