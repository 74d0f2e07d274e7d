#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "server/ModelFetcher.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileSummary.h"

namespace qx {

class User;

// The one place profile summaries come from: one summary object per player id for as long as
// a player is signed in, fetched one by one or in batches and taken from every profile object
// that arrives, and the signed-in player's own summary (`me`), stored under ME_DATA_KEY and
// loaded back at the next start. Logout (MobileAuthController::loggingOut) forgets everything.
class ProfileService {
    // The right to construct, which only instance() has: there is never a second service.
    struct Token {
        explicit Token() = default;
    };

public:
    // The storage key of the own summary.
    static constexpr std::string_view ME_DATA_KEY = "myprofilesummary";
    // The delay of the own summary's store after the last change.
    static constexpr TimeMs SAVE_DELAY = 1000;
    // The batch window of getProfileBatched.
    static constexpr TimeMs BATCH_WINDOW = 1000;

    explicit ProfileService(Token);
    ProfileService(const ProfileService&) = delete;
    ProfileService& operator=(const ProfileService&) = delete;

    // The service, created on first use: it follows logout and loads the stored own summary.
    static ProfileService& instance();
    // Drops the service, the own-summary signal's listeners and the new-user flag (tests).
    static void resetInstance();

    // The signed-in player's own summary; null when signed out. The first read makes the
    // service, which loads the stored own summary.
    static MyProfileSummaryPtr me();
    // Whether an own summary marked isNewAppUser was processed with saving in this run.
    static bool newUserReceivedThisAppSession();
    // Dispatched after every processing of the own summary.
    static Signal<const MyProfileSummaryPtr&>& updatedMe();
    // Builds the own summary from the stored player (id, names, Facebook id, login, e-mail) and
    // processes it with saving; the token comes through the summary's fallback.
    static void updateFromUser(const User& user);

    // Completed with the first own summary processed (a MyProfileSummary); pending until then,
    // and pending anew after logout.
    const TriggerFuturePtr& onGotMe() const { return _onGotMe; }
    // Forgets the cache and the own summary, renews onGotMe, clears the new-user flag and
    // removes the stored own summary.
    void onLogOut();

    // The cached summary of a player; null when there is none.
    ProfileSummaryPtr getCachedProfile(const std::string& id) const;
    // The summary of a player: the cached one when useCache, else from the next batch request.
    FuturePtr getProfileBatched(const std::string& userId, bool useCache = true);
    // Requests one player's summary at once.
    FuturePtr getProfile(const std::string& userId);
    // The ids without a cached summary, in the given order.
    std::vector<std::string> getMissingUserDataIds(const std::vector<std::string>& userIds) const;
    // Whether a profile request asking for userId is under way.
    bool isProfileRequested(const std::string& userId) const { return _requested.count(userId) > 0; }
    // Requests the summaries of all ids in one request: a future of the list in reply order.
    // A batch (getProfileBatched) asking for one of these ids while it is under way joins it.
    FuturePtr getProfiles(const std::vector<std::string>& userIds);

    // Processes every entry of the reply's `users` list; the summaries, skipping entries that
    // give none.
    std::vector<ProfileSummaryPtr> processProfileDataMulti(const Value& reply);
    // Takes one profile object into the cache (by its `userId`) and returns its summary. The
    // signed-in player's entry (or any entry when forceMe) is a MyProfileSummary and becomes
    // `me`, completes onGotMe the first time and dispatches updatedMe; with shouldSave it is
    // also stored soon. An object without `userId` but with `id` is of another kind: a
    // warning, and the current `me` is returned unchanged.
    ProfileSummaryPtr processProfileData(const Value& userData, bool forceMe = false, bool shouldSave = true);
    // processProfileData as the own summary.
    MyProfileSummaryPtr processMeData(const Value& userData, bool shouldSave = true);
    // Stores the own summary SAVE_DELAY after the last call (only with an id and a token); a
    // store still pending when the app goes to the background or exits is made then.
    void saveMeData();
    // Stores the own summary at once, a pending store with it: what sign-in and sign-up give is
    // on the device before the app can end.
    void storeMeDataNow();
    // Processes the stored own summary without saving; null when none is stored.
    MyProfileSummaryPtr loadMeData();
    // Refreshes the own summary from the server; onGotMe without a signed-in player id.
    FuturePtr fetchMe();

private:
    // The signed-in player's id, without making a session.
    static std::optional<std::string> signedInId();
    // The summary of userId from a profile request under way that asks for it (failing as a
    // batch does); null when none does.
    FuturePtr requestUnderWay(const std::string& userId) const;
    void storeMeData();

    std::map<std::string, ProfileSummaryPtr, std::less<>> _cache;
    MyProfileSummaryPtr _me;
    TriggerFuturePtr _onGotMe = std::make_shared<TriggerFuture>();
    ModelFetcher<ProfileSummary> _fetcher;
    // Ids of the profile requests under way, once per request that asks for them, with that
    // request's future.
    std::multimap<std::string, FuturePtr, std::less<>> _requested;
    Timer _saveTimer;
    bool _listensForAppExit = false;
    // Owns the logout listener and the callbacks of requests under way.
    Lifetime _lifetime;
};

}  // namespace qx
