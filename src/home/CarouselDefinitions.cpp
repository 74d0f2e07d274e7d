/*
 * Supplies the home carousel's pool of views, pairing each view id and display class with a
 * priority and a condition function. Start-up reaches it through a registered entry step, which
 * builds the list without evaluating the conditions. The conditions keep no state of their own:
 * they read the installed controllers, the current user, the profile and the server clock afresh
 * on each call. Where a controller, user or profile they need is absent, they answer false.
 */
#include "home/CarouselDefinitions.h"

#include <cmath>
#include <cstdint>

#include "app/AppEntrySteps.h"
#include "app/Game.h"
#include "core/util/TimeUtil.h"
#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselViewInfo.h"
#include "server/IDailyBonusController.h"
#include "server/IPackSaleController.h"
#include "server/IPartyService.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserFlagsController.h"

namespace qx {

namespace {

// The constant exists only so that its initialiser runs and registers the step during static
// initialisation; nothing reads it, hence the attribute.
const bool stepRegistered [[maybe_unused]] =
    AppEntrySteps::registerStep(AppEntrySteps::GET_CAROUSEL_POOL, [] { return CarouselDefinitions::getPool(); });

bool alwaysTrue() { return true; }

// The pointer is borrowed from the session and may be null. Callers use it at once and must not
// store it.
const User* currentUser() { return SessionProxy::instance().currentUser().get(); }

}  // namespace

Value CarouselDefinitions::getPool() {
    constexpr int LOW = CarouselController::LOW;
    constexpr int HIGH = CarouselController::HIGH;
    struct Row {
        const char* id;
        const char* displayClass;
        bool (*condition)();
        int priority;
    };
    // The table holds plain function pointers, which lets it be a compile-time constant. A new
    // view needs one row here, with a condition that takes no arguments and copes with services
    // that are not installed.
    static constexpr Row rows[] = {
        {"HighScoreView", "CarouselHighScoreView", alwaysTrue, LOW},
        {"SpecialPartyView", "CarouselSpecialPartyView", specialPartyCondition, HIGH},
        {"GrandWinnerPartyView", "CarouselGrandWinnerPartyView", grandWinnerPartyCondition, HIGH},
        {"NewPlaylistView", "CarouselNewPlaylistView", veteranCondition, LOW},
        {"TimeRemainingView", "CarouselTimeRemainingView", veteranCondition, LOW},
        {"CoinsTicketsSaleView", "CarouselCoinPackSale", coinSaleCondition, LOW},
        {"PowerUpSaleView", "CarouselPowerupPackSale", powerUpSaleCondition, LOW},
        {"TicketSaleView", "CarouselTicketPackSale", ticketSaleCondition, LOW},
        {"PlaylistSaleView", "CarouselPlaylistPackSale", playlistSaleCondition, LOW},
        {"GenericCarouselView", "CarouselGenericView", veteranCondition, LOW},
        {"global.pack.new", "CarouselBundleNew", alwaysTrue, LOW},
        {"global.pack.week", "CarouselBundleWeek", alwaysTrue, LOW},
        {"global.pack.anniversary", "CarouselBundleAnniversary", alwaysTrue, LOW},
        {"GoldRush", "CarouselGoldRush", goldRushCondition, HIGH},
        {"PartyTime", "CarouselPartyTime", partyTimeCondition, HIGH},
        {"VipCountdown", "CarouselVIPCountdown", vipCountdownCondition, HIGH},
        {"DailyBonus", "CarouselDailyBonus", dailyBonusCountdownCondition, HIGH},
        {"VipExpired", "CarouselVipExpired", vipExpiredCondition, HIGH},
    };
    Value pool = Value::list();
    for (const Row& row : rows)
        pool.push(Value(std::make_shared<CarouselViewInfo>(row.id, row.displayClass, row.condition, row.priority)));
    return pool;
}

bool CarouselDefinitions::veteranCondition() { return !UserCategory::isEarly(); }

// The installed check must come first, since the remaining tests go through the pointer. The sale
// has to be running, be of this kind, and not have ended for this kind; the power-up and ticket
// conditions follow the same pattern.
bool CarouselDefinitions::coinSaleCondition() {
    const IPackSaleController* sale = IPackSaleController::installed();
    return sale && sale->hasSaleStarted() && sale->isCoinSale() && !sale->hasSaleForCoinsEnded();
}

bool CarouselDefinitions::powerUpSaleCondition() {
    const IPackSaleController* sale = IPackSaleController::installed();
    return sale && sale->hasSaleStarted() && sale->isPowerupSale() && !sale->hasSaleForPowerUpsEnded();
}

bool CarouselDefinitions::ticketSaleCondition() {
    const IPackSaleController* sale = IPackSaleController::installed();
    return sale && sale->hasSaleStarted() && sale->isTicketSale() && !sale->hasSaleForTicketsEnded();
}

bool CarouselDefinitions::playlistSaleCondition() {
    const IPackSaleController* sale = IPackSaleController::installed();
    return sale && sale->hasSaleStarted() && sale->isPlaylistSale();
}

bool CarouselDefinitions::goldRushCondition() {
    const User* user = currentUser();
    return user && user->goldRushActive();
}

bool CarouselDefinitions::partyTimeCondition() {
    const User* user = currentUser();
    return user && user->hasUnlimitedTicket();
}

bool CarouselDefinitions::vipCountdownCondition() {
    const auto me = ProfileService::me();
    if (!me || !me->vip() || !me->vip()->endDate()) return false;
    // A subscription gets no countdown, even when it carries an end date.
    if (me->vip()->subscription()) return false;
    const double endMs = *me->vip()->endDate();
    const double now = TimeUtil::serverTime();
    // The end date is in milliseconds and the server clock in seconds, so the clock is multiplied
    // by 1000 here. At 1000 seconds, an end of 2,500,000 leaves 1,500,000 ms and passes, while
    // 2,900,000 leaves 1,900,000 ms, over the 30-minute limit, and fails.
    const auto leftMs = static_cast<std::int64_t>(std::floor(endMs - now * 1000));
    // The first test compares whole seconds, so the countdown stops within the last second: at
    // clock 1000, an end of 1,000,900 rounds down to 1000, which is not later than now.
    return std::floor(endMs / 1000) > now && leftMs <= 1'800'000;
}

// True only while the next reward still lies ahead; at the very second it falls due the condition
// turns false.
bool CarouselDefinitions::dailyBonusCountdownCondition() {
    const IDailyBonusController* bonus = IDailyBonusController::installed();
    return UserCategory::isFTUEComplete() && bonus && bonus->nextRewardTime() > TimeUtil::serverTime();
}

bool CarouselDefinitions::vipExpiredCondition() {
    const Game* game = Game::current();
    if (!game || !game->isFreeVipTrialAvailable()) return false;
    if (Game::isVip()) return false;
    const User* user = currentUser();
    if (!user) return false;
    // A flag without a usable number reads as 0, and the test for a positive value then keeps
    // players with no recorded expiry from counting as expired. The time is compared directly with
    // the server clock, so both are in seconds.
    const double expiration = user->getFlagValue(UserFlagsController::TIMESTAMP_VIP_MINUTES_EXPIRATION).toNumber(0);
    return expiration > 0 && expiration < TimeUtil::serverTime();
}

bool CarouselDefinitions::grandWinnerPartyCondition() {
    IPartyService* parties = IPartyService::installed();
    return parties && parties->hasGrandWinnerPartiesToPromote();
}

// Grand winner parties take precedence: while there are any to promote this is false, so the two
// party conditions do not hold at the same time.
bool CarouselDefinitions::specialPartyCondition() {
    IPartyService* parties = IPartyService::installed();
    return !grandWinnerPartyCondition() && parties && parties->hasSpecialBadgePartiesToPromote();
}

}  // namespace qx
