#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

class IPreviousOpponentsScreen;
class IAttributionDataProvider;

// What server code asks of the central game object and its screen manager: popups, the home
// and sign-up screens, the loading screen and logout. The game object implements it and
// installs itself when it is created; until then there is no host and these requests go
// nowhere.
class IGameHost {
public:
    virtual ~IGameHost() = default;

    // A one-button error popup with the "OK_BTN" label; callback runs when it is dismissed.
    virtual void showErrorPopup(const std::string& title, const std::string& message, std::function<void()> callback) = 0;
    // A one-button popup with that button label; callback runs however it is dismissed.
    virtual void showOneButtonPopup(const std::string& title, const std::string& text, std::function<void()> callback,
                                    const std::string& buttonText) = 0;
    // The no-network popup, shown again on close while the device has no connection.
    virtual void showNoInternetConnectionPopup() = 0;
    // Whether the no-network popup is the popup on screen.
    virtual bool showsNoInternetConnectionPopup() const { return false; }
    // The server-error popup followed by addedText; the future fails when it is dismissed.
    virtual FuturePtr showServerErrorPopup(const std::string& addedText) = 0;
    // The home screen, with a refresh of the player.
    virtual void showMainScreen() = 0;
    // The welcome (or welcome-back) screen, the history forgotten.
    virtual void showSignupScreen() = 0;
    virtual void removeLoadingScreen() = 0;
    // Logs the player out, reporting the reason as a client error when one is given.
    virtual FuturePtr logout(const std::optional<std::string>& reason) = 0;
    // The logout that follows an account deletion: the server is told the account is gone.
    virtual FuturePtr logout(const std::optional<std::string>& reason, bool didDeleteAccount) {
        (void)didDeleteAccount;
        return logout(reason);
    }
    // The home screen without clearing the game state and without a refresh.
    virtual void showMainScreenNoUpdate() = 0;
    // The network bridge's connection state.
    virtual bool hasInternetConnection() = 0;
    // Deletes the app's pending social-network requests when the player is signed in there.
    virtual void clearFacebookRequests() = 0;
    // Opens the details screen of that song.
    virtual void processYouTubePermalink(const std::string& songId) = 0;
    // The bonus popup of that type and amount.
    virtual void showBonusPopUp(const std::string& type, int amount) = 0;
    // The current screen is the home list.
    virtual bool canDisplayReferralScreen() = 0;
    // Runs callback once, after the next change of the current screen.
    virtual void onNextScreenChange(std::function<void()> callback) = 0;
    // The own profile has active VIP data.
    virtual bool isCurrentUserVip() = 0;
    // The player's display name; empty without a player.
    virtual std::string getUserName() const { return {}; }
    // The loading screen; nothing when it is already shown.
    virtual void showLoadingScreen() = 0;
    // Makes the screen registered under that class name the current one, keeping the previous
    // one in the history when asked.
    virtual void showScreen(const std::string& className, bool keepHistory) = 0;
    // The error popup as showErrorPopup, shown as the device's native alert when the alert
    // bridge exists.
    virtual void showNativeErrorPopup(const std::string& title, const std::string& message,
                                      std::function<void()> callback) = 0;
    // A two-button popup; empty button texts take the popup's defaults, an empty type the
    // default art. Any close other than yes counts as no.
    virtual void showTwoButtonPopup(const std::string& title, const std::string& text, std::function<void()> yes,
                                    std::function<void()> no, const std::string& yesText, const std::string& noText,
                                    const std::string& popupType) = 0;
    // Install attribution; null when there is none.
    virtual IAttributionDataProvider* attributionDataProvider() = 0;

    // Makes the previous-opponents screen, shows it with a push transition and returns it.
    virtual std::shared_ptr<IPreviousOpponentsScreen> showPreviousOpponentsScreen() = 0;
    // The social friends list screen, with a push transition.
    virtual void showFriendListScreen() = 0;
    // Back to the previous screen of the history.
    virtual void showPreviousScreen() = 0;
    // Removes the popup on screen.
    virtual void removePopup() = 0;

    // The popup registered under that class name, made with those arguments; the future ends
    // as the popup closes (completed by its yes, failed otherwise). Failed without a popup.
    virtual FuturePtr showPopUpWithFuture(const std::string& className, std::vector<Value> arguments) {
        (void)className;
        (void)arguments;
        return Future::failed(Value("no popup"));
    }
    // The age-and-gender popup; the future ends once it is removed.
    virtual FuturePtr showAgeGenderPopUp() { return Future::failed(Value("no popup")); }
    // The age-and-gender popup was shown and accepted in this run (true when there is none, so
    // nothing waits for it).
    virtual bool ageGenderPopUpWasDisplayedAndAccepted() { return true; }
    // The answers of the accepted age-and-gender popup (`askedBirthYear` and, when chosen,
    // `askedGender`), cleared by the read; null when there are none.
    virtual Value takeAgeGenderPopUpData() { return Value(); }
    // The popup asking the player to validate an address.
    virtual void showValidateEmailPopUp() {}
    // Purges every holder of the signed-in player's data (the purge of the app's logout).
    virtual void purgeDataOnLogout() {}
    // Ends the game in progress and goes back home, with the error popup when withPopUp is set.
    virtual void cancelQuizAndGoBackHome(bool withPopUp = true) { (void)withPopUp; }
    // Not VIP, the tutorial done and the free VIP trial still there.
    virtual bool shouldShowVipUpsellPromos() const { return false; }
    // Whether the weekly VIP upsell is due (the first ask under VIP upsells sets its flag).
    virtual bool shouldShowWeeklyVipUpsell() { return false; }
    // Whether the signed-in player counts as online.
    virtual bool isCurrentUserOnline() const { return true; }
    // Shows the details of a song (a Song reference), playing its preview at once when asked.
    virtual void showSongDetails(const Value& song, bool startPlayingSong) { (void)song, (void)startPlayingSong; }

    // The installed host; null before the game object exists.
    static IGameHost* installed() { return InstalledSlot<IGameHost>::get(); }
    // Installs host (nullptr removes it).
    static void install(IGameHost* host) { InstalledSlot<IGameHost>::set(host); }
};

}  // namespace qx
