// The party list's reminder bells: drawn from the notification settings, and a tap that turns
// a party type's reminders off, or on after the settings and the device allow them.
#include "core/native/NativeServiceRegistry.h"
#include "party/hub/PartyListScreen.h"
#include "party/hub/PartyReminderSwitch.h"
#include "party/hub/PartyScreenHelpers.h"
#include "party/logic/PartyService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/ISettingsController.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

using PartyReminderSwitch::pushManager;
using PartyReminderSwitch::canGetPartyNotifications;
using PartyReminderSwitch::saveTypes;

using party_screens::player;
using party_screens::screenManager;

}  // namespace

// The answer comes back asynchronously, so the guard drops one that arrives after the screen has
// gone. A failed answer counts as "not possible", which turns the bells off rather than leaving
// them as they were.
void PartyListScreen::updateNotifications() {
    canGetPartyNotifications()->onResult([this, guard = _life.guard()](const Either& result) {
        if (guard.expired()) return;
        const bool possible = result.isRight() && result.getRight().toBool();
        const auto user = player();
        const auto set = [&](PartyListItemView& row) {
            // Reminders are kept per badge id, not per party, so two rows with the same badge id
            // show the same bell. Rows without a party are skipped.
            if (row.party()) row.setNotify(possible && user && user->shouldNotifyPartyType(row.party()->badgeId()));
        };
        for (auto& row : _rows) set(*row);
        for (auto& row : _upcomingRows) set(*row);
    });
}

// The ids are copied out of the row because rows are reused: by the time the switch calls back,
// this row may show another party.
void PartyListScreen::onBellClicked(PartyListItemView& row) {
    const PartyPtr party = row.party();
    if (!party) return;
    const std::string badgeId = party->badgeId();
    const std::string partyId = party->id();
    PartyReminderSwitch::toggle(
        _life.guard(), badgeId, partyId, TRACKING_NAME, [this] { updateNotifications(); },
        [this, badgeId, partyId] { enablePartyType(badgeId, partyId); }, [this] { updateNotifications(); });
}

void PartyListScreen::enablePartyType(const std::string& badgeId, const std::string& partyId) {
    canGetPartyNotifications()->onResult([this, guard = _life.guard(), badgeId, partyId](const Either& result) {
        if (guard.expired()) return;
        const auto user = player();
        if (!user) return;
        const bool possible = result.isRight() && result.getRight().toBool();
        // The first time reminders are possible here, the notified types are replaced by this
        // single badge id, while the displayed types are passed back unchanged.
        if (!_notificationsWereEnabled && possible) {
            // Notifications just became possible: only this type is notified from now on.
            user->updatePartyTypesToNotifyAndDisplay({badgeId}, user->partyTypesToDisplay(), true)->onSuccess([](const Value& changed) {
                if (changed.toBool()) saveTypes();
            });
            // Later taps on this screen skip the replacement above, so they add to the notified
            // types instead of wiping the earlier choices.
            _notificationsWereEnabled = true;
        }
        // This runs even when reminders are not possible: the type is still recorded, but the
        // redraw below keeps the bell off.
        user->addPartyTypeToNotify(badgeId);
        if (TrackerController* tracker = TrackerController::instance())
            tracker->partyReminderActivated(badgeId, TRACKING_NAME, partyId);
        if (ScreenManager* screens = screenManager()) screens->showPartyNotifTooltip(badgeId, true);
        saveTypes();
        updateNotifications();
    });
}

}  // namespace qx
