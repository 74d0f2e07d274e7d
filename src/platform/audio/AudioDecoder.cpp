#include "platform/audio/AudioDecoder.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioFormat>
#include <QByteArray>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "platform/FileSystem.h"
#include "platform/audio/MediaBackend.h"

namespace qx {

namespace {

// Time without any news from the decoder after which it counts as stalled.
constexpr int STALL_MS = 10000;

std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Whether an MPEG audio frame (MP3, or AAC in ADTS) starts at.
bool frameSyncAt(std::string_view b, std::size_t at) {
    return at + 1 < b.size() && static_cast<unsigned char>(b[at]) == 0xFF &&
           (static_cast<unsigned char>(b[at + 1]) & 0xE0) == 0xE0;
}

// Why the bytes cannot be an MP3 or AAC file, or empty when they may be one. The media backend
// does not report every broken file, so the plain cases are caught here.
std::string formatProblem(std::string_view b) {
    if (b.size() >= 8 && b.substr(4, 4) == "ftyp") {
        // MP4: the top-level boxes must fit in the file and hold the movie header.
        bool movie = false;
        std::size_t at = 0;
        while (at + 8 <= b.size()) {
            std::uint64_t size = bigEndian32(b, at);
            const std::string_view type = b.substr(at + 4, 4);
            if (size == 1) {
                if (at + 16 > b.size()) return "the data is cut";
                size = (static_cast<std::uint64_t>(bigEndian32(b, at + 8)) << 32) | bigEndian32(b, at + 12);
            } else if (size == 0) {
                size = b.size() - at;
            }
            if (size < 8) return "the file structure is invalid";
            if (at + size > b.size()) return "the data is cut";
            if (type == "moov") movie = true;
            at += static_cast<std::size_t>(size);
        }
        if (at != b.size()) return "the data is cut";
        return movie ? std::string() : "the file has no movie header";
    }
    std::size_t at = 0;
    if (b.size() >= 10 && b.substr(0, 3) == "ID3") {
        const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(b[i]) & 0x7F); };
        at = 10 + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9));
    }
    if (frameSyncAt(b, at)) return {};
    return "not an MP3 or AAC file";
}

class QtAudioDecoder : public AudioDecoder {
public:
    QtAudioDecoder(std::string bytes, std::string source, Done done)
        : _source(std::move(source)), _done(std::move(done)) {
        _context = new QObject();
        if (bytes.empty()) {
            QTimer::singleShot(0, _context, [this] { finish(nullptr, "no audio data in " + _source); });
            return;
        }
        if (const std::string problem = formatProblem(bytes); !problem.empty()) {
            QTimer::singleShot(0, _context, [this, problem] { finish(nullptr, "cannot decode " + _source + ": " + problem); });
            return;
        }
        // The decoder reads a file: its stream source is unreliable on some media backends.
        FileSystem::Failure failure;
        auto path = FileSystem::writeTempFile(bytes, &failure);
        if (!path) {
            QTimer::singleShot(0, _context, [this, failure] {
                finish(nullptr, "cannot decode " + _source + ": " + failure.message);
            });
            return;
        }
        _file = *path;
        MediaBackend::choose();
        _decoder = new QAudioDecoder(_context);
        QAudioFormat format;
        format.setSampleFormat(QAudioFormat::Int16);
        _decoder->setAudioFormat(format);
        _decoder->setSource(QUrl::fromLocalFile(QString::fromStdString(_file)));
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
    ~QtAudioDecoder() override {
        *_alive = false;
        if (_decoder) _decoder->disconnect();
        if (!_file.empty()) FileSystem::remove(_file);
        // Dropped while reporting: the decoder is inside its own signal, so Qt deletes it later.
        if (_reporting) {
            _context->deleteLater();
        } else {
            delete _context;
        }
    }

private:
    void onBuffer() {
        _watchdog->start(STALL_MS);
        while (_decoder->bufferAvailable()) {
            const QAudioBuffer buffer = _decoder->read();
            if (!buffer.isValid()) continue;
            const QAudioFormat f = buffer.format();
            _clip->sampleRate = f.sampleRate();
            _clip->channels = f.channelCount();
            if (!appendSamples(buffer)) {
                finish(nullptr, "unexpected sample format decoding " + _source);
                return;
            }
        }
    }
    // Appends the buffer's samples as 16-bit ones.
    bool appendSamples(const QAudioBuffer& buffer) {
        const qsizetype count = buffer.sampleCount();
        std::string& out = _clip->pcm;
        const std::size_t at = out.size();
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
                for (qsizetype i = 0; i < count; ++i)
                    dst[i] = static_cast<std::int16_t>(std::clamp(src[i], -1.0f, 1.0f) * 32767.0f);
                return true;
            }
            case QAudioFormat::Int32: {
                const auto* src = buffer.constData<std::int32_t>();
                for (qsizetype i = 0; i < count; ++i) dst[i] = static_cast<std::int16_t>(src[i] >> 16);
                return true;
            }
            case QAudioFormat::UInt8: {
                const auto* src = buffer.constData<std::uint8_t>();
                for (qsizetype i = 0; i < count; ++i) dst[i] = static_cast<std::int16_t>((src[i] - 128) << 8);
                return true;
            }
            default:
                out.resize(at);
                return false;
        }
    }

    void onFinished() {
        if (_clip->pcm.empty()) {
            finish(nullptr, "no audio could be decoded from " + _source);
            return;
        }
        finish(std::move(_clip), {});
    }
    void onError() {
        finish(nullptr, "cannot decode " + _source + ": " + _decoder->errorString().toStdString());
    }
    void finish(std::shared_ptr<AudioClip> clip, const std::string& error) {
        if (_finished) return;
        _finished = true;
        if (_watchdog) _watchdog->stop();
        if (_decoder) {
            _decoder->disconnect();
            _decoder->stop();
        }
        Done done = std::move(_done);
        _done = nullptr;
        const std::shared_ptr<bool> alive = _alive;
        _reporting = true;
        if (done) done(std::move(clip), error);
        if (*alive) _reporting = false;
    }

    std::string _source;
    Done _done;
    QObject* _context = nullptr;
    std::string _file;
    QAudioDecoder* _decoder = nullptr;
    QTimer* _watchdog = nullptr;
    std::shared_ptr<AudioClip> _clip = std::make_shared<AudioClip>();
    bool _finished = false;
    bool _reporting = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<AudioDecoder> AudioDecoder::decode(std::string bytes, std::string source, Done done) {
    return std::make_unique<QtAudioDecoder>(std::move(bytes), std::move(source), std::move(done));
}

}  // namespace qx
