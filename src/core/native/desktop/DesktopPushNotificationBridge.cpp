#include "core/native/desktop/DesktopPushNotificationBridge.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "platform/Loop.h"

namespace qx {

namespace {

// The period of a recurrence code in seconds; 0 for none.
double periodSeconds(int recurrenceType) {
    switch (recurrenceType) {
        case 1: return 86400;
        case 2: return 7 * 86400;
        case 3: return 30 * 86400;
        case 4: return 365 * 86400;
        default: return 0;
    }
}

}  // namespace

DesktopPushNotificationBridge::DesktopPushNotificationBridge() = default;
DesktopPushNotificationBridge::~DesktopPushNotificationBridge() = default;

FuturePtr DesktopPushNotificationBridge::areNotificationsEnabled() { return Future::completed(Value(_granted)); }

void DesktopPushNotificationBridge::grant() {
    if (_granted) return;
    _granted = true;
    permissionChanged.dispatch(true);
}

void DesktopPushNotificationBridge::scheduleLocalNotification(const LocalNotification& notification) {
    const double delayMs = static_cast<double>(notification.timestamp) * 1000 - Loop::current().epochMs();
    arm(notification, std::max(0.0, delayMs));
}

void DesktopPushNotificationBridge::arm(const LocalNotification& notification, double delayMs) {
    auto& owner = _pending[notification.id];
    owner = std::make_unique<Lifetime>();
    Loop::current().callLater(
        static_cast<TimeMs>(delayMs),
        [this, notification] {
            Logger::warn("[DesktopPushNotificationBridge]",
                         "local notification " + std::to_string(notification.id) + " (" + notification.categoryId +
                             "): " + notification.title + " - " + notification.message);
            if (const double period = periodSeconds(notification.recurrenceType); period > 0)
                arm(notification, period * 1000);
            else
                _pending.erase(notification.id);
        },
        *owner);
}

void DesktopPushNotificationBridge::cancelLocalNotification(int id) { _pending.erase(id); }

}  // namespace qx
