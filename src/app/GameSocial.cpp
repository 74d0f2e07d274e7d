// The game object's social operations: the unblock request, rating feedback, the social network's
// invites and page likes, and the likes of songs and playlists.

#include "app/Game.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "app/GameHelpers.h"
#include "app/ILikeManager.h"
#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "songs/IsLikedSearchResults.h"

namespace qx {

namespace {

using game_helpers::registry;

}  // namespace

void Game::sendUnblockRequest() {
    // Opens the help page outside the game; nothing is sent to the game's server, and without
    // device capabilities the call does nothing.
    if (auto* r = registry(); r && r->deviceCapabilities()) r->deviceCapabilities()->openURL(HELP_URL);
}

void Game::sendRateFeedback(const std::string& feedback, int rate) {
    // The feedback is sent even without a session or user id; the id is then an empty string.
    ServerCallManager::instance().sendRateFeedback(_session ? _session->getUserId().value_or("") : "", feedback, rate);
}

void Game::clearFacebookRequests() {
    auto* r = registry();
    // Invites are deleted only once the own profile is present, and the next line also requires a
    // login to the social network. If either is missing they are left alone.
    if (!r || !r->facebook() || !ProfileService::me()) return;
    if (r->facebook()->isLogIn()) r->facebook()->deleteInvites();
}

bool Game::userLikePage(const std::string& pageId) const {
    auto* r = registry();
    // A false result can mean that the page is not liked or that the registry or social service is
    // absent.
    return r && r->facebook() && r->facebook()->isLikingPageOnFacebook(pageId);
}

std::string Game::facebookToken() const {
    auto* r = registry();
    if (!r || !r->facebook()) return {};
    // No service and no token both give an empty string, which the like requests below send on as
    // it is.
    return r->facebook()->getAccessToken().value_or("");
}

namespace {

// Copies the ids in order, duplicates included, into the list form the server calls take.
Value likeIdList(const std::vector<std::string>& likeIds) {
    Value list = Value::list();
    for (const auto& id : likeIds) list.push(Value(id));
    return list;
}

}  // namespace

// The like manager receives the query as a function and runs it when it needs the server. Without
// a manager nothing is asked, and listeners of isLikedDataReady get nothing from this call.
void Game::isLiked(const std::vector<std::string>& likeIds, const std::string& userId) {
    ILikeManager* manager = ILikeManager::installed();
    if (!manager) return;
    // The query: the asked player alone when it is the player, else the asked player then the player.
    manager->isLiked(likeIds, userId.empty() ? ownUserId() : userId,
                     [this](const std::string& asked, const std::vector<std::string>& ids,
                            ILikeManager::ReplyHandler onReply, ILikeManager::FailureHandler onFailure) {
                         const std::string own = ownUserId();
                         Value users = Value::list();
                         users.push(Value(asked));
                         // With own id "7", asking about "9" sends ["9", "7"], while asking about
                         // "7" sends ["7"]. The own id is read when the query runs, not when
                         // isLiked was called.
                         if (asked != own) users.push(Value(own));
                         ServerCallManager::instance().getLikedObjects(
                             users, likeIdList(ids), facebookToken(),
                             [onReply](const ServerCallEventPtr& event) {
                                 // A missing event becomes an empty string, so the handler gets a
                                 // string in each case; the failure path does the same.
                                 if (onReply) onReply(event ? event->target.data : std::string());
                             },
                             [onFailure](const ServerCallEventPtr& event) {
                                 if (onFailure) onFailure(event ? event->target.data : std::string());
                             });
                     });
}

void Game::isLikedDataReady(std::function<void(const std::shared_ptr<IsLikedSearchResults>&)> receiver) {
    if (ILikeManager* manager = ILikeManager::installed()) manager->isLikedDataReady(std::move(receiver));
}

void Game::like(const std::shared_ptr<Object>& likeable) {
    ILikeManager* manager = ILikeManager::installed();
    if (!manager) return;
    // The manager works out the ids for the object and passes them to this function, which only
    // sends them. The user id and token are read at that moment, so they are the current ones.
    manager->like(likeable, [this](const std::vector<std::string>& ids) {
        ServerCallManager::instance().like(likeIdList(ids), ownUserId(), facebookToken());
    });
}

void Game::unlike(const std::shared_ptr<Object>& likeable) {
    ILikeManager* manager = ILikeManager::installed();
    if (!manager) return;
    manager->unlike(likeable, [this](const std::vector<std::string>& ids) {
        ServerCallManager::instance().unlike(likeIdList(ids), ownUserId(), facebookToken());
    });
}

// Empty both without a session and for a session that has no user id, so callers cannot tell the
// two apart.
std::string Game::ownUserId() const { return _session ? _session->getUserId().value_or("") : ""; }

void Game::processYouTubePermalink(const std::string& songId) {
    // The details screen opens at once with an empty song, before the server is asked. The reply
    // then calls showSongDetails again to fill it.
    showSongDetails(Value(), true);
    ServerCallManager::instance().processYouTubePermalink(
        songId, _session ? _session->getUserId().value_or("") : "",
        [guard = _lifetime.guard(), this](const ServerCallEventPtr& event) {
            // The reply can arrive after this object is gone. The guard is captured by value and
            // tested before this is used; moving the test below the first use of a member would
            // break that.
            if (guard.expired()) return;
            Either parsed = Json::parse(event ? event->target.data : std::string());
            // A reply that fails to parse becomes an empty Value, so the one test for an object
            // below catches both broken JSON and valid JSON of another kind, such as a list. The
            // screen then keeps its empty song.
            Value data = parsed.isRight() ? parsed.value() : Value();
            if (!data.isObject()) {
                Logger::deprecatedError("youtube permalink", "Wrong data sent");
                return;
            }
            // The reply's sound address is stored again under songUrl before the details screen
            // gets the song; the other fields go on as received.
            data.set("songUrl", data.get("soundUrl"));
            showSongDetails(data, true);
        });
}

}  // namespace qx
