/*
 * Hands out players and runs one-shot sounds, each held in _playing from its start until it
 * reports its end or an error, when finished() takes it out and disposes it.
 */
#include "core/native/desktop/DesktopNativeAacBridge.h"

#include "core/native/desktop/DesktopNativeAacPlayer.h"

namespace qx {

std::shared_ptr<NativeAacPlayer> DesktopNativeAacBridge::createPlayer(const std::string& urlOrPath) {
    return std::make_shared<DesktopNativeAacPlayer>(urlOrPath);
}

void DesktopNativeAacBridge::playSimpleSound(const std::string& path, bool cache, double volume) {
    auto held = _cache.find(path);
    auto player = std::make_shared<DesktopNativeAacPlayer>(path, held == _cache.end() ? nullptr : held->second);
    DesktopNativeAacPlayer* raw = player.get();
    // Runs only for a clip that was not held: with a held one the player starts ready, and play()
    // goes straight to the voice without PREPARED. The raw pointer avoids a player that owns
    // itself through its own listener.
    player->addEventListener(NativeAacPlayer::PREPARED, [this, raw, path, cache] {
        if (cache && raw->clip()) _cache[path] = raw->clip();
    }, _lifetime);
    player->addEventListener(NativeAacPlayer::PLAYBACK_FINISHED, [this, raw] { finished(raw); }, _lifetime);
    player->addEventListener(NativeAacPlayer::ERROR, [this, raw] { finished(raw); }, _lifetime);
    player->setVolume(volume);
    _playing.push_back(player);
    player->play(0);
}

void DesktopNativeAacBridge::finished(const DesktopNativeAacPlayer* player) {
    for (auto it = _playing.begin(); it != _playing.end(); ++it) {
        if (it->get() != player) continue;
        // Moved out first because erasing destroys the slot; the iterator is invalid afterwards,
        // hence the return.
        auto done = std::move(*it);
        _playing.erase(it);
        done->dispose();
        // The player is reporting right now: it goes once the report is over.
        Loop::current().callLater(0, [done] {}, Guard());
        return;
    }
}

}  // namespace qx
