/*
 * Takes the player's choice of tastes to a granted list of playlists.
 * setSelectedGenreAndDecadeCategories records the choice, has getPlaylistsForFTUE build and keep
 * the list, sends its ids to the server and tracks the choice; onPickReply later activates the
 * playlists once the server confirms. The personalized flag is set without waiting for that reply,
 * and from then on a rebuilt list comes from the playlists the player owns. After destroy the
 * getters answer with empty lists or an error, and a choice is ignored.
 */
#include "ftue/PlaylistService.h"

#include <unordered_set>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "ftue/WelcomePlaylistCampaign.h"
#include "platform/display/DisplayObject.h"
#include "quiz/Genre.h"
#include "server/IMusicShopController.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/User.h"
#include "server/UserStatusService.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

const std::vector<MusicShopCategoryPtr>& noCategories() {
    // Static, so that the reference getDecades returns stays valid after the call.
    static const std::vector<MusicShopCategoryPtr> none;
    return none;
}

}  // namespace

// The parameter is empty once moved, so the personalization is built from the member; this relies
// on _user being declared before _personalization.
PlaylistService::PlaylistService(std::shared_ptr<User> user)
    : _user(std::move(user)), _personalization(std::make_unique<PlaylistPersonalizationService>(_user, *this)) {}

PlaylistService::~PlaylistService() = default;

FuturePtr PlaylistService::refreshCategoriesAndPlaylistCatalog() {
    IMusicShopController* catalogue = IMusicShopController::installed();
    FuturePtr all = catalogue ? catalogue->refreshCategoriesIfNecessary()
                                    ->join(catalogue->refreshPlaylistsCatalogIfNecessary(false, false))
                                    ->join(catalogue->refreshHomePageIfNecessary())
                              : Future::failed(Value("no playlist catalogue"));
    // Without a catalogue the future has already failed, so that case is logged here too.
    all->onError([](const Value&) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "FTUEPlaylistService.refreshCategoriesAndPlaylistCatalog failed");
    });
    return all;
}

void PlaylistService::init(const Value& config) {
    if (_personalization) _personalization->init(config);
    const Value& substitutes = config.get("playlistLocalizedSubstitutes");
    _substitutes = substitutes.isObject() ? substitutes : Value();
}

const std::vector<MusicShopCategoryPtr>& PlaylistService::getDecades() const {
    return _personalization ? _personalization->getDecades() : noCategories();
}

PlaylistPersonalizationService::Genres PlaylistService::getGenres() const {
    if (!_personalization) return {{}, std::string(PlaylistPersonalizationService::NO_GENRES_ERROR)};
    return _personalization->getGenres();
}

void PlaylistService::setSelectedGenreAndDecadeCategories(const std::vector<MusicShopCategoryPtr>& genres,
                                                          const MusicShopCategoryPtr& decade) {
    if (!_personalization) return;
    // The choice has to be recorded before the list is asked for, because the personalized list is
    // computed from it; a non-empty list that is already held is not rebuilt.
    _personalization->setSelectedGenreAndDecadeCategories(genres, decade);
    addPlaylistsToUser(getPlaylistsForFTUE());
    trackChoice(genres, decade);
}

// The reference points into _list, so it must not be kept across destroy or a rebuild.
const std::vector<PlaylistPtr>& PlaylistService::getPlaylistsForFTUE() {
    static const std::vector<PlaylistPtr> none;
    if (!_personalization || !_user) return _list ? *_list : none;
    if (!_list || _list->empty()) {
        std::vector<PlaylistPtr> list;
        if (UserStatusService::hasPersonalizedPlaylists()) {
            IMusicShopController* catalogue = IMusicShopController::installed();
            std::unordered_set<std::string> taken;
            for (const std::string& id : _user->getUserPlaylistIds()) {
                PlaylistPtr playlist = catalogue ? catalogue->getPlaylistById(id) : nullptr;
                // Duplicates are judged by the id of the playlist found, not by the id asked for;
                // ids the catalogue does not know are dropped.
                if (playlist && taken.insert(playlist->getId()).second) list.push_back(playlist);
            }
        } else {
            list = _personalization->getPersonalizedPlaylists();
        }
        const std::size_t limit = _personalization->getLimit();
        // With a limit of 3 and five owned playlists, the first three stay; a shorter list is not
        // padded.
        if (list.size() > limit) list.resize(limit);
        _list = std::move(list);
    }
    // Runs on each call and not just after a build, so a campaign that becomes active later still
    // gets its place in a kept list.
    addCampaignPlaylist(*_list);
    return *_list;
}

void PlaylistService::addCampaignPlaylist(std::vector<PlaylistPtr>& list) {
    const WelcomePlaylistCampaign& campaign = WelcomePlaylistCampaign::instance();
    if (!campaign.active() || !campaign.playlistId()) return;
    const PlaylistPtr playlist = Vono::store().getModel<Playlist>(*campaign.playlistId());
    if (!playlist) return;
    // This check makes repeated calls harmless: once the campaign's playlist is in the list, no
    // further entry is pushed out.
    for (const PlaylistPtr& held : list)
        if (held && held->getId() == playlist->getId()) return;
    // Dropping the last entry first keeps the length within the limit: [a, b, c] becomes [a, b,
    // w]. An empty list grows to one.
    if (!list.empty()) list.pop_back();
    list.push_back(playlist);
}

void PlaylistService::addPlaylistsToUser(const std::vector<PlaylistPtr>& playlists) {
    if (playlists.empty()) {
        // There is nothing to ask of the server, but the step still counts as done.
        UserStatusService::setPersonalizedPlaylists();
        return;
    }
    std::vector<std::string> ids;
    Value genreIds = Value::list();
    for (const PlaylistPtr& playlist : playlists) {
        ids.push_back(playlist->getId());
        genreIds.push(Value(playlist->getId()));
    }
    // The reply can arrive after this object is gone, so the callback tests the guard before it
    // touches this; it holds its own copy of the ids.
    const Guard alive = _lifetime.guard();
    ServerCallManager::instance().genrePick(
        genreIds,
        [this, alive, ids](const ServerCallEventPtr& event) {
            if (!alive.expired()) onPickReply(ids, event ? event->target.data : std::string());
        },
        [](const ServerCallEventPtr&) { Logger::warn("genre/pick NOT working"); });
    // The reveal screens read the flag and the list at once; the reply comes later.
    UserStatusService::setPersonalizedPlaylists();
}

// A reply that is not a JSON object is dropped without a log line. Success must be the boolean
// true: a 1 or a text there goes to the failure warning.
void PlaylistService::onPickReply(const std::vector<std::string>& ids, const std::string& reply) {
    const Either parsed = Json::parse(reply);
    if (!parsed.isRight() || !parsed.value().isObject()) return;
    const Value& answer = parsed.value();
    if (answer.get("success").isBool() && answer.get("success").toBool()) {
        IMusicShopController* catalogue = IMusicShopController::installed();
        TrackerController* tracker = TrackerController::instance();
        for (const std::string& id : ids) {
            PlaylistPtr playlist = catalogue ? catalogue->getPlaylistById(id) : nullptr;
            if (!playlist) continue;
            playlist->setIsActivated(true);
            // destroy() clears the player but does not end _lifetime, so a late reply can still
            // get here without one.
            if (_user) {
                if (GenrePtr genre = Genre::fromPlaylist(*playlist)) _user->addGenre(*genre);
            }
            if (tracker && tracker->gameAccess())
                tracker->getFtueFreePlaylist(tracker->gameAccess()->getPlaylistByIdIncludeHidden(id).get());
        }
        return;
    }
    const Value& error = answer.get("error");
    const std::string reason = error.isText() && !error.text().empty() ? error.text() : "UNKNOWN";
    Logger::warn("[PlaylistService.addPlaylistsToUser] - FAIL, " + reason);
}

// Two genres with a decade send three "select" actions, the decade last.
void PlaylistService::trackChoice(const std::vector<MusicShopCategoryPtr>& genres, const MusicShopCategoryPtr& decade) const {
    TrackerController* tracker = TrackerController::instance();
    if (!tracker) return;
    if (genres.empty() || !decade) tracker->pageAction(TRACKING_PAGE_NAME, "skip");
    for (const MusicShopCategoryPtr& genre : genres)
        if (genre) tracker->pageAction(TRACKING_PAGE_NAME, "select", genre->id());
    if (decade) tracker->pageAction(TRACKING_PAGE_NAME, "select", decade->id());
}

std::vector<std::string> PlaylistService::substitutePlaylistIdsByRegion(const std::vector<std::string>& ids) const {
    std::vector<std::string> out;
    out.reserve(ids.size());
    for (const std::string& id : ids) out.push_back(substitutePlaylistIdByRegion(id));
    return out;
}

// Looks up id, then region: with {"p1": {"DE": "p2"}} a player in DE gets p2 and others keep p1.
// The result is not looked up again, so substitutes do not chain.
std::string PlaylistService::substitutePlaylistIdByRegion(const std::string& id) const {
    if (!_substitutes.isObject()) return id;
    const std::string region = User::getUserCurrentRegion();
    if (region.empty()) return id;
    const Value& substitute = _substitutes.get(id).get(region);
    return substitute.isText() && !substitute.text().empty() ? substitute.text() : id;
}

void PlaylistService::destroy() {
    _user.reset();
    // Must come before the reset below, which deletes the personalization.
    if (_personalization) _personalization->destroy();
    _personalization.reset();
    _list.reset();
}

}  // namespace qx
