#include "support/LoopbackHttpServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <deque>
#include <stdexcept>

#include "platform/GuiRuntime.h"

namespace qx::test {

namespace {

using Response = LoopbackHttpServer::Response;
using Items = std::vector<std::pair<std::string, std::string>>;

// A certificate for 127.0.0.1 signed by its own key, made once per run.
struct SelfSigned {
    QByteArray certificatePem;
    QByteArray keyPem;
};

// The free function is part of the type, so the deleter holds no state and the unique_ptr needs no
// deleter argument.
template <class T, void (*Free)(T*)>
struct OpenSslDeleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, OpenSslDeleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, OpenSslDeleter<X509, X509_free>>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, OpenSslDeleter<X509_EXTENSION, X509_EXTENSION_free>>;
// BIO_free returns an int, which does not fit the void signature OpenSslDeleter takes, hence this
// wrapper.
void freeBio(BIO* b) { BIO_free(b); }
using BioPtr = std::unique_ptr<BIO, OpenSslDeleter<BIO, freeBio>>;

// The BIO owns the memory that data points to; the QByteArray copies it, so the result stays valid
// after the BIO is freed.
QByteArray bioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<int>(size));
}

SelfSigned makeSelfSigned() {
    KeyPtr key(EVP_RSA_gen(2048));
    CertPtr cert(X509_new());
    if (!key || !cert) throw std::runtime_error("cannot make a test certificate");
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions such
    // as the alternative name below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Validity starts an hour in the past, so a small clock difference does not make the
    // certificate not yet valid, and ends 24 hours ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    // The name matches: only the trust in the issuer fails.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject are the same certificate, as it signs itself.
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    ExtPtr altName(X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1"));
    if (altName) X509_add_ext(cert.get(), altName.get(), -1);
    // Signing comes last because the signature covers the fields and the extension set above; a
    // change after it would invalidate the certificate.
    X509_sign(cert.get(), key.get(), EVP_sha256());

    BioPtr certBio(BIO_new(BIO_s_mem()));
    BioPtr keyBio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(certBio.get(), cert.get());
    // Without a cipher the key is written unencrypted, so QSslKey can load it with no passphrase.
    PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return {bioText(certBio.get()), bioText(keyBio.get())};
}

// The first call generates the key pair; later servers in the same process reuse it and skip the
// slow RSA generation.
const SelfSigned& selfSigned() {
    static const SelfSigned credentials = makeSelfSigned();
    return credentials;
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// Keeps the order and repeated names, since the result is a list of pairs and not a map.
Items decode(const QString& encoded) {
    Items out;
    const QUrlQuery query(encoded);
    for (const auto& [k, v] : query.queryItems(QUrl::FullyDecoded)) out.emplace_back(k.toStdString(), v.toStdString());
    return out;
}

}  // namespace

// Form fields win over query items, and the first of several equal names wins. A missing name
// gives an empty string, just like an empty value; hasField tells them apart.
std::string LoopbackHttpServer::Request::field(const std::string& name) const {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    for (const auto& [k, v] : queryItems)
        if (k == name) return v;
    return {};
}

bool LoopbackHttpServer::Request::hasField(const std::string& name) const {
    for (const auto& [k, v] : fields)
        if (k == name) return true;
    for (const auto& [k, v] : queryItems)
        if (k == name) return true;
    return false;
}

struct LoopbackHttpServer::Impl {
    struct Held {
        // Becomes null when Qt deletes the socket, so a client that left before release is skipped
        // by answer.
        QPointer<QTcpSocket> socket;
        std::string path;
        Response response;
    };

    bool https = false;
    std::unique_ptr<QTcpServer> server;
    std::map<std::string, std::deque<Response>> scripts;
    std::vector<Request> requests;
    std::vector<Held> held;
    std::vector<QPointer<QTcpSocket>> sockets;
    // Bytes received so far for a request that is not yet complete.
    std::map<QTcpSocket*, QByteArray> buffers;
    int connections = 0;

    // Responses are used in order and the last one repeats: a script of A, B answers A, B, B and
    // so on.
    Response next(const std::string& path) {
        auto it = scripts.find(path);
        if (it == scripts.end() || it->second.empty()) return Response::withStatus(404, "not found");
        Response r = it->second.front();
        if (it->second.size() > 1) it->second.pop_front();
        return r;
    }

    void accept() {
        while (QTcpSocket* socket = server->nextPendingConnection()) {
            // An HTTPS connection is counted when its handshake starts, so one whose handshake
            // then fails counts too.
            if (!https) ++connections;
            sockets.emplace_back(socket);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                // The key is a raw address, so the entry must go before a new socket can reuse
                // that address and inherit old bytes.
                buffers.erase(socket);
                socket->deleteLater();
            });
            // Data may have arrived before readyRead was connected, and no signal would announce
            // it again.
            read(socket);
        }
    }

    // Runs for each arriving piece and returns early, keeping the buffer, until head and body are
    // complete.
    void read(QTcpSocket* socket) {
        QByteArray& buffer = buffers[socket];
        buffer += socket->readAll();
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        if (lines.isEmpty()) return;
        const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
        if (requestLine.size() < 2) return;
        Request request;
        request.method = requestLine[0].toStdString();
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const int colon = line.indexOf(':');
            if (colon <= 0) continue;
            request.headers[line.left(colon).trimmed().toLower().toStdString()] = line.mid(colon + 1).trimmed().toStdString();
        }
        const auto length = request.headers.find("content-length");
        const int bodyLength = length == request.headers.end() ? 0 : std::stoi(length->second);
        // With the head ending at 100 and a length of 20, it waits for 124 bytes; the 4 are the
        // blank line's separator.
        if (buffer.size() < headerEnd + 4 + bodyLength) return;
        const QByteArray body = buffer.mid(headerEnd + 4, bodyLength);
        buffer.clear();

        QByteArray target = requestLine[1];
        const int q = target.indexOf('?');
        if (q >= 0) {
            request.query = target.mid(q + 1).toStdString();
            request.queryItems = decode(QString::fromUtf8(target.mid(q + 1)));
            // The query is cut off before percent-decoding, so an encoded question mark stays in
            // the path. "/a/b?x=1" gives path "a/b", the form script expects.
            target = target.left(q);
        }
        if (target.startsWith('/')) target.remove(0, 1);
        request.path = QUrl::fromPercentEncoding(target).toStdString();
        request.body = body.toStdString();
        if (request.headers["content-type"].find("application/x-www-form-urlencoded") != std::string::npos)
            request.fields = decode(QString::fromUtf8(body));
        // Recorded before the response is chosen, so unanswered, held and 404 requests are listed
        // too.
        requests.push_back(request);

        const Response response = next(request.path);
        if (response.mode == Response::Mode::NoAnswer) return;
        if (response.mode == Response::Mode::Held) {
            held.push_back({socket, request.path, response});
            return;
        }
        answer(socket, response);
    }

    static void answer(QTcpSocket* socket, const Response& response) {
        if (!socket) return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " " + reason(response.status) + "\r\n";
        bool ownType = false;
        bool ownLength = false;
        for (const auto& [name, value] : response.headers) {
            const QByteArray n = QByteArray::fromStdString(name);
            ownType = ownType || n.compare("content-type", Qt::CaseInsensitive) == 0;
            ownLength = ownLength || n.compare("content-length", Qt::CaseInsensitive) == 0;
            head += n + ": " + QByteArray::fromStdString(value) + "\r\n";
        }
        if (!ownType) head += "Content-Type: application/json\r\n";
        head += "Connection: close\r\n";
        const QByteArray body = QByteArray::fromStdString(response.body);
        if (response.mode == Response::Mode::Chunked) {
            head += "Transfer-Encoding: chunked\r\n\r\n";
            socket->write(head);
            // A third of the body rounded up: 10 bytes go out as 4, 4 and 2. The minimum of 1
            // keeps the step above zero; an empty body sends only the closing chunk.
            const int chunkSize = std::max<qsizetype>(1, (body.size() + 2) / 3);
            for (int at = 0; at < body.size(); at += chunkSize) {
                const QByteArray chunk = body.mid(at, chunkSize);
                socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
            }
            socket->write("0\r\n\r\n");
        } else {
            // States the full size even when half is sent: for 10 bytes, Cut sends 5 and closes,
            // while Stalled sends 5 and leaves the client waiting.
            if (!ownLength) head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
            head += "\r\n";
            socket->write(head);
            const bool half = response.mode == Response::Mode::Cut || response.mode == Response::Mode::Stalled;
            socket->write(half ? body.left(body.size() / 2) : body);
        }
        socket->flush();
        if (response.mode != Response::Mode::Stalled) socket->disconnectFromHost();
    }
};

LoopbackHttpServer::LoopbackHttpServer(bool https) : _impl(std::make_unique<Impl>()) {
    GuiRuntime::ensure();
    _impl->https = https;
    if (https) {
        auto server = std::make_unique<QSslServer>();
        const SelfSigned& credentials = selfSigned();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(credentials.certificatePem, QSsl::Pem));
        tls.setPrivateKey(QSslKey(credentials.keyPem, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(tls);
        QObject::connect(server.get(), &QSslServer::startedEncryptionHandshake, server.get(),
                         [this](QSslSocket*) { ++_impl->connections; });
        _impl->server = std::move(server);
    } else {
        _impl->server = std::make_unique<QTcpServer>();
    }
    QObject::connect(_impl->server.get(), &QTcpServer::pendingConnectionAvailable, _impl->server.get(),
                     [this] { _impl->accept(); });
    // Port 0 lets the system pick a free port, which url reads back.
    if (!_impl->server->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the loopback server cannot listen: " + _impl->server->errorString().toStdString());
}

LoopbackHttpServer::~LoopbackHttpServer() {
    _impl->server->close();
    for (auto& socket : _impl->sockets) {
        if (!socket) continue;
        // Detaches the handlers first, so abort cannot run the disconnected lambda, which uses
        // Impl, during teardown.
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
    // Lets the sockets go before the server object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return std::string(_impl->https ? "https" : "http") + "://127.0.0.1:" + std::to_string(_impl->server->serverPort()) +
           "/" + path;
}

// Replaces what was left of an earlier script for the path; an empty list makes it answer 404.
void LoopbackHttpServer::script(const std::string& path, std::vector<Response> responses) {
    _impl->scripts[path] = std::deque<Response>(responses.begin(), responses.end());
}

// Answers the requests held for this path in arrival order and puts the others back.
void LoopbackHttpServer::release(const std::string& path) {
    auto held = std::move(_impl->held);
    _impl->held.clear();
    for (auto& h : held) {
        if (h.path != path) {
            _impl->held.push_back(std::move(h));
            continue;
        }
        Response r = h.response;
        r.mode = Response::Mode::Normal;
        Impl::answer(h.socket, r);
    }
}

const std::vector<LoopbackHttpServer::Request>& LoopbackHttpServer::requests() const { return _impl->requests; }

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requestsTo(const std::string& path) const {
    std::vector<Request> out;
    for (const auto& r : _impl->requests)
        if (r.path == path) out.push_back(r);
    return out;
}

int LoopbackHttpServer::numConnections() const { return _impl->connections; }

// Returns at once if the condition already holds, and checks it a last time when the deadline has
// passed.
bool LoopbackHttpServer::processEventsUntil(const std::function<bool()>& condition, int timeoutMs) {
    GuiRuntime::ensure();
    QElapsedTimer clock;
    clock.start();
    // Wakes the wait below regularly, so the deadline is checked even without network events.
    QTimer wake;
    wake.start(5);
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace qx::test
