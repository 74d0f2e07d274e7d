// The settings controller's way to the settings and account screens.
#include <memory>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "settings/AdvancedSettingsData.h"
#include "settings/SettingsController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

std::shared_ptr<User> currentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// Built anew for each opening, so a screen starts from the player's current settings and not from
// an earlier screen's edits.
Value freshSettingsData() { return Value(std::make_shared<AdvancedSettingsData>(currentUser())); }

// The player is looked up at the moment of opening, so after a refresh the screen gets the current
// record; with no player it gets an unset Value.
void openAccountSettings() {
    const std::shared_ptr<User> user = currentUser();
    if (ScreenManager* s = ScreenManager::installedManager()) s->showAccountSettingsScreen(user ? Value(user) : Value());
}

}  // namespace

void SettingsController::showSettingsScreen() {
    // Without an installed screen manager nothing opens; the plain openers below keep the same
    // rule.
    if (ScreenManager* s = ScreenManager::installedManager()) s->showSettingsScreen();
}

void SettingsController::showAccountSettingsScreen() {
    const MyProfileSummaryPtr me = ProfileService::me();
    if (!me) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL,
                            "Couldn't open account settings screen because ProfileService.me is null");
        return;
    }
    // One address with a pending reminder takes the refresh; two addresses, or no reminder, open
    // the screen directly.
    if (me->emails().size() < 2 && SessionController::instance().getLastPendingEmail()) {
        // onResult runs for failure as well as success, so the screen opens even when the refresh
        // fails. The guard drops the opening if the controller has gone meanwhile.
        refreshMeAndReminders()->onResult([guard = _lifetime.guard()](const Either&) {
            if (!guard.expired()) openAccountSettings();
        });
        return;
    }
    openAccountSettings();
}

void SettingsController::showLegalTermsScreen() {
    if (ScreenManager* s = ScreenManager::installedManager()) s->showLegalTermsScreen();
}

void SettingsController::showEmailUsernameInputScreen() {
    if (ScreenManager* s = ScreenManager::installedManager()) s->showEmailUsernameInputScreen();
}

void SettingsController::showSelectLocaleScreen() {
    if (ScreenManager* s = ScreenManager::installedManager()) s->showSelectLocaleScreen();
}

void SettingsController::showSelectPlaylistRegionScreen() {
    if (ScreenManager* s = ScreenManager::installedManager()) s->showPlaylistRegionScreen();
}

void SettingsController::showNotificationsSettings() {
    if (ScreenManager* s = ScreenManager::installedManager()) s->showNotificationsSettings();
}

void SettingsController::showGameSettings() {
    if (ScreenManager* s = ScreenManager::installedManager()) s->showGameSettings(freshSettingsData());
}

void SettingsController::showPrivacySettings() {
    ScreenManager* s = ScreenManager::installedManager();
    // Tested before anything is fetched, so that no page of blocked players is requested without a
    // screen to show it.
    if (!s) return;
    const Value data = freshSettingsData();
    // The future is handed over as it is, so the screen need not wait for the page to open.
    s->showPrivacySettings(data, fetchBlockedUsers(0));
}

}  // namespace qx
