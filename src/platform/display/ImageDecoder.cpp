/*
 * Holds at most one decode at a time. decode parks the bytes and handlers in members and arms a
 * zero-delay timer; the timer calls run, which empties those members, sorts the bytes by signature
 * and reports through one handler. cancel undoes the parked state, and decode goes through it
 * before parking anything new.
 */
#include "platform/display/ImageDecoder.h"

#include <utility>

namespace qx {

namespace {

// The length check keeps the loop inside the buffer, so empty or cut-off input is simply no match.
bool startsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> prefix) {
    if (bytes.size() < prefix.size()) return false;
    std::size_t i = 0;
    for (std::uint8_t b : prefix)
        if (bytes[i++] != b) return false;
    return true;
}

}  // namespace

ImageDecoder::Format ImageDecoder::formatOf(const std::vector<std::uint8_t>& bytes) {
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return Format::Png;
    if (startsWith(bytes, {0xFF, 0xD8, 0xFF})) return Format::Jpeg;
    if (startsWith(bytes, {'G', 'I', 'F', '8', '7', 'a'}) || startsWith(bytes, {'G', 'I', 'F', '8', '9', 'a'}))
        return Format::Gif;
    // Executable code: the machine's own code modules.
    if (startsWith(bytes, {0x7F, 'E', 'L', 'F'})) return Format::CodeModule;
    return Format::Unknown;
}

void ImageDecoder::decode(std::vector<std::uint8_t> bytes, bool allowCode, Handlers handlers) {
    cancel();
    _bytes = std::move(bytes);
    _handlers = std::move(handlers);
    _pending = Loop::current().setTimeout(0, [this, allowCode] { run(allowCode); });
}

void ImageDecoder::cancel() {
    _pending.cancel();
    _handlers = {};
    _bytes.clear();
}

void ImageDecoder::run(bool allowCode) {
    (void)allowCode;  // code is refused either way
    // Both members are emptied before any handler is called, so a handler may start another decode
    // on this object without mixing its bytes and handlers with these.
    Handlers handlers = std::exchange(_handlers, {});
    const std::vector<std::uint8_t> bytes = std::exchange(_bytes, {});
    const Format format = formatOf(bytes);
    if (format == Format::CodeModule) {
        if (handlers.securityError) handlers.securityError(CODE_REFUSED_TEXT);
        return;
    }
    if (format == Format::Unknown) {
        if (handlers.ioError) handlers.ioError(UNKNOWN_TYPE_ERROR_ID, UNKNOWN_TYPE_TEXT);
        return;
    }
    std::string failure;
    BitmapDataPtr picture = BitmapData::fromEncoded(bytes, &failure);
    // A matching signature does not promise a readable picture. Such a failure shares the error
    // number of unrecognised content, with the decoder's reason appended.
    if (!picture) {
        if (handlers.ioError) handlers.ioError(UNKNOWN_TYPE_ERROR_ID, std::string(UNKNOWN_TYPE_TEXT).append(" ") + failure);
        return;
    }
    if (handlers.complete) handlers.complete(picture);
}

}  // namespace qx
