// The owned playlists of the shop controller: switching them on and off, the playlist details,
// the playlist tried for free, the refused coin offer's report and the activation copied into
// the catalogue.
#include <cctype>
#include <algorithm>
#include <memory>
#include <utility>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/util/Balance.h"
#include "core/value/Json.h"
#include "playlists/MasteryRaceInfo.h"
#include "quiz/Genre.h"
#include "server/IGameHost.h"
#include "server/ProfileDetails.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerCallManager.h"
#include "server/ServerError.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/FeaturedPlaylist.h"
#include "shop/MusicShopController.h"
#include "shop/Playlist.h"
#include "shop/ShopController.h"
#include "shop/UserPlaylistInfo.h"
#include "tracking/TrackerController.h"
#include "ui/IProfileController.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

constexpr const char* PURCHASE_ERROR_POPUP_TITLE = "PURCHASE_ERROR_POPUP_TITLE";
constexpr const char* PLAYLIST_DEACTIVATE_ERROR_POPUP_TITLE = "PLAYLIST_DEACTIVATE_ERROR_POPUP_TITLE";
constexpr const char* PLAYLIST_DEACTIVATE_ERROR_POPUP_DESC = "PLAYLIST_DEACTIVATE_ERROR_POPUP_DESC";

// Null when no player is signed in, so each caller tests the result before using it.
std::shared_ptr<User> shopControllerPlaylistsCurrentUser() { return SessionProxy::instance().currentUser(); }

void removeLoadingScreen() {
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
}

// True for an empty text as well, since all_of holds for an empty range.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

// --- Activation

FuturePtr ShopController::setPlaylistActivation(const std::shared_ptr<Genre>& genre, bool activate) {
    // Fails before anything is sent, and before the handler below is attached, so no popup
    // appears.
    if (!genre) return Future::failed(Value("no playlist"));
    const std::vector<std::string> ids{genre->getId()};
    FuturePtr saved = activate ? savePlaylistActivation(ids, {}, PLAYLIST_INFO_PAGE)
                               : savePlaylistActivation({}, ids, PLAYLIST_INFO_PAGE);
    // The handler is attached to the same future that is returned, so the caller still receives
    // the failure and can react to it as well.
    saved->onError([this, genre, activate, guard = _lifetime.guard()](const Value& error) {
        if (guard.expired()) return;
        // The switch goes back before the kind of error is looked at, so that it is restored after
        // a transport failure too, which returns early below.
        if (ScreenManager* manager = screens()) manager->setPlaylistActivationState(!activate);
        // A transport failure has had the registry's popup already.
        if (error.as<ServerCallEvent>()) return;
        // An error that is not a text, such as the empty failure after an unreadable reply,
        // becomes an empty code and ends in the general popup of the last branch.
        const std::string code = error.isText() ? error.text() : std::string();
        // The codes are matched exactly against the "error" text that onActivationReply passes on.
        // A code that matches none of the branches gets the general popup.
        if (code == "TooFewGenresForUser") {
            showErrorPopup(PLAYLIST_DEACTIVATE_ERROR_POPUP_TITLE, PLAYLIST_DEACTIVATE_ERROR_POPUP_DESC);
        } else if (code == "NotEnoughtCash") {
            if (ScreenManager* manager = screens()) manager->showBuyCoinsPopUp(Value(genre));
        } else if (code == "GenreAlreadyInAskedState") {
            showErrorPopup(PURCHASE_ERROR_POPUP_TITLE,
                           activate ? "ERROR_GENRE_ALREADY_ACTIVATED" : "ERROR_GENRE_ALREADY_DEACTIVATED");
        } else if (code == "GenreNotAvailable") {
            showErrorPopup(PURCHASE_ERROR_POPUP_TITLE, "ERROR_GENRE_NOT_AVAILABLE");
        } else {
            showErrorPopup(PURCHASE_ERROR_POPUP_TITLE, "PURCHASE_ERROR_POPUP_BODY");
        }
    });
    return saved;
}

FuturePtr ShopController::savePlaylistActivation(const std::vector<std::string>& toActivate,
                                                 const std::vector<std::string>& toDeactivate,
                                                 const std::string& pageName) {
    if (toActivate.empty() && toDeactivate.empty()) return Future::completed(Value::object());
    // The order of the two loops decides an id found in both lists, as the later write replaces
    // the earlier one. Activating a and b while deactivating b sends a as true and b as false.
    Value activationMap = Value::object();
    for (const std::string& id : toActivate) activationMap.set(id, true);
    for (const std::string& id : toDeactivate) activationMap.set(id, false);
    Value data = Value::object({{"activationMap", activationMap}});
    if (const std::optional<std::string> userId = SessionProxy::instance().getUserId()) data.set("userId", *userId);
    // Both callbacks share this future and settle it. A transport failure fails it with the event
    // itself, which is how setPlaylistActivation tells it from an error code of the server.
    auto result = std::make_shared<TriggerFuture>();
    ServerCallManager::instance().activateGenreBatch(
        std::move(data),
        [this, toActivate, toDeactivate, pageName, result, guard = _lifetime.guard()](const ServerCallEventPtr& event) {
            // The future is failed even when the controller is gone, so that whoever waits for it
            // is not left waiting forever.
            if (guard.expired()) {
                result->fail(Value("shop controller gone"));
                return;
            }
            onActivationReply(event, toActivate, toDeactivate, pageName, result);
        },
        [result](const ServerCallEventPtr& event) { result->fail(Value(event)); });
    return result;
}

void ShopController::onActivationReply(const ServerCallEventPtr& event, const std::vector<std::string>& toActivate,
                                       const std::vector<std::string>& toDeactivate, const std::string& pageName,
                                       const TriggerFuturePtr& result) {
    // A missing event leaves the text empty and takes the same way out as text that is not JSON.
    const std::string text = event ? event->target.data : std::string();
    const Either parsed = Json::parse(text);
    if (parsed.isLeft() || !parsed.getRight().isObject()) {
        Logger::deprecatedError("Playlist Details", "Wrong data sent");
        result->fail();
        return;
    }
    const Value& reply = parsed.getRight();
    const std::shared_ptr<User> user = shopControllerPlaylistsCurrentUser();
    // The presence of "cash" marks an accepted reply. Without it the future fails with the reply's
    // "error", the code that setPlaylistActivation turns into a popup. Without a signed-in player
    // nothing is applied either, as there is no one to apply it to.
    if (!reply.has("cash") || !user) {
        result->fail(reply.get("error"));
        return;
    }
    // When no balance can be read from "cash" the coins stay as they are, but the switches below
    // are still applied.
    if (const auto cash = Balance::read(reply, "cash")) user->setCash(*cash);
    ScreenManager* manager = screens();
    const auto apply = [&](const std::string& id, bool activated) {
        // The Genre made here only carries the id and the new state to the player's record; it is
        // not the catalogue's playlist.
        const auto genre = Genre::createFromObject(Value::object({{"genreId", id}, {"activated", activated}}));
        user->updatePlaylistActivation(*genre);
        if (manager) manager->setPlaylistActivationState(activated);
    };
    // The same order as in the map that was sent, so an id in both lists ends off here as it does
    // in the request.
    for (const std::string& id : toActivate) apply(id, true);
    for (const std::string& id : toDeactivate) apply(id, false);
    // The cached own profile details no longer hold the switches: they are fetched again.
    if (IProfileController* profiles = IProfileController::installed()) profiles->resetUserProfile();
    // Dispatched after the player's records have changed, so that listeners reading them find the
    // new states.
    onPlaylistsUpdated();
    // Completed after the coins and switches are applied, so a continuation can read both from the
    // player.
    result->complete(reply);
    if (TrackerController* tracker = TrackerController::instance()) {
        // Counts the playlists on and off after the switches, over the player's whole list. With
        // three records of which two are active, on is 2 and off is 1. The sizes passed along with
        // them are those of the requested lists.
        std::int32_t on = 0;
        std::int32_t off = 0;
        for (const auto& info : user->getUserPlaylistInfos()) ++(info->activated() ? on : off);
        tracker->changeMyPlaylists(static_cast<std::int32_t>(toActivate.size()),
                                   static_cast<std::int32_t>(toDeactivate.size()), on, off, pageName);
    }
}

// --- Playlist details

void ShopController::showPlaylistInfo(const std::string& genreId, const std::string& tracking,
                                      const Value& discoveryTracking, bool showOnOffButton,
                                      std::function<void()> /*dismissCallback*/, const Value& profileDetails) {
    // The screen opens before the request is sent and is filled once the details arrive; after a
    // failure it stays open without them.
    if (ScreenManager* manager = screens())
        manager->showPlaylistInfo(Value(genreId), Value(tracking), discoveryTracking, showOnOffButton, profileDetails);
    std::optional<std::string> opponentId;
    // The opponent's id is sent only when profileDetails really holds a ProfileDetails; with null
    // the request goes out without one.
    if (const auto profile = profileDetails.as<ProfileDetails>()) opponentId = profile->getId();
    const std::string userId = SessionProxy::instance().getUserId().value_or(std::string());
    // The loading screen is shown only along with the switch, but the reply paths remove it
    // without testing the flag.
    if (showOnOffButton)
        if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
    ServerCallManager::instance().getPlaylistInfo(
        userId, genreId,
        [this, genreId, guard = _lifetime.guard()](const ServerCallEventPtr& event) {
            // The loading screen belongs to the game host and not to this controller, so it has to
            // be removed even when the controller is gone.
            if (guard.expired()) {
                removeLoadingScreen();
                return;
            }
            onPlaylistDetailsReply(event, genreId);
        },
        opponentId, std::nullopt, [](const ServerCallEventPtr&) { removeLoadingScreen(); });
}

// Runs through the checks, builds the genre and makes sure the catalogue knows the playlist before
// the screen is filled. Each way out removes the loading screen, except the catalogue refresh at
// the end, which leaves that to its callback. A new early return must remove it too, or the player
// stays stuck behind it.
void ShopController::onPlaylistDetailsReply(const ServerCallEventPtr& event, const std::string& genreId) {
    const std::string text = event ? event->target.data : std::string();
    if (isBlank(text)) {
        removeLoadingScreen();
        Logger::deprecatedError("Playlist Details", "no body");
        return;
    }
    const Either parsed = Json::parse(text);
    if (parsed.isLeft() || !parsed.getRight().isObject()) {
        removeLoadingScreen();
        Logger::deprecatedError("Playlist Details", "Wrong data sent");
        return;
    }
    const Value& reply = parsed.getRight();
    // The whole reply passes through here before "details" is read from it, and before it is
    // checked for an error.
    MusicShopController::processPlaylistData(reply);
    // An "error" wins even when "details" is there too. A reply with neither gets the same popup,
    // but no log entry.
    if (reply.has("error") || !reply.has("details")) {
        removeLoadingScreen();
        if (const Value& error = reply.get("error"); reply.has("error"))
            Logger::deprecatedError("Opponent Details", error.isText() ? error.text() : Json::stringify(error));
        showErrorPopup("OPPONENT_DETAILS_ERROR_POPUP_TITLE", "AUTHENTICATION_ERROR_POPUP_BODY");
        return;
    }
    const GenrePtr genre = Genre::createFromObject(reply.get("details"));
    // The id asked for stands in when the details carry none. The ownership test and both
    // catalogue lookups use this id.
    const std::string id = genre->getId().empty() ? genreId : genre->getId();
    // Ownership comes from the signed-in player's records. Without a player the genre keeps the
    // value it was created with.
    if (const std::shared_ptr<User> user = shopControllerPlaylistsCurrentUser()) genre->setIsOwned(user->isOwningGenreId(id));
    // Null when the reply has no "race"; the screen is then updated without race information.
    const Value raceInfo = reply.has("race") ? Value(std::make_shared<MasteryRaceInfo>(reply.get("race"))) : Value();
    // A playlist already in the catalogue, hidden ones included, is shown at once. Otherwise the
    // catalogue is refreshed first and the lookup repeated.
    if (MusicShopController::instance().getPlaylistByIdIncludeHidden(id)) {
        removeLoadingScreen();
        fillPlaylistDetails(genre, raceInfo);
        return;
    }
    MusicShopController::instance()
        .refreshPlaylistsCatalogIfNecessary(true, false)
        ->onResult([this, genre, raceInfo, id, guard = _lifetime.guard()](const Either& refreshed) {
            // The overlay goes whether the refresh worked or not.
            removeLoadingScreen();
            // After a failed refresh the details are dropped without a popup, and the open screen
            // stays as it was.
            if (guard.expired() || refreshed.isLeft()) return;
            // A refresh can succeed and still not bring this playlist. That is logged, and the
            // screen is not filled.
            if (!MusicShopController::instance().getPlaylistByIdIncludeHidden(id)) {
                Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL,
                                    "completePlaylistDetailsUpdate() couldn't get playlist");
                return;
            }
            fillPlaylistDetails(genre, raceInfo);
        });
}

void ShopController::fillPlaylistDetails(const std::shared_ptr<Genre>& genre, const Value& raceInfo) {
    if (ScreenManager* manager = screens()) manager->updatePlaylistInfoWithDetails(Value(genre), raceInfo);
}

// --- The playlist tried for free

void ShopController::setPlaylistToTry(std::shared_ptr<FeaturedPlaylist> playlist) {
    _playlistToTry = std::move(playlist);
    _proposeToPlayWithTheBoughtPlaylist = false;
}

// The exchange empties the member and tells what it held in one step, so a second call in a row
// returns false.
bool ShopController::deletePlaylistToTry() { return std::exchange(_playlistToTry, nullptr) != nullptr; }

// --- The refused coin offer

FuturePtr ShopController::pingPromoCoinsPurchaseRefused() {
    // The user id and the token are added only when they exist, so the report can also be sent
    // without a signed-in player.
    Value data = Value::object();
    if (const std::optional<std::string> userId = SessionProxy::instance().getUserId()) data.set("userId", *userId);
    if (const auto token = SessionController::instance().getServerToken()) data.set("authToken", *token);
    // Any reply will do; only a request that got none fails.
    return QXVonoServerRequest::call(CASH_OFFER_PING_PATH, std::move(data))->mapResult([](const Either& outcome) -> Either {
        if (outcome.isRight()) return outcome;
        const ServerErrorPtr error = ServerError::of(outcome.getLeft());
        // A failure whose error data is an object shows that the server did answer, so it becomes
        // a success with a null value. A failure without such data is passed on unchanged.
        if (error && error->data().isObject()) return Right(Value());
        return outcome;
    });
}

// --- Activation into the catalogue

void ShopController::updatePlaylistsStatusBasedOnUserProfile() {
    const std::shared_ptr<User> user = shopControllerPlaylistsCurrentUser();
    // Without a signed-in player the catalogue keeps the states it has.
    if (!user) return;
    const MusicShopController& catalogue = MusicShopController::instance();
    // The loop goes over the player's records, not over the catalogue. A record whose playlist is
    // not in the catalogue is skipped, and a catalogue playlist without a record is left
    // untouched.
    for (const auto& record : user->getUserPlaylistInfos(true))
        if (const PlaylistPtr playlist = catalogue.getPlaylistByIdIncludeHidden(record->id()))
            playlist->updateFromUserInfo(*record);
}

}  // namespace qx
