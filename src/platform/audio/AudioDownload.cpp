/*
 * Gets the bytes of one file, with the constructor choosing between an HTTP request and a put-off
 * local read. Both ways update the same counters and end in the complete or failed handler. The
 * callbacks capture this, so the timer and the connection are members that end with the object.
 */
#include "platform/audio/AudioDownload.h"

#include "platform/FileSystem.h"
#include "platform/net/IHttpTransport.h"

namespace qx {

AudioDownload::AudioDownload(std::string url, Handlers handlers) : _url(std::move(url)), _handlers(std::move(handlers)) {
    if (!isRemote(_url)) {
        // The zero timeout lets the constructor return first, so the owner has stored the download
        // before a handler runs.
        _localRead = Loop::current().setTimeout(0, [this] {
            FileSystem::Failure failure;
            auto bytes = FileSystem::readFile(localFile(_url), &failure);
            if (!bytes) {
                if (_handlers.failed) _handlers.failed("cannot read " + _url + ": " + failure.message);
                return;
            }
            _loaded = _total = static_cast<std::int64_t>(bytes->size());
            if (_handlers.progress) _handlers.progress(_loaded, _total);
            if (_handlers.complete) _handlers.complete(std::move(*bytes));
        });
        return;
    }
    HttpRequest request;
    request.url = _url;
    request.method = "GET";
    HttpHandlers h;
    h.progress = [this](std::string_view bytes, std::int64_t loaded, std::int64_t total) {
        _bytes.append(bytes);
        _loaded = loaded;
        // A negative total means the length is not known and is kept as 0.
        _total = total < 0 ? 0 : total;
        if (_handlers.progress) _handlers.progress(_loaded, _total);
    };
    h.complete = [this] {
        // Raises a total that was unknown or too low: 5000 bytes with total 0 end as 5000 of 5000.
        if (_total < _loaded) _total = _loaded;
        if (_handlers.complete) _handlers.complete(std::move(_bytes));
    };
    h.ioError = [this](const HttpIoError& e) {
        if (_handlers.failed) _handlers.failed("cannot download " + _url + ": " + e.text);
    };
    h.securityError = [this](const std::string& text) {
        if (_handlers.failed) _handlers.failed("cannot download " + _url + ": " + text);
    };
    _connection = IHttpTransport::current().send(request, std::move(h));
}

bool AudioDownload::isRemote(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::string AudioDownload::localFile(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    // With QX_ASSETS_DIR "/app/assets" the root is "/app", so "assets/x.mp3" becomes
    // "/app/assets/x.mp3".
    std::string assets = QX_ASSETS_DIR;
    const auto slash = assets.find_last_of('/');
    const std::string root = slash == std::string::npos ? std::string(".") : assets.substr(0, slash);
    return root + "/" + path;
}

}  // namespace qx
