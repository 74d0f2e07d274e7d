#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/InstalledSlot.h"
#include "server/IQuizController.h"
#include "server/ServerCallEvent.h"

namespace qx {

// What server code asks of the interstitial controller. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IInterstitialController {
public:
    // The playlist whose mastery level last went up in a game.
    struct PlaylistInfo {
        std::optional<std::string> name;
        std::optional<std::string> picUrl;
        std::optional<int> numberOfStars;
    };

    virtual ~IInterstitialController() = default;

    // Filters the server's interstitials again for the player's VIP state.
    virtual void onVipStatusChange() = 0;

    // Shows the between-games interstitial chosen for this moment and reports whether a screen
    // was shown; with none to show, closes the slot at once (closeInterstitial of the quiz
    // controller) and reports false.
    virtual bool showInterstitial() {
        if (IQuizController* quiz = IQuizController::installed()) quiz->closeInterstitial();
        return false;
    }
    // The installed one's showInterstitial, or the slot closed at once without one.
    static bool showBetweenGames() {
        if (IInterstitialController* interstitials = installed()) return interstitials->showInterstitial();
        if (IQuizController* quiz = IQuizController::installed()) quiz->closeInterstitial();
        return false;
    }

    // Remembers the playlist whose mastery level rose in this round, for the interstitial after
    // the game.
    virtual void registerPlaylist(const std::string& genreName, const std::string& picUrl, int levelPassed) {
        (void)genreName, (void)picUrl, (void)levelPassed;
    }
    // The playlist info registered for the last game; none after storeStarInterstitialInfo.
    virtual std::optional<PlaylistInfo> getPlaylistInfo() const { return std::nullopt; }
    // Clears the playlist info; 3, 4 or 5 mark that star offer as seen on the player.
    virtual void storeStarInterstitialInfo(int numberOfStars) { (void)numberOfStars; }
    // Tells the server the one-time offer of that type was shown.
    virtual void updateOneTimeOffer(const std::string& offerType) { (void)offerType; }
    // Opens the what-is-VIP popup.
    virtual void showVipPopUp() {}
    // Calls back once with the next advertised playlist of the rotation, or null.
    virtual void getAdvertisedPlaylist(std::function<void(const Value& playlist)> callback) { (void)callback; }
    // Takes the shop's playlist to try for free and calls back with its details' load event;
    // with none, calls back at once with null.
    virtual void consumeAndGetPlaylistInfo(std::function<void(const ServerCallEventPtr&)> callback,
                                           const std::optional<std::string>& deviceType = std::nullopt) {
        (void)deviceType;
        if (callback) callback(nullptr);
    }
    // The VIP-versus-coins choice; completes when the player chose VIP, fails when coins.
    virtual FuturePtr showVipVsBuyAccessInterstitial() { return Future::failed(Value("no interstitial")); }
    // Shows the VIP-versus-limited-parties interstitial; succeeds when the player chooses VIP,
    // fails when the player declines (at once while there is none to show).
    virtual FuturePtr showVipVsLimitedPartiesInterstitial() { return Future::failed(Value("no interstitial")); }
    // Shows the special-party interstitial of the party (a Party reference) and tracks its
    // promotion display.
    virtual void showSpecialPartyInterstitial(const Value& party) { (void)party; }
    // Shows the choice between VIP and deleting games; its future fails when the player chose
    // to delete games and succeeds otherwise (never settles by default).
    virtual FuturePtr showVipVsDeleteGamesInterstitial() { return std::make_shared<TriggerFuture>(); }
    // The VIP interstitials of the playlist choice. The choice one's future fails when the
    // player keeps to the own playlists; the limited-playlists one's fails when the player
    // declines; null while there is none to show.
    virtual FuturePtr showVipVsChooseInterstitial() { return nullptr; }
    virtual void showVipShuffleInterstitial() {}
    virtual FuturePtr showVIPVsLimitedPlaylistsInterstitial() { return nullptr; }
    // The sale interstitials of coins ("packSale"), tickets ("ticketPackSale"), power-ups
    // ("powerupPackSale") and playlists ("playlistPackSale"), shown outside the game flow.
    virtual void showStandalonePackSaleInterstitial() {}
    virtual void showStandaloneTicketPackSaleInterstitial() {}
    virtual void showStandalonePowerupPackSaleInterstitial() {}
    virtual void showStandalonePlaylistPackSaleInterstitial() {}
    // The bundle interstitial of the running bundle, opened for the bundle of that global id.
    virtual void showStandaloneGlobalPackInterstitial(const std::string& globalId) { (void)globalId; }
    // The VIP-ended interstitial of the fifteenth day ("vip15thDay").
    virtual void showVIP15thDayInterstitial() {}
    // The first-edition notice ("qx1ToQx2"), keeping the previous screen.
    virtual void showQX1Interstitial() {}
    // The VIP trial offer ("vipTrialOffer") with its promotion display.
    virtual void showVIPTrialOfferInterstitial() {}
    // The installed one; null while the higher class does not exist.
    static IInterstitialController* installed() { return InstalledSlot<IInterstitialController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IInterstitialController* value) { InstalledSlot<IInterstitialController>::set(value); }
};

}  // namespace qx
