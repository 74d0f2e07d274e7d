#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/loading/IDataInputStream.h"
#include "app/loading/IFileLoader.h"
#include "core/async/Future.h"
#include "core/util/ByteArray.h"
#include "platform/net/HttpRequest.h"

namespace qx {

class FileLoader;
using FileLoaderPtr = std::shared_ptr<FileLoader>;

// Reads one file, from an HTTP(S) address or the device, into a buffer lent by its batch loader,
// and completes with it: a future that checks the server's status, content type and declared
// length and the bytes that arrive against a size cap. It never runs by itself: a batch loader
// gives it a stream (setStream), starts it with a buffer (load) and finishes it once it reports
// ready. Every completion and failure disposes it first, so its buffer and stream are free
// before the callbacks run. Create it with std::make_shared.
class FileLoader : public Future, public IFileLoader {
public:
    // The load types.
    static constexpr const char* FILESTREAM_SYNC = "FileLoader.FILE_SYNC";
    static constexpr const char* FILESTREAM_ASYNC = "FileLoader.FILE_ASYNC";
    static constexpr const char* URLSTREAM = "FileLoader.URLSTREAM";

    static constexpr const char* SERVER_ERROR_500 = "FileLoader.SERVER_ERROR_500";
    static constexpr std::int64_t MAX_CONTENT_LENGTH_DEFAULT = 20000000;
    static constexpr std::int64_t MAX_CONTENT_LENGTH_UNLIMITED = -1;
    static constexpr int DEFAULT_PRIORITY = 3;
    // The content types accepted when an image type is required (exact texts).
    static constexpr std::array<std::string_view, 4> IMAGE_CONTENT_TYPES = {"image/png", "image/jpeg", "image/jpg",
                                                                            "image/gif"};
    // The content type of the runtime's own loadable code modules.
    static constexpr const char* CODE_MODULE_CONTENT_TYPE = "application/x-sharedlib";

    // Failure texts.
    static constexpr const char* LOAD_TWICE = "Can't call load() more than once";
    static constexpr const char* TYPE_NOT_SUPPORTED = "Content type not supported for image display object.";
    static constexpr const char* TOO_BIG = "Content length too big, aborting download";
    static constexpr const char* NO_STREAM = "FileLoader has no input stream";
    static constexpr const char* GIVING_UP = "loading failed, giving up: ";

    explicit FileLoader(std::string path, std::string type = FILESTREAM_ASYNC,
                        std::optional<TypeConstraint> resultType = std::nullopt, int priority = DEFAULT_PRIORITY,
                        HttpRequest::Fields customHeaders = {});
    ~FileLoader() override;

    // Gives the loader its input stream (before load). Returns the loader.
    FileLoader& setStream(std::shared_ptr<IDataInputStream> stream);
    // Starts reading into buffer from offset 0; the refusal's text when the loader has started
    // (or ended) already, which leaves it as it was.
    std::optional<std::string> load(const ByteArrayPtr& buffer);
    // Completes a ready loader with its content; nothing once cancelled or completed.
    virtual void finish();
    // Ends the loader's use of its stream and buffer and sends onDispose (once).
    void dispose();

    // A new buffer holding the content read so far, exactly position bytes, read position 0.
    ByteArrayPtr copyBytes() const;
    // Whether the content is a GIF by its signature (decided once; see the content types).
    bool isAnimatedGIF();

    const std::string& path() const { return _path; }
    const std::string& type() const { return _type; }
    bool async() const { return _type != FILESTREAM_SYNC; }
    bool loadFromNetwork() const override { return _type == URLSTREAM; }
    int priority() const { return _priority; }
    const HttpRequest::Fields& customHeaders() const { return _customHeaders; }
    const std::shared_ptr<IDataInputStream>& stream() const { return _stream; }
    const ByteArrayPtr& bytes() const { return _bytes; }
    // Content bytes read so far.
    std::size_t position() const { return _position; }
    bool started() const { return _started; }
    bool cancelled() const { return _cancelled; }
    bool disposed() const { return _disposed; }
    // Settings that apply to the notifications that arrive after they are set.
    bool requireImageType() const { return _requireImageType; }
    void setRequireImageType(bool on) { _requireImageType = on; }
    std::int64_t maxContentLength() const { return _maxContentLength; }
    void setMaxContentLength(std::int64_t bytes) { _maxContentLength = bytes; }
    // From the path's extension, then the server's header; none when neither gave one.
    const std::optional<std::string>& contentType() const { return _contentType; }
    // The server's Content-Length; -1 while none was read.
    std::int64_t contentLength() const { return _contentLength; }

    // Observers (IFileLoader).
    void addObserver(Guard observer) override;
    void removeObserver(const Guard& observer) override;
    void removeAllObservers() override;
    bool hasObservers() const;
    void cancel() override;

    Signal<>& onStart() override { return _onStart; }
    Signal<double, double>& onProgress() override { return _onProgress; }
    Signal<IFileLoader&>& onReady() override { return _onReady; }
    Signal<IFileLoader&>& onDispose() override { return _onDispose; }

    // The content type an extension gives a path ("image/png" for ".PNG"); none for others.
    static std::optional<std::string> contentTypeOfPath(const std::string& path);

protected:
    // Takes n available bytes from the stream: into the buffer at the position by default.
    virtual void readFromStream(std::size_t n);
    // Every byte is in: reports ready by default; typed loaders decode first.
    virtual void onStreamComplete();
    // Drops what a typed loader holds beyond the stream, before the disposal.
    virtual void onDisposing() {}

    // Disposes, then completes (fails) the future; nothing once cancelled or completed.
    void completeWith(Value value);
    void failWith(Value error);
    void reportReady();
    void setPosition(std::size_t position) { _position = position; }
    // The stream's failures, as handled for every kind.
    void handleIOError(int code, const std::string& text);
    void handleSecurityError(const std::string& text);

private:
    void subscribe();
    void onStreamProgress(double loaded, double total);
    void onStreamStatus(int status);
    void onStreamResponseStatus(int status, const HttpHeaders& headers);
    void onStreamCompleteNotice();
    void onStatusNot200(int status);
    // Reads what the stream has; false when the loader ended meanwhile.
    bool readAvailable();
    void purgeObservers();

    std::string _path;
    std::string _type;
    int _priority;
    HttpRequest::Fields _customHeaders;
    std::shared_ptr<IDataInputStream> _stream;
    Lifetime _streamListeners;
    ByteArrayPtr _bytes;
    std::size_t _position = 0;
    std::vector<Guard> _observers;
    bool _started = false;
    bool _cancelled = false;
    bool _disposed = false;
    bool _startSent = false;
    bool _requireImageType = false;
    std::optional<std::string> _contentType;
    std::int64_t _contentLength = -1;
    std::int64_t _maxContentLength = MAX_CONTENT_LENGTH_DEFAULT;
    std::optional<bool> _isGif;
    std::optional<int> _handledStatus;
    Signal<> _onStart;
    Signal<double, double> _onProgress;
    Signal<IFileLoader&> _onReady;
    Signal<IFileLoader&> _onDispose;
};

}  // namespace qx
