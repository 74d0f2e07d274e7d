/*
 * Turns GIF bytes into a list of frames, either at once through decodeNow() or on the loop.
 * decode() stores the bytes, handlers and limits and sets a zero-delay timer; run() then takes
 * them out of the members, calls decodeNow() and reports the frames or the failure text. Limits
 * are checked first against what the file declares and again as frames come out, and a breach
 * discards the frames gathered so far.
 */
#include "platform/display/GifDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <utility>

#include "platform/GuiRuntime.h"

namespace qx {

// The timer keeps handlers from running inside this call, even for bytes that fail at once.
// abort() has to come first, since it clears the members filled next.
void GifDecoder::decode(std::vector<std::uint8_t> bytes, Handlers handlers, Limits limits) {
    abort();
    _bytes = std::move(bytes);
    _handlers = std::move(handlers);
    _limits = limits;
    _pending = Loop::current().setTimeout(0, [this] { run(); });
}

void GifDecoder::abort() {
    _pending.cancel();
    _handlers = {};
    _bytes.clear();
}

std::vector<GifFrame> GifDecoder::decodeNow(const std::vector<std::uint8_t>& bytes, std::string* failure,
                                            const Limits& limits) {
    GuiRuntime::ensure();
    std::vector<GifFrame> frames;
    const auto fail = [&](const std::string& text) {
        // Clearing here means a limit broken at a late frame returns an empty list, not the
        // earlier frames.
        if (failure) *failure = text;
        frames.clear();
        return frames;
    };
    const bool gif = bytes.size() >= 6 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F';
    if (!gif) return fail("the data is not a GIF");
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    const QSize size = reader.size();
    if (size.isValid() && !BitmapData::isValidSize(size.width(), size.height()))
        return fail("a GIF of " + std::to_string(size.width()) + " x " + std::to_string(size.height()) + " pixels is too large");
    const auto tooWide = [&](int width, int height) {
        return limits.maxSide > 0 && (width > limits.maxSide || height > limits.maxSide);
    };
    if (size.isValid() && tooWide(size.width(), size.height()))
        return fail("a GIF of " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                    " pixels is larger than " + std::to_string(limits.maxSide) + " pixels a side");
    // A count of 0 means the reader does not know it, so the loop below checks the number again.
    if (limits.maxFrames > 0 && reader.imageCount() > 0 && static_cast<std::size_t>(reader.imageCount()) > limits.maxFrames)
        return fail("a GIF of " + std::to_string(reader.imageCount()) + " frames has more than " +
                    std::to_string(limits.maxFrames));
    std::int64_t decoded = 0;
    for (;;) {
        QImage image = reader.read();
        // A null image ends the loop; frames read before it are kept, and only an empty list
        // counts as a failure.
        if (image.isNull()) break;
        if (!BitmapData::isValidSize(image.width(), image.height()) || tooWide(image.width(), image.height()))
            return fail("a GIF frame is too large");
        if (limits.maxFrames > 0 && frames.size() >= limits.maxFrames)
            return fail("a GIF has more than " + std::to_string(limits.maxFrames) + " frames");
        // Four bytes a pixel, so a 100 x 50 frame adds 20000. Widening before the multiplication
        // keeps it out of int range limits.
        decoded += static_cast<std::int64_t>(image.width()) * image.height() * 4;
        if (limits.maxDecodedBytes > 0 && decoded > limits.maxDecodedBytes)
            return fail("a GIF decodes to more than " + std::to_string(limits.maxDecodedBytes) + " bytes");
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        auto picture = std::make_shared<BitmapData>(argb.width(), argb.height(), true, 0);
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<std::size_t>(argb.width()) * static_cast<std::size_t>(argb.height()));
        for (int y = 0; y < argb.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
            pixels.insert(pixels.end(), row, row + argb.width());
        }
        picture->setPixels32(pixels.data(), pixels.size());
        const int delay = reader.nextImageDelay();
        // A delay of 10 becomes 100, while 20 stays 20.
        frames.push_back({picture, delay < MIN_DELAY_MS ? DEFAULT_DELAY_MS : delay});
        if (!reader.canRead()) break;
    }
    if (frames.empty()) return fail("the GIF cannot be decoded: " + reader.errorString().toStdString());
    return frames;
}

// Moving the members into locals first lets a handler call decode() or abort() on this object
// without destroying the function being run or the new request.
void GifDecoder::run() {
    Handlers handlers = std::exchange(_handlers, {});
    const std::vector<std::uint8_t> bytes = std::exchange(_bytes, {});
    const Limits limits = std::exchange(_limits, {});
    std::string failure;
    std::vector<GifFrame> frames = decodeNow(bytes, &failure, limits);
    if (frames.empty()) {
        if (handlers.error) handlers.error(failure);
        return;
    }
    if (handlers.complete) handlers.complete(frames);
}

}  // namespace qx
