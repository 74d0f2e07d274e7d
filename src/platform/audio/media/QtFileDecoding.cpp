/*
 * Turns an audio file into a clip of 16-bit samples with Qt's asynchronous decoder. Buffers arrive
 * through onBuffer, which converts them and appends them to _clip; the end, an error or the
 * watchdog's timeout then leads to finish, which hands the result to the callback once. That
 * callback may destroy this object, so the callers of finish touch no member afterwards.
 */
#include "platform/audio/media/QtFileDecoding.h"

#include <algorithm>
#include <cstdint>

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioFormat>
#include <QObject>
#include <QTimer>
#include <QUrl>

namespace qx {

namespace {

// Appends the buffer's samples to out as 16-bit ones; false for a sample format it cannot read.
bool appendSamples(const QAudioBuffer& buffer, std::string& out) {
    const qsizetype count = buffer.sampleCount();
    const std::size_t at = out.size();
    // Two bytes per sample, counted over all channels: 100 stereo frames are 200 samples and add
    // 400 bytes.
    out.resize(at + static_cast<std::size_t>(count) * 2);
    auto* dst = reinterpret_cast<std::int16_t*>(out.data() + at);
    switch (buffer.format().sampleFormat()) {
        case QAudioFormat::Int16: {
            const auto* src = buffer.constData<std::int16_t>();
            std::copy(src, src + count, dst);
            return true;
        }
        case QAudioFormat::Float: {
            const auto* src = buffer.constData<float>();
            // Clamped first, since a value beyond the range would not fit 16 bits; 0.5 becomes
            // 16383 and -2 becomes -32767.
            for (qsizetype i = 0; i < count; ++i)
                dst[i] = static_cast<std::int16_t>(std::clamp(src[i], -1.0f, 1.0f) * 32767.0f);
            return true;
        }
        case QAudioFormat::Int32: {
            const auto* src = buffer.constData<std::int32_t>();
            // Keeps the upper 16 bits: 65536 becomes 1.
            for (qsizetype i = 0; i < count; ++i) dst[i] = static_cast<std::int16_t>(src[i] >> 16);
            return true;
        }
        case QAudioFormat::UInt8: {
            const auto* src = buffer.constData<std::uint8_t>();
            // Unsigned samples have silence at 128: 128 becomes 0, 255 becomes 32512 and 0 becomes
            // -32768.
            for (qsizetype i = 0; i < count; ++i) dst[i] = static_cast<std::int16_t>((src[i] - 128) << 8);
            return true;
        }
        default:
            // Undoes the growth, so out is as it was before the call.
            out.resize(at);
            return false;
    }
}

}  // namespace

QtFileDecoding::QtFileDecoding(const std::string& path, std::string source, IMediaModule::Decoded done)
    : _source(std::move(source)), _done(std::move(done)) {
    // Parent of the decoder and the timer, and receiver of the connections, so deleting it takes
    // them all along.
    _context = new QObject();
    _decoder = new QAudioDecoder(_context);
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    _decoder->setAudioFormat(format);
    _decoder->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    QObject::connect(_decoder, &QAudioDecoder::bufferReady, _context, [this] { onBuffer(); });
    QObject::connect(_decoder, &QAudioDecoder::finished, _context, [this] { onFinished(); });
    QObject::connect(_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), _context,
                     [this](QAudioDecoder::Error) { onError(); });
    _watchdog = new QTimer(_context);
    _watchdog->setSingleShot(true);
    QObject::connect(_watchdog, &QTimer::timeout, _context,
                     [this] { finish(nullptr, "cannot decode " + _source + ": the decoder stalled"); });
    _watchdog->start(STALL_MS);
    _decoder->start();
}

QtFileDecoding::~QtFileDecoding() {
    *_alive = false;
    _decoder->disconnect();
    // Dropped while reporting: the decoder is inside its own signal, so Qt deletes it later.
    if (_reporting) {
        _context->deleteLater();
    } else {
        delete _context;
    }
}

void QtFileDecoding::onBuffer() {
    // A buffer restarts the full wait, so a long file may take its time while buffers keep coming.
    _watchdog->start(STALL_MS);
    while (_decoder->bufferAvailable()) {
        const QAudioBuffer buffer = _decoder->read();
        if (!buffer.isValid()) continue;
        const QAudioFormat f = buffer.format();
        _clip->sampleRate = f.sampleRate();
        _clip->channels = f.channelCount();
        if (!appendSamples(buffer, _clip->pcm)) {
            finish(nullptr, "unexpected sample format decoding " + _source);
            return;
        }
    }
}

void QtFileDecoding::onFinished() {
    if (_clip->pcm.empty()) {
        finish(nullptr, "no audio could be decoded from " + _source);
        return;
    }
    finish(std::move(_clip), {});
}

void QtFileDecoding::onError() { finish(nullptr, "cannot decode " + _source + ": " + _decoder->errorString().toStdString()); }

void QtFileDecoding::finish(std::shared_ptr<AudioClip> clip, const std::string& error) {
    if (_finished) return;
    _finished = true;
    _watchdog->stop();
    _decoder->disconnect();
    _decoder->stop();
    // The callback may destroy this object, so it is moved to the stack first and run from there;
    // alive, a shared copy of the flag, tells afterwards whether _reporting can still be written.
    IMediaModule::Decoded done = std::move(_done);
    _done = nullptr;
    const std::shared_ptr<bool> alive = _alive;
    _reporting = true;
    if (done) done(std::move(clip), error);
    if (*alive) _reporting = false;
}

}  // namespace qx
