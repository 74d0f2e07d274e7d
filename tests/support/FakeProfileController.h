#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "server/ProfileId.h"
#include "ui/IProfileController.h"

namespace qx::test {

// A profile controller that records the details fetches and the username checks and updates,
// and hands out futures the test completes. Installed while it lives.
class FakeProfileController : public IProfileController {
public:
    struct Fetch {
        std::string playerId;
        TriggerFuturePtr future;
    };

    FakeProfileController() { IProfileController::install(this); }
    ~FakeProfileController() override;
    FakeProfileController(const FakeProfileController&) = delete;
    FakeProfileController& operator=(const FakeProfileController&) = delete;

    FuturePtr fetchProfileDetails(const ProfileId& profileId) override {
        fetches.push_back({profileId.profileId().value_or(""), std::make_shared<TriggerFuture>()});
        return fetches.back().future;
    }

    struct UsernameCall {
        std::string name;
        bool checkAvailability = false;
        TriggerFuturePtr future;
    };

    // Settled at once from validateResult when set (an empty text succeeds, else fails with
    // it); else left for the test.
    FuturePtr validateUsername(const std::string& name, bool checkAvailability) override {
        validations.push_back({name, checkAvailability, std::make_shared<TriggerFuture>()});
        if (validateResult) {
            if (validateResult->empty())
                validations.back().future->complete();
            else
                validations.back().future->fail(Value(*validateResult));
        }
        return validations.back().future;
    }
    FuturePtr checkAndUpdateUsername(const std::string& name) override {
        updates.push_back({name, true, std::make_shared<TriggerFuture>()});
        return updates.back().future;
    }

    void showProfileFromPvpStatus(const std::shared_ptr<PvPStatus>& pvpStatus, const Value& extraData = {}) override {
        (void)extraData;
        profilesShown.push_back(pvpStatus);
    }
    // The games whose opponent's profile was shown, in order.
    std::vector<std::shared_ptr<PvPStatus>> profilesShown;

    void updateBadges(const Value& records) override { badgeUpdates.push_back(records); }
    void showProfileFromId(const std::string& userId, const Value& extraUserData) override {
        shownProfiles.push_back(userId);
        shownExtraData.push_back(extraUserData);
    }
    FuturePtr fetchOpponentDetailsProfile(const ProfileId& profileId) override {
        opponentDetailsFetches.push_back(profileId.profileId().value_or(""));
        return std::make_shared<TriggerFuture>();
    }

    // Records the opponent and hands out a future the test settles.
    FuturePtr getOpponentPlaylistInfos(const std::string& opponentId) override {
        playlistFetches.push_back({opponentId, std::make_shared<TriggerFuture>()});
        return playlistFetches.back().future;
    }
    std::vector<Fetch> playlistFetches;

    // Records the opponent and hands out a future the test settles.
    FuturePtr fetchOnlineStatus(const std::string& opponentId) override {
        onlineFetches.push_back({opponentId, std::make_shared<TriggerFuture>()});
        return onlineFetches.back().future;
    }
    std::vector<Fetch> onlineFetches;
    void eraseChatWithProfile(const std::shared_ptr<PvPStatus>& pvpStatus) override { erasedChats.push_back(pvpStatus); }
    std::vector<std::shared_ptr<PvPStatus>> erasedChats;

    void showUserProfile() override { ++ownProfileShown; }
    int ownProfileShown = 0;

    void editUserProfile() override { ++profileEdits; }
    int profileEdits = 0;
    // Records the deletion and hands out a future the test settles.
    FuturePtr deleteAccount() override {
        deletions.push_back(std::make_shared<TriggerFuture>());
        return deletions.back();
    }
    std::vector<TriggerFuturePtr> deletions;
    std::vector<std::string> shownProfiles;
    std::vector<Value> shownExtraData;
    std::vector<std::string> opponentDetailsFetches;

    std::vector<Value> badgeUpdates;
    std::vector<Fetch> fetches;
    std::vector<UsernameCall> validations;
    std::vector<UsernameCall> updates;
    std::optional<std::string> validateResult;
};

}  // namespace qx::test
