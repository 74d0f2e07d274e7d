/*
 * Decodes a finished stream's bytes into a Bitmap, reports ready, and completes with it once
 * finish() is called. Decoder errors take the base loader's error paths instead.
 */
#include "app/loading/DisplayObjectLoader.h"

#include <utility>

#include "platform/display/Bitmap.h"

namespace qx {

DisplayObjectLoader::DisplayObjectLoader(std::string path, std::string type, int priority, std::string decodingPolicy,
                                         bool allowCode, std::optional<TypeConstraint> resultType,
                                         HttpRequest::Fields customHeaders)
    : FileLoader(std::move(path), std::move(type), std::move(resultType), priority, std::move(customHeaders)),
      _decodingPolicy(std::move(decodingPolicy)),
      _allowCode(allowCode) {}

DisplayObjectLoader::~DisplayObjectLoader() = default;

void DisplayObjectLoader::onStreamComplete() {
    // Cuts off what lies past the position: 500 in a 2000-byte buffer leaves 500. The minimum
    // stops the call from lengthening the buffer.
    bytes()->setLength(std::min(position(), bytes()->length()));
    _decoder = std::make_unique<ImageDecoder>();
    ImageDecoder::Handlers h;
    h.complete = [this](const BitmapDataPtr& picture) {
        // Reporting can lead to disposal, which resets the decoder running this handler; the
        // reference keeps the loader alive until the handler returns.
        auto keepAlive = self();
        // Set before the report, which can reach finish() at once.
        _content = std::make_shared<Bitmap>(picture);
        reportReady();
    };
    h.ioError = [this](int code, const std::string& text) {
        auto keepAlive = self();
        handleIOError(code, text);
    };
    h.securityError = [this](const std::string& text) {
        auto keepAlive = self();
        handleSecurityError(text);
    };
    _decoder->decode(bytes()->bytes(), _allowCode, std::move(h));
}

void DisplayObjectLoader::finish() {
    if (cancelled() || isComplete()) return;
    completeWith(Value(_content));
}

void DisplayObjectLoader::onDisposing() {
    // Cancelled before release, since the handlers hold a bare this.
    if (_decoder) _decoder->cancel();
    _decoder.reset();
}

}  // namespace qx
