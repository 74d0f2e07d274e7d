#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileSummary.h"

namespace qx {

// The one place profile summaries come from: one summary object per player id for as long as
// a player is signed in, and the signed-in player's own summary (`me`).
class ProfileService {
public:
    ProfileService() = default;
    ProfileService(const ProfileService&) = delete;
    ProfileService& operator=(const ProfileService&) = delete;

    // The service, created on first use.
    static ProfileService& instance();
    // Drops the service (tests).
    static void resetInstance();

    // The signed-in player's own summary; null when signed out.
    static MyProfileSummaryPtr me();

    // Completed with the first own summary processed (a MyProfileSummary); pending until then.
    const TriggerFuturePtr& onGotMe() const { return _onGotMe; }

    // The cached summary of a player; null when there is none.
    ProfileSummaryPtr getCachedProfile(const std::string& id) const;
    // Takes one profile object into the cache (by its `userId`) and returns its summary. The
    // signed-in player's entry (or any entry when forceMe) is a MyProfileSummary and becomes
    // `me`. An object without `userId` but with `id` is of another kind: a warning, and the
    // current `me` is returned unchanged. The first own summary completes onGotMe.
    ProfileSummaryPtr processProfileData(const Value& userData, bool forceMe = false);
    // Schedules the store of the own summary.
    void saveMeData();

private:
    std::map<std::string, ProfileSummaryPtr, std::less<>> _cache;
    MyProfileSummaryPtr _me;
    TriggerFuturePtr _onGotMe = std::make_shared<TriggerFuture>();
};

}  // namespace qx
