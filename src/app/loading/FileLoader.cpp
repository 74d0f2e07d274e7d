/*
 * Drives one read from an opened stream to a completed or failed future. load() either opens the
 * stream in one blocking call or subscribes first and lets notifications push bytes through
 * readAvailable(), which appends them at _position and applies the size cap. Once the last bytes
 * are in, onStreamComplete() reports ready, and the content is handed over when finish() is
 * called. Success and failure both pass through dispose(), and _cancelled, _disposed and
 * isComplete() keep a late notification or a second ending from having an effect. Methods that
 * send signals hold self() first, since a listener may drop the last reference to the loader.
 */
#include "app/loading/FileLoader.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/log/Logger.h"
#include "platform/display/ImageDecoder.h"

namespace qx {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Two guards match when neither orders before the other by owner, so the comparison also works for
// an observer that has already ended.
bool sameObserver(const Guard& a, const Guard& b) { return !a.owner_before(b) && !b.owner_before(a); }

}  // namespace

// _contentType is worked out from the member _path, as the parameter has been moved from by then;
// this relies on _path being declared before _contentType.
FileLoader::FileLoader(std::string path, std::string type, std::optional<TypeConstraint> resultType, int priority,
                       HttpRequest::Fields customHeaders)
    : Future(std::move(resultType)),
      _path(std::move(path)),
      _type(std::move(type)),
      _priority(priority),
      _customHeaders(std::move(customHeaders)),
      _contentType(contentTypeOfPath(_path)) {}

FileLoader::~FileLoader() {
    // The listeners capture a bare this and the stream is shared, so they must end before the
    // close and before the members go. No onDispose is sent from here.
    _streamListeners.end();
    if (_started && !_disposed && _stream) _stream->close();
}

// Looks only at the text after the last dot: "a/Photo.JPG" gives "jpg" and so image/jpeg, while
// "a.png?v=1" gives "png?v=1" and so no type.
std::optional<std::string> FileLoader::contentTypeOfPath(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::string ext = lowered(std::string_view(path).substr(dot + 1));
    if (ext == "png") return std::string("image/png");
    if (ext == "gif") return std::string("image/gif");
    if (ext == "jpg" || ext == "jpeg") return std::string("image/jpeg");
    return std::nullopt;
}

FileLoader& FileLoader::setStream(std::shared_ptr<IDataInputStream> stream) {
    _stream = std::move(stream);
    return *this;
}

std::optional<std::string> FileLoader::load(const ByteArrayPtr& buffer) {
    if (_started) return std::string(LOAD_TWICE);
    // Reached by a loader cancelled before its start, as cancel() disposes without setting
    // _started.
    if (_disposed) return std::string("Can't call load() on a disposed loader");
    auto keepAlive = self();
    _bytes = buffer ? buffer : std::make_shared<ByteArray>();
    _position = 0;
    // Set before anything can fail, because dispose() ends the listeners and closes the stream
    // only for a started loader.
    _started = true;
    if (!_stream) {
        // A missing stream fails the future; the returned text is kept for refused calls, so an
        // accepted load returns nothing even when it fails.
        failWith(Value(NO_STREAM));
        return std::nullopt;
    }
    if (async()) {
        // Subscribing comes before opening so that a notification sent during openPath() is not
        // missed.
        subscribe();
        if (auto error = _stream->openPath(_path, false)) {
            Logger::customError(ErrorType::ERROR_OPENING_ASYNC_INPUT_STREAM, *error + " - path: " + _path);
            failWith(Value(*error));
        }
        return std::nullopt;
    }
    if (auto error = _stream->openPath(_path, true)) {
        failWith(Value(*error));
        return std::nullopt;
    }
    // A synchronous load has no listeners: its bytes are taken here in one go, and false means the
    // loader has already failed or been disposed.
    if (!readAvailable()) return std::nullopt;
    onStreamComplete();
    return std::nullopt;
}

void FileLoader::subscribe() {
    IDataInputStream& s = *_stream;
    s.onProgress.add([this](double loaded, double total) { onStreamProgress(loaded, total); }, _streamListeners);
    // The two error listeners check _disposed and hold the loader themselves, because the handlers
    // they call do neither; the other listeners leave that to their methods.
    s.onIOError.add([this](int code, const std::string& text) {
        if (_disposed) return;
        auto keepAlive = self();
        handleIOError(code, text);
    }, _streamListeners);
    s.onSecurityError.add([this](const std::string& text) {
        if (_disposed) return;
        auto keepAlive = self();
        handleSecurityError(text);
    }, _streamListeners);
    s.onStatus.add([this](int status) { onStreamStatus(status); }, _streamListeners);
    s.onResponseStatus.add([this](int status, const HttpHeaders& headers) { onStreamResponseStatus(status, headers); },
                           _streamListeners);
    s.onComplete.add([this] { onStreamCompleteNotice(); }, _streamListeners);
}

void FileLoader::readFromStream(std::size_t n) {
    // The write offset is _position, not the buffer's own read position, and it grows by the count
    // really moved, which may be less than n.
    const std::size_t read = _stream->readBytes(*_bytes, _position, n);
    _position += read;
}

bool FileLoader::readAvailable() {
    const std::size_t n = _stream ? _stream->bytesAvailable() : 0;
    if (n > 0) {
        readFromStream(n);
        // An overriding readFromStream() may fail the load, as a header check does, so the state
        // is looked at again before going on.
        if (_disposed) return false;
    }
    // Counts the bytes that really arrived, which also covers a server that declared no length.
    // With the default cap, 20000000 bytes pass and 20000001 fail.
    if (_maxContentLength > -1 && static_cast<std::int64_t>(_position) > _maxContentLength) {
        failWith(Value(TOO_BIG));
        return false;
    }
    return true;
}

void FileLoader::onStreamProgress(double loaded, double total) {
    if (_disposed) return;
    auto keepAlive = self();
    // Bytes are taken at every notice, also without a declared total, so none are left behind.
    if (!readAvailable()) return;
    _onProgress.dispatch(loaded, total);
    // A progress listener may have disposed the loader, so onStart is sent only if it is still
    // alive. It follows the first progress notice, and _startSent is set before the dispatch so
    // that a nested notice cannot send it twice.
    if (_disposed || _startSent) return;
    _startSent = true;
    _onStart.dispatch();
}

void FileLoader::onStatusNot200(int status) {
    // The response status and the plain status report the same status: it is handled once.
    if (_handledStatus == status) return;
    _handledStatus = status;
    Logger::info("FileLoader: status " + std::to_string(status), _path);
    // Only 500 ends the load here. Another status, such as 404, is logged and the bytes that
    // follow are still read.
    if (status != 500) return;
    Logger::warn(std::string(GIVING_UP).append(SERVER_ERROR_500));
    failWith(Value(SERVER_ERROR_500));
}

void FileLoader::onStreamStatus(int status) {
    if (_disposed || status == 200) return;
    auto keepAlive = self();
    onStatusNot200(status);
}

void FileLoader::onStreamResponseStatus(int status, const HttpHeaders& headers) {
    if (_disposed) return;
    auto keepAlive = self();
    if (status != 200) return onStatusNot200(status);
    if (!loadFromNetwork()) return;
    for (const auto& [name, value] : headers.entries()) {
        if (name == HttpHeaders::CONTENT_TYPE) {
            _contentType = value;
        } else if (name == HttpHeaders::CONTENT_LENGTH) {
            std::int64_t length = -1;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
            // The length counts only if the whole header text is a number: "1234" is taken, "12ab"
            // leaves _contentLength as it was.
            if (ec == std::errc() && end == value.data() + value.size()) _contentLength = length;
        }
    }
    // The type may still be the one from the path's extension if the response sent none. The
    // comparison is exact, so a header with parameters after "image/png" does not pass.
    if (_requireImageType) {
        const bool image = _contentType && std::find(IMAGE_CONTENT_TYPES.begin(), IMAGE_CONTENT_TYPES.end(),
                                                     std::string_view(*_contentType)) != IMAGE_CONTENT_TYPES.end();
        if (!image) return failWith(Value(TYPE_NOT_SUPPORTED));
    }
    // Stops an oversized download before its body is read; an unread length stays -1 and leaves
    // the decision to readAvailable().
    if (_maxContentLength != -1 && _contentLength > _maxContentLength) failWith(Value(TOO_BIG));
}

void FileLoader::onStreamCompleteNotice() {
    if (_disposed) return;
    auto keepAlive = self();
    // Bytes that came after the last progress notice are drained first, so the content is whole
    // when ready is reported.
    if (!readAvailable()) return;
    onStreamComplete();
}

void FileLoader::onStreamComplete() { reportReady(); }

void FileLoader::reportReady() {
    if (_disposed) return;
    _onReady.dispatch(*this);
}

void FileLoader::handleIOError(int code, const std::string& text) {
    // The unknown-type code skips the log lines but still fails the load.
    if (code != ImageDecoder::UNKNOWN_TYPE_ERROR_ID) {
        Logger::warn("FileLoader.onIOError", text);
        Logger::warn(GIVING_UP + text);
    }
    failWith(Value(text));
}

void FileLoader::handleSecurityError(const std::string& text) {
    Logger::deprecatedError("FileLoader.onSecurityError", text);
    failWith(Value(text));
}

void FileLoader::finish() {
    if (_cancelled || isComplete()) return;
    // The lent buffer may be longer than this content, so it is cut to the bytes read; the min
    // keeps setLength() from growing it. The result is a copy, made before dispose() gives the
    // buffer up.
    if (_bytes) _bytes->setLength(std::min(_position, _bytes->length()));
    completeWith(Value(copyBytes()));
}

void FileLoader::completeWith(Value value) {
    if (_cancelled || isComplete()) return;
    auto keepAlive = self();
    dispose();
    _complete(std::move(value));
}

// Same order as completeWith(): the stream and buffer are released first, then the failure
// callbacks run, so a callback can start another load with them.
void FileLoader::failWith(Value error) {
    if (_cancelled || isComplete()) return;
    auto keepAlive = self();
    dispose();
    _fail(std::move(error));
}

void FileLoader::dispose() {
    if (_disposed) return;
    auto keepAlive = self();
    onDisposing();
    if (_started) {
        // Listeners end before the close, so nothing the close triggers can come back into a
        // half-disposed loader.
        _streamListeners.end();
        if (_stream) _stream->close();
    }
    _observers.clear();
    if (_bytes) _bytes->setPosition(0);
    // Set before the dispatch, so a listener that calls dispose() again returns at once.
    _disposed = true;
    _onDispose.dispatch(*this);
}

ByteArrayPtr FileLoader::copyBytes() const {
    if (!_bytes) return std::make_shared<ByteArray>();
    const std::size_t n = std::min(_position, _bytes->length());
    return std::make_shared<ByteArray>(std::vector<std::uint8_t>(_bytes->bytes().begin(), _bytes->bytes().begin() + static_cast<std::ptrdiff_t>(n)));
}

// Compares the first three bytes with the ASCII letters "GIF"; frames are not counted. The first
// answer is kept, even a false given while fewer than three bytes were in, so ask once the content
// has arrived. A known PNG, JPEG or code module type rules a GIF out without a look at the bytes.
bool FileLoader::isAnimatedGIF() {
    if (_isGif) return *_isGif;
    const bool excluded = _contentType && (*_contentType == "image/png" || *_contentType == "image/jpeg" ||
                                           *_contentType == CODE_MODULE_CONTENT_TYPE);
    bool gif = false;
    if (!excluded && _bytes && std::min(_position, _bytes->length()) >= 3) {
        const auto& b = _bytes->bytes();
        gif = b[0] == 0x47 && b[1] == 0x49 && b[2] == 0x46;
        if (gif) _contentType = "image/gif";
    }
    _isGif = gif;
    return gif;
}

void FileLoader::purgeObservers() {
    std::erase_if(_observers, [](const Guard& g) { return g.expired(); });
}

void FileLoader::addObserver(Guard observer) {
    purgeObservers();
    for (const Guard& g : _observers)
        if (sameObserver(g, observer)) return;
    _observers.push_back(std::move(observer));
}

void FileLoader::removeObserver(const Guard& observer) {
    purgeObservers();
    // If the purge alone emptied the list, nothing is cancelled: only an explicit removal that
    // takes out the last live observer leads to cancel().
    if (_observers.empty()) return;
    std::erase_if(_observers, [&](const Guard& g) { return sameObserver(g, observer); });
    if (_observers.empty() && !_disposed) cancel();
}

void FileLoader::removeAllObservers() { _observers.clear(); }

bool FileLoader::hasObservers() const {
    return std::any_of(_observers.begin(), _observers.end(), [](const Guard& g) { return !g.expired(); });
}

void FileLoader::cancel() {
    if (_started || _disposed) return;
    auto keepAlive = self();
    // Set before dispose(), so an onDispose listener that calls finish() finds the loader
    // cancelled and nothing completes.
    _cancelled = true;
    dispose();
}

}  // namespace qx
