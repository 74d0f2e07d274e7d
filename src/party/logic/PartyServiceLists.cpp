// The party service's party order and the lists the hub, the home screen, the claim screen and
// the reminders ask for. Lists are worked out from the store on every call.

#include <algorithm>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "platform/TextCase.h"
#include "party/badges/BadgeConfig.h"
#include "party/logic/Party.h"
#include "party/logic/PartyService.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserStatusService.h"

namespace qx {

namespace {

// Ranks stored parties by state first and then by the player's own standing, and narrows them into
// lists for different uses. getDisplayableParties filters the store and then sorts; the promotion
// lists and getOpenPartyImInterestedIn filter its result again and so inherit its order. The claim
// and reminder lists skip the sort and keep the store's order. Asking for a list is not free of
// side effects: the sorted calls overwrite _now, and getDisplayableParties also overwrites
// _userIsNewToParty.
std::shared_ptr<User> partyServiceListsPlayer() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// 0 for an ended party ("waiting" or "collect"), 1 for a current one, 2 for a future one.
int stateGroup(const std::string& state) {
    // Any text other than the two tested falls through to 0, so an unexpected state sorts with the
    // ended parties.
    if (state == Party::STATE_FUTURE) return 2;
    if (state == Party::STATE_CURRENT) return 1;
    return 0;
}

// Negative when a goes first, positive when b does, 0 when the order leaves them be.
int compareParties(const Party& a, const Party& b, double now) {
    const int groupA = stateGroup(a.getState(now));
    const int groupB = stateGroup(b.getState(now));
    // The lower group goes first: an ended party against a future one gives 0 - 2 = -2, so the
    // ended one leads. Past this line both share a group, and testing groupA alone is enough.
    if (groupA != groupB) return groupA - groupB;
    if (groupA == 2) {
        if (a.startTime() != b.startTime()) return a.startTime() < b.startTime() ? -1 : 1;
        return PartyService::sortAlpha(a.name(), b.name());
    }
    // Ranks are compared only when both hold one, which is why this order is not transitive.
    if (a.myRank() != -1 && b.myRank() != -1 && a.myRank() != b.myRank()) return a.myRank() < b.myRank() ? -1 : 1;
    // Also reached when just one party has a rank, which can close a circle. Take A with rank 1
    // and 0 rounds, B with rank -1 and 5 rounds, C with rank 2 and 10 rounds: A beats C on rank, C
    // beats B on rounds, and B beats A on rounds. std::sort needs a strict weak ordering, so this
    // comparison must not be handed to it.
    if (a.roundsPlayed() != b.roundsPlayed()) return a.roundsPlayed() > b.roundsPlayed() ? -1 : 1;
    const bool hiddenA = BadgeConfig::isHiddenBadge(a.badgeId());
    const bool hiddenB = BadgeConfig::isHiddenBadge(b.badgeId());
    if (hiddenA != hiddenB) return hiddenA ? -1 : 1;
    if (a.endTime() != b.endTime()) return a.endTime() < b.endTime() ? -1 : 1;
    return PartyService::sortAlpha(a.name(), b.name());
}

using PartyList = PartyService::PartyList;

// A stable top-down merge sort. Each merge step only moves its two read positions forward, so
// it stays within the list even for an order that is not transitive.
template <class Before>
void mergeSort(PartyList& items, PartyList& buffer, std::size_t from, std::size_t to, const Before& goesFirst) {
    if (to - from < 2) return;
    // Halves a range of 5 into [0, 2) and [2, 5); both are shorter than the range, so the
    // recursion ends.
    const std::size_t middle = from + (to - from) / 2;
    mergeSort(items, buffer, from, middle, goesFirst);
    mergeSort(items, buffer, middle, to, goesFirst);
    // The right item is taken only when it strictly goes first. On a tie the left one is taken,
    // which keeps equal parties in their incoming order.
    std::size_t left = from, right = middle, out = from;
    while (left < middle && right < to) buffer[out++] = goesFirst(*items[right], *items[left]) ? items[right++] : items[left++];
    while (left < middle) buffer[out++] = items[left++];
    while (right < to) buffer[out++] = items[right++];
    // The merged run goes back into items because the calling level reads its two halves from
    // there, not from buffer.
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(from), buffer.begin() + static_cast<std::ptrdiff_t>(to),
              items.begin() + static_cast<std::ptrdiff_t>(from));
}

template <class Pred>
PartyList filtered(const PartyList& parties, Pred pred) {
    PartyList out;
    std::copy_if(parties.begin(), parties.end(), std::back_inserter(out), pred);
    return out;
}

bool hasGrandPrizeForMe(const PartyPtr& party) {
    return party->grandWinnerData() && party->grandWinnerData()->amIEligible();
}

}  // namespace

// Compares without regard to case, so "Anna" and "anna" give 0. A caller that needs a definite
// order must break that tie itself, as sortByScore does with the user id.
int PartyService::sortAlpha(std::string_view a, std::string_view b) {
    const int order = TextCase::toLower(a).compare(TextCase::toLower(b));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Higher scores go first, then names, then the lower user id. An entry compared with itself yields
// false, as a standard sort predicate must.
bool PartyService::sortByScore(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    if (a.score() != b.score()) return a.score() > b.score();
    if (const int byName = sortAlpha(a.displayName(), b.displayName())) return byName < 0;
    return a.userId() < b.userId();
}

PartyList PartyService::sortParties(PartyList parties, double now) {
    // mergeSort writes to the buffer at the same positions it reads from the list, so both need
    // the same length. One fixed now serves the whole sort, so a party cannot change state between
    // two comparisons.
    PartyList buffer(parties.size());
    mergeSort(parties, buffer, 0, parties.size(),
              [now](const Party& a, const Party& b) { return compareParties(a, b, now) < 0; });
    return parties;
}

PartyList PartyService::getCachedParties(bool sorted) {
    PartyList parties = Vono::store().getModelsOfType<Party>();
    if (!sorted) return parties;
    _now = TimeUtil::serverTime();
    return sortParties(std::move(parties), _now);
}

PartyList PartyService::getDisplayableParties() {
    _userIsNewToParty = UserStatusService::isNewToParty(5);
    _now = TimeUtil::serverTime();
    // Locals are captured instead of the members, so the filter and the sort work with the same
    // moment.
    const double now = _now;
    const bool newToParty = _userIsNewToParty;
    PartyList shown = filtered(Vono::store().getModelsOfType<Party>(), [now, newToParty](const PartyPtr& party) {
        if (party->isComplete(now)) return false;
        // A new player is shown just the parties that ask for neither VIP status nor badges;
        // others see every party that is not complete.
        return !newToParty || (!party->requirements().vipStatus() && party->requirements().badges().empty());
    });
    return sortParties(std::move(shown), now);
}

PartyList PartyService::getSpecialBadgePartiesToPromote() {
    return filtered(getDisplayableParties(), &PartyService::filterCurrentSpecialBadgeParty);
}

PartyList PartyService::getGrandWinnerPartiesToPromote() { return filtered(getDisplayableParties(), &hasGrandPrizeForMe); }

PartyPtr PartyService::getOpenPartyImInterestedIn() {
    // The first match in sorted order wins. Without a current user filterShouldDisplay rejects
    // each party, and the result is null.
    for (const PartyPtr& party : getDisplayableParties())
        if (filterShouldDisplay(party)) return party;
    return nullptr;
}

PartyList PartyService::getPartiesWithRewardsToClaim() {
    return filtered(Vono::store().getModelsOfType<Party>(), [](const PartyPtr& party) {
        return party->isComplete() && party->shouldClaimReward() && party->myRank() != -1 && party->willIGetReward();
    });
}

PartyList PartyService::getMyOpenParties() {
    // The reminders are planned on the device clock, so this list follows it too.
    const auto deviceNow = static_cast<double>(TimeUtil::getCurrentTimestampInSeconds());
    return filtered(Vono::store().getModelsOfType<Party>(), [deviceNow](const PartyPtr& party) {
        return party->myRank() != -1 && party->completeTime() > deviceNow;
    });
}

PartyPtr PartyService::getMostCurrentEvent() {
    // The loading screen is removed before the search, so this happens even when no party is
    // current and null is returned.
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
    for (const PartyPtr& party : getCachedParties(true))
        if (filterCurrent(party)) return party;
    return nullptr;
}

std::vector<PartySummaryPtr> PartyService::getPartySummariesToNotify() {
    std::vector<PartySummaryPtr> out;
    auto user = partyServiceListsPlayer();
    if (!user) return out;
    for (const PartySummaryPtr& summary : getCachedPartySummaries())
        if (user->shouldNotifyPartyType(summary->badgeId()) && user->shouldDisplayPartyType(summary->badgeId()))
            out.push_back(summary);
    return out;
}

std::vector<PartySummaryPtr> PartyService::getCachedPartySummaries() {
    return Vono::store().getModelsOfType<PartySummary>();
}

bool PartyService::filterShouldDisplay(const PartyPtr& party) {
    auto user = partyServiceListsPlayer();
    return party && user && user->shouldDisplayPartyType(party->badgeId());
}

bool PartyService::filterCurrent(const PartyPtr& party) { return party && party->getState() == Party::STATE_CURRENT; }

bool PartyService::filterWaiting(const PartyPtr& party) { return party && party->getState() == Party::STATE_WAITING; }

bool PartyService::filterFutureDisplayable(const PartyPtr& party) {
    return party && party->getState() == Party::STATE_FUTURE;
}

bool PartyService::filterCurrentSpecialBadgeParty(const PartyPtr& party) {
    if (!party) return false;
    // When grand winner data exists, eligibility alone decides and the hidden mark is not
    // consulted; the mark counts only for parties without such data.
    const bool special = party->grandWinnerData() ? party->grandWinnerData()->amIEligible()
                                                  : BadgeConfig::isHiddenBadge(party->badgeId());
    if (!special) return false;
    const double now = TimeUtil::serverTime();
    // The limit is inclusive: a party with exactly MIN_SECONDS_LEFT_TO_PROMOTE left still passes.
    return party->getState(now) == Party::STATE_CURRENT && party->endTime() - now >= MIN_SECONDS_LEFT_TO_PROMOTE;
}

}  // namespace qx
