#pragma once

#include <optional>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "dailyBonus/DailyBonus.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "server/AbstractController.h"
#include "server/IDailyBonusController.h"

namespace qx {

// The client's one contact with the server's daily bonus: it fetches the calendar, claims a
// card, starts the calendar over, keeps the time at which the next card becomes due (stored,
// with one reward timer that wakes the arrival events) and announces every accepted claim. It
// holds no calendar: that is the signed-in player's, and every reply reaches it through the
// player's update. The game object makes the one controller ("dailyBonusController"), which
// installs itself while it lives.
class DailyBonusController final : public AbstractController, public IDailyBonusController {
public:
    // The storage key of the next reward time.
    static constexpr const char* NEXT_DAILY_BONUS_TIME = "nextDailyBonusTime";
    // The claim error after which the calendar is dropped.
    static constexpr const char* ERROR_INVALID_STATE = "INVALID_STATE";
    static constexpr const char* GET_PATH = "api/v3/daily-bonus/get";
    static constexpr const char* CLAIM_PATH = "api/v3/daily-bonus/claim";
    static constexpr const char* RESET_PATH = "api/v3/daily-bonus/reset";

    // Reads the stored next reward time and arms the reward timer; the timer ends at every
    // logout.
    DailyBonusController();
    ~DailyBonusController() override;
    DailyBonusController(const DailyBonusController&) = delete;
    DailyBonusController& operator=(const DailyBonusController&) = delete;

    // The installed controller; null while there is none.
    static DailyBonusController* instance();

    // The next reward time in server seconds; -1 until known.
    double nextRewardTime() const override { return _nextRewardTime; }
    // Keeps and stores the time and re-arms the reward timer.
    void setNextRewardTime(double seconds) override;
    // The fullDayIndex of the card due now; none when none is due.
    std::optional<int> rewardToGrantFullDayIndex() const override;

    // Posts the get; succeeds with the raw reply once the player has been updated from it.
    FuturePtr refreshDailyBonusData();
    // The player's calendar at once when one is held, else refreshDailyBonusData().
    FuturePtr getOrFetchDailyBonusData() override;
    // Claims the card; succeeds with null once the claim is accepted and applied, fails with the
    // request's ServerError.
    FuturePtr claimBonus(const DailyBonusItemPtr& item, bool trade = false, bool rewardedRevive = false,
                         bool doubleReward = false);
    // Starts the calendar over once the refreshes in flight have ended; succeeds with null once
    // the reply is applied, fails with the error.
    FuturePtr resetCalendar();
    // The analytics of a trade (a playlist or VIP-days card), before the card is marked traded.
    void trackClickedTradeIn(DailyBonusItem& item);

    // Dispatched after each accepted claim with the calendar held when it was sent (null when
    // there was none).
    Signal<DailyBonusPtr>& dailyBonusCollected() { return _dailyBonusCollected; }
    Signal<DailyBonusPtr>* dailyBonusCollectedSignal() override { return &_dailyBonusCollected; }
    // Whether the reward timer waits to fire.
    bool rewardTimerArmed() const { return _rewardTimer.active(); }

private:
    void armRewardTimer();
    void onRewardTime();
    // The claim's reply applied to the player (its calendar's next reward time kept, the calendar
    // held left in place), announced with calendar.
    void processClaimReply(const Value& reply, const DailyBonusPtr& calendar);
    // The player data of a claim or reset reply: the VIP end flag, the badges, the player.
    void applyPlayerData(const Value& reply);
    // The analytics of a collected, doubled or re-picked card.
    void trackClaim(DailyBonusItem& item);

    double _nextRewardTime = -1;
    Timer _rewardTimer;
    Signal<DailyBonusPtr> _dailyBonusCollected;
    ScopedConnection _loggingOut;
    Lifetime _lifetime;
};

}  // namespace qx
