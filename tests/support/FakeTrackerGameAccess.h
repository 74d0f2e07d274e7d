/*
 * Answers the tracking facade's questions about the game from public fields that a test sets.
 * signIn fills the fields describing a signed-in player together, while the rest are set one by
 * one. Models are handed out as shared objects rather than copies, so a field changed on one later
 * shows through pointers returned earlier.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeTrackedModels.h"
#include "tracking/ITrackerGameAccess.h"

namespace qx::test {

// A screen with a tracking name.
struct FakeTrackedScreen : IPageTracking {
    ~FakeTrackedScreen() override;
    std::string name;
    explicit FakeTrackedScreen(std::string n) : name(std::move(n)) {}
    std::string getTrackingName() const override { return name; }
};

// The game as the tracking facade reads it, set by the test: nobody signed in, no screens, no
// challenge and an empty catalogue until the test says otherwise.
class FakeTrackerGameAccess : public ITrackerGameAccess {
public:
    ~FakeTrackerGameAccess() override;
    // Independent of userId and user: set alone, it makes hasMe true while getUser still returns
    // null.
    bool me = false;
    std::optional<std::string> userId;
    std::shared_ptr<FakeTrackedUser> user;
    // The playlists the catalogue knows, by id.
    std::map<std::string, std::shared_ptr<FakeTrackedPlaylist>> playlists;
    std::shared_ptr<FakeTrackedPvPStatus> activePvpStatus;
    std::string practiceBotId = "bot";
    std::shared_ptr<FakeTrackedScreen> previousScreen;
    std::optional<std::string> currentScreenName;
    std::shared_ptr<FakeAttributionDataProvider> attribution;
    std::vector<std::shared_ptr<FakeTrackedPvPStatus>> pvpStatuses;
    std::int32_t vipDaysBeforeExpiring = 0;
    std::vector<std::string> savedList;
    std::string userCategory = "early";
    // The usage counts by name; 0 for the others.
    std::map<std::string, std::int32_t> counters;
    std::int32_t partyRoundsPlayed = 0;
    std::vector<std::shared_ptr<const ITrackedPartyBadge>> partyBadges;
    bool processedUser = false;
    std::optional<VipData> vip;
    std::optional<std::string> playlistToTryId;

    // A signed-in player with that mastery XP.
    void signIn(std::int32_t globalMasteryXp = 0, const std::string& id = "u1") {
        me = true;
        userId = id;
        // A new object replaces any earlier user, so customise the user after signIn; fields set
        // before it are lost.
        user = std::make_shared<FakeTrackedUser>();
        user->globalMasteryXp = globalMasteryXp;
    }

    bool hasMe() override { return me; }
    std::optional<std::string> getUserId() override { return userId; }
    std::shared_ptr<const ITrackedUser> getUser() override { return user; }
    std::int32_t getGlobalMasteryXp(const ITrackedUser& u) override {
        // The cast is unchecked, so the argument must be a FakeTrackedUser, as the user made by
        // signIn is.
        return static_cast<const FakeTrackedUser&>(u).globalMasteryXp;
    }
    // The thresholds 6, 30, 100, 500 and 2000.
    std::int32_t getMasteryLevelFromXp(std::int32_t xp) override {
        // Counts the thresholds reached, with equality included: 5 gives 0, 6 gives 1, 99 gives 2
        // and 2000 gives 5.
        std::int32_t level = 0;
        for (std::int32_t threshold : {6, 30, 100, 500, 2000})
            if (xp >= threshold) ++level;
        return level;
    }
    std::shared_ptr<const ITrackedPlaylist> getPlaylistByIdIncludeHidden(const std::string& id) override {
        // Uses find because indexing the map would insert a null entry for an unknown id. Such an
        // id gives null.
        const auto it = playlists.find(id);
        return it == playlists.end() ? nullptr : it->second;
    }
    std::shared_ptr<const ITrackedPvPStatus> getActivePvpStatus() override { return activePvpStatus; }
    bool isPracticeBot(const std::vector<std::string>& ids) override {
        // One matching id is enough; an empty list gives false.
        return std::find(ids.begin(), ids.end(), practiceBotId) != ids.end();
    }
    // The raw pointer stays owned by previousScreen, so it must not be kept after that field is
    // replaced. Null without a screen.
    const IPageTracking* getPreviousScreen() override { return previousScreen.get(); }
    std::optional<std::string> getCurrentScreenPageTrackingName() override { return currentScreenName; }
    std::shared_ptr<IAttributionDataProvider> getAttributionDataProvider() override { return attribution; }
    std::vector<std::shared_ptr<const ITrackedPvPStatus>> getPvpStatusArray() override {
        // Vectors of different pointer types do not convert, so the range is copied into a new
        // vector whose elements share the same status objects.
        return {pvpStatuses.begin(), pvpStatuses.end()};
    }
    std::int32_t getVipDaysBeforeExpiring() override { return vipDaysBeforeExpiring; }
    std::vector<std::string> getSavedList() override { return savedList; }
    std::string getTrackingUserCategory() override { return userCategory; }
    std::int32_t getCounterValue(const std::string& name) override {
        const auto it = counters.find(name);
        return it == counters.end() ? 0 : it->second;
    }
    std::int32_t getNumPartyRoundsPlayed() override { return partyRoundsPlayed; }
    std::vector<std::shared_ptr<const ITrackedPartyBadge>> getMyPartyBadges() override { return partyBadges; }
    bool processedUserData() override { return processedUser; }
    std::optional<VipData> getMyVipData() override { return vip; }
    std::optional<std::string> getPlaylistToTryId() override { return playlistToTryId; }
};

}  // namespace qx::test
