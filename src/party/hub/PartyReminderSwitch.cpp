/*
 * Runs the asynchronous steps behind a reminder bell, from the tap to the callbacks that update
 * the calling screen. toggle asks whether reminders can arrive, then either takes the type off the
 * current user's list and saves, or hands over to switchOn, which works through the settings, the
 * device and its popups. The state lives in the user, the settings and the push manager rather
 * than here, and each callback tests the guard again before it acts.
 */
#include "party/hub/PartyReminderSwitch.h"

#include "core/native/NativeServiceRegistry.h"
#include "party/logic/PartyService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/ISettingsController.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::PartyReminderSwitch {

IPushNotificationManager* pushManager() {
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->pushNotificationManager().get() : nullptr;
}

FuturePtr canGetPartyNotifications() {
    IPushNotificationManager* push = pushManager();
    return push ? push->canGetPartyNotifications() : Future::completed(Value(false));
}

void saveTypes() {
    if (PartyService* service = PartyService::installed()) service->updatePartyTypesToNotifyAndDisplay();
}

void switchOn(const Guard& guard, std::function<void()> enable, std::function<void()> refresh) {
    const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    // A null user skips only this settings step; the device steps below still run.
    if (user && !user->getLocalSettings().isPartyCategoryEnabled())
        if (ISettingsController* settings = UIUtils::settingsController()) {
            Value categories = Value::list();
            for (const std::string& c : settings->getDisabledNotifCategories({"party"})) categories.push(Value(c));
            settings->setShouldSaveAdvanceSettingsOnServer(Value::object({{"disabledNotifCategories", categories}}));
        }
    IPushNotificationManager* push = pushManager();
    // Without a push manager the device counts as off, as it does below when the answer is a
    // failure, so the channel branch is passed over.
    const FuturePtr device = push ? push->nativeNotificationsEnabled() : Future::completed(Value(false));
    device->onResult([guard, push, enable = std::move(enable), refresh = std::move(refresh)](const Either& answer) {
        if (guard.expired()) return;
        const bool deviceOn = answer.isRight() && answer.getRight().toBool();
        if (deviceOn && push && !push->isNativeChannelEnabled("party")) {
            auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
            const FuturePtr closed = screens ? screens->showDeviceNotificationSettingsPopUp("party", UIUtils::translate("PARTY_BTN"))
                                             : Future::completed();
            // Success and failure of the popup's future are treated alike, because refresh is
            // wanted after either. enable is not called on this path.
            closed->onResult([guard, refresh](const Either&) {
                if (!guard.expired()) refresh();
            });
            return;
        }
        const FuturePtr check = push ? push->checkDeviceNotifSettingsWithPopup() : Future::completed();
        // A failed check skips enable but still refreshes. On success enable runs first, so
        // refresh works on the state it leaves behind.
        check->onResult([guard, enable, refresh](const Either& checked) {
            if (guard.expired()) return;
            if (checked.isRight()) enable();
            refresh();
        });
    });
}

void toggle(const Guard& guard, const std::string& badgeId, const std::string& partyId, const std::string& screenName,
            std::function<void()> turnedOff, std::function<void()> enable, std::function<void()> refresh) {
    canGetPartyNotifications()->onResult([guard, badgeId, partyId, screenName, turnedOff = std::move(turnedOff),
                                          enable = std::move(enable), refresh = std::move(refresh)](const Either& result) {
        if (guard.expired()) return;
        const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
        if (!user) return;
        const bool possible = result.isRight() && result.getRight().toBool();
        // Both conditions are needed to switch off. If the type is on the list but the answer is
        // false or failed, the tap goes to switchOn and the list keeps the type.
        if (possible && user->shouldNotifyPartyType(badgeId)) {
            // When the removal reports false, nothing is saved or tracked and turnedOff is not
            // called. Saving has to follow the removal, since it sends the user's current lists.
            if (!user->removePartyTypeToNotify(badgeId)) return;
            saveTypes();
            if (TrackerController* tracker = TrackerController::instance())
                tracker->partyReminderDeactivated(badgeId, screenName, partyId);
            // The cast yields null both when no manager is installed and when it is another kind,
            // and then only the tooltip is left out.
            if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
                screens->showPartyNotifTooltip(badgeId, false);
            turnedOff();
            return;
        }
        switchOn(guard, enable, refresh);
    });
}

}  // namespace qx::PartyReminderSwitch
