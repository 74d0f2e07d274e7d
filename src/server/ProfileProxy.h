#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/AbstractProxy.h"
#include "server/ProfileDetails.h"
#include "server/ProfileId.h"

namespace qx {

// The details of recently seen profiles, each kept for 1800 s by the device clock, and the raw
// entries of profiles' opponents. Listeners of "_profileDetails" hear of every stored details.
class ProfileProxy : public AbstractProxy {
    struct Token {
        explicit Token() = default;
    };

public:
    // The key listeners of new details use; they are handed no value.
    static constexpr std::string_view PROFILE_DETAILS_KEY = "_profileDetails";
    // Above this many ids, a collecting lookup empties everything.
    static constexpr std::size_t MAX_STORED_PROFILE_DETAILS = 50;
    // How long an entry counts, in seconds.
    static constexpr double EXPIRY_SECONDS = 1800;

    explicit ProfileProxy(Token) {}

    // The proxy, created on first use.
    static ProfileProxy& instance();
    // Drops the proxy (tests).
    static void resetInstance();

    // The details stored for the player less than 1800 s ago; null otherwise (an older entry is
    // let go, its id still counted). A collecting lookup (gCollectionActivated) first empties
    // both tables and the shared song cache when more than 50 ids are held.
    ProfileDetailsPtr getProfileDetails(const std::string& profileId, bool gCollectionActivated = false);
    // The same for a profile id; null when it has no player id.
    ProfileDetailsPtr getProfileDetailsFromProfileId(const ProfileId& profileId, bool gCollectionActivated = false);
    // Stores details under their id with the current time and notifies "_profileDetails".
    void setProfileDetails(const ProfileDetailsPtr& details);
    // Drops the player's entry.
    void removeProfileDetails(const std::string& profileId);
    // The number of ids in the details table, expired ones included.
    std::size_t storedCount() const { return _details.size(); }

    // Stores each entry of the reply's `opponents` list under its `id`, stamped with `timestamp`.
    void setOpponentProfileDetailsList(const Value& reply);
    // An object from opponent id to the stored entry for every opponent of the details; null
    // without details or as soon as one opponent has no entry less than 1800 s old.
    Value getOpponentProfileDetailsList(const ProfileDetailsPtr& details) const;

    // Drops every listener, empties both tables and notifies "_profileDetails" (kept for the
    // next listener that claims it). The shared song cache stays.
    void purge() override;

protected:
    Value getAttr(const std::string& key) const override;

private:
    struct Entry {
        double storedAt = 0;
        ProfileDetailsPtr details;
    };

    // The device clock in seconds, with fraction.
    static double now();

    std::unordered_map<std::string, Entry> _details;
    std::unordered_map<std::string, Value> _opponents;
};

}  // namespace qx
