/*
 * Plays the questions' clips in turn, driven by a repeating timer that calls switchSong. Each
 * switch fades the current clip out, moves the index, starts the next clip through playCurrent and
 * then tells the listeners. pause and resume cancel and recreate the timer but keep the index,
 * while stop also empties the list and cannot be undone.
 */
#include "results/BackgroundSoundPlayer.h"

#include "quiz/Question.h"
#include "quiz/Song.h"

namespace qx {

BackgroundSoundPlayer::BackgroundSoundPlayer(std::vector<std::shared_ptr<Question>> questions)
    : _questions(std::move(questions)) {}

const std::shared_ptr<Question>* BackgroundSoundPlayer::current() const {
    // A null entry counts as no current question: fades and plays skip it, and start or resume on
    // it sets no timer.
    if (_index < 0 || static_cast<std::size_t>(_index) >= _questions.size() || !_questions[_index]) return nullptr;
    return &_questions[_index];
}

void BackgroundSoundPlayer::start() {
    if (_stopped) return;
    _started = true;
    _index = 0;
    if (!current()) return;
    playCurrent(START_FADE_IN_MS);
    _timer = Loop::current().setInterval(SWITCH_INTERVAL_MS, [this] { switchSong(); });
}

void BackgroundSoundPlayer::switchSong() {
    if (_questions.empty()) {
        _timer.cancel();
        return;
    }
    // Before start the timer only keeps the clip playing.
    if (!_started) return;
    fadeCurrentOut(SWITCH_FADE_OUT_MS);
    // With three questions the index runs 0, 1, 2, 0.
    _index = (_index + 1) % static_cast<int>(_questions.size());
    playCurrent(SWITCH_FADE_IN_MS);
    _onSongChanged.dispatch();
}

void BackgroundSoundPlayer::pause() {
    if (!_timer.active()) return;
    // Outdates a load still under way, so its clip does not start during the pause.
    ++_play;
    fadeCurrentOut(PAUSE_FADE_OUT_MS);
    _timer.cancel();
}

void BackgroundSoundPlayer::resume() {
    if (_stopped || _timer.active() || !current()) return;
    playCurrent(START_FADE_IN_MS);
    _timer = Loop::current().setInterval(SWITCH_INTERVAL_MS, [this] { switchSong(); });
}

void BackgroundSoundPlayer::stop() {
    if (_stopped) return;
    _stopped = true;
    ++_play;
    // The fade must come before the list is cleared, because current looks the question up there.
    fadeCurrentOut(STOP_FADE_OUT_MS);
    _timer.cancel();
    _onSongChanged.removeAll();
    _questions.clear();
    _lifetime.end();
}

void BackgroundSoundPlayer::fadeCurrentOut(int ms) {
    if (const auto* question = current()) (*question)->fadeSongOut(ms);
}

void BackgroundSoundPlayer::playCurrent(int fadeInMs) {
    const auto* found = current();
    if (!found) return;
    // found points into _questions, so a copy keeps the question alive should a call below lead to
    // stop and clear the list.
    const std::shared_ptr<Question> question = *found;
    const std::uint64_t play = ++_play;
    const SongPtr song = question->getAnswerSong();
    if (song && song->getHasSound()) {
        question->playSong();
        question->fadeSongIn(fadeInMs, BACKGROUND_VOLUME);
        return;
    }
    // Released by a fade-out: load it again and play it once it is there, unless the medley
    // moved on meanwhile.
    const Guard alive = _lifetime.guard();
    const std::weak_ptr<Question> weak = question;
    question->loadSong([this, alive, weak, play, fadeInMs](const Event*, const std::shared_ptr<ISound>&) {
        const auto q = weak.lock();
        if (alive.expired() || !q || play != _play) return;
        q->playSong();
        q->fadeSongIn(fadeInMs, BACKGROUND_VOLUME);
    });
}

}  // namespace qx
