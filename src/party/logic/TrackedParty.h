/*
 * Presents a party to the tracking code through the ITrackedParty interface. Each getter asks the
 * held party at the moment of the call, so later changes to the party show through. Without a
 * party the getters answer with empty, zero or false values, which lets callers such as
 * QuizQuestionController wrap whatever pointer they have without checking it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "party/logic/Party.h"
#include "party/logic/PartyResourceGroup.h"
#include "tracking/ITrackedParty.h"

namespace qx {

// A party as the tracking facade reads it.
class TrackedParty final : public ITrackedParty {
public:
    // The party may be null; every getter below checks for that.
    explicit TrackedParty(PartyPtr party) : _party(std::move(party)) {}

    std::string id() const override { return _party ? _party->id() : std::string(); }
    std::string badgeId() const override { return _party ? _party->badgeId() : std::string(); }
    std::string name() const override { return _party ? _party->name() : std::string(); }
    bool hasLimitedRounds() const override { return _party && _party->hasLimitedRounds(); }
    std::int32_t maxRounds() const override { return _party ? _party->maxRounds() : 0; }
    std::int32_t ticketsToEnter() const override { return _party ? _party->ticketsToEnter() : 0; }
    std::int32_t powerUpsToEnter() const override { return _party ? _party->powerUpsToEnter() : 0; }
    std::int32_t ticketsToRedo() const override { return _party ? _party->ticketsToRedo() : 0; }
    std::int32_t powerUpsToRedo() const override { return _party ? _party->powerUpsToRedo() : 0; }
    std::vector<std::string> ingamePowerups() const override {
        return _party ? _party->ingamePowerups() : std::vector<std::string>();
    }
    std::string durationType() const override { return _party ? _party->durationType() : std::string(); }
    Requirements requirements() const override {
        // Starts from the defaults, which are also the answer when there is no party.
        Requirements out;
        if (!_party) return out;
        out.vipStatus = _party->requirements().vipStatus();
        // Badges are reported by their genre ids, and null entries are skipped, so the list can be
        // shorter than the party's own.
        for (const PartyBadgePtr& badge : _party->requirements().badges())
            if (badge) out.badges.push_back(badge->genreId());
        return out;
    }
    std::optional<std::string> myBucketId() const override {
        return _party ? _party->myBucketId() : std::nullopt;
    }

    // The items of a reward as the tracking facade reads them.
    static std::vector<std::shared_ptr<const ITrackedPartyResource>> resourcesOf(const PartyResourceGroup& group) {
        // Each item is copied into an object of its own, so the result stays valid after the group
        // is gone.
        std::vector<std::shared_ptr<const ITrackedPartyResource>> out;
        for (const PartyResource& resource : group.resources()) out.push_back(std::make_shared<PartyResource>(resource));
        return out;
    }

private:
    PartyPtr _party;
};

}  // namespace qx
