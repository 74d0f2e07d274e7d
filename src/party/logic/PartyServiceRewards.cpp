// The party service's requests after a party: the reward collect and the leaderboard, and the
// leaderboard of a reply applied to its party.

#include <algorithm>
#include <charconv>

#include "core/log/Logger.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "party/logic/Party.h"
#include "party/logic/PartyService.h"
#include "party/logic/PartyTracking.h"
#include "party/logic/TrackedParty.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {


// The highest level number among the keys of `levels`; 0 without one.
int highestLevelKey(const Value& levels) {
    // Goes by the keys alone and ignores the counts: {"1": 0, "4": 0} gives 4.
    int highest = 0;
    if (const ValueObject* keys = levels.asObject())
        for (const auto& [key, count] : *keys) {
            int level = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
            // The whole key has to be a number. "12" counts, while "12x" stops early and is passed
            // over, as is a key whose number does not fit an int.
            if (error == std::errc() && end == key.data() + key.size()) highest = std::max(highest, level);
        }
    return highest;
}

// The badge a leaderboard user object displays, or null.
PartyBadgePtr displayedBadgeOf(const Value& user) {
    // The displayed badge comes as an object keyed by badge id. Its first entry is the one used,
    // and an absent or empty object means the user shows no badge.
    const ValueObject* shown = user.get("displayBadge").asObject();
    if (!shown || shown->empty()) return nullptr;
    const auto& [badgeId, record] = *shown->begin();
    return std::make_shared<PartyBadge>(badgeId, static_cast<int>(record.get("timesEarned").toInt()),
                                        user.get("lastUpdatedTime").toNumber(), highestLevelKey(record.get("levels")));
}

}  // namespace

// --- The reward collect

FuturePtr PartyService::collectReward(const std::shared_ptr<Party>& party) {
    if (!party) return Future::failed(Value("party is null"));
    auto result = std::make_shared<TriggerFuture>();
    Guard alive = _lifetime.guard();
    // Never beside a party load: its merge would undo the collect's removal.
    _getPartiesInProgress->onResult([this, alive, party, result](const Either& load) {
        if (alive.expired()) {
            result->fail(Value("the party service has ended"));
            return;
        }
        if (load.isLeft()) {
            result->fail(load.getLeft());
            return;
        }
        collectRewardInternal(party, result);
    });
    return result;
}

void PartyService::collectRewardInternal(const PartyPtr& party, const TriggerFuturePtr& result) {
    // Timing starts here and not in collectReward, so the wait for a party load is not counted as
    // part of the collect.
    DurationLogPtr duration = DurationTracker::instance().startDurationTracking(DurationType::LOAD_COLLECT_REWARD);
    VonoServerRequestPtr request = QXVonoServerRequest::call(std::string(COLLECT_PATH), Value::object({{"eventId", party->id()}}));
    _collectInProgress = request;
    Guard alive = _lifetime.guard();
    request->onResult([this, alive, party, result, duration, request](const Either& outcome) {
        if (alive.expired()) {
            result->fail(Value("the party service has ended"));
            return;
        }
        // Reset only if it is still this request. A second collect started meanwhile has put its
        // own request here, and that one must go on counting as in progress.
        if (_collectInProgress == request) _collectInProgress = Future::completed();
        if (outcome.isLeft()) {
            duration->completeWithFailureGeneral();
            // The party is removed after a failed collect as well, before the caller hears of the
            // failure.
            removeParty(party);
            result->fail(outcome.getLeft());
            return;
        }
        const Value& reply = outcome.getRight();
        // Noted before the resources are applied, so that a reward left waiting from an earlier
        // level-up is not tracked as one this collect brought.
        const bool rewardWaiting = _levelRewardToClaim.has_value();
        updateUserResources(reply);
        TrackerController* tracker = TrackerController::instance();
        const TrackedParty tracked(party);
        if (!rewardWaiting && _levelRewardToClaim && tracker)
            tracker->levelUpPartyTransaction(tracked, _levelRewardToClaim->level(),
                                             TrackedParty::resourcesOf(*_levelRewardToClaim), "party tournament results");
        // The final leaderboard writes the player's final rank and score into the party first.
        processLeaderboard(reply);
        // Has to follow processLeaderboard, which looks the party up in the store by its id. The
        // captured pointer keeps the party alive for the reward read next.
        removeParty(party);
        auto reward = std::make_shared<PartyRewardResult>(party->getMyRewardResult());
        // A result without resources is not tracked, but it still completes the future below, so
        // the caller gets an answer either way.
        if (reward->hasResources()) {
            PartyTracking::collectReward(*reward);
            if (tracker) tracker->endPartyTransaction(tracked, TrackedParty::resourcesOf(*reward));
            if (reward->badge()) getMyPartyData()->hasWonBadgeThisSession(reward->badge()->genreId());
        }
        duration->completeWithSuccess();
        // Completed last: by the time the caller sees the reward, the resources are applied and
        // the party is gone from the list.
        result->complete(Value(reward));
    });
}

// --- The leaderboard

FuturePtr PartyService::getLeaderboard(const std::shared_ptr<Party>& party) {
    if (!party) return Future::failed(Value("party is null"));
    DurationLogPtr duration = DurationTracker::instance().startDurationTracking(DurationType::LOAD_PARTY_LEADERBOARD);
    auto result = std::make_shared<TriggerFuture>();
    Guard alive = _lifetime.guard();
    QXVonoServerRequest::call(std::string(LEADERBOARD_PATH), Value::object({{"eventId", party->id()}}))
        ->onResult([this, alive, duration, result](const Either& outcome) {
            // The outcome is timed before the service is checked, because the measurement concerns
            // the request and needs nothing from the service. A reply that arrives after the
            // service has ended therefore counts as a loaded leaderboard, though the result fails.
            if (outcome.isLeft()) {
                duration->completeWithFailureGeneral();
                result->fail(outcome.getLeft());
                return;
            }
            duration->completeWithSuccess();
            if (alive.expired()) {
                result->fail(Value("the party service has ended"));
                return;
            }
            Value::List rows;
            // The returned vector lives until the loop ends, so its rows can be moved out, each
            // into a shared object that the result's list can carry.
            for (LeaderboardEntry& row : processLeaderboard(outcome.getRight()))
                rows.emplace_back(std::make_shared<LeaderboardEntry>(std::move(row)));
            result->complete(Value::list(std::move(rows)));
        });
    return result;
}

// Reads the leaderboard of one party from a reply, ranks it and stores it in that party. The
// collect and the start of a round call it for this effect and ignore the rows; getLeaderboard
// uses both.
std::vector<LeaderboardEntry> PartyService::processLeaderboard(const Value& reply) {
    std::vector<LeaderboardEntry> rows;
    const ValueObject* event = reply.get("event").asObject();
    // A reply without an event gives no rows and leaves the party's present leaderboard alone.
    if (!event || event->empty()) return rows;
    // The event object is keyed by party id, and its first entry is the only one read.
    const auto& [partyId, board] = *event->begin();
    const std::string me = SessionProxy::exists() ? SessionProxy::instance().getUserId().value_or("") : "";
    if (const ValueObject* users = board.get("users").asObject()) {
        rows.reserve(users->size());
        const PartyBadgePtr myBadge = getMyPartyData()->latestBadge();
        // The player's own row shows the latest badge from the local party data; the other rows
        // take the badge the reply names.
        for (const auto& [userId, user] : *users)
            rows.emplace_back(userId, user, userId == me ? myBadge : displayedBadgeOf(user));
    }
    // A party no longer in the store is logged, but the rows are still ranked and returned. Just
    // the storing is skipped.
    PartyPtr party = Vono::store().getModel<Party>(partyId);
    if (!party) Logger::deprecatedError("[PartyService] got a leaderboard for a party that no longer exists", "partyId=" + partyId);
    // Ranks come from the position in the list, so sorting has to be done before they are set.
    std::sort(rows.begin(), rows.end(), sortByScore);
    // Equal scores share the better place.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].setRank(i > 0 && rows[i].score() == rows[i - 1].score() ? rows[i - 1].rank() : static_cast<int>(i) + 1);
    if (party) party->setLeaderboardEntries(rows);
    return rows;
}

}  // namespace qx
