/*
 * Loads and plays a clip through one net stream. doLoad opens the stream paused and starts a poll
 * that dispatches progress until the byte counts match, then "complete"; an error status ends the
 * poll and is passed on as an IOErrorEvent. Playback afterwards only resumes, pauses or seeks that
 * same stream. The stream counts in seconds and the player's interface in milliseconds, so values
 * are converted on the way.
 */
#include "quiz/M4aSound.h"

#include "core/log/Logger.h"
#include "platform/IOErrorEvent.h"
#include "platform/ProgressEvent.h"
#include "platform/StatusEvent.h"
#include "platform/audio/NetStream.h"
#include "quiz/SongPlayerManager.h"

namespace qx {

namespace {
constexpr const char* TITLE = "[M4aSound]";
}

M4aSound::M4aSound(std::string url) : BaseM4aSound(std::move(url)) {}

M4aSound::~M4aSound() = default;

void M4aSound::doLoad() { requestAudio(); }

void M4aSound::requestAudio() {
    // A repeated load starts afresh: the old stream is closed and its listeners are ended before
    // new ones are registered under the same lifetime, so the old stream's events no longer arrive
    // here.
    if (_stream) _stream->close();
    _streamListeners.end();
    _stream = std::make_shared<NetStream>();
    _stream->addEventListener(NetStream::NET_STATUS, [this](StatusEvent& e) { onStatus(e); }, _streamListeners);
    _stream->addEventListener(NetStream::ASYNC_ERROR, [] {}, _streamListeners);
    // The fraction is dropped: a duration of 29.8 is kept as 29, and length() then returns 29000.
    _stream->onMetaData = [this](double duration) { _lengthSeconds = static_cast<std::int64_t>(duration); };
    // Playing starts the download, and the pause right after it holds playback back until play()
    // resumes the stream.
    _stream->play(_url);
    _stream->pause();
    _poll = Loop::current().setInterval(POLL_INTERVAL_MS, [this] { onTick(); });
}

void M4aSound::onTick() {
    // Keeps the player alive through the dispatch, since a listener may release its last owner.
    auto self = weak_from_this().lock();
    if (bytesLoaded() == static_cast<std::uint64_t>(bytesTotal())) {
        // Cancelled before the dispatch, so "complete" is sent once per load even if a listener
        // takes long or loads again.
        _poll.cancel();
        dispatchEvent(COMPLETE);
        return;
    }
    dispatchEvent(std::make_shared<ProgressEvent>(PROGRESS, static_cast<std::int64_t>(bytesLoaded()), bytesTotal()));
}

void M4aSound::onStatus(StatusEvent& e) {
    auto self = weak_from_this().lock();
    const std::string& code = e.code();
    // A failed stream is not polled on: no "complete" may follow its "ioError".
    if (e.level() == "error") _poll.cancel();
    // The two named codes are matched whatever their level; other codes count as failures only at
    // level "error".
    if (code == "NetStream.Play.FileStructureInvalid") {
        Logger::deprecatedError(TITLE, "The file structure is invalid.");
        dispatchEvent(std::make_shared<IOErrorEvent>(code));
    } else if (code == "NetStream.Play.NoSupportedTrackFound") {
        Logger::deprecatedError(TITLE, "The file doesn't contain any supported tracks");
        dispatchEvent(std::make_shared<IOErrorEvent>(code));
    } else if (e.level() == "error") {
        dispatchEvent(std::make_shared<IOErrorEvent>(code));
        Logger::deprecatedError(TITLE, "The net stream failed: " + _url);
        Logger::deprecatedError(TITLE, "Status code: " + code);
    }
}

void M4aSound::play(double startTime, int, std::optional<SoundTransform>) {
    if (!_stream) return;
    // 1500 ms seeks to 1.5 s. A start time of 0 does not seek, so play() after pause() goes on
    // from where it stopped, and after stop() from the beginning.
    if (startTime != 0) _stream->seek(startTime / 1000);
    _stream->resume();
}

void M4aSound::pause() {
    if (_stream) _stream->pause();
}

void M4aSound::stop() {
    if (!_stream) return;
    // The stream stays open and rewound, so the clip can be played again without another load.
    _stream->pause();
    _stream->seek(0);
}

void M4aSound::close() {
    SongPlayerManager::remove(_url);
    // With the poll cancelled and the listeners ended, a closed player sends no further progress,
    // "complete" or "ioError" by itself.
    _poll.cancel();
    _streamListeners.end();
    if (_stream) _stream->close();
}

std::uint64_t M4aSound::bytesLoaded() const { return _stream ? static_cast<std::uint64_t>(_stream->bytesLoaded()) : 0; }

std::int64_t M4aSound::bytesTotal() const { return _stream ? _stream->bytesTotal() : 0; }

std::int64_t M4aSound::progress() const { return _stream ? static_cast<std::int64_t>(_stream->time() * 1000) : 0; }

int M4aSound::download() const {
    const std::int64_t total = bytesTotal();
    // Multiplying first keeps the integer result useful: 250 of 1000 bytes gives 25, while
    // dividing first would give 0. An unknown total of 0 would otherwise divide by zero.
    return total == 0 ? 0 : static_cast<int>(100 * static_cast<std::int64_t>(bytesLoaded()) / total);
}

void M4aSound::setVolume(double volume) {
    if (_stream) _stream->setVolume(volume);
}

}  // namespace qx
