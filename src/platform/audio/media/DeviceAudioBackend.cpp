/*
 * Plays voices on the default audio output, with a QAudioSink per voice that pulls 16-bit samples
 * from a buffer over the clip's memory. play builds a Stream and files it in _streams under the
 * voice number, where setVolume and stop find it. Trouble with the device or the format is passed
 * to the failed callback when one is set.
 */
#include "platform/audio/media/DeviceAudioBackend.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>

namespace qx {

// Members are destroyed in reverse order: the sink goes before the buffer it reads, the buffer
// before its bytes, and the bytes before the clip that owns the samples. Keep this order.
struct DeviceAudioBackend::Stream {
    AudioClipPtr clip;
    QByteArray bytes;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QAudioSink> sink;
};

DeviceAudioBackend::DeviceAudioBackend() = default;

DeviceAudioBackend::~DeviceAudioBackend() = default;

bool DeviceAudioBackend::available() { return !QMediaDevices::defaultAudioOutput().isNull(); }

void DeviceAudioBackend::play(int voice, const AudioClipPtr& clip, const std::string&, TimeMs fromMs, double volume) {
    _streams.erase(voice);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        if (failed) failed("the audio output device is gone");
        return;
    }
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(clip->sampleRate);
    format.setChannelCount(clip->channels);
    if (!device.isFormatSupported(format)) {
        if (failed) failed("the audio output device cannot play the clip's format");
        return;
    }
    auto stream = std::make_unique<Stream>();
    stream->clip = clip;
    const std::size_t from = clip->byteOffset(fromMs);
    // fromRawData copies nothing, so these bytes are valid as long as stream->clip holds the clip
    // and its pcm is not changed.
    stream->bytes = QByteArray::fromRawData(clip->pcm.data() + from, static_cast<qsizetype>(clip->pcm.size() - from));
    stream->buffer = std::make_unique<QBuffer>(&stream->bytes);
    stream->buffer->open(QIODevice::ReadOnly);
    stream->sink = std::make_unique<QAudioSink>(device, format);
    stream->sink->setVolume(volume);
    QAudioSink* sink = stream->sink.get();
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [this, sink](QAudio::State) {
        const QAudio::Error error = sink->error();
        if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError)
            if (failed) failed("the audio output failed");
    });
    sink->start(stream->buffer.get());
    _streams[voice] = std::move(stream);
}

void DeviceAudioBackend::stop(int voice, TimeMs, bool) {
    auto it = _streams.find(voice);
    if (it == _streams.end()) return;
    // Disconnected first, so that stopping does not run the state handler.
    it->second->sink->disconnect();
    it->second->sink->stop();
    _streams.erase(it);
}

void DeviceAudioBackend::setVolume(int voice, double volume) {
    auto it = _streams.find(voice);
    if (it != _streams.end()) it->second->sink->setVolume(volume);
}

}  // namespace qx
