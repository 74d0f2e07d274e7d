/*
 * Replaces the party service with one whose state is plain fields that the test fills in.
 * Constructing it installs it, after which code reaching the service through the interface gets
 * these answers. Commands leave a line in calls in the order they arrive, whereas the plain
 * queries return their field and leave no trace. Updates reach listeners when the test dispatches
 * one of the three signals, since changing a field announces nothing.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "party/badges/PartyBadge.h"
#include "party/logic/Party.h"
#include "party/logic/PartySummary.h"
#include "platform/Signal.h"
#include "server/IPartyService.h"

namespace qx::test {

// A party service that records what it is asked as "kind:details" lines and answers with the
// values set; processBadges makes one badge per key of the object (level from its `level`) and
// records the objects it was given; onSendPreferences, when set, runs for each sending of the party preferences and
// gives its future. Installed while it lives.
class FakePartyService : public IPartyService {
public:
    // Installs the object's own address, which is why copying is deleted: a copy would not be the
    // installed service.
    FakePartyService() { IPartyService::install(this); }
    ~FakePartyService() override;
    FakePartyService(const FakePartyService&) = delete;
    FakePartyService& operator=(const FakePartyService&) = delete;

    std::vector<std::string> calls;
    int partyLevel = 0;
    std::shared_ptr<PartyBadge> latestBadge;
    std::function<FuturePtr()> onSendPreferences;
    std::vector<Value> processed;
    bool specialBadgePartiesToPromote = false;
    bool grandWinnerPartiesToPromote = false;
    bool newBadgeThisSession = false;
    bool upgradableBadgeThisSession = false;
    bool userhasObtainedANewBadgeThisSession() override { return newBadgeThisSession; }
    bool userCanUpgradeABadgeInThisSession() override { return upgradableBadgeThisSession; }
    bool hasSpecialBadgePartiesToPromote() override { return specialBadgePartiesToPromote; }
    bool hasGrandWinnerPartiesToPromote() override { return grandWinnerPartiesToPromote; }

    void hasWonBadgeThisSession(const std::string& badgeId, int badgeLevel) override {
        calls.push_back("wonBadge:" + badgeId + "/" + std::to_string(badgeLevel));
    }
    // The balance is logged but not stored: 50 coins give "coins:50", and the same holds for
    // power-ups and tickets.
    void updateCoinBalanceCache(int v) override { calls.push_back("coins:" + std::to_string(v)); }
    void updatePowerupBalanceCache(int v) override { calls.push_back("powerups:" + std::to_string(v)); }
    void updateTicketBalanceCache(int v) override { calls.push_back("tickets:" + std::to_string(v)); }
    FuturePtr updatePartyTypesToNotifyAndDisplay() override {
        calls.push_back("sendPreferences");
        // The line is recorded before the hook runs, so the hook already sees it in calls. The
        // test for an empty hook matters, as calling an empty std::function throws.
        return onSendPreferences ? onSendPreferences() : Future::completed();
    }
    std::vector<PartyBadgePtr> processBadges(const Value& badges) override {
        processed.push_back(badges);
        std::vector<PartyBadgePtr> out;
        // A value that is not an object gives an empty list, though it is still in processed. An
        // entry "b7" with level 3 becomes PartyBadge("b7", 1, 0, 3).
        if (const ValueObject* object = badges.asObject())
            for (const auto& key : object->keys())
                out.push_back(std::make_shared<PartyBadge>(key, 1, 0, static_cast<int>(badges.get(key).get("level").toInt())));
        return out;
    }
    // Logs only how many records came, so three records give "badges:3" whatever they hold; the
    // flag is ignored.
    void updateBadgesData(const Value& records, bool) override { calls.push_back("badges:" + std::to_string(records.size())); }
    int getMyPartyLevel() override { return partyLevel; }
    std::shared_ptr<PartyBadge> getMyLatestBadge() override { return latestBadge; }
    int numRewardsToClaim() override { return rewardsToClaim; }
    std::shared_ptr<Party> getOpenPartyImInterestedIn() override { return partyOfInterest; }
    // Points at a member, so it is never null but is valid only as long as this object lives.
    Signal<>* partiesUpdatedSignal() override { return &partiesUpdated; }
    Signal<>* partySummariesUpdatedSignal() override { return &partySummariesUpdated; }
    Signal<const std::shared_ptr<Party>&>* partyRoundFinishedSignal() override { return &partyRoundFinished; }
    // Returns a copy of the list: later changes to openParties show up at the next call, while the
    // Party objects themselves are shared.
    std::vector<std::shared_ptr<Party>> getMyOpenParties() override { return openParties; }
    std::vector<std::shared_ptr<PartySummary>> getPartySummariesToNotify() override { return summariesToNotify; }
    Signal<> partySummariesUpdated;
    Signal<const std::shared_ptr<Party>&> partyRoundFinished;
    std::vector<std::shared_ptr<Party>> openParties;
    std::vector<std::shared_ptr<PartySummary>> summariesToNotify;
    int rewardsToClaim = 0;
    std::shared_ptr<Party> partyOfInterest;
    Signal<> partiesUpdated;
};

}  // namespace qx::test
