// The challenge controller's deletion of a challenge and its edits of the cached refresh reply.

#include <cmath>
#include <memory>
#include <optional>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/Loop.h"
#include "pvp/PvPController.h"
#include "pvp/TrackedPvPStatus.h"
#include "server/CachedServerCallManager.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

std::int64_t deviceWholeSeconds() { return static_cast<std::int64_t>(std::floor(Loop::current().epochMs() / 1000.0)); }

// The entry is the challenge's: it has the same, known tracking id.
bool sameTrackingId(const Value& entry, const PvPStatus& status) {
    return !status.getTrackingId().empty() && entry.get("trackingId").isSet() &&
           entry.get("trackingId").toText() == status.getTrackingId();
}

// The index of the last entry of the challenge's tracking id; none when there is none.
std::optional<std::size_t> lastIndexOf(const Value::List& pvps, const PvPStatus& status) {
    for (std::size_t i = pvps.size(); i-- > 0;)
        if (sameTrackingId(pvps[i], status)) return i;
    return std::nullopt;
}

// Whether the session's list still holds that game: the same object, or an entry of the same
// challenge id; a game without an id yet is known by its opponent only.
bool heldInSession(const PvPStatus& game) {
    const Value list = SessionProxy::instance().getPvpStatusArray();
    if (const Value::List* items = list.asList())
        for (const Value& item : *items) {
            const auto status = item.as<PvPStatus>();
            if (!status) continue;
            if (status.get() == &game) return true;
            if (!game.getPvpId().empty() ? status->getPvpId() == game.getPvpId()
                                         : status->getOpponentId() == game.getOpponentId())
                return true;
        }
    return false;
}

}  // namespace

void PvPController::showDeleteConfirmationPopup(const std::string& opponentId, const std::string& pvpId,
                                                std::function<void()> userDeletedCallback) {
    PvPStatusPtr status = !opponentId.empty() ? getPvpStatus(opponentId) : getPvpStatusFromPvPId(pvpId);
    if (!status) return;
    if (status->isOpponentDeleter()) {
        deletePvpStatus(status);
        return;
    }
    if (ScreenManager* manager = screens()) manager->showDeleteUserConfirmationPopUp(Value(status), std::move(userDeletedCallback));
}

void PvPController::deletePvpStatus(const PvPStatusPtr& pvpStatus, bool reportUser, bool blockUser) {
    if (!pvpStatus) return;
    SessionProxy& session = SessionProxy::instance();
    const std::string opponentId = pvpStatus->getOpponentId();
    const std::string pvpId = pvpStatus->getPvpId();
    // A plain delete of a game the list no longer holds (ended and refreshed away while its
    // confirmation was open) does nothing: the request, keyed by the opponent, would end a newer
    // game with them. A report or a block is about the opponent and goes all the same.
    if (!reportUser && !blockUser && !heldInSession(*pvpStatus)) {
        Logger::warn("[PvPController.deletePvpStatus]", "the game " + (pvpId.empty() ? opponentId : pvpId) +
                                                            " is no longer listed: nothing deleted");
        return;
    }
    // 1. The request; its reply, whatever it holds, starts a full refresh.
    Value request = Value::object();
    if (!opponentId.empty())
        request.set("opponentId", opponentId);
    else
        request.set("pvpId", pvpId);
    request.set("userId", session.getUserId().value_or(""));
    if (reportUser) request.set("reportUser", true);
    if (blockUser) request.set("blockUser", true);
    std::weak_ptr<bool> alive = _alive;
    ServerCallManager::instance().deletePvpStatus(request, [this, alive](const ServerCallEventPtr&) {
        if (alive.expired()) return;
        SessionController::instance().getFullAuthenticatedUser();
        setForceLoadPreviousOpponents(true);
    });
    // 2. The challenge as the cached reply knows it, found before the list changes.
    const PvPStatusPtr onDisk = !opponentId.empty() ? getPvpStatus(opponentId) : getPvpStatusFromPvPId(pvpId);
    // 3. The session's list without it.
    Value::List kept;
    if (const Value::List* items = session.getPvpStatusArray().asList())
        for (const Value& item : *items) {
            auto status = item.as<PvPStatus>();
            const bool same =
                status && (!opponentId.empty() ? status->getOpponentId() == opponentId : status->getPvpId() == pvpId);
            if (!same) kept.push_back(item);
        }
    session.setPvpStatusArray(Value::list(std::move(kept)));
    // 4. The saved progress of an unfinished round against the opponent.
    if (!opponentId.empty()) session.getUser()->clearQuizProgressWith(opponentId);
    // 5.
    if (TrackerController* tracker = TrackerController::instance()) tracker->deletePvp(TrackedPvPStatus(pvpStatus));
    // 6. Refreshes hide it for a while.
    _deletedPvps.insert_or_assign(!opponentId.empty() ? opponentId : pvpId, deviceWholeSeconds());
    // 7.
    if (onDisk) deletePvpStatusOnDisk(*onDisk);
}

// --- The cached refresh reply

void PvPController::editCachedPvps(const std::function<void(Value::List& pvps)>& edit) {
    CachedServerCallManager::instance().updateClientCache([&edit](Value& cached) {
        if (Value::List* pvps = cached.get("pvp").asList()) edit(*pvps);
    });
}

void PvPController::createPvpStatusOnDisk(const PvPStatus& newPvpStatus) const {
    editCachedPvps([&](Value::List& pvps) {
        if (auto at = lastIndexOf(pvps, newPvpStatus))
            pvps[*at] = newPvpStatus.toObject();
        else
            pvps.push_back(newPvpStatus.toObject());
    });
}

void PvPController::updatePvpStatusQuizStateOnDisk(const PvPStatus& updatedPvpStatus) const {
    editCachedPvps([&](Value::List& pvps) {
        for (Value& entry : pvps)
            if (sameTrackingId(entry, updatedPvpStatus))
                entry.set("quiz", updatedPvpStatus.getQuiz() ? updatedPvpStatus.getQuiz()->toObject() : Value());
    });
}

void PvPController::updatePvpStatusOnDisk(const PvPStatus& updatedPvpStatus) const {
    const std::optional<std::string> me = SessionProxy::instance().getUserId();
    editCachedPvps([&](Value::List& pvps) {
        for (Value& entry : pvps) {
            if (!sameTrackingId(entry, updatedPvpStatus) || !entry.has("aId") || !entry.has("bId")) continue;
            const bool userIsA = me && entry.get("aId").toText() == *me;
            entry.set(userIsA ? "aWeeklyScore" : "bWeeklyScore", updatedPvpStatus.getUserScore());
            entry.set(userIsA ? "bWeeklyScore" : "aWeeklyScore", updatedPvpStatus.getOpponentScore());
        }
    });
}

void PvPController::deletePvpStatusOnDisk(const PvPStatus& deletedPvpStatus) const {
    editCachedPvps([&](Value::List& pvps) {
        if (auto at = lastIndexOf(pvps, deletedPvpStatus))
            pvps.erase(pvps.begin() + static_cast<std::ptrdiff_t>(*at));
        else
            Logger::customError(ErrorType::ERROR_GAME_STATE_USER_DATA_GENERAL, "couldn't find a pvp todelete on disk");
    });
}

}  // namespace qx
