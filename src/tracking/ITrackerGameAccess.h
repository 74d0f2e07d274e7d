#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tracking/IAttributionDataProvider.h"
#include "tracking/IPageTracking.h"
#include "tracking/ITrackedPartyBadge.h"
#include "tracking/ITrackedPlaylist.h"
#include "tracking/ITrackedPvPStatus.h"
#include "tracking/ITrackedUser.h"

namespace qx {

// What the tracking facade reads of the game above it: the session, the player, mastery, the
// catalogue, the challenge being played and the screens. Game implements it and gives it to
// each facade it makes.
class ITrackerGameAccess {
public:
    // The own profile's VipData.
    struct VipData {
        bool isActive = false;
        // The end of VIP in server seconds; none when unknown.
        std::optional<double> endDate;
        // The subscription, when there is one.
        bool hasSubscription = false;
        // "active", "canceled" or "pendingCancel".
        std::string subscriptionState;
        bool subscriptionIsTrial = false;
    };

    virtual ~ITrackerGameAccess() = default;

    // ProfileService.me: whether the signed-in player's own profile exists.
    virtual bool hasMe() = 0;
    // SessionProxy.getUserId(): the own profile's id, else the session user's; none while
    // nobody is signed in.
    virtual std::optional<std::string> getUserId() = 0;
    // Game.instance.getUser(): the signed-in player; null when there is no session.
    virtual std::shared_ptr<const ITrackedUser> getUser() = 0;
    // MasteryManager.getGlobalMasteryXp(user): the sum of the XP of all the user's playlists.
    virtual std::int32_t getGlobalMasteryXp(const ITrackedUser& user) = 0;
    // MasteryManager.getMasteryFromXp(xp).getLevel(): the mastery level of that XP, 0 to 5.
    virtual std::int32_t getMasteryLevelFromXp(std::int32_t xp) = 0;
    // MusicShopController.getPlaylistByIdIncludeHidden(id): the catalogue's playlist, hidden or
    // not; null when unknown.
    virtual std::shared_ptr<const ITrackedPlaylist> getPlaylistByIdIncludeHidden(const std::string& id) = 0;
    // PvPController.getActivePvpStatus(): the challenge being played; null outside a game.
    virtual std::shared_ptr<const ITrackedPvPStatus> getActivePvpStatus() = 0;
    // BotService.isPracticeBot(ids...): whether any non-empty id is the practice bot's.
    virtual bool isPracticeBot(const std::vector<std::string>& ids) = 0;
    // ScreenManager.getPreviousScreen(): the screen at the top of the navigation history when
    // it has a tracking name; null when the history is empty or that screen has none.
    virtual const IPageTracking* getPreviousScreen() = 0;
    // ScreenManager.getCurrentScreenPageTrackingName(): none when the current screen has no
    // tracking name.
    virtual std::optional<std::string> getCurrentScreenPageTrackingName() = 0;

    // Game.attributionDataProvider: null until the app entry sets one.
    virtual std::shared_ptr<IAttributionDataProvider> getAttributionDataProvider() = 0;
    // SessionProxy.getPvpStatusArray(): the session's challenge list.
    virtual std::vector<std::shared_ptr<const ITrackedPvPStatus>> getPvpStatusArray() = 0;
    // VipTimeUIManager.getDaysBeforeExpiring(): whole days left on the VIP clock.
    virtual std::int32_t getVipDaysBeforeExpiring() = 0;
    // MusicShopController.getSavedList(): the ids of the player's saved playlists.
    virtual std::vector<std::string> getSavedList() = 0;
    // UserCategory.getTrackingUserCategory(): the text of the player's lifecycle category.
    virtual std::string getTrackingUserCategory() = 0;
    // UserCounterController.getCounterValue(name): the player's usage count of that name.
    virtual std::int32_t getCounterValue(const std::string& name) = 0;
    // PartyManager.getNumPartyRoundsPlayed(): the party rounds the player has played.
    virtual std::int32_t getNumPartyRoundsPlayed() = 0;
    // PartyManager.partyService.getMyPartyData().badges: the player's party badges.
    virtual std::vector<std::shared_ptr<const ITrackedPartyBadge>> getMyPartyBadges() = 0;
    // SessionController.processedUserData: the player's own profile was processed and saved.
    virtual bool processedUserData() = 0;
    // ProfileService.me.vip: none without an own profile or VIP data.
    virtual std::optional<VipData> getMyVipData() = 0;
    // ShopController.getPlaylistToTry().getId(): the pending try-for-free playlist; none when
    // there is none.
    virtual std::optional<std::string> getPlaylistToTryId() = 0;
};

}  // namespace qx
