/*
 * Answers the tracker's questions by reading the installed services and the session at each call,
 * with no cached results. Model objects are handed out inside Tracked wrappers, which keeps the
 * tracking side on its own interfaces. Where a service or object is missing, the answer is a
 * neutral one: null, nullopt, 0, false or an empty list. Several answers also depend on game(),
 * which withholds them once the installed host is no longer this game.
 */
#include "app/GameTrackerAccess.h"

#include "app/Game.h"
#include "party/badges/TrackedPartyBadge.h"
#include "pvp/TrackedPvPStatus.h"
#include "server/IBotService.h"
#include "server/IMasteryManager.h"
#include "server/IMusicShopController.h"
#include "server/IPartyManager.h"
#include "server/IPartyService.h"
#include "server/IPvPController.h"
#include "server/IShopController.h"
#include "server/IVipTimeUIManager.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/TrackedUser.h"
#include "server/UserCategory.h"
#include "server/UserCounterController.h"
#include "shop/FeaturedPlaylist.h"
#include "shop/TrackedPlaylist.h"
#include "shop/vip/VipData.h"
#include "shop/vip/VipSubscription.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

const Game* GameTrackerAccess::game() const {
    // The stored pointer is only compared here, not followed. The cast to IGameHost makes both
    // sides the same pointer type, so the addresses can be compared. If another host or none is
    // installed, the result is null and callers fall back to their neutral answer.
    return IGameHost::installed() == static_cast<const IGameHost*>(_game) ? _game : nullptr;
}

bool GameTrackerAccess::hasMe() { return game() && ProfileService::me() != nullptr; }

std::optional<std::string> GameTrackerAccess::getUserId() {
    return game() ? SessionProxy::instance().getUserId() : std::nullopt;
}

std::shared_ptr<const ITrackedUser> GameTrackerAccess::getUser() {
    const Game* g = game();
    std::shared_ptr<User> user = g ? g->getUser() : nullptr;
    // A null user is returned as null and not wrapped, so callers need only test the pointer they
    // get. The playlist and PvP status getters below keep the same rule.
    return user ? std::make_shared<TrackedUser>(std::move(user)) : nullptr;
}

std::int32_t GameTrackerAccess::getGlobalMasteryXp(const ITrackedUser& user) {
    // Only a TrackedUser, the type getUser() hands out, carries the user object that the mastery
    // manager needs. Another implementation of the interface makes the cast null and gives 0
    // experience.
    const auto* tracked = dynamic_cast<const TrackedUser*>(&user);
    IMasteryManager* mastery = IMasteryManager::installed();
    return tracked && mastery ? mastery->getGlobalMasteryXp(*tracked->user()) : 0;
}

std::int32_t GameTrackerAccess::getMasteryLevelFromXp(std::int32_t xp) {
    IMasteryManager* mastery = IMasteryManager::installed();
    // Level 0 stands in when no mastery manager is installed, whatever the experience passed in.
    return mastery ? mastery->getMasteryFromXp(xp).getLevel() : 0;
}

std::shared_ptr<const ITrackedPlaylist> GameTrackerAccess::getPlaylistByIdIncludeHidden(const std::string& id) {
    IMusicShopController* catalogue = IMusicShopController::installed();
    PlaylistPtr playlist = catalogue ? catalogue->getPlaylistByIdIncludeHidden(id) : nullptr;
    return playlist ? std::make_shared<TrackedPlaylist>(std::move(playlist)) : nullptr;
}

std::shared_ptr<const ITrackedPvPStatus> GameTrackerAccess::getActivePvpStatus() {
    IPvPController* pvp = IPvPController::installed();
    PvPStatusPtr status = pvp ? pvp->getActivePvpStatus() : nullptr;
    return status ? std::make_shared<TrackedPvPStatus>(std::move(status)) : nullptr;
}

bool GameTrackerAccess::isPracticeBot(const std::vector<std::string>& ids) {
    const IBotService* bots = IBotService::installed();
    return bots && bots->isPracticeBot(ids);
}

const IPageTracking* GameTrackerAccess::getPreviousScreen() {
    const Game* g = game();
    ScreenManager* screens = g ? g->screenManager().get() : nullptr;
    // Null also when the previous screen does not offer page tracking. The result is a plain
    // pointer that does not keep the screen alive, so it is for immediate use and not for storing.
    return screens ? dynamic_cast<const IPageTracking*>(screens->getPreviousScreen().get()) : nullptr;
}

std::optional<std::string> GameTrackerAccess::getCurrentScreenPageTrackingName() {
    const Game* g = game();
    ScreenManager* screens = g ? g->screenManager().get() : nullptr;
    return screens ? screens->getCurrentScreenPageTrackingName() : std::nullopt;
}

std::shared_ptr<IAttributionDataProvider> GameTrackerAccess::getAttributionDataProvider() {
    const Game* g = game();
    // The provider is the entry's process-wide one: not owned here.
    IAttributionDataProvider* provider = g ? const_cast<Game*>(g)->attributionDataProvider() : nullptr;
    // This constructor pairs an empty owner with the raw pointer: the result is not null, has a
    // use count of 0 and never deletes the provider. A weak_ptr made from it would count as
    // expired at once, so hold the shared_ptr itself.
    return provider ? std::shared_ptr<IAttributionDataProvider>(std::shared_ptr<void>(), provider) : nullptr;
}

std::vector<std::shared_ptr<const ITrackedPvPStatus>> GameTrackerAccess::getPvpStatusArray() {
    std::vector<std::shared_ptr<const ITrackedPvPStatus>> out;
    if (!game()) return out;
    // The statuses are kept in a local value because the list pointer taken from it below must
    // stay valid for the whole loop.
    const Value statuses = SessionProxy::instance().getPvpStatusArray();
    // A value that is not a list gives an empty result. Entries that are not a PvPStatus are
    // skipped, so three entries with one of another type give two wrappers, and positions need not
    // match those in the session.
    if (const Value::List* list = statuses.asList())
        for (const Value& entry : *list)
            if (PvPStatusPtr status = entry.as<PvPStatus>()) out.push_back(std::make_shared<TrackedPvPStatus>(std::move(status)));
    return out;
}

std::int32_t GameTrackerAccess::getVipDaysBeforeExpiring() {
    const IVipTimeUIManager* vip = IVipTimeUIManager::installed();
    return vip ? vip->daysBeforeExpiring() : 0;
}

std::vector<std::string> GameTrackerAccess::getSavedList() {
    IMusicShopController* catalogue = IMusicShopController::installed();
    return catalogue ? catalogue->getSavedList() : std::vector<std::string>();
}

std::string GameTrackerAccess::getTrackingUserCategory() {
    return std::string(UserCategory::getTrackingUserCategory().toString());
}

std::int32_t GameTrackerAccess::getCounterValue(const std::string& name) {
    // A result of 0 can be the counter's own value or mean that this game is not the installed
    // host.
    return game() ? UserCounterController::instance().getCounterValue(name) : 0;
}

std::int32_t GameTrackerAccess::getNumPartyRoundsPlayed() {
    IPartyManager* parties = IPartyManager::installed();
    return parties ? parties->getNumPartyRoundsPlayed() : 0;
}

std::vector<std::shared_ptr<const ITrackedPartyBadge>> GameTrackerAccess::getMyPartyBadges() {
    std::vector<std::shared_ptr<const ITrackedPartyBadge>> out;
    // Null badges are left out, so callers can use each element of the result without testing it.
    if (IPartyService* parties = IPartyService::installed())
        for (PartyBadgePtr& badge : parties->getMyBadges())
            if (badge) out.push_back(std::make_shared<TrackedPartyBadge>(std::move(badge)));
    return out;
}

// The host test comes first, so the session controller is not touched when this game is not the
// installed one.
bool GameTrackerAccess::processedUserData() { return game() && SessionController::instance().processedUserData; }

std::optional<ITrackerGameAccess::VipData> GameTrackerAccess::getMyVipData() {
    const MyProfileSummaryPtr me = game() ? ProfileService::me() : nullptr;
    // The qualified name is needed: inside this class, plain VipData means the tracker's own
    // struct, which is filled below from the profile's object of the same name. A null here covers
    // a missing game, profile or VIP record, and all three give nullopt.
    const std::shared_ptr<qx::VipData> vip = me ? me->vip() : nullptr;
    if (!vip) return std::nullopt;
    VipData out;
    out.isActive = vip->isActive();
    out.endDate = vip->endDate();
    // Without a subscription the three subscription fields keep the struct's defaults, while the
    // active flag and end date are still reported. A subscription with no state gives an empty
    // string, so hasSubscription is the field to test.
    if (const VipSubscriptionPtr& subscription = vip->subscription()) {
        out.hasSubscription = true;
        out.subscriptionState = subscription->state().value_or("");
        out.subscriptionIsTrial = subscription->isTrial();
    }
    return out;
}

std::optional<std::string> GameTrackerAccess::getPlaylistToTryId() {
    const IShopController* shop = IShopController::installed();
    const std::shared_ptr<FeaturedPlaylist> toTry = shop ? shop->getPlaylistToTry() : nullptr;
    // The id is nullopt both without a shop and when the shop has no playlist to try.
    return toTry ? std::optional<std::string>(toTry->getId()) : std::nullopt;
}

}  // namespace qx
