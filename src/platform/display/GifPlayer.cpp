/*
 * Plays frames through a one-shot timer that showNext() sets again after each picture change.
 */
#include "platform/display/GifPlayer.h"

#include <utility>

namespace qx {

// Bitmap is built before _frames, so the first picture is read before the list is moved away.
GifPlayer::GifPlayer(std::vector<GifFrame> frames) : Bitmap(frames.empty() ? nullptr : frames.front().picture), _frames(std::move(frames)) {
    play();
}

void GifPlayer::play() {
    // A second play() must not start a second chain of timers.
    if (_frames.size() < 2 || _timer.active()) return;
    _timer = Loop::current().setTimeout(_frames[_current].delayMs, [this] { showNext(); });
}

void GifPlayer::stop() { _timer.cancel(); }

void GifPlayer::restart() {
    stop();
    if (_frames.empty()) return;
    _current = 0;
    setBitmapData(_frames.front().picture);
    play();
}

void GifPlayer::showNext() {
    _current = (_current + 1) % _frames.size();
    setBitmapData(_frames[_current].picture);
    _timer = Loop::current().setTimeout(_frames[_current].delayMs, [this] { showNext(); });
}

}  // namespace qx
