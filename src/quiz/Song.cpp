/*
 * Turns a server record into a song and runs its clip from download to playback. load asks the
 * installed manager for a player, attaches the listeners and starts it; completion tells the
 * waiting callback, while an I/O error drops the player and loads again until the attempts run
 * out. Playback calls go straight to the player and fall back to fixed values without one.
 * Callbacks can drop the song or its player, so the event handlers hold both while they run.
 */
#include "quiz/Song.h"

#include <cstdio>

#include "app/config/BuildSettings.h"
#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "core/util/TextUtil.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/util/Translations.h"
#include "platform/ProgressEvent.h"
#include "quiz/ISound.h"
#include "quiz/SongPlayerManager.h"
#include "quiz/SoundProblemEvent.h"
#include "server/IGameHost.h"
#include "server/ServerCallManager.h"

namespace qx {

namespace {

// A null field becomes an empty string, which the getters below treat as absent.
std::string songTextOf(const Value& data, const char* key) {
    const Value& v = data.get(key);
    return v.isNull() ? std::string() : v.toText();
}

// Case-sensitive; whatever has neither prefix is taken as a path below the picture directory.
bool isAbsolute(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

void showSongErrorPopup() {
    if (IGameHost* host = IGameHost::installed())
        host->showErrorPopup(Translations::getText("SONG_ERROR_POPUP_TITLE"), Translations::getText("SONG_ERROR_POPUP_BODY"), [] {
            // Looked up again when the popup is answered, as the host may have changed since.
            if (IGameHost* h = IGameHost::installed()) h->showMainScreen();
        });
}

}  // namespace

Song::Song(const Value& data) : _artist(songTextOf(data, "artist")), _title(songTextOf(data, "title")) {
    const Value& urls = data.get("songUrls");
    if (!data.has("songUrls") || !urls.isObject()) return;
    // The reply's own object: whoever reads the reply sees the clip addresses written into it.
    _soundUrls = urls;
    // The record's own top-level addresses win over entries of the same name inside "songUrls".
    for (const char* key : {"songUrl", "m4aUrl"})
        if (data.has(key)) _soundUrls.set(key, data.get(key));
    if (const Value& id = data.get("id"); !id.isNull() && !id.toText().empty()) _id = id.toText();
    _picture = songTextOf(data, "picUrl");
    _dynamicPicture = songTextOf(data, "dynamicUrl");
    _albumASIN = songTextOf(data, "albumASIN");
    _trackASIN = songTextOf(data, "trackASIN");
}

Song::~Song() = default;

std::string Song::PICTURE_DIR_URL() { return GameConfig::ALBUM_COVER_DIR_URL(); }

std::string Song::getProposalFromType(const std::string& type) const {
    if (type == "Artist") return _artist;
    if (type == "Song") return _title;
    Logger::deprecatedError("wrong given type", "type is " + type);
    return "";
}

std::optional<std::string> Song::getId() const {
    if (_id.empty()) return std::nullopt;
    return _id;
}

std::optional<std::string> Song::getOpenGraphUrl() const {
    if (_id.empty()) return std::nullopt;
    return GameConfig::OPEN_GRAPH_OBJECT_DIRECTORY_URL() + "song/" + _id + "/";
}

std::optional<std::string> Song::getPictureUrl() const {
    if (_picture.empty()) return std::nullopt;
    return isAbsolute(_picture) ? _picture : PICTURE_DIR_URL() + _picture;
}

std::optional<std::string> Song::getDynamicPictureUrl() const {
    if (_dynamicPicture.empty()) return std::nullopt;
    return _dynamicPicture;
}

std::string Song::getYoutubePopUpUrl() const {
    return GameConstants::SHARE_LINK_ROOT_PATH + "play?ytSongId=" + (_id.empty() ? "null" : _id);
}

std::string Song::getAmazonMP3Url() const {
    const std::string base(GameConfig::MUSIC_STORE_WEB_URL());
    const std::string tag(GameConfig::AMAZON_MP3_REFERRER_NAME);
    // The album number is preferred when both are known; the search is used only when both are
    // missing.
    if (!_albumASIN.empty() || !_trackASIN.empty())
        return base + "dp/" + (!_albumASIN.empty() ? _albumASIN : _trackASIN) + "/?&tag=" + tag;
    // Artist and title are form-encoded because they may hold spaces or "&"; the alias is already
    // encoded and must not be encoded again.
    return base + "s/ref=nb_ss_dmusic/?tag=" + tag + "&url=search-alias%3Ddigital-music" + "&field-author=" +
           TextUtil::formEncode(_artist) + "&field-title=" + TextUtil::formEncode(_title);
}

std::string Song::getFullUrl() const { return songTextOf(_soundUrls, "songUrl"); }

Value Song::getPlaybackData() const {
    const int position = getPosition();
    Logger::info("Song playback position", std::to_string(position));
    // A missing id is sent as null, not as an empty string.
    return Value::object({{"song", _id.empty() ? Value() : Value(_id)}, {"duration", Value(position)}});
}

// --- Loading

std::shared_ptr<Song> Song::self() { return std::static_pointer_cast<Song>(weak_from_this().lock()); }

std::string Song::getFinalSoundUrlString(bool hasVip) {
    if (!_variantsTested) {
        // Set before the problems are raised, so a listener that asks for the URL again does not
        // start the check over. Repeated load attempts also report a missing variant only once.
        _variantsTested = true;
        if (songTextOf(_soundUrls, "songUrl").empty()) raiseProblem(ErrorType::ERROR_NO_MP3_URL, "");
        if (SongPlayerManager::isMissingM4aUrls(_soundUrls)) raiseProblem(ErrorType::ERROR_NO_M4A_URL, "");
    }
    SongPlayerManager* manager = SongPlayerManager::installed();
    return manager ? manager->getUrlString(_soundUrls, hasVip).value_or("") : std::string();
}

void Song::load(LoadCallback callback, bool hasVipBoost, DownloadListener onDownloading) {
    _callback = std::move(callback);
    _hasVip = hasVipBoost;
    if (_player) {
        // The download runs or has ended: a waiting owner is told at once; otherwise nothing
        // would be gained by a second player.
        if (auto told = std::exchange(_callback, {})) told(nullptr, _player);
        return;
    }
    _finalUrl = getFinalSoundUrlString(hasVipBoost);
    SongPlayerManager* manager = SongPlayerManager::installed();
    std::shared_ptr<ISound> player = manager ? manager->getSound(_soundUrls, hasVipBoost) : nullptr;
    if (!player) {
        Logger::deprecatedError("songUrl is null", "cannot load the song");
        showSongErrorPopup();
        return;
    }
    // The URL of the player actually made (the manager chose again for it).
    _finalUrl = player->url();
    // Stored before loading starts, because the handlers do nothing without _player and an event
    // may arrive during the calls below.
    _player = player;
    listenTo(player, onDownloading);
    player->startLoading();
    player->doLoad();
}

void Song::listenTo(const std::shared_ptr<ISound>& player, const DownloadListener& onDownloading) {
    // Cuts off the previous player's listeners. There are three lifetimes so that the progress and
    // completion listeners can each end alone while the error listeners stay.
    _playerListeners.end();
    _progressListener.end();
    _completeListener.end();
    player->addEventListener(ISound::COMPLETE, [this](Event& e) { onComplete(e); }, _completeListener);
    player->addEventListener(ISound::IO_ERROR, [this] { onIoError(); }, _playerListeners);
    // Needs only the first progress event: from then on restartIfNeeded leaves the download alone.
    // The caller's own listener below hears them all.
    player->addEventListener(ISound::PROGRESS, [this] {
        _progressSeen = true;
        _progressListener.end();
    }, _progressListener);
    player->addEventListener(SoundProblemEvent::PROBLEM, [this](Event& e) { onPlayerProblem(e); }, _playerListeners);
    if (onDownloading) player->addEventListener(ISound::PROGRESS, onDownloading, _playerListeners);
}

void Song::onComplete(Event& event) {
    auto player = _player;
    // The callback may release the last outside reference to this song; this one keeps it alive to
    // the end of the method.
    auto keep = self();
    _completeListener.end();
    if (!player) return;
    player->finishLoading();
    // A success ends the run of failed attempts.
    _loadCount = 0;
    if (auto told = std::exchange(_callback, {})) told(&event, player);
}

void Song::onIoError() {
    auto player = _player;
    auto keep = self();
    if (!player) return;
    ++_loadCount;
    player->finishLoading(true);
    // The failed player has to go before the retry, since load with a player still held would
    // report it as loaded instead of starting anew.
    abort();
    // Retrying is useless offline, so the count starts afresh for the next load and the user is
    // sent to the main screen.
    if (!ServerCallManager::instance().hasInternetConnection()) {
        _loadCount = 0;
        _callback = {};
        if (IGameHost* host = IGameHost::installed()) {
            host->showMainScreen();
            host->showNoInternetConnectionPopup();
        }
        return;
    }
    // The count was raised above, so failures 1 to 9 each lead to another attempt and the tenth
    // gives up.
    if (_loadCount < MAX_LOAD_COUNT) {
        load(std::exchange(_callback, {}), _hasVip);
        return;
    }
    // The callback is dropped without being called; the failure is announced by the problem event
    // and the popup instead.
    _callback = {};
    _loadCount = 0;
    raiseProblem(ErrorType::ERROR_LOADING_SOUND_PVP, _finalUrl);
    showSongErrorPopup();
}

void Song::onPlayerProblem(Event& event) {
    auto* problem = dynamic_cast<SoundProblemEvent*>(&event);
    if (!problem) return;
    // A copy is sent on, so the song is attached without altering the event that the player is
    // still dispatching.
    auto again = problem->clone();
    again->song = self();
    dispatchEvent(again);
}

// self() is null unless a shared_ptr owns the song, and the event would then carry no song.
void Song::raiseProblem(const ErrorType& type, const std::string& url) {
    dispatchEvent(std::make_shared<SoundProblemEvent>(type, url, self()));
}

void Song::release(bool close) {
    // The member is emptied and the listeners ended before close, so nothing the player sends
    // while closing reaches this song.
    auto player = std::exchange(_player, nullptr);
    _playerListeners.end();
    _progressListener.end();
    _completeListener.end();
    if (player && close) player->close();
}

void Song::abort() {
    if (!_player) return;
    // An MP3 with 300000 of 480000 bytes is closed; with all 480000 it is only let go. An M4A is
    // closed whatever its byte counts.
    const bool unfinished = _player->isM4a() || static_cast<std::int64_t>(_player->bytesLoaded()) != _player->bytesTotal();
    release(unfinished);
}

void Song::destroy() {
    if (_player) release(true);
}

void Song::restartIfNeeded() {
    if (_progressSeen) return;
    // Passed in again because load overwrites _callback with its argument.
    auto callback = _callback;
    abort();
    load(std::move(callback), _hasVip);
}

// --- Playback

void Song::play() {
    Logger::info("Entering play()");
    if (!_player) {
        Logger::deprecatedError("Sound is null", "cannot play song");
        return;
    }
    // -1 means no pause position. A clip paused at 7500 goes on from 7500, but one that has
    // reached its end starts at 0.
    if (_pausePosition == -1 || progress() >= 1) {
        _player->play(0);
    } else {
        _player->play(_pausePosition);
    }
    // Used up, so the next play without a pause starts from the beginning.
    _pausePosition = -1;
}

void Song::pause() {
    if (!_player) {
        Logger::deprecatedError("Sound is null", "cannot pause song");
        return;
    }
    _pausePosition = getPosition();
    _player->pause();
}

int Song::stop() {
    if (!_player) {
        Logger::deprecatedError("Sound is null", "cannot stop song");
        return DEFAULT_LENGTH;
    }
    // Read before stopping, so the result does not depend on what stop does to the player's
    // position.
    const int position = getPosition();
    _player->stop();
    return position;
}

int Song::getPosition() const { return _player ? static_cast<int>(_player->progress()) : DEFAULT_LENGTH; }

int Song::length() const { return _player ? static_cast<int>(_player->length()) : DEFAULT_LENGTH; }

double Song::progress() const {
    if (!_player) return 0;
    const double len = _player->length();
    // A player whose length is still 0 gives 0 rather than a division by zero; 5000 of 20000 gives
    // 0.25.
    return len > 0 ? static_cast<double>(_player->progress()) / len : 0;
}

void Song::setVolume(double volume) {
    _volume = volume;
    if (_player) _player->setVolume(volume);
}

}  // namespace qx
