/*
 * Connects the app to the Apple Music bridge: it answers permission and playback questions, keeps
 * a developer token, and turns bridge events into the app's own signals and futures. init must run
 * before those events are heard, and cleanUp disconnects them again. Tokens come from memory, then
 * storage, then the server, which is asked only once a user id and server token are known. _life
 * guards the late replies, while _bridgeLife holds the listeners that init connects. Searches and
 * playlist additions return futures that later bridge events settle.
 */
#include "songs/AppleMusicManager.h"

#include "app/NativeServiceFactories.h"
#include "app/config/MusicServiceSettings.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/IStorageManager.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

// The songs folder's music service takes the registry's music slot.
const bool appleMusicManagerRegistered [[maybe_unused]] = NativeServiceFactories::registerMusic(
    [](std::shared_ptr<IAppleMusicBridge> bridge) -> std::shared_ptr<INativeMusic> {
        return std::make_shared<AppleMusicManager>(std::move(bridge));
    });

using Authorization = IAppleMusicBridge::Authorization;

// Null when there is no registry or no storage, so callers test it before use.
std::shared_ptr<IStorageManager> storage() {
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

// The reply as an object, whether it came parsed or as text.
Value replyObject(const Value& reply) {
    if (reply.isObject()) return reply;
    if (reply.isText()) {
        Either parsed = Json::parse(reply.toText());
        if (parsed.isRight() && parsed.getRight().isObject()) return parsed.getRight();
    }
    // Anything else gives an empty value, in which callers find no text token.
    return {};
}

// An absent id or token counts as empty, and either one missing means the session is not ready.
bool sessionKnown() {
    const bool hasId = !SessionProxy::instance().getUserId().value_or("").empty();
    return hasId && !SessionController::instance().getServerToken().value_or("").empty();
}

}  // namespace

AppleMusicManager::AppleMusicManager(std::shared_ptr<IAppleMusicBridge> bridge) : _bridge(std::move(bridge)) {}

AppleMusicManager::~AppleMusicManager() {
    // Listeners and replies capture this, so both lifetimes end before the members go.
    _life.end();
    _bridgeLife.end();
}

// A null bridge counts as unsupported; the other methods rely on this check before they
// dereference it.
bool AppleMusicManager::isSupported() const { return _bridge && _bridge->isSupported(); }

// --- Checks

bool AppleMusicManager::capability(std::uint32_t bit) const {
    // Tests one bit of the mask: capabilities of 5 (binary 101) pass for bit 4 and fail for bit 2.
    return isSupported() && (_bridge->cloudServiceCapabilities() & bit) != 0;
}

// Both the cloud service and the media library must agree, here and in the next two checks. If one
// is authorized and the other denied, all three return false.
bool AppleMusicManager::checkPermissionsAuthorized() const {
    return isSupported() && _bridge->cloudServiceAuthorization() == Authorization::Authorized &&
           _bridge->mediaLibraryAuthorization() == Authorization::Authorized;
}

bool AppleMusicManager::checkNotDetermined() const {
    return isSupported() && _bridge->cloudServiceAuthorization() == Authorization::NotDetermined &&
           _bridge->mediaLibraryAuthorization() == Authorization::NotDetermined;
}

bool AppleMusicManager::checkDenied() const {
    return isSupported() && _bridge->cloudServiceAuthorization() == Authorization::Denied &&
           _bridge->mediaLibraryAuthorization() == Authorization::Denied;
}

bool AppleMusicManager::checkPlaybackCapability() const { return capability(IAppleMusicBridge::MUSIC_CATALOG_PLAYBACK); }

bool AppleMusicManager::checkEligibleForTrial() const {
    return capability(IAppleMusicBridge::MUSIC_CATALOG_SUBSCRIPTION_ELIGIBLE);
}

bool AppleMusicManager::checkAddToLibraryCapability() const {
    return capability(IAppleMusicBridge::ADD_TO_CLOUD_MUSIC_LIBRARY);
}

bool AppleMusicManager::checkHasStoreFrontCountryCode() const {
    return isSupported() && !_bridge->storefrontCountryCode().empty();
}

// Either capability is enough once both permissions are given.
bool AppleMusicManager::checkAppleMusicEnabled() const {
    return checkPermissionsAuthorized() && (checkPlaybackCapability() || checkAddToLibraryCapability());
}

bool AppleMusicManager::isSubscribed() const { return checkPermissionsAuthorized() && !checkEligibleForTrial(); }

std::optional<IAppleMusicBridge::PlaybackState> AppleMusicManager::getPlaybackState() const {
    if (!isSupported()) return std::nullopt;
    return _bridge->playbackState();
}

// An unsupported service yields no state, which never equals Playing, so the answer is false.
bool AppleMusicManager::isPlaying() const { return getPlaybackState() == IAppleMusicBridge::PlaybackState::Playing; }

bool AppleMusicManager::isPaused() const { return getPlaybackState() == IAppleMusicBridge::PlaybackState::Paused; }

std::optional<std::string> AppleMusicManager::nowPlayingItemId() const {
    return isSupported() ? _bridge->nowPlayingItemId() : std::nullopt;
}

// --- Actions

std::vector<MusicPlaylist> AppleMusicManager::getPlaylists() const {
    return isSupported() ? _bridge->libraryPlaylists() : std::vector<MusicPlaylist>{};
}

void AppleMusicManager::addToPlaylist(const std::string& songId, const std::string& playlistId) {
    if (isSupported()) _bridge->addCatalogSongToPlaylist(songId, playlistId);
}

void AppleMusicManager::playSong(const std::optional<std::string>& songId) {
    if (!isSupported() || !songId) return;
    // Makes onPlayerStateChanged hold back updates until the song really plays; set first in case
    // the bridge reports a change during the call.
    _waitingToPlay = true;
    _bridge->playCatalogSongs({*songId});
}

void AppleMusicManager::togglePlayPause() {
    if (isSupported()) _bridge->togglePlayPause();
}

void AppleMusicManager::requestAuthorization() {
    if (isSupported()) _bridge->requestAuthorization();
}

void AppleMusicManager::openMusicSettings() {
    if (isSupported()) _bridge->openMusicSettings();
}

void AppleMusicManager::presentTrial() {
    if (!isSupported()) return;
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageView("apple music trial", "song details");
    _bridge->presentTrialIfEligible(std::string(MusicServiceSettings::MUSIC_AFFILIATE_TOKEN));
}

// --- The developer token

FuturePtr AppleMusicManager::getDeveloperToken() {
    if (!isSupported()) return Future::failed(Value(NOT_SUPPORTED));
    // Storage is read only while no record is in memory.
    if (!_tokenRecord.isObject())
        if (const auto store = storage(); store && store->exists(DEVELOPER_TOKEN_KEY))
            _tokenRecord = replyObject(store->loadObject(DEVELOPER_TOKEN_KEY));
    if (!_tokenRecord.isObject() || !_tokenRecord.get("token").isText()) return fetchToken();
    // Renews ahead of time: if the margin were 600, a token expiring at 10000 would be replaced
    // from a server time of 9401 on. A missing expiration reads as 0 and so leads to a new fetch.
    if (_tokenRecord.get("expiration").toNumber(0) - TOKEN_RENEWAL_SECONDS < TimeUtil::serverTime()) return fetchToken();
    return Future::completed(_tokenRecord.get("token"));
}

FuturePtr AppleMusicManager::fetchToken() {
    auto result = std::make_shared<TriggerFuture>();
    if (sessionKnown()) {
        postTokenRequest(result);
        return result;
    }
    // Each waiting fetch has its own listener, dropped at the first update that brings both.
    auto waiting = std::make_shared<Lifetime>();
    // The waiting lifetime does not depend on this object, so the listener needs this guard before
    // it touches any member.
    const Guard alive = _life.guard();
    SessionProxy::instance().userDataUpdated.add([this, alive, result, waiting] {
        if (alive.expired() || !sessionKnown()) return;
        // Ended before the request, so a later update cannot send a second one for the same
        // future.
        waiting->end();
        postTokenRequest(result);
    }, waiting->guard());
    // The listener holds the lifetime until it ends.
    return result;
}

void AppleMusicManager::postTokenRequest(const TriggerFuturePtr& result) {
    const Guard alive = _life.guard();
    ServerCallManager::instance().getAppleMusicDeveloperToken()->onResult([this, alive, result](const Either& either) {
        if (either.isLeft()) {
            result->fail();
            return;
        }
        const Value reply = replyObject(either.getRight());
        // Nothing is stored in this case, so an earlier record stays as it was.
        if (!reply.get("token").isText()) {
            Logger::warn("[AppleMusicManager]", "developer token reply without a token");
            result->fail();
            return;
        }
        // Only the caching needs this object; the caller's future completes even when the manager
        // is gone.
        if (!alive.expired()) {
            _tokenRecord = reply;
            if (const auto store = storage()) store->storeObject(DEVELOPER_TOKEN_KEY, reply);
        }
        result->complete(reply.get("token"));
    });
}

// --- Initialisation and events

void AppleMusicManager::init(const std::string& developerToken) {
    if (!isSupported()) return;
    _bridge->setLogging(true);
    _bridge->init(developerToken);
    // Taken before the listeners are connected, so the handlers announce only changes from this
    // starting point.
    _enabled = checkAppleMusicEnabled();
    _permissions = checkPermissionsAuthorized();
    // Drops the listeners of an earlier init; without this, a second init would handle each event
    // twice.
    _bridgeLife.end();
    _bridge->authorizationChanged.add([this] { onAuthorizationChanged(); }, _bridgeLife);
    _bridge->cloudServiceChanged.add([this] { onCloudServiceChanged(); }, _bridgeLife);
    _bridge->capabilitiesError.add(
        [this](std::optional<std::string> kind, std::optional<std::string> message) {
            errorRequestingCapabilities.dispatch(std::move(kind), std::move(message));
        },
        _bridgeLife);
    _bridge->playerStateChanged.add([this] { onPlayerStateChanged(); }, _bridgeLife);
    _bridge->searchResults.add(
        [this](const std::vector<IAppleMusicBridge::SearchItem>& items) {
            // Each hit becomes an object with id and url, and a search without hits completes with
            // an empty list.
            Value list = Value::list();
            for (const auto& item : items) list.push(Value::object({{"id", item.id}, {"url", item.url}}));
            _waitingTerm.reset();
            // _search is emptied before completion, so a listener may start a new search from here
            // without losing it, and a repeated result finds nothing to complete.
            if (auto search = std::exchange(_search, nullptr)) search->complete(list);
        },
        _bridgeLife);
    _bridge->searchError.add(
        [this](const std::string& message) {
            _waitingTerm.reset();
            if (auto search = std::exchange(_search, nullptr)) search->fail(Value(message));
        },
        _bridgeLife);
}

void AppleMusicManager::onAuthorizationChanged() {
    const bool authorized = checkPermissionsAuthorized();
    // Announced once: this handler never clears _permissions, so only another init can re-arm it.
    if (authorized && !_permissions) {
        _permissions = true;
        permissionsEnabled.dispatch();
    }
    // At most one of these three signals goes out per change, with newly enabled tested first.
    if (checkAppleMusicEnabled() && !_enabled) {
        _enabled = true;
        enabledAppleMusic.dispatch();
    } else if (checkDenied()) {
        // Cleared so that a later grant is announced again.
        _enabled = false;
        deniedAppleMusic.dispatch();
    } else if (authorized && checkEligibleForTrial()) {
        eligibleForTrial.dispatch();
    }
}

void AppleMusicManager::onCloudServiceChanged() {
    if (checkAppleMusicEnabled() && !_enabled) {
        _enabled = true;
        enabledAppleMusic.dispatch();
    } else if (checkPermissionsAuthorized() && checkEligibleForTrial()) {
        eligibleForTrial.dispatch();
    }
    // A search held back for lack of a country code goes out here. Taking the term out of
    // _waitingTerm keeps the next change from sending it twice.
    if (_waitingTerm && checkHasStoreFrontCountryCode()) {
        const std::string term = *std::exchange(_waitingTerm, std::nullopt);
        _bridge->searchCatalog(term, 1, 0);
    }
    // Sent for every cloud service change, whichever branch ran above.
    capabilitiesDidUpdate.dispatch();
}

void AppleMusicManager::onPlayerStateChanged() {
    if (_waitingToPlay) {
        // After playSong, a Paused report followed by a Playing one dispatches only the second;
        // from then on each change is passed on.
        if (!isPlaying()) return;
        _waitingToPlay = false;
    }
    musicPlayerStateDidUpdate.dispatch();
}

void AppleMusicManager::cleanUp() {
    if (!isSupported()) return;
    // The bridge call is a toggle, so without this test it could start music that is paused.
    if (isPlaying()) _bridge->togglePlayPause();
    for (Signal<>* signal : {&enabledAppleMusic, &deniedAppleMusic, &eligibleForTrial, &musicPlayerStateDidUpdate,
                             &permissionsEnabled, &capabilitiesDidUpdate})
        signal->removeAll();
    errorRequestingCapabilities.removeAll();
    // The bridge is silent for this object's init handlers from here on, until init connects them
    // again.
    _bridgeLife.end();
}

// --- Search

FuturePtr AppleMusicManager::searchForSongWithFuture(const std::string& title, const std::string& artist) {
    if (!isSupported()) return Future::failed(Value(NOT_SUPPORTED));
    _search = std::make_shared<TriggerFuture>();
    const std::string term = title + " " + artist;
    if (checkHasStoreFrontCountryCode()) {
        // An older term still waiting must not be sent after this newer search.
        _waitingTerm.reset();
        _bridge->searchCatalog(term, 1, 0);
    } else {
        // onCloudServiceChanged sends it once a country code is there.
        _waitingTerm = term;
    }
    return _search;
}

// --- The app's playlist

std::optional<std::string> AppleMusicManager::getQuavixPlaylistID() const {
    // An empty id stands for an unsupported service, while nullopt means that the library has no
    // such playlist.
    if (!isSupported()) return std::string();
    if (_playlistId) return _playlistId;
    for (const MusicPlaylist& playlist : _bridge->libraryPlaylists())
        if (playlist.name == PLAYLIST_NAME) {
            // The first playlist with the name wins, and its id is kept, so later calls skip the
            // library.
            _playlistId = playlist.id;
            return _playlistId;
        }
    return std::nullopt;
}

bool AppleMusicManager::isSongAddedToPlaylist(const std::string& songId) const {
    if (!isSupported()) return false;
    const auto playlist = getQuavixPlaylistID();
    return playlist && _bridge->playlistHoldsSong(*playlist, songId);
}

FuturePtr AppleMusicManager::addSongToQXPlaylist(const std::string& songId) {
    if (!isSupported()) return Future::failed(Value(NOT_SUPPORTED));
    auto result = std::make_shared<TriggerFuture>();
    if (getQuavixPlaylistID()) {
        addToQuavixPlaylist(songId, result);
        return result;
    }
    // Both listeners share this lifetime, so the first to fire, success or error, drops the other
    // as well.
    auto waiting = std::make_shared<Lifetime>();
    const Guard alive = _life.guard();
    _bridge->playlistCreated.add([this, alive, waiting, songId, result](const MusicPlaylist& created) {
        waiting->end();
        if (alive.expired()) return;
        // Found again in the library; the new playlist's own id where the list lags behind.
        if (!getQuavixPlaylistID() && created.name == PLAYLIST_NAME) _playlistId = created.id;
        addToQuavixPlaylist(songId, result);
    }, waiting->guard());
    _bridge->playlistCreateError.add([waiting, result](const std::string& message) {
        waiting->end();
        result->fail(Value(message));
    }, waiting->guard());
    // Called after both listeners are in place, so an answer during the call is not missed.
    _bridge->createPlaylist(PLAYLIST_NAME);
    return result;
}

// Uses the same pattern as the playlist creation: one lifetime for the success and error
// listeners, connected before the request, so that one event settles the future and later ones
// pass it by.
void AppleMusicManager::addToQuavixPlaylist(const std::string& songId, const TriggerFuturePtr& result) {
    auto waiting = std::make_shared<Lifetime>();
    _bridge->songAdded.add([waiting, result] {
        waiting->end();
        result->complete();
    }, waiting->guard());
    _bridge->songAddError.add([waiting, result](const std::string& message) {
        waiting->end();
        result->fail(Value(message));
    }, waiting->guard());
    _bridge->addCatalogSongToPlaylist(songId, getQuavixPlaylistID().value_or(""));
}

}  // namespace qx
