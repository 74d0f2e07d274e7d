/*
 * Turns those parts of a player that need conversion into the tracking interface's own types. The
 * wrapped User is read anew on each call, and a missing value becomes null, nullopt or 0, as the
 * return type allows.
 */
#include "server/TrackedUser.h"

#include <cmath>

#include "dailyBonus/DailyBonus.h"
#include "party/badges/TrackedPartyBadge.h"
#include "shop/UserPlaylistInfo.h"

namespace qx {

std::vector<ITrackedUser::PlaylistInfo> TrackedUser::getUserPlaylistInfos() const {
    std::vector<PlaylistInfo> infos;
    for (const auto& info : _user->getUserPlaylistInfos())
        if (info) infos.push_back({info->id(), info->xp(), info->activated()});
    return infos;
}

std::shared_ptr<const ITrackedPartyBadge> TrackedUser::displayBadge() const {
    PartyBadgePtr badge = _user->displayBadge();
    return badge ? std::make_shared<TrackedPartyBadge>(std::move(badge)) : nullptr;
}

std::optional<ITrackedUser::DailyBonusState> TrackedUser::getDailyBonus() const {
    const std::shared_ptr<DailyBonus>& bonus = _user->getDailyBonus();
    if (!bonus) return std::nullopt;
    return DailyBonusState{bonus->currentDayIndex(), bonus->currentMonthIndex()};
}

std::optional<std::string> TrackedUser::askedGender() const {
    const std::string& gender = _user->askedGender();
    return gender.empty() ? std::nullopt : std::optional<std::string>(gender);
}

std::int32_t TrackedUser::getCreationTimestamp() const {
    const double created = _user->getCreationTimestamp();
    // Casting NaN, an infinity or a value beyond 32 bits to an integer is undefined; the first two
    // give 0 here, while 1700000000.9 becomes 1700000000.
    return std::isfinite(created) ? static_cast<std::int32_t>(created) : 0;
}

}  // namespace qx
