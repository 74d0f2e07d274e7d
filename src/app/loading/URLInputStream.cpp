/*
 * Turns one asynchronous HTTP GET into the signals of an input stream, collecting the body in
 * _received for the read methods. Each openPath ends the previous connection and makes a new
 * _alive token, which the handlers watch, so late calls from an earlier request are dropped even
 * while the stream itself lives on.
 */
#include "app/loading/URLInputStream.h"

#include <algorithm>
#include <utility>

#include "platform/net/IHttpTransport.h"

namespace qx {

URLInputStream::URLInputStream(HttpRequest::Fields headers) : _headers(std::move(headers)) {}

URLInputStream::~URLInputStream() { close(); }

std::optional<std::string> URLInputStream::openPath(const std::string& path, bool sync) {
    if (sync) return std::string("URLStream can only load async");
    close();
    _alive = std::make_shared<const char>(0);
    HttpRequest request;
    request.url = path;
    request.method = "GET";
    request.headers = _headers;
    // Handlers hold this stream weakly: a stream that is gone hears nothing.
    std::weak_ptr<const char> alive = _alive;
    HttpHandlers h;
    h.responseStatus = [this, alive](int status, const HttpHeaders& headers) {
        if (!alive.expired()) onResponseStatus.dispatch(status, headers);
    };
    h.status = [this, alive](int status) {
        if (!alive.expired()) onStatus.dispatch(status);
    };
    h.progress = [this, alive](std::string_view bytes, std::int64_t loaded, std::int64_t total) {
        if (alive.expired()) return;
        // The bytes are queued before the signal, so a listener can read them at once. A negative
        // total is reported as 0, for example -1 becomes 0.
        _received.take(bytes);
        onProgress.dispatch(static_cast<double>(loaded), static_cast<double>(std::max<std::int64_t>(total, 0)));
    };
    h.complete = [this, alive] {
        if (!alive.expired()) onComplete.dispatch();
    };
    h.ioError = [this, alive](const HttpIoError& e) {
        if (!alive.expired()) onIOError.dispatch(e.id, e.text);
    };
    h.securityError = [this, alive](const std::string& text) {
        if (!alive.expired()) onSecurityError.dispatch(text);
    };
    _connection = IHttpTransport::current().send(request, std::move(h));
    onOpen.dispatch();
    return std::nullopt;
}

void URLInputStream::close() {
    // The token goes first, so anything the connection reports while closing is ignored. Bytes
    // already received stay readable.
    _alive.reset();
    _connection.close();
}

std::size_t URLInputStream::readBytes(ByteArray& buffer, std::size_t offset, std::size_t length) {
    return _received.readInto(buffer, offset, length);
}

std::string URLInputStream::readUTFBytes(std::size_t length) { return _received.readText(length); }

}  // namespace qx
