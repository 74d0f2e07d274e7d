#pragma once

#include <functional>
#include <memory>

#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the VIP clock. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IVipTimeUIManager {
public:
    // A status-change callback; registered once by identity.
    using StatusChangeCallback = std::shared_ptr<const std::function<void()>>;

    virtual ~IVipTimeUIManager() = default;

    // Sets the VIP end (seconds) and the auto-renew mark and starts the clock.
    virtual void initClock(double timestamp, bool isAutoRenewSubscription) = 0;

    // Resets the clock's flags.
    virtual void reset() {}
    // Recomputes the remaining time from the device clock.
    virtual void sync() {}
    // The VIP period ended recently.
    virtual bool expired() const { return false; }
    // Whole days left on the clock; 0 without VIP.
    virtual int daysBeforeExpiring() const { return 0; }
    // Runs the callback whenever the player becomes VIP or the VIP ends, until unregistered.
    virtual void registerVipStatusChangeCallback(const StatusChangeCallback& callback) { (void)callback; }
    virtual void unregisterVipStatusChangeCallback(const StatusChangeCallback& callback) { (void)callback; }

    // The installed one; null while the higher class does not exist.
    static IVipTimeUIManager* installed() { return InstalledSlot<IVipTimeUIManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(IVipTimeUIManager* value) { InstalledSlot<IVipTimeUIManager>::set(value); }
};

}  // namespace qx
