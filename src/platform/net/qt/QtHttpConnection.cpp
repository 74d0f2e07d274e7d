/*
 * Carries one HTTP request over a QNetworkReply and turns the reply's signals into calls of the
 * request's handlers. start() issues the request and connects the signals; status, body bytes and
 * outcome then come through onMetaData(), readAvailable() and onFinished(), while signs of traffic
 * set the idle timer anew. Success, failure, idleness and close() all go through finish(), which
 * sets _ended and lets the handlers go. A handler may close the connection, so the code that goes
 * on after one looks at _ended again.
 */
#include "platform/net/qt/QtHttpConnection.h"

#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QUrl>
#include <utility>

namespace qx {

namespace {

QUrl requestUrl(const HttpRequest& request) {
    QUrl url(QString::fromStdString(request.url));
    // A GET carries its fields in the query, after what the URL already has: "/p?a=1" with the
    // field b = "x y" becomes "/p?a=1&b=x%20y". For other methods start() puts them in the body.
    if (request.method == "GET" && !request.fields.empty()) {
        QString query = url.query(QUrl::FullyEncoded);
        if (!query.isEmpty()) query += '&';
        query += QString::fromLatin1(QtHttpConnection::encodeFields(request.fields));
        url.setQuery(query, QUrl::TolerantMode);
    }
    return url;
}

}  // namespace

QtHttpConnection::QtHttpConnection(HttpRequest request, HttpHandlers handlers, EndedCallback ended)
    : _request(std::move(request)), _handlers(std::move(handlers)), _onEnded(std::move(ended)) {}

QtHttpConnection::~QtHttpConnection() {
    // The signal lambdas hold a bare this, and abort() emits finished, so the signals are cut
    // before the reply is aborted.
    for (auto& c : _connections) QObject::disconnect(c);
    if (_reply) {
        if (_reply->isRunning()) _reply->abort();
        _reply->deleteLater();
    }
}

QByteArray QtHttpConnection::encodeFields(const HttpRequest::Fields& fields) {
    QByteArray out;
    for (const auto& [name, value] : fields) {
        // A pair writes at least "=", so out is empty for the first pair alone. The separators
        // inside names and values are escaped: "a b" = "1&2" gives "a%20b=1%262".
        if (!out.isEmpty()) out += '&';
        out += QUrl::toPercentEncoding(QByteArray::fromStdString(name));
        out += '=';
        out += QUrl::toPercentEncoding(QByteArray::fromStdString(value));
    }
    return out;
}

void QtHttpConnection::start(QNetworkAccessManager& manager) {
    QNetworkRequest request(requestUrl(_request));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // With the manual policy a redirect is the final response: a 302 reaches the status handlers
    // and, being below 400, ends in complete.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, _request.followRedirects
                                                                       ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                                       : QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : _request.headers)
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    // The idle limit runs on the platform loop instead.
    request.setTransferTimeout(0);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);

    const QByteArray method = QByteArray::fromStdString(_request.method);
    if (method == "GET") {
        _reply = manager.get(request);
    } else {
        // A body that is present but empty still counts as raw: it is sent with the request's own
        // content type, and the fields are left out.
        const bool raw = _request.body.has_value();
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          raw ? QByteArray::fromStdString(_request.contentType)
                              : QByteArray("application/x-www-form-urlencoded"));
        const QByteArray body = raw ? QByteArray::fromStdString(*_request.body) : encodeFields(_request.fields);
        _reply = method == "POST" ? manager.post(request, body) : manager.sendCustomRequest(request, method, body);
    }

    // These connections have no context object, so Qt would not break them when this object dies.
    // Their handles are kept for finish() and the destructor to do it.
    QNetworkReply* reply = _reply.data();
    _connections.push_back(QObject::connect(reply, &QNetworkReply::metaDataChanged, [this] { onMetaData(); }));
    _connections.push_back(QObject::connect(reply, &QNetworkReply::readyRead, [this] { onReadyRead(); }));
    _connections.push_back(QObject::connect(reply, &QNetworkReply::finished, [this] { onFinished(); }));
    _connections.push_back(QObject::connect(reply, &QNetworkReply::uploadProgress, [this](qint64 sent, qint64 total) {
        touch();
        if (_ended || !_handlers.uploadProgress) return;
        // The handler may close the connection, which drops the transport's reference and clears
        // _handlers. The shared pointer and the copied function keep both alive until the call
        // returns.
        auto keepAlive = shared_from_this();
        auto fn = _handlers.uploadProgress;
        fn(sent, total);
    }));
    _connections.push_back(QObject::connect(reply, &QNetworkReply::sslErrors, [this](const QList<QSslError>& errors) {
        // The errors are noted, not ignored, so Qt lets the handshake fail; onFinished() then
        // reports this text as a security error.
        _sslFailed = true;
        QStringList texts;
        for (const QSslError& e : errors) texts << e.errorString();
        _sslText = texts.join("; ").toStdString();
    }));
    // Starts the idle limit with the request itself, so that a server that never answers is caught
    // too.
    touch();
}

void QtHttpConnection::close() {
    if (_ended) return;
    finish();
}

void QtHttpConnection::touch() {
    // A limit of zero or less means none. Otherwise the full span starts again: with 30000, news
    // after 20000 ms sets the timer for 50000.
    if (_ended || _request.idleTimeoutMs <= 0) return;
    _idleTimer = Loop::current().setTimeout(_request.idleTimeoutMs, [this] { onIdle(); });
}

void QtHttpConnection::onMetaData() {
    if (_ended || !_reply) return;
    auto keepAlive = shared_from_this();
    touch();
    const QVariant attribute = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!attribute.isValid()) return;
    const int status = attribute.toInt();
    // Metadata can be announced more than once, and onFinished() calls this again; a status
    // already reported is not repeated. The initial -1 differs from any real status.
    if (status == _status) return;
    _status = status;
    if (auto fn = _handlers.responseStatus) {
        HttpHeaders headers;
        for (const auto& [name, value] : _reply->rawHeaderPairs()) headers.add(name.toStdString(), value.toStdString());
        fn(status, headers);
        if (_ended) return;
    }
    if (auto fn = _handlers.status) fn(status);
}

bool QtHttpConnection::readAvailable() {
    if (!_reply) return !_ended;
    const QByteArray bytes = _reply->readAll();
    if (bytes.isEmpty()) return !_ended;
    _loaded += bytes.size();
    _body.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const QVariant length = _reply->header(QNetworkRequest::ContentLengthHeader);
    // A response without a Content-Length has the total -1. With one of 1000, chunks of 600 and
    // 400 report 600 of 1000, then 1000 of 1000.
    const std::int64_t total = length.isValid() ? length.toLongLong() : -1;
    if (auto fn = _handlers.progress) fn(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), _loaded, total);
    return !_ended;
}

void QtHttpConnection::onReadyRead() {
    if (_ended) return;
    auto keepAlive = shared_from_this();
    touch();
    readAvailable();
}

void QtHttpConnection::onFinished() {
    if (_ended || !_reply) return;
    auto keepAlive = shared_from_this();
    // Status and bytes that no signal has delivered yet go out before the outcome, since finish()
    // drops the reply and the handlers.
    onMetaData();
    if (_ended || !readAvailable()) return;
    const QNetworkReply::NetworkError error = _reply->error();
    const std::string errorText = _reply->errorString().toStdString();
    // Tested before the general errors, because a failed handshake also sets error and would
    // otherwise go to ioError.
    if (_sslFailed || error == QNetworkReply::SslHandshakeFailedError) {
        auto fn = _handlers.securityError;
        finish();
        if (fn) fn(_sslText.empty() ? errorText : _sslText);
        return;
    }
    if (error != QNetworkReply::NoError) {
        reportIoError(errorText);
        return;
    }
    // Catches error statuses that Qt did not turn into a network error itself: 399 completes, 400
    // fails.
    if (_status >= 400) {
        reportIoError("HTTP status " + std::to_string(_status));
        return;
    }
    auto fn = _handlers.complete;
    finish();
    if (fn) fn();
}

void QtHttpConnection::onIdle() {
    if (_ended) return;
    auto keepAlive = shared_from_this();
    reportIoError("no news from the server for " + std::to_string(_request.idleTimeoutMs) + " ms");
}

void QtHttpConnection::reportIoError(const std::string& text) {
    auto fn = _handlers.ioError;
    // The body received so far goes into the error, so that the handler can read what the server
    // said about a failure.
    HttpIoError error{HttpIoError::STREAM_ERROR_ID, text, _body};
    finish();
    if (fn) fn(error);
}

void QtHttpConnection::finish() {
    // Set first, so that whatever runs during the teardown finds the connection ended. The reply
    // is deleted later, not at once, because this may be running inside one of its signals.
    _ended = true;
    _idleTimer.cancel();
    for (auto& c : _connections) QObject::disconnect(c);
    _connections.clear();
    if (_reply) {
        if (_reply->isRunning()) _reply->abort();
        _reply->deleteLater();
        _reply = nullptr;
    }
    _handlers = {};
    // Goes last, as the transport may drop the last reference here; no member is touched
    // afterwards. The exchange keeps the callback from running twice.
    if (auto ended = std::exchange(_onEnded, {})) ended(this);
}

}  // namespace qx
