// The quiz controller's rotation of pending challenges, the pending count and the stored
// challenge list after a turn.
#include "pvp/QuizController.h"

#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "pvp/PvPController.h"
#include "server/ISuggestedOpponentService.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"

namespace qx {

namespace {

// The session's challenges, in its order.
std::vector<PvPStatusPtr> sessionChallenges() {
    // Stays empty without a session or when the stored value is not a list; entries that are not a
    // PvPStatus are skipped.
    std::vector<PvPStatusPtr> out;
    if (!SessionProxy::exists()) return out;
    // Kept in a local because items points into it for the whole loop.
    const Value list = SessionProxy::instance().getPvpStatusArray();
    if (const Value::List* items = list.asList())
        for (const Value& item : *items)
            if (auto status = item.as<PvPStatus>()) out.push_back(std::move(status));
    return out;
}

// The session's challenges on the player's turn that are not deleted.
std::vector<PvPStatusPtr> pendingChallenges() {
    // Computed anew on each call, so a turn that changed or a deletion since the last call is
    // taken into account.
    std::vector<PvPStatusPtr> out;
    // The loop keeps the returned vector alive, and the move takes pointers out of that copy only;
    // the session's own list is untouched.
    for (auto& status : sessionChallenges())
        if (status->getIsUserTurn() && !status->hasBeenDeleted()) out.push_back(std::move(status));
    return out;
}

std::string nonEmptyText(const Value& data, const char* key) {
    // Anything that is not text comes back as an empty string, which buildRotation reads as "not
    // named".
    const Value& value = data.get(key);
    return value.isText() ? value.text() : std::string();
}

}  // namespace

// --- Rotation

void QuizController::buildRotation(const Value& quizRequestData) {
    // The rotation works on this snapshot, so challenges that become pending later are not in it
    // until it is rebuilt.
    const std::vector<PvPStatusPtr> kept = pendingChallenges();
    const std::string pvpId = nonEmptyText(quizRequestData, "pvpId");
    const std::string opponentId = nonEmptyText(quizRequestData, "opponentId");
    std::size_t start = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // A pvpId in the request decides alone; opponentId is compared only when there is no
        // pvpId. With pending challenges A, B, C and a request naming B, start becomes 1. Without
        // a match it stays 0.
        const bool found = !pvpId.empty() ? kept[i]->getPvpId() == pvpId
                                          : !opponentId.empty() && kept[i]->getOpponentId() == opponentId;
        if (found) {
            start = i;
            break;
        }
    }
    _rotation = std::make_unique<CachedPvpList>(kept, start);
}

int QuizController::getCachedPendingChallengeNumber() const {
    // One is taken off for the current challenge, so three entries give 2. The empty check keeps
    // the result from becoming -1.
    return !_rotation || _rotation->isEmpty() ? 0 : _rotation->count() - 1;
}

PvPStatusPtr QuizController::getNextPvpChallenge() const { return _rotation ? _rotation->getNextPvpStatus() : nullptr; }

PvPStatusPtr QuizController::consumeAndGetNextPvpChallenge() {
    if (!_rotation || _rotation->isEmpty()) return nullptr;
    // Consumed before reading, since the first entry is the challenge being left.
    _rotation->consumeCurrentPvpStatus();
    return _rotation->getCurrentPvpStatus();
}

void QuizController::updatePvpListAfterCreatingPvpStatus(const PvPStatusPtr& pvpStatus) {
    if (!pvpStatus) return;
    if (SessionProxy::exists()) {
        SessionProxy& session = SessionProxy::instance();
        Value::List items;
        if (const Value::List* current = session.getPvpStatusArray().asList()) items = *current;
        items.emplace_back(pvpStatus);
        // Written back before buildRotation, which reads the pending challenges from the session
        // and could not find the new one otherwise. Nothing here looks for an entry already in the
        // list, so call this once per challenge.
        session.setPvpStatusArray(Value::list(std::move(items)));
    }
    // Replaces an existing rotation, while startChallenge keeps one.
    buildRotation(Value::object({{"pvpId", pvpStatus->getPvpId()}}));
    if (ISuggestedOpponentService* suggested = SessionController::instance().getSuggestedOpponentService())
        suggested->refresh();
    if (PvPController* challenges = PvPController::instance()) challenges->createPvpStatusOnDisk(*pvpStatus);
}

// --- Pending challenges

int QuizController::getPendingChallengeNumber() const {
    PvPController* challenges = PvPController::instance();
    const PvPStatusPtr active = challenges ? challenges->getActivePvpStatus() : nullptr;
    // Both ids stay empty without an active challenge, and the comparisons below skip empty ids.
    // Otherwise a status with an empty opponent id would count as the active one.
    const std::string activeOpponent = active ? active->getOpponentId() : std::string();
    const std::string activePvpId = active ? active->getPvpId() : std::string();
    int count = 0;
    for (const PvPStatusPtr& status : pendingChallenges()) {
        const std::string& opponentId = status->getOpponentId();
        const std::string& pvpId = status->getPvpId();
        if (challenges) {
            const auto& deleted = challenges->deletedPvps();
            // The set of local deletions is searched by opponent id as well as by challenge id; a
            // hit on either drops the challenge. Five pending, one of them deleted locally and
            // another one active, give 3.
            if ((!opponentId.empty() && deleted.count(opponentId)) || (!pvpId.empty() && deleted.count(pvpId))) continue;
        }
        if ((!activeOpponent.empty() && opponentId == activeOpponent) || (!activePvpId.empty() && pvpId == activePvpId))
            continue;
        ++count;
    }
    return count;
}

// --- The stored challenge list after a turn

void QuizController::setOpponentTurnForCachedPvp(const std::string& opponentId, const PvPStatusPtr& pvpStatus) {
    PvPController* challenges = PvPController::instance();
    const PvPStatusPtr found = challenges ? challenges->getPvpStatus(opponentId) : nullptr;
    if (!found) {
        Logger::warn("[QuizController.setOpponentTurnForCachedPvp] - FAIL no status", "opponent id = " + opponentId);
        return;
    }
    // The round is taken over only from a different object; when the caller passes the stored
    // status itself, its quiz is already in place.
    if (pvpStatus && pvpStatus != found) found->setQuiz(pvpStatus->getQuiz());
    found->setNotUserTurn();
    found->updateLastNotification(static_cast<double>(TimeUtil::getCurrentTimestampInSeconds()));
    // Saved last, so that what is written includes the new quiz, turn and notification time.
    challenges->updatePvpStatusQuizStateOnDisk(*found);
}

// Works like setOpponentTurnForCachedPvp, but leaves the player to pick a playlist, also stores
// the weekly scores, and returns without a log entry when the opponent has no stored challenge.
void QuizController::setUserTurnPickPlaylistForCachedPvp(const std::string& opponentId, const PvPStatusPtr& pvpStatus,
                                                         std::int32_t userWeeklyScore, std::int32_t opponentWeeklyScore) {
    PvPController* challenges = PvPController::instance();
    const PvPStatusPtr found = challenges ? challenges->getPvpStatus(opponentId) : nullptr;
    if (!found) return;
    if (pvpStatus && pvpStatus != found) found->setQuiz(pvpStatus->getQuiz());
    found->setTurnToPickPlaylist();
    found->updateLastNotification(static_cast<double>(TimeUtil::getCurrentTimestampInSeconds()));
    found->updateWeeklyScore(userWeeklyScore, opponentWeeklyScore);
    // Goes through updatePvpStatusOnDisk rather than the quiz state call used for the opponent's
    // turn, after the weekly scores have been set.
    challenges->updatePvpStatusOnDisk(*found);
}

}  // namespace qx
