/*
 * Runs one clip through loading, playback and closing, with the state string as the gate for the
 * playback calls. load() starts an attempt that wires listeners to a fresh player; from there
 * progress, completion, error or the time-out drive the next step. Time-outs and load errors both
 * come back to attemptLoad(), but only errors use up retries. Two listener lifetimes split what
 * ends with loading from what stays with the player. The shared finished future settles once, on
 * completion, final failure or abort. Fades go through the tween property "volume", which ends in
 * setVolume().
 */
#include "party/logic/PartySoundController.h"

#include "core/log/Logger.h"
#include "platform/IOErrorEvent.h"
#include "platform/tween/Tween.h"
#include "quiz/ISound.h"
#include "quiz/QuizTimingUtil.h"
#include "quiz/SongPlayerManager.h"
#include "quiz/SoundProblemEvent.h"

namespace qx {

PartySoundController::PartySoundController(SongPtr song, Report onSongLoading, Report onSongLoaded)
    : _song(std::move(song)), _onSongLoading(std::move(onSongLoading)), _onSongLoaded(std::move(onSongLoaded)) {}

// Both timer callbacks capture this, so they are cancelled before the members go away.
PartySoundController::~PartySoundController() {
    _loadTimer.cancel();
    _retryTimer.cancel();
    replacePlayer(false);
}

FuturePtr PartySoundController::load() {
    // A loaded clip is not loaded again, and one that failed for good is not tried again.
    if (_finished->isComplete()) return _finished;
    attemptLoad(true);
    // With no player to be had, the caller gets a separate failed future while _finished stays
    // pending, so a later load() can try again.
    if (_state == STATE_ERROR) return Future::failed(Value(std::string(ERROR_COULDNT_GET_SOUND)));
    return _finished;
}

void PartySoundController::attemptLoad(bool isFirst) {
    // Settled or aborted clips start no further attempt, whichever timer or caller asks.
    if (_finished->isComplete() || _aborted) return;
    _loadTimer.cancel();
    if (!replacePlayer(true)) {
        _state = std::string(STATE_ERROR);
        // A first load reports it to its caller; a retry or restart has only the finished
        // future, which would otherwise wait for good.
        if (!isFirst) failFinished(std::string(ERROR_COULDNT_GET_SOUND));
        return;
    }
    ISound* sound = _player.get();
    sound->addEventListener(ISound::COMPLETE, [this](Event& e) { onLoadComplete(e); }, _loadListeners);
    sound->addEventListener(
        ISound::IO_ERROR,
        [this](Event& e) {
            auto* io = dynamic_cast<IOErrorEvent*>(&e);
            onLoadError(io ? io->text() : e.type());
        },
        _loadListeners);
    // Tied to the load listeners, so progress that arrives after completion cannot start the
    // time-out again.
    sound->addEventListener(ISound::PROGRESS, [this] { startLoadTimer(); }, _loadListeners);
    sound->addEventListener(
        ISound::PROGRESS,
        [this, sound](Event& e) {
            if (_onSongLoading) _onSongLoading(*sound, e);
        },
        _playerListeners);
    sound->addEventListener(
        SoundProblemEvent::PROBLEM,
        [this](SoundProblemEvent& e) { dispatchEvent(std::make_shared<SoundProblemEvent>(e.errorType, e.url, e.song)); },
        _playerListeners);
    sound->startLoading();
    sound->doLoad();
    // Started here as well, so a load that never reports any progress still times out.
    startLoadTimer();
    _state = std::string(STATE_LOADING);
}

bool PartySoundController::replacePlayer(bool makeNew) {
    // Listeners go first so that nothing the old player dispatches while closing reaches this
    // controller. The exchange then empties _player before close() runs, so code called from there
    // finds no player. The result is false whenever no new player is asked for.
    _loadListeners.end();
    _playerListeners.end();
    if (auto old = std::exchange(_player, nullptr)) old->close();
    if (!makeNew) return false;
    SongPlayerManager* manager = SongPlayerManager::installed();
    if (manager && _song) _player = manager->getSound(_song->soundUrls(), false);
    return _player != nullptr;
}

void PartySoundController::startLoadTimer() {
    // Every progress restarts the full time-out, so it measures a stretch without progress.
    _loadTimer = Loop::current().setTimeout(LOAD_TIMEOUT, [this] { onLoadTimeout(); });
}

void PartySoundController::onLoadTimeout() {
    Logger::debug("Load timed out on song: " + (_song ? _song->getTitle() : std::string()));
    // Passing false makes a missing player fail the finished future. _retries is not touched, so
    // time-outs alone never exhaust the retries.
    attemptLoad(false);
}

void PartySoundController::onLoadError(const std::string& error) {
    if (_aborted) return;
    Logger::deprecatedError("[PartySoundController] error loading sound: " + error,
                            _song ? _song->getFullUrl() : std::string());
    // Otherwise the time-out could start an attempt of its own while the retry is waiting.
    _loadTimer.cancel();
    // This attempt is over: its player is replaced by the next one.
    _loadListeners.end();
    // With MAX_RETRIES at 2, the first error sets _retries to 1 and the second sets it to 2, each
    // followed by a new attempt after RETRY_DELAY; the third error falls through and fails the
    // clip.
    if (_retries < MAX_RETRIES) {
        ++_retries;
        _retryTimer = Loop::current().setTimeout(RETRY_DELAY, [this] { attemptLoad(false); });
        return;
    }
    replacePlayer(false);
    _state = std::string(STATE_ERROR);
    failFinished(error);
}

void PartySoundController::onLoadComplete(Event& event) {
    if (_retries > 0) Logger::debug("loaded after retry");
    // The report runs before the future completes, so the preloader hears of the clip ahead of
    // code waiting on load().
    if (_onSongLoaded && _player) _onSongLoaded(*_player, event);
    _loadTimer.cancel();
    // Only the load listeners end; the progress report and the problem relay stay with the player.
    _loadListeners.end();
    _state = std::string(STATE_LOADED);
    _finished->complete();
}

void PartySoundController::failFinished(const std::string& error) {
    if (!_finished->isComplete()) _finished->fail(Value(error));
}

bool PartySoundController::play() {
    // Playing is accepted too, which restarts the clip from 0. A paused clip is refused here and
    // continues through resume().
    if (!_player || !(_state == STATE_LOADED || _state == STATE_STOPPED || _state == STATE_PLAYING)) {
        Logger::deprecatedError("[PartySoundController] Tried to play a sound that wasn't loaded or that was closed");
        return false;
    }
    _player->play(0);
    _state = std::string(STATE_PLAYING);
    return true;
}

bool PartySoundController::pause() {
    if (!_player || _state != STATE_PLAYING) {
        Logger::deprecatedError("[PartySoundController] Tried to pause a sound that wasn't playing");
        return false;
    }
    _state = std::string(STATE_PAUSED);
    _player->pause();
    return true;
}

bool PartySoundController::resume() {
    if (!_player || _state != STATE_PAUSED) {
        Logger::deprecatedError("[PartySoundController] Tried to resume a sound that wasn't paused");
        return false;
    }
    // The player's own progress serves as the start position, so no paused position is stored
    // here.
    _player->play(static_cast<double>(_player->progress()));
    _state = std::string(STATE_PLAYING);
    return true;
}

void PartySoundController::stop() {
    if (!_player) return;
    _player->stop();
    _state = std::string(STATE_STOPPED);
}

// Cancelling both timers keeps a pending retry or time-out from creating a new player after the
// close. The finished future is left alone; abort() is what fails it.
void PartySoundController::close() {
    _loadTimer.cancel();
    _retryTimer.cancel();
    replacePlayer(false);
    _state = std::string(STATE_CLOSED);
}

void PartySoundController::abort() {
    if (_aborted) return;
    _aborted = true;
    close();
    failFinished(std::string(ERROR_USER_ABORTED));
}

void PartySoundController::setVolume(double volume) {
    if (_player) _player->setVolume(volume);
    // Kept even without a player, because getTweenProperty() reads the volume from here.
    _volume = volume;
}

void PartySoundController::fadeSongIn(int ms) {
    setVolume(0);
    // The tween takes seconds, so 500 ms becomes 0.5; the division is by 1000.0 because an integer
    // one would give 0.
    Tween::to(tweenSelf(), ms / 1000.0, {{"volume", 1}}, {.ease = "linear", .owner = _lifetime.guard()});
}

void PartySoundController::fadeSongOut(int ms) {
    Tween::to(tweenSelf(), ms / 1000.0, {{"volume", 0}},
              {.ease = QuizTimingUtil::SONG_FADE_OUT_EASE(), .owner = _lifetime.guard(), .onComplete = [this] { close(); }});
}

std::optional<std::string> PartySoundController::getSongUrl(bool hasVip) const {
    if (!_song) return std::nullopt;
    std::string url = _song->getFinalSoundUrlString(hasVip);
    if (url.empty()) return std::nullopt;
    return url;
}

bool PartySoundController::getTweenProperty(std::string_view name, double& value) const {
    if (name != "volume") return false;
    value = _volume;
    return true;
}

bool PartySoundController::setTweenProperty(std::string_view name, double value) {
    if (name != "volume") return false;
    setVolume(value);
    return true;
}

// Needs the controller to be owned by a shared_ptr. The weak handle does not itself keep the
// controller alive.
std::weak_ptr<ITweenTarget> PartySoundController::tweenSelf() {
    return std::static_pointer_cast<PartySoundController>(shared_from_this());
}

}  // namespace qx
