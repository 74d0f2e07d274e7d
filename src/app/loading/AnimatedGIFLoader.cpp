/*
 * Turns a finished byte stream into a GifPlayer: the decoder's handlers either keep the player and
 * report the load ready, or log the error and fail the load, and finish() completes it with the
 * player.
 */
#include "app/loading/AnimatedGIFLoader.h"

#include <utility>

#include "core/log/Logger.h"
#include "platform/display/GifPlayer.h"

namespace qx {

AnimatedGIFLoader::AnimatedGIFLoader(std::string path, std::string type, int priority, std::string, bool,
                                     std::optional<TypeConstraint> resultType, HttpRequest::Fields customHeaders)
    : FileLoader(std::move(path), std::move(type), std::move(resultType), priority, std::move(customHeaders)) {
    setMaxContentLength(MAX_BYTES);
}

AnimatedGIFLoader::~AnimatedGIFLoader() = default;

void AnimatedGIFLoader::onStreamComplete() {
    // Trims the buffer to the bytes read so far, so that no spare room reaches the decoder; min()
    // keeps this from ever growing it.
    bytes()->setLength(std::min(position(), bytes()->length()));
    _decoder = std::make_unique<GifDecoder>();
    GifDecoder::Handlers h;
    h.complete = [this](const std::vector<GifFrame>& frames) {
        // Reporting may drop the last outside reference to the loader, so this one holds it until
        // the handler returns.
        auto keepAlive = self();
        _content = std::make_shared<GifPlayer>(frames);
        reportReady();
    };
    h.error = [this](const std::string& text) {
        auto keepAlive = self();
        Logger::warn(DECODE_ERROR_TITLE, text);
        failWith(Value(text));
    };
    _decoder->decode(copyBytes()->bytes(), std::move(h));
}

void AnimatedGIFLoader::finish() {
    if (cancelled() || isComplete()) return;
    completeWith(Value(_content));
}

void AnimatedGIFLoader::onDisposing() {
    // The handlers capture a bare this, so decoding is aborted before the loader goes.
    if (_decoder) _decoder->abort();
    _decoder.reset();
}

}  // namespace qx
