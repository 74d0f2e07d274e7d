/*
 * Wraps a shared, read-only User in the tracking interface. The plain getters forward to the user
 * at the time of the call, so a tracker reads present balances and not a snapshot, while getters
 * that build other objects or handle a missing value are defined out of line. Holding the shared
 * pointer keeps the user alive as long as the wrapper.
 */
#pragma once

#include <memory>

#include "server/User.h"
#include "tracking/ITrackedUser.h"

namespace qx {

// The signed-in player as the tracking facade reads it.
class TrackedUser final : public ITrackedUser {
public:
    // The user must not be null, because the getters dereference it without a check.
    explicit TrackedUser(std::shared_ptr<const User> user) : _user(std::move(user)) {}

    // The player read.
    const std::shared_ptr<const User>& user() const { return _user; }

    std::int32_t cash() const override { return _user->cash(); }
    std::int32_t cashSpent() const override { return _user->cashSpent(); }
    std::int32_t centSpent() const override { return _user->centSpent(); }
    std::int32_t tickets() const override { return _user->tickets(); }
    std::int32_t powerups() const override { return _user->powerups(); }
    std::int32_t goodAnswersAmount() const override { return _user->goodAnswersAmount(); }
    std::int32_t badAnswersAmount() const override { return _user->badAnswersAmount(); }
    std::vector<PlaylistInfo> getUserPlaylistInfos() const override;
    std::int32_t getMasteredPlaylistCount() const override { return _user->getMasteredPlaylistCount(); }
    std::shared_ptr<const ITrackedPartyBadge> displayBadge() const override;
    std::optional<DailyBonusState> getDailyBonus() const override;
    std::int32_t askedBirthYear() const override { return static_cast<std::int32_t>(_user->askedBirthYear()); }
    std::optional<std::string> askedGender() const override;
    bool hasUnlimitedTicket() const override { return _user->hasUnlimitedTicket(); }
    std::string countryCode() const override { return _user->countryCode(); }
    std::int32_t getCreationTimestamp() const override;

private:
    std::shared_ptr<const User> _user;
};

}  // namespace qx
