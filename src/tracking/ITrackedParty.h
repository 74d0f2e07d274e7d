#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qx {

// A Party (a timed tournament) as the tracking facade reads it.
class ITrackedParty {
public:
    // What a player needs to enter.
    struct Requirements {
        bool vipStatus = false;
        // The badge ids required.
        std::vector<std::string> badges;
    };

    virtual ~ITrackedParty() = default;

    virtual std::string id() const = 0;
    virtual std::string badgeId() const = 0;
    virtual std::string name() const = 0;
    // Whether the party has a maximum of rounds above 0.
    virtual bool hasLimitedRounds() const = 0;
    virtual std::int32_t maxRounds() const = 0;
    // What entering and redoing cost.
    virtual std::int32_t ticketsToEnter() const = 0;
    virtual std::int32_t powerUpsToEnter() const = 0;
    virtual std::int32_t ticketsToRedo() const = 0;
    virtual std::int32_t powerUpsToRedo() const = 0;
    // The in-game power-up ids the party offers ("inGameFreeze", "inGameRemoveTwo").
    virtual std::vector<std::string> ingamePowerups() const = 0;
    // "flash 1 hour", "daily 24 hours", "lightning 4 hours", "lightning 6 hours", or "" when the
    // party's length is none of them.
    virtual std::string durationType() const = 0;
    virtual Requirements requirements() const = 0;
    // The player's bucket in the party; none until known.
    virtual std::optional<std::string> myBucketId() const = 0;
};

}  // namespace qx
