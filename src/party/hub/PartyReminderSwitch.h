#pragma once

#include <functional>
#include <string>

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
// A tap on the reminder bell of the party type badgeId (party partyId, on the screen tracked as
// screenName): when reminders can reach the player and the type is notified, the type is taken
// off, saved, tracked and told by its tooltip, then `turnedOff` runs; otherwise its reminders are
// switched on (switchOn with enable and refresh). Nothing is called once `guard` has ended.
void toggle(const Guard& guard, const std::string& badgeId, const std::string& partyId, const std::string& screenName,
            std::function<void()> turnedOff, std::function<void()> enable, std::function<void()> refresh);

}  // namespace PartyReminderSwitch

}  // namespace qx
