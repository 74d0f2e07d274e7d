/*
 * Chains download, decoding and voice for one URL: play starts the download, onBytes hands the
 * finished file to the decoder, and the decoded clip goes to startVoice. Sound therefore starts
 * only once the whole file has arrived and been decoded. Pause, seek and volume work before there
 * is a voice, by storing values that startVoice applies later.
 */
#include "platform/audio/NetStream.h"

#include "platform/StatusEvent.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioDownload.h"
#include "platform/audio/AudioEngine.h"

namespace qx {

NetStream::NetStream() = default;

NetStream::~NetStream() = default;

void NetStream::play(const std::string& url) {
    close();
    _url = url;
    _paused = false;
    _positionSeconds = 0;
    AudioDownload::Handlers h;
    h.progress = [this](std::int64_t loaded, std::int64_t total) {
        _loaded = loaded;
        _total = total;
    };
    h.complete = [this](std::string bytes) { onBytes(std::move(bytes)); };
    h.failed = [this](const std::string&) { status("NetStream.Play.StreamNotFound", "error"); };
    _download = std::make_unique<AudioDownload>(url, std::move(h));
    // Start doesn't promise that the file exists: a missing local file gives Start, then
    // StreamNotFound.
    status("NetStream.Play.Start", "status");
}

void NetStream::pause() {
    _paused = true;
    if (_voice) {
        _voice->pause();
        _positionSeconds = static_cast<double>(_voice->position()) / 1000;
    }
}

void NetStream::resume() {
    _paused = false;
    startVoice();
}

void NetStream::seek(double seconds) {
    _positionSeconds = seconds < 0 ? 0 : seconds;
    // A silent voice isn't moved; startVoice later plays from the stored position, 1.5 s becoming
    // 1500 ms.
    if (_voice && _voice->playing()) _voice->play(static_cast<TimeMs>(_positionSeconds * 1000));
}

void NetStream::close() {
    _download.reset();
    _decoder.reset();
    if (_voice) _voice->stop();
    _voice.reset();
    _clip.reset();
    _loaded = _total = 0;
    _lifetime.end();
}

double NetStream::time() const {
    return _voice && _voice->playing() ? static_cast<double>(_voice->position()) / 1000 : _positionSeconds;
}

void NetStream::setVolume(double volume) {
    _volume = volume;
    if (_voice) _voice->setVolume(volume);
}

void NetStream::status(const std::string& code, const std::string& level) {
    // Keeps the stream alive through the dispatch, as a listener may drop its last owner.
    auto self = weak_from_this().lock();
    dispatchEvent(std::make_shared<StatusEvent>(NET_STATUS, code, level));
}

void NetStream::onBytes(std::string bytes) {
    // The download corrects its own total on completion without another progress call, so the copy
    // here is corrected too.
    if (_total < _loaded) _total = _loaded;
    _decoder = AudioDecoder::decode(std::move(bytes), _url, [this](AudioClipPtr clip, const std::string& error) {
        if (!clip) {
            // The decoder's error text picks the code, so its opening "no audio" must stay in step
            // with this test.
            const bool empty = error.rfind("no audio", 0) == 0;
            status(empty ? "NetStream.Play.NoSupportedTrackFound" : "NetStream.Play.FileStructureInvalid", "error");
            return;
        }
        _clip = std::move(clip);
        auto self = weak_from_this().lock();
        if (onMetaData) onMetaData(static_cast<double>(_clip->lengthMs()) / 1000);
        startVoice();
    });
}

void NetStream::startVoice() {
    // Reached from both resume and the end of decoding; whichever comes last starts the sound.
    if (_paused || !_clip) return;
    if (!_voice) {
        _voice = AudioEngine::instance().createVoice(_clip, _url);
        _voice->setVolume(_volume);
        // Keeps time() at the clip's length after the end; seek(0) and then resume play it again.
        _voice->ended().add([this] { _positionSeconds = static_cast<double>(_voice->length()) / 1000; }, _lifetime);
    }
    if (!_voice->playing()) _voice->play(static_cast<TimeMs>(_positionSeconds * 1000));
}

}  // namespace qx
