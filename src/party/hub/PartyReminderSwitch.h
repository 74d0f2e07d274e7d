#pragma once

#include <functional>

#include "core/async/Future.h"
#include "platform/Lifetime.h"

namespace qx {

class IPushNotificationManager;

// The steps the party screens' reminder bells share.
namespace PartyReminderSwitch {

IPushNotificationManager* pushManager();
// Whether party reminders can reach the player (false without a push manager).
FuturePtr canGetPartyNotifications();
// Sends the player's party types to notify and display.
void saveTypes();
// Switching a party type's reminders on: the "party" category back on in the settings if it was
// off, then, if the device allows notifications but not the party channel, its settings popup
// (then `refresh`); else the device's notification check (`enable` once it passes, then
// `refresh`). Nothing is called once `guard` has ended.
void switchOn(const Guard& guard, std::function<void()> enable, std::function<void()> refresh);

}  // namespace PartyReminderSwitch

}  // namespace qx
