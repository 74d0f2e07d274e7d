/*
 * Loads a sound from an address, decodes it and hands the clip to the channels that play it.
 * Control runs from load to onBytes to the decoder's callback, which stores the clip and starts
 * the channels that play had queued in _waiting. A failed download or decoding ends in fail
 * instead, which abandons those channels and dispatches the error event.
 */
#include "platform/audio/Sound.h"

#include "platform/IOErrorEvent.h"
#include "platform/ProgressEvent.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioDownload.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SoundChannel.h"

namespace qx {

Sound::Sound() = default;

Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::builtIn(const std::string& path) {
    auto sound = std::make_shared<Sound>();
    sound->load(path);
    return sound;
}

void Sound::load(const std::string& url) {
    // _download stays set after it completes or fails, so a failed sound cannot be loaded again
    // either.
    if (_download || _clip || _closed) return;
    _url = url;
    AudioDownload::Handlers h;
    h.progress = [this](std::int64_t loaded, std::int64_t total) {
        _loaded = loaded;
        _total = total;
        // Held so that a listener letting go of the last reference does not destroy the sound
        // during the dispatch.
        auto self = weak_from_this().lock();
        dispatchEvent(std::make_shared<ProgressEvent>(ProgressEvent::PROGRESS, loaded, total));
    };
    h.complete = [this](std::string bytes) { onBytes(std::move(bytes)); };
    h.failed = [this](const std::string& text) { fail(text); };
    _download = std::make_unique<AudioDownload>(url, std::move(h));
}

void Sound::close() {
    _closed = true;
    _download.reset();
    _decoder.reset();
    abandonWaiting();
}

double Sound::length() const { return _clip ? static_cast<double>(_clip->lengthMs()) : 0; }

std::int64_t Sound::bytesLoaded() const { return _loaded; }

std::int64_t Sound::bytesTotal() const { return _total; }

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, std::optional<SoundTransform> transform) {
    if (_failed) return nullptr;
    auto channel = std::make_shared<SoundChannel>(_url, startMs, loops, transform.value_or(SoundTransform{}));
    // The engine takes the channel first, as _waiting holds it weakly and would not keep it alive.
    AudioEngine::instance().keepPlaying(channel);
    if (_clip) {
        channel->start(_clip);
    } else {
        // The channel keeps this sound loading: an effect played and let go still sounds.
        channel->waitFor(weak_from_this().lock());
        _waiting.push_back(channel);
    }
    return channel;
}

void Sound::onBytes(std::string bytes) {
    _decoder = AudioDecoder::decode(std::move(bytes), _url, [this](AudioClipPtr clip, const std::string& error) {
        if (!clip) {
            fail(error);
            return;
        }
        _clip = std::move(clip);
        // Starting a channel drops its hold on this sound, which may be the last one; self keeps
        // the object until COMPLETE is dispatched.
        auto self = weak_from_this().lock();
        for (auto& weak : std::exchange(_waiting, {}))
            if (auto channel = weak.lock()) channel->start(_clip);
        dispatchEvent(COMPLETE);
    });
}

void Sound::fail(const std::string& text) {
    _failed = true;
    auto self = weak_from_this().lock();
    abandonWaiting();
    dispatchEvent(std::make_shared<IOErrorEvent>(text));
}

void Sound::abandonWaiting() {
    // The list is emptied before the loop, so a change to _waiting made meanwhile cannot disturb
    // the iteration.
    for (auto& weak : std::exchange(_waiting, {}))
        if (auto channel = weak.lock()) channel->abandon();
}

}  // namespace qx
