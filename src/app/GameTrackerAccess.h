#pragma once

#include "tracking/ITrackerGameAccess.h"

namespace qx {

class Game;

// The game as the tracking facade reads it: the session, the player, mastery, the catalogue, the
// challenge being played, the screens, VIP and parties, each through the object or installed
// service that holds it. Made by the game for each facade it makes; while that game is not the
// installed one every answer is empty.
class GameTrackerAccess final : public ITrackerGameAccess {
public:
    explicit GameTrackerAccess(const Game& game) : _game(&game) {}

    bool hasMe() override;
    std::optional<std::string> getUserId() override;
    std::shared_ptr<const ITrackedUser> getUser() override;
    std::int32_t getGlobalMasteryXp(const ITrackedUser& user) override;
    std::int32_t getMasteryLevelFromXp(std::int32_t xp) override;
    std::shared_ptr<const ITrackedPlaylist> getPlaylistByIdIncludeHidden(const std::string& id) override;
    std::shared_ptr<const ITrackedPvPStatus> getActivePvpStatus() override;
    bool isPracticeBot(const std::vector<std::string>& ids) override;
    const IPageTracking* getPreviousScreen() override;
    std::optional<std::string> getCurrentScreenPageTrackingName() override;
    std::shared_ptr<IAttributionDataProvider> getAttributionDataProvider() override;
    std::vector<std::shared_ptr<const ITrackedPvPStatus>> getPvpStatusArray() override;
    std::int32_t getVipDaysBeforeExpiring() override;
    std::vector<std::string> getSavedList() override;
    std::string getTrackingUserCategory() override;
    std::int32_t getCounterValue(const std::string& name) override;
    std::int32_t getNumPartyRoundsPlayed() override;
    std::vector<std::shared_ptr<const ITrackedPartyBadge>> getMyPartyBadges() override;
    bool processedUserData() override;
    std::optional<VipData> getMyVipData() override;
    std::optional<std::string> getPlaylistToTryId() override;

private:
    // The game, while it is the installed one.
    const Game* game() const;

    const Game* _game;
};

}  // namespace qx
