#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Signal.h"
#include "server/IVipTimeUIManager.h"

namespace qx {

class DisplayObjectContainer;

// The app's one VIP clock: the signed-in player's VIP time left, counted down once a second
// from the server clock, the VIP, expired and expiring-soon states, the time-left text written
// into the registered status clips of the settings and account screens, and the status-change
// notifications. Static; the game object keeps its Service, through which the server layer
// drives it.
class VipTimeUIManager {
public:
    VipTimeUIManager() = delete;

    static constexpr std::int64_t TICK_MS = 1000;
    static constexpr const char* DUPLICATE_WARNING = "adding twice the same element";
    static constexpr const char* STOP_MESSAGE = "stopping vip time manager timer";

    // A status-change callback; registered once by identity.
    using StatusChangeCallback = IVipTimeUIManager::StatusChangeCallback;
    using Clip = std::shared_ptr<DisplayObjectContainer>;

    // The countdown's numbers.
    struct Countdown {
        int days = 0;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        friend bool operator==(const Countdown&, const Countdown&) = default;
    };

    // Stores the VIP end (epoch seconds) and the auto-renew mark, then syncs.
    static void initClock(std::int32_t timestamp, bool isAutoRenewSubscription);
    // Re-reads the server clock and recomputes the state; starts the timer when stopped.
    static void sync();
    // Clears the VIP, expired, expiring-soon and auto-renew flags and, so that a later sync
    // without a VIP record reads no VIP, the end and the countdown.
    static void reset();

    static int getDaysBeforeExpiring() { return countdown().days; }
    static bool expired();
    static bool isVip();
    static bool isExpiringSoon();
    static bool isAutoRenewSubscription();
    static Countdown countdown();
    // Whether the one-second timer runs.
    static bool isTimerRunning();

    // Rebuilds the time-left text from the countdown ("" when not VIP).
    static void computeTimeLeft();
    static std::string getTimeLeft();
    // Dispatched at the end of every tick.
    static Signal<>& updatedSignal();

    static void registerVipStatusChangeCallback(const StatusChangeCallback& callback);
    static void unregisterVipStatusChangeCallback(const StatusChangeCallback& callback);

    // The settings screen's status clip (`title` optional, `time`).
    static void registerVipMobileStatus(const Clip& clip);
    static void updateVipMobileStatusUI(const Clip& clip);
    static void unRegisterVipMobileStatus(const Clip& clip);
    // The account screen's status clip (`title`, `expirationTime`, `expiredTime`).
    static void registerVipShopMobileStatus(const Clip& clip);
    static void updateVipShopMobileStatusUI(const Clip& clip);
    static void unRegisterVipShopMobileStatus(const Clip& clip);
    // Refreshes every registered clip, the settings screen's first.
    static void updateUI();
    static int getCount();

    // Back to program start (tests).
    static void resetInstance();

    // The clock as the server layer sees it; installed while it lives.
    class Service : public IVipTimeUIManager {
    public:
        Service();
        ~Service() override;
        Service(const Service&) = delete;
        Service& operator=(const Service&) = delete;
        void initClock(double timestamp, bool isAutoRenewSubscription) override;
        void reset() override { VipTimeUIManager::reset(); }
        void sync() override { VipTimeUIManager::sync(); }
        bool expired() const override { return VipTimeUIManager::expired(); }
        int daysBeforeExpiring() const override { return VipTimeUIManager::getDaysBeforeExpiring(); }
        void registerVipStatusChangeCallback(const StatusChangeCallback& callback) override {
            VipTimeUIManager::registerVipStatusChangeCallback(callback);
        }
        void unregisterVipStatusChangeCallback(const StatusChangeCallback& callback) override {
            VipTimeUIManager::unregisterVipStatusChangeCallback(callback);
        }
    };

private:
    static void onTick();
    static void signalStatusChange();
};

}  // namespace qx
