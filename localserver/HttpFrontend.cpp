/*
 * Bridges Qt's HTTP server and the game server: a request is turned into an ApiRequest, handled at
 * once, and its reply is either written or parked in HeldPolls with its responder. A parked
 * request is finished by one of three events on the Qt event loop: a push for its player, the
 * single timer set for the earliest due time, or its socket closing. Whatever changes the held
 * list is followed by armDue, so that the timer matches the new front. The frontend keeps a
 * reference to the game server, which must outlive it.
 */
#include "localserver/HttpFrontend.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "localserver/HeldPolls.h"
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
        // Methods without a case above, such as PATCH or OPTIONS, all arrive as this one name.
        default: return "OTHER";
    }
}

ApiRequest toApiRequest(const QHttpServerRequest& request) {
    ApiRequest out;
    out.method = methodName(request.method());
    // The path is passed on decoded and without leading slashes: "/a/b%20c" becomes "a/b c".
    std::string path = request.url().path(QUrl::FullyDecoded).toStdString();
    while (!path.empty() && path.front() == '/') path.erase(path.begin());
    out.path = path;
    out.body = request.body().toStdString();
    out.contentType = request.value("Content-Type").toStdString();
    // The query is left percent-encoded here, so that an escaped "&" or "=" inside a value isn't
    // taken for a separator. Its fields come before those of the body in out.fields.
    out.fields = ApiRequest::decodeForm(request.url().query(QUrl::FullyEncoded).toStdString());
    // A body without a content type is read as a form too. Any other type, such as JSON, adds no
    // fields and is found in out.body alone.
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

// The held request's client: its responder, and its socket's end, watched while it is held.
class HeldResponder final : public HeldPolls::Client {
public:
    explicit HeldResponder(QHttpServerResponder&& responder) : _responder(std::move(responder)) {}
    // A kept-alive socket can carry many polls one after another; without this, each would leave
    // its connection behind on the socket. If watch was never called, _gone is empty and the call
    // does nothing.
    ~HeldResponder() override { QObject::disconnect(_gone); }
    HeldResponder(const HeldResponder&) = delete;
    HeldResponder& operator=(const HeldResponder&) = delete;

    void watch(QMetaObject::Connection gone) { _gone = std::move(gone); }
    void answer(const ApiReply& reply) override { writeReply(_responder, reply); }

private:
    QHttpServerResponder _responder;
    QMetaObject::Connection _gone;
};

}  // namespace

// Every request goes to the server, whatever its path: the endpoint table answers unknown ones.
class HttpFrontend::QtServer : public QAbstractHttpServer {
public:
    QtServer(LocalGameServer& server, int holdMs)
        : _server(server),
          _holdMs(holdMs),
          _held([this](const ApiRequest& request, const ApiReply& reply) { _server.logLine(request, reply); }) {
        _clock.start();
        _due.setSingleShot(true);
        QObject::connect(&_due, &QTimer::timeout, this, [this] {
            _held.expire(_clock.elapsed());
            armDue();
        });
        // Only the first push of a batch schedules a wake; later ones just add their player. Three
        // pushes for two players before the loop turns give one wake over two names.
        _server.setPushListener([this](const std::string& player) {
            // After the request that pushed is answered, on the loop.
            if (_toWake.empty()) QTimer::singleShot(0, this, [this] { wake(); });
            _toWake.insert(player);
        });
    }
    // The listener captures this, so it must be taken off the server before the object goes.
    ~QtServer() override { _server.setPushListener(nullptr); }

    std::size_t heldCount() const { return _held.size(); }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        ApiRequest api = toApiRequest(request);
        ApiReply reply = _server.handle(api);
        QHttpServerResponder responder = makeResponder(request, socket);
        // Without a socket there is nothing to watch for the client leaving, so the empty reply is
        // written at once.
        if (reply.wait && socket) {
            hold(std::move(api), std::move(reply), std::move(responder), socket);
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
    void hold(ApiRequest request, ApiReply reply, QHttpServerResponder&& responder, QTcpSocket* socket) {
        auto client = std::make_unique<HeldResponder>(std::move(responder));
        // The reference survives the move below: only the pointer changes hands, and hold ends
        // older requests, not the one it adds.
        HeldResponder& watched = *client;
        // The same _holdMs is added for every request, which keeps HeldPolls' list in order of due
        // time: with 20000, one held at 5000 is due at 25000, before one held at 6000.
        const std::uint64_t id = _held.hold(std::move(request), std::move(reply), std::move(client), _clock.elapsed() + _holdMs);
        // Forgotten before the server deletes the socket of a client that went away.
        watched.watch(QObject::connect(socket, &QAbstractSocket::disconnected, this, [this, id] {
            _held.forget(id);
            armDue();
        }));
        armDue();
    }
    void armDue() {
        const std::optional<std::int64_t> due = _held.nextDue();
        if (!due) return _due.stop();
        // Starting a running timer restarts it with the new delay. A request due at 25000 gives
        // 8000 at 17000, and one already overdue gives 0 instead of a negative delay.
        _due.start(static_cast<int>(std::max<std::int64_t>(0, *due - _clock.elapsed())));
    }
    void wake() {
        std::set<std::string> players;
        // Emptied before the requests are asked again, so that a push made meanwhile finds an
        // empty set and schedules a wake of its own.
        players.swap(_toWake);
        for (const std::string& player : players)
            _held.wake(player, [this](const ApiRequest& request) { return _server.handle(request); });
        armDue();
    }

    LocalGameServer& _server;
    const int _holdMs;
    HeldPolls _held;
    // The players pushed to since the last wake.
    std::set<std::string> _toWake;
    QElapsedTimer _clock;
    QTimer _due;
};

HttpFrontend::HttpFrontend(LocalGameServer& server, bool https, int holdMs)
    : _server(server), _https(https), _qt(std::make_unique<QtServer>(server, holdMs)) {
    // Without TLS no certificate is made and _certificatePem stays empty. With it, the setup is
    // complete before start listens; the private key is handed to Qt and not kept in a member.
    if (!_https) return;
    const SelfSignedCertificate credentials = SelfSignedCertificate::make();
    _certificatePem = credentials.certificatePem;
    _qt->sslSetup(QSslCertificate(QByteArray::fromStdString(credentials.certificatePem), QSsl::Pem),
             QSslKey(QByteArray::fromStdString(credentials.keyPem), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey));
}

bool HttpFrontend::start(std::uint16_t port, std::string& error) {
    // Loopback only: the server is a stand-in on this machine, never reachable from outside.
    _port = _qt->listen(QHostAddress(QHostAddress::LocalHost), port);
    // listen gives the port really bound, or 0 on failure. When port 0 was asked for, the number
    // is known only now, which is why the root URL is set after this check.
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

std::size_t HttpFrontend::heldCount() const { return _qt->heldCount(); }

// Defined here, where QtServer is a complete type, as the unique_ptr needs to delete it.
HttpFrontend::~HttpFrontend() = default;

}  // namespace qx::localserver
