#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

// The settings as the toolkit and the account screens use them; the settings controller
// implements it and installs itself with UIUtils::setSettingsController.
class ISettingsController {
public:
    virtual ~ISettingsController() = default;
    // Dispatched with the new language each time the player's language setting is written.
    virtual Signal<std::string>& updatedLanguage() = 0;
    // The language setting: the code the player chose, else the device's language.
    virtual std::string getLanguage() = 0;
    // Writes the language setting: stores it on the device, dispatches updatedLanguage and,
    // for a signed-in player, sends it to the server.
    virtual void setLanguage(const std::string& language) = 0;
    // The player's setting opponentAnswerShown (on by default): the opponent's pick is
    // revealed during a question.
    virtual bool getShouldShowOpponentAnswer() { return true; }

    // True without a signed-in profile, else whether the profile needs no e-mail validation.
    virtual bool hasUserValidEmail() { return true; }

    // Fetches the pending e-mail reminders and the own profile behind the loading screen;
    // settles when both have ended (fails with the first failure).
    virtual FuturePtr refreshMeAndReminders() = 0;
    // Changes the player's password behind the loading screen; on success the confirmation
    // popup, whose closing runs onSuccess; on failure the matching error popup.
    virtual void updatePassword(const std::string& password, std::function<void()> onSuccess = {}) = 0;

    // The player's disabled notification categories in force, without the exceptions.
    virtual std::vector<std::string> getDisabledNotifCategories(const std::vector<std::string>& exceptions = {}) {
        (void)exceptions;
        return {};
    }
    // Applies the advanced settings in data to the player's local settings; with
    // "disabledNotifCategories" it also wants push, patches the cached refresh reply and cancels
    // the party reminders when "party" becomes disabled. When that changed anything, shows the
    // loading screen and posts them, calling back when the answer arrives, else calls back at
    // once. Without a callback the loading screen is removed.
    virtual void setShouldSaveAdvanceSettingsOnServer(const Value& data, std::function<void()> callback = {}) {
        (void)data;
        if (callback) callback();
    }

    // Asks the server for the blocked players from startIndex on, appends them to the block list
    // with the server's total and completes with the page's OpponentDetails; fails on an error
    // reply, a reply that is not JSON or a transport failure.
    virtual FuturePtr fetchBlockedUsers(int startIndex = 0) {
        (void)startIndex;
        return Future::failed();
    }
    // Opens the blocked-users screen with the request of its first page.
    virtual void showBlockedUsers(const FuturePtr& blockedFuture) { (void)blockedFuture; }

    // The settings menu.
    virtual void showSettingsScreen() {}

    // The account and settings screens, through the screen manager.
    virtual void showLegalTermsScreen() = 0;
    virtual void showEmailUsernameInputScreen() = 0;
    virtual void showSelectLocaleScreen() = 0;
};

}  // namespace qx
