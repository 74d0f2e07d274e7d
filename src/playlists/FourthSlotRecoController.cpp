/*
 * Reports the player's playlist actions to the recommendation service and hands back its next
 * recommendation as a future. getNext runs a call at once or queues it behind the held future;
 * runCall checks the action against the slot on display, may answer from the last accepted reply,
 * and otherwise posts. A successful reply goes through verify, which either stores it through
 * accept or reports its id as bad and posts again. setDisplayedSlot has to come before a trial or
 * try-again report, since runCall refuses one that does not match the slot.
 */
#include "playlists/FourthSlotRecoController.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "app/GameServiceFactories.h"
#include "core/async/TriggerFuture.h"
#include "core/util/TimeUtil.h"
#include "playlists/MasteryManager.h"
#include "pvp/QuizController.h"
#include "server/IMusicShopController.h"
#include "server/QXVonoServerRequest.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/Playlist.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

// The game object makes the one controller; it is installed while the game keeps it.
const bool fourthSlotRecoControllerRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("fourthSlotRecoController", [](Game&) {
        GameServiceFactories::Made made;
        made.object = std::make_shared<FourthSlotRecoController>();
        return made;
    });

using Reco = FourthSlotRecoController;

PlaylistPtr catalogPlaylist(const std::string& id) {
    if (id.empty()) return nullptr;
    IMusicShopController* catalogue = IMusicShopController::installed();
    return catalogue ? catalogue->getPlaylistById(id) : nullptr;
}

bool isOwned(const std::string& id) {
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    return user && user->isOwningGenreId(id);
}

void track(const std::string& name, const std::string& interaction, const std::string& reference) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::PLAYLIST_PROMOTION, name, interaction, reference);
}

}  // namespace

FourthSlotRecoController::FourthSlotRecoController() {
    // A cancelled quiz clears the displayed slot, so a later trial or try-again report fails with
    // WRONG_ACTION until a slot is set again.
    if (QuizController* quiz = QuizController::instance())
        _quizCancelled = quiz->quizCancelled.add([this] { setDisplayedSlot(); }, _lifetime);
    IFourthSlotRecoController::install(this);
}

FourthSlotRecoController::~FourthSlotRecoController() {
    // Ended first, so that callbacks still waiting on a request or a queued call find their guard
    // expired and fail their future without touching this object.
    _lifetime.end();
    // Uninstalls only itself: a controller installed later must stay in place when this one goes.
    if (IFourthSlotRecoController::installed() == this) IFourthSlotRecoController::install(nullptr);
}

FourthSlotRecoController* FourthSlotRecoController::instance() {
    return dynamic_cast<FourthSlotRecoController*>(IFourthSlotRecoController::installed());
}

void FourthSlotRecoController::setDisplayedSlot(std::optional<std::string> slotType,
                                                std::optional<std::string> playlistId) {
    _displayedSlotType = std::move(slotType);
    _displayedPlaylistId = std::move(playlistId);
}

FuturePtr FourthSlotRecoController::getNext(const std::string& action, const std::string& playlistId, int numCorrect) {
    // The queued future becomes the held one, so a further caller waits behind this call and not
    // beside it. onResult continues after success and failure alike, so a failed call does not
    // block the one queued behind it.
    if (_fetchFourthSlotFuture && !_fetchFourthSlotFuture->isComplete()) {
        auto queued = std::make_shared<TriggerFuture>();
        _fetchFourthSlotFuture->onResult([this, queued, action, playlistId, numCorrect, guard = _lifetime.guard()] {
            if (guard.expired()) {
                queued->fail(Value("recommendation controller gone"));
                return;
            }
            queued->bind(runCall(action, playlistId, numCorrect));
        });
        _fetchFourthSlotFuture = queued;
        return queued;
    }
    FuturePtr call = runCall(action, playlistId, numCorrect);
    _fetchFourthSlotFuture = call;
    return call;
}

FuturePtr FourthSlotRecoController::runCall(const std::string& givenAction, const std::string& playlistId,
                                            int numCorrect) {
    const std::string action = givenAction.empty() ? std::string(PLAYLIST_ACTION_NONE) : givenAction;
    Value fields = Value::object({{"action", action}});
    const PlaylistPtr playlist = catalogPlaylist(playlistId);

    if (action != PLAYLIST_ACTION_NONE) {
        if (playlistId.empty()) return Future::failed(Value(PLAYLIST_REQUIRED));
        const bool again = action == PLAYLIST_ACTION_AGAIN_PICK || action == PLAYLIST_ACTION_AGAIN_PASS;
        const bool trial = action == PLAYLIST_ACTION_TRIAL_PICK || action == PLAYLIST_ACTION_TRIAL_PASS;
        if (again || trial) {
            const char* slot = again ? FOURTH_SLOT_TRY_AGAIN : FOURTH_SLOT_TRY_FOR_FREE;
            // An unset type or id compares unequal to any string, so a report with nothing on
            // display fails here as well.
            if (_displayedPlaylistId != playlistId || _displayedSlotType != slot)
                return Future::failed(Value(WRONG_ACTION));
            // A matched report uses the display up: a second pick or pass for the same slot fails
            // until the slot is set again. This happens before the reuse test below, so it also
            // holds when no request is sent.
            setDisplayedSlot();
        }
    }

    const bool mastered = playlist && MasteryManager::hasMasteredGenre(playlist->userXP());
    const bool owned = playlist && isOwned(playlistId);
    // The last reply is reused when the action carries no news for the server: no action, a
    // mastered playlist with anything but the master action, or an owned one with anything but the
    // buy action. A NaN update time makes the comparison false, which rules reuse out.
    if (_lastReturnedData.isSet() && TimeUtil::serverTime() < _nextUpdateTime &&
        (action == PLAYLIST_ACTION_NONE || (mastered && action != PLAYLIST_ACTION_MASTER) ||
         (owned && action != PLAYLIST_ACTION_BUY)))
        return Future::completed(_lastReturnedData);

    if (action == PLAYLIST_ACTION_TRIAL_PICK) {
        // -1 is getNext's default and means that no count was given; a trial pick cannot go out
        // without one.
        if (numCorrect == -1) return Future::failed(Value(NUM_CORRECT_REQUIRED));
        fields.set("numCorrect", std::to_string(numCorrect));
    }
    if (!playlistId.empty()) {
        fields.set("playlistId", playlistId);
        IMusicShopController* catalogue = IMusicShopController::installed();
        fields.set("isSaved", catalogue && catalogue->isInSavedList(playlistId) ? "true" : "false");
        if (playlist) fields.set("isMastered", mastered ? "true" : "false");
    }
    track(action, playlistId, std::to_string(numCorrect));
    return post(std::move(fields), 0);
}

FuturePtr FourthSlotRecoController::post(Value fields, int attempts) {
    auto result = std::make_shared<TriggerFuture>();
    QXVonoServerRequest::call(RECOMMENDATION_PATH, std::move(fields))
        ->onResult([this, result, attempts, guard = _lifetime.guard()](const Either& outcome) {
            if (guard.expired()) {
                result->fail(Value("recommendation controller gone"));
                return;
            }
            _fetchFourthSlotFuture = nullptr;
            if (outcome.isLeft()) {
                // A failed request also drops the stored reply, so the next call cannot reuse it.
                _lastReturnedData = Value();
                result->fail(outcome.getLeft());
                return;
            }
            result->bind(verify(outcome.getRight(), attempts));
        });
    return result;
}

FuturePtr FourthSlotRecoController::verify(const Value& reply, int attempts) {
    // An empty id is a valid answer meaning "no recommendation"; it skips the checks and is
    // accepted.
    const std::string id = reply.get("playlistId").toText();
    const char* reason = nullptr;
    if (!id.empty()) {
        const PlaylistPtr playlist = catalogPlaylist(id);
        // Ownership is tested before the catalogue lookup's result, so an owned id that the
        // catalogue lacks is reported as "owned", not "null playlist".
        if (isOwned(id))
            reason = "owned";
        else if (!playlist)
            reason = "null playlist";
        else if (MasteryManager::hasMasteredGenre(playlist->userXP()))
            reason = "mastered";
    }
    if (!reason) {
        accept(reply);
        return Future::completed(reply);
    }
    // With a limit of 1, the first bad id arrives with attempts 0 (1 > 1 is false) and is
    // reported; a bad id in the reply to that report arrives with attempts 1 (2 > 1) and fails the
    // call.
    if (attempts + 1 > MAX_RETRIES_ON_BAD_ID) {
        _lastReturnedData = Value();
        return Future::failed(Value(TOO_MANY_BAD_IDS));
    }
    track(PLAYLIST_ACTION_BAD_ID, id, reason);
    return post(Value::object({{"action", PLAYLIST_ACTION_BAD_ID}, {"playlistId", id}}), attempts + 1);
}

void FourthSlotRecoController::accept(const Value& reply) {
    // A reply without a playlist is handed to the caller but not kept, so the next call asks the
    // server again.
    _lastReturnedData = reply.get("playlistId").toText().empty() ? Value() : reply;
    const Value& generated = reply.get("shopCollectionsLastGenerated");
    // Without a generation time there is no valid end: never reused.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A generation time of 1,000,000 allows reuse until 1,604,800. A value that does not convert
    // to a number also ends as NaN, since NaN plus the period stays NaN.
    _nextUpdateTime = generated.isNull() ? nan : generated.toNumber(nan) + REUSE_PERIOD_SECONDS;
}

}  // namespace qx
