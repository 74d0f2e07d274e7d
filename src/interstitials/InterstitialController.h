#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "interstitials/Interstitial.h"
#include "platform/Lifetime.h"
#include "server/IInterstitialController.h"
#include "server/ServerCallEvent.h"

namespace qx {

class InterstitialManager;

// What fills the slot between games: the VIP upsells first, else the rotation's pick (swapped
// for an upsell where upsells apply), shown through the screen manager, or the waiting game
// flow signalled at once. Also the standalone show operations of the other interstitials, the
// star-offer playlist, the advertised and new playlists, the try-for-free playlist and the
// counting operations the conditions read.
class InterstitialController : public IInterstitialController {
public:
    // Sets instance() and installs itself.
    InterstitialController();
    ~InterstitialController() override;
    InterstitialController(const InterstitialController&) = delete;
    InterstitialController& operator=(const InterstitialController&) = delete;

    // The one made last; null when none lives.
    static InterstitialController* instance();

    // Chooses and shows the slot's interstitial; true when a screen was shown. Whenever none is,
    // the waiting flow is signalled at once (closeInterstitial of the quiz controller), once.
    bool showInterstitial() override;
    // Re-applies the rotation's stored server list with the current VIP state.
    void onVipStatusChange() override;

    // Counting operations.
    static bool userJustDidAPerfect();
    static bool userMissedOnly3rdQuestion();
    static bool userCanAffordAPlaylist();
    static bool userCanSeeNewPlaylists();
    static int nonRandomPvpCount();
    static int challengesCount();

    // Star offer.
    void registerPlaylist(const std::string& genreName, const std::string& picUrl, int levelPassed) override;
    // Absent after storeStarInterstitialInfo.
    std::optional<PlaylistInfo> getPlaylistInfo() const override { return _playlistInfo; }
    // Clears the playlist info; 3, 4 or 5 mark that star interstitial as seen.
    void storeStarInterstitialInfo(int numberOfStars) override;
    // Tells the server the one-time offer of that type was used; on success asks for the
    // player's update.
    void updateOneTimeOffer(const std::string& offerType) override;
    void showVipPopUp() override;

    // Advertised and new playlists; each callback is called once, unless the request fails.
    void getAdvertisedPlaylist(std::function<void(const Value& playlist)> callback) override;
    void getNewPlaylists(std::function<void(const Value& playlists)> callback);
    void logFeaturedPlaylistEvent(const std::string& ref, const std::string& type);
    // Takes the shop's playlist to try for free and fetches its details for callback; without
    // one, calls back at once with null.
    void consumeAndGetPlaylistInfo(std::function<void(const ServerCallEventPtr&)> callback,
                                   const std::optional<std::string>& deviceType = std::nullopt) override;

    // Standalone show operations.
    void showStandalonePowerupPackSaleInterstitial() override;
    void showStandaloneTicketPackSaleInterstitial() override;
    void showStandalonePlaylistPackSaleInterstitial() override;
    void showStandalonePackSaleInterstitial() override;
    void showStandaloneGlobalPackInterstitial(const std::string& trackingId) override;
    void showSpecialPartyInterstitial(const Value& party) override;
    void showVipShuffleInterstitial() override;
    FuturePtr showVipVsBuyAccessInterstitial() override;
    FuturePtr showVipVsDeleteGamesInterstitial() override;
    FuturePtr showVipVsChooseInterstitial() override;
    FuturePtr showVipVsLimitedPartiesInterstitial() override;
    FuturePtr showVIPVsLimitedPlaylistsInterstitial() override;
    void showVIPTrialOfferInterstitial() override;
    void showVIP15thDayInterstitial() override;
    void showQX1Interstitial() override;

    // The uniform source in [0, 1) of the upsell swap (the app's Random by default).
    void setRandomSource(std::function<double()> source) { _random = std::move(source); }

    // The VIP feedback offer was chosen in this run.
    bool vipFeedbackInterstitalDisplayed = false;

private:
    InterstitialPtr chooseInterstitial(bool processed, bool upsellApplies);
    InterstitialPtr swapForUpsell(const InterstitialPtr& pick, bool processed, bool upsellApplies);
    // Shows record (none: the flow signalled); true when a screen came up.
    bool show(const InterstitialPtr& record, bool early);
    void removePlaylistToTry();
    static InterstitialManager* manager();

    std::optional<PlaylistInfo> _playlistInfo = PlaylistInfo{};
    std::function<double()> _random;
    Lifetime _life;
};

}  // namespace qx
