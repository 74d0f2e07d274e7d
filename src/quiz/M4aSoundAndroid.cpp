/*
 * Plays one song clip through the native player on Android. doLoad joins the native player at
 * whatever state it has reached, the loaded and prepared events lead on to COMPLETE, and play
 * waits on the future that onPrepared completes. A library error first schedules a replay; other
 * errors, or one too many, close the player and go out as events. A launch flag shared by the
 * instances makes one clip prepare before it reports COMPLETE.
 */
#include "quiz/M4aSoundAndroid.h"

#include "core/async/Scheduler.h"
#include "core/log/Logger.h"
#include "core/native/NativeAacEvent.h"
#include "core/native/NativeAacPlayer.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Vono.h"
#include "platform/IOErrorEvent.h"
#include "platform/InstanceResets.h"
#include "platform/ProgressEvent.h"
#include "quiz/SongPlayerManager.h"
#include "quiz/SoundProblemEvent.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"

namespace qx {

namespace {

// Held inside a function so that the flag is initialised at its first use, whatever order static
// initialisers run in.
bool& launchFlag() {
    static bool flag = true;
    return flag;
}

const InstanceResets::Registration m4aSoundAndroidResetRegistration(InstanceResets::Game, &M4aSoundAndroid::resetInstance);

constexpr const char* M4A_SOUND_ANDROID_TITLE = "[M4aSoundAndroid]";

}  // namespace

bool M4aSoundAndroid::justLaunched() { return launchFlag(); }

void M4aSoundAndroid::resetInstance() { launchFlag() = true; }

M4aSoundAndroid::M4aSoundAndroid(std::string url) : BaseM4aSound(std::move(url)) {
    _player = NativeAacPlayer::create(_url);
    _downloadListener =
        _player->addEventListener(NativeAacPlayer::DOWNLOAD, [this](NativeAacEvent& e) { onDownload(e); }, _lifetime);
    // The first instance built after launch or a reset takes the flag, so later ones see false and
    // skip the early prepare in onLoaded.
    if (launchFlag()) {
        _firstClip = true;
        launchFlag() = false;
    }
}

M4aSoundAndroid::~M4aSoundAndroid() = default;

// Can be called again: each listener it attaches replaces its earlier connection, so one native
// event does not run a handler twice.
void M4aSoundAndroid::doLoad() {
    if (!_player) return;
    _errorListener.disconnect();
    _errorListener =
        _player->addEventListener(NativeAacPlayer::ERROR, [this](NativeAacEvent& e) { onError(e); }, _lifetime);
    auto listenPrepared = [this] {
        _preparedListener.disconnect();
        _preparedListener = _player->addEventListener(NativeAacPlayer::PREPARED, [this] { onPrepared(); }, _lifetime);
    };
    switch (_player->state()) {
        case NativeAacPlayer::State::Initial: {
            _percent = 0;
            _loadedListener.disconnect();
            _loadedListener = _player->addEventListener(NativeAacPlayer::LOADED, [this] { onLoaded(); }, _lifetime);
            listenPrepared();
            // The queued task holds only a weak reference, so a player released by close before
            // the task runs is not loaded.
            std::weak_ptr<NativeAacPlayer> weak = _player;
            Scheduler::schedule([weak] {
                if (auto player = weak.lock()) player->load();
            }, std::nullopt, _lifetime.guard());
            break;
        }
        // No LOADED listener is needed here, because onPrepared calls onLoaded itself while
        // _loaded is still false.
        case NativeAacPlayer::State::Loading:
        case NativeAacPlayer::State::Loaded: listenPrepared(); break;
        case NativeAacPlayer::State::Ready:
            listenPrepared();
            // The player is already prepared, so the handler is run directly instead of waiting
            // for an event.
            onPrepared();
            break;
    }
}

// The first clip only asks for preparation here and sends no COMPLETE. When PREPARED arrives,
// onPrepared calls this again with _firstClip cleared, and COMPLETE goes out then.
void M4aSoundAndroid::onLoaded() {
    if (_firstClip) {
        _firstClip = false;
        prepare();
        return;
    }
    _loaded = true;
    // Keeps this object alive through the dispatch, since a listener may drop its last owner.
    auto self = weak_from_this().lock();
    dispatchEvent(COMPLETE);
}

// The future is made once and shared, so repeated calls ask the native player to prepare a single
// time.
FuturePtr M4aSoundAndroid::prepare() {
    if (!_prepared) {
        _prepared = std::make_shared<TriggerFuture>();
        if (_player) _player->prepare();
    }
    return _prepared;
}

void M4aSoundAndroid::onPrepared() {
    auto self = weak_from_this().lock();
    if (_error || !_player || _player->duration() == 0) {
        Logger::warn(M4A_SOUND_ANDROID_TITLE, "Bad duration on song file: " + _url);
        dispatchEvent(std::make_shared<SoundProblemEvent>(ErrorType::ERROR_ZERO_BYTE_FILE, _url));
        dispatchEvent(std::make_shared<IOErrorEvent>("Bad duration on song file: " + _url));
        return;
    }
    if (!_loaded) onLoaded();
    // Without an earlier prepare call there is no future yet; storing a completed one keeps a
    // later play from preparing the player again.
    if (!_prepared) _prepared = std::make_shared<TriggerFuture>();
    _prepared->complete();
    _isPrepared = true;
    _preparedListener.disconnect();
}

// With a limit of 2, the first and second library errors raise _retries to 1 and 2 and replay from
// 0 on a coming frame. The third falls through to the failure path, as does an error of another
// kind at once.
void M4aSoundAndroid::onError(NativeAacEvent& e) {
    const std::string text = e.text();
    const bool libraryError = text.find(NativeAacPlayer::LIBRARY_ERROR_MARK) != std::string::npos;
    if (libraryError && _retries < MAX_LIBRARY_RETRIES) {
        ++_retries;
        Loop::current().enterFrame().addOnce([this] { play(0); }, _lifetime);
        Logger::warn("M4aSoundAndroid retrying init");
        return;
    }
    auto self = weak_from_this().lock();
    // Set before the events go out, so a listener that calls play in response is refused.
    _error = true;
    close();
    // The zero-byte text is checked first, so it decides the reported type even when the library
    // mark is also present.
    const bool zeroBytes = text.find(NativeAacPlayer::ZERO_BYTES_TEXT) != std::string::npos;
    if (zeroBytes) {
        dispatchEvent(std::make_shared<SoundProblemEvent>(ErrorType::ERROR_ZERO_BYTE_FILE, _url));
    } else {
        dispatchEvent(std::make_shared<SoundProblemEvent>(
            libraryError ? ErrorType::ERROR_PLAYING_ANDROID_AUDIO : ErrorType::ERROR_LOADING_ANDROID_AUDIO,
            text + ":" + _url));
    }
    dispatchEvent(std::make_shared<IOErrorEvent>(text));
    if (libraryError) countDeviceFailure();
}

// Adds one to this device's entry in the user flag; a missing entry counts as 0 and becomes 1.
// MobileSongPlayerManager reads the same counts to decide on M4A. The deep copy keeps the user's
// stored value unchanged until setFlag.
void M4aSoundAndroid::countDeviceFailure() {
    std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    Value counts = user ? user->getFlagValue(UserFlagsController::BAD_ANDROID_SOUND_DEVICES).deepCopy() : Value();
    if (!counts.isObject()) counts = Value::object();
    const std::string deviceId = Vono::tools() ? Vono::tools()->getDeviceID() : std::string();
    counts.set(deviceId, counts.get(deviceId).toInt(0) + 1);
    UserFlagsController::instance().setFlag(UserFlagsController::BAD_ANDROID_SOUND_DEVICES, counts);
}

void M4aSoundAndroid::onDownload(NativeAacEvent& e) {
    _percent = e.percent();
    if (!_progressEvent) _progressEvent = std::make_shared<ProgressEvent>(PROGRESS, 0, 100);
    _progressEvent->setBytes(_percent, 100);
    // The same event object serves every download step, so a stop made by a listener last time
    // must be cleared.
    _progressEvent->resetPropagation();
    auto self = weak_from_this().lock();
    dispatchEvent(_progressEvent);
}

// Only the start time is used; the loop count and transform are ignored.
void M4aSoundAndroid::play(double startTime, int, std::optional<SoundTransform>) {
    if (_error) {
        // A failed player must not sound; refusing is enough (the owner has given it up).
        Logger::warn(M4A_SOUND_ANDROID_TITLE, REFUSED_TEXT);
        return;
    }
    if (!_player) return;
    const TimeMs start = static_cast<TimeMs>(startTime);
    prepare()->onSuccess([this, start, alive = _lifetime.guard()] {
        // The future can complete after this object is gone or after close has released the
        // player, so both are checked before use.
        if (alive.expired() || !_player) return;
        _player->play(start);
    });
}

void M4aSoundAndroid::pause() {
    if (_player) _player->pause();
}

void M4aSoundAndroid::stop() {
    if (_player) _player->stop();
}

void M4aSoundAndroid::removeNativeListeners() {
    _errorListener.disconnect();
    _downloadListener.disconnect();
    _preparedListener.disconnect();
    _loadedListener.disconnect();
}

// Listeners are cut before dispose so that nothing it raises comes back here. A second call finds
// no player and only repeats the removal from the manager.
void M4aSoundAndroid::close() {
    SongPlayerManager::remove(_url);
    if (!_player) return;
    removeNativeListeners();
    _player->dispose();
    _player.reset();
}

// Whole-number division cuts the value down to a multiple of 100: 12345 becomes 12300. progress is
// cut the same way, so the two stay comparable.
double M4aSoundAndroid::length() const {
    return _player ? static_cast<double>(_player->duration() / 100 * 100) : 0;
}

std::int64_t M4aSoundAndroid::progress() const { return _player ? _player->progress() / 100 * 100 : 0; }

void M4aSoundAndroid::setVolume(double volume) {
    if (_player) _player->setVolume(volume);
}

}  // namespace qx
