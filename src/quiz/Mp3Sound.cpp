/*
 * Plays a clip through a runtime Sound and the channel returned by its latest play. Load events
 * from the Sound are sent on as this object's own, until close ends the forwarding.
 */
#include "quiz/Mp3Sound.h"

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "quiz/SongPlayerManager.h"

namespace qx {

Mp3Sound::Mp3Sound(std::string url) : BaseSound(std::move(url)), _sound(std::make_shared<Sound>()) {}

Mp3Sound::~Mp3Sound() = default;

void Mp3Sound::doLoad() {
    // A repeated call does nothing, so the listeners are attached once.
    if (_loaded || _loading) return;
    _loading = true;
    _sound->addEventListener(Sound::COMPLETE, [this] { _loaded = true; }, _forwarding);
    for (const char* type : {COMPLETE, PROGRESS, IO_ERROR}) {
        _sound->addEventListener(type, [this](Event& e) {
            auto self = weak_from_this().lock();
            // The same event object is dispatched a second time from here, so its propagation
            // state is cleared first.
            e.resetPropagation();
            dispatchEvent(std::static_pointer_cast<Event>(e.shared_from_this()));
        }, _forwarding);
    }
    _sound->load(_url);
}

void Mp3Sound::play(double startTime, int loops, std::optional<SoundTransform> sndTransform) {
    SoundTransform transform = sndTransform.value_or(SoundTransform{});
    // The stored volume replaces the one in the caller's transform, so setVolume also holds for
    // later plays.
    transform.volume = _volume;
    // Stops the previous channel, which would otherwise sound along with the new one.
    if (_channel) _channel->stop();
    _channel = _sound->play(startTime, loops, transform);
}

void Mp3Sound::pause() {
    if (_channel) _channel->stop();
}

void Mp3Sound::stop() {
    if (_channel) _channel->stop();
}

void Mp3Sound::close() {
    SongPlayerManager::remove(_url);
    // Forwarding ends first, so events raised by stopping and closing are not passed on.
    _forwarding.end();
    stop();
    _sound->close();
}

double Mp3Sound::length() const { return _sound->length(); }

std::uint64_t Mp3Sound::bytesLoaded() const { return static_cast<std::uint64_t>(_sound->bytesLoaded()); }

std::int64_t Mp3Sound::bytesTotal() const { return _sound->bytesTotal(); }

std::int64_t Mp3Sound::progress() const { return _channel ? static_cast<std::int64_t>(_channel->position()) : -1; }

int Mp3Sound::download() const {
    const std::int64_t total = _sound->bytesTotal();
    // Guards the division while the total is unknown; 50 of 200 bytes gives 25.
    return total == 0 ? 0 : static_cast<int>(100 * _sound->bytesLoaded() / total);
}

void Mp3Sound::setVolume(double volume) {
    _volume = volume;
    if (_channel) _channel->setSoundTransform(SoundTransform{volume});
}

}  // namespace qx
