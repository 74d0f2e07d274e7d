#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IInterstitialController.h"

namespace qx::test {

// Records each call as "InterstitialController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeInterstitialController : public IInterstitialController {
    std::vector<std::string> _own;

public:
    explicit FakeInterstitialController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IInterstitialController::install(this); }
    ~FakeInterstitialController() override;
    FakeInterstitialController(const FakeInterstitialController&) = delete;
    FakeInterstitialController& operator=(const FakeInterstitialController&) = delete;

    std::vector<std::string>& calls;
    // Records the call; closes the slot at once (the quiz controller's closeInterstitial) while
    // closeAtOnce is set, else the test closes it; reports showsScreen.
    bool showInterstitial() override {
        calls.push_back("InterstitialController.showInterstitial");
        if (closeAtOnce) IInterstitialController::showInterstitial();
        return showsScreen;
    }
    bool closeAtOnce = true;
    // What showInterstitial reports: whether it put a screen up.
    bool showsScreen = true;
    void showVIP15thDayInterstitial() override { calls.push_back("InterstitialController.showVIP15thDayInterstitial"); }
    void showQX1Interstitial() override { calls.push_back("InterstitialController.showQX1Interstitial"); }
    void showSpecialPartyInterstitial(const Value& party) override {
        calls.push_back("InterstitialController.showSpecialPartyInterstitial");
        specialParty = party;
    }
    // The party of the last special-party interstitial.
    Value specialParty;
        void onVipStatusChange() override {
        calls.push_back("InterstitialController.onVipStatusChange");
    }
    // Records the call and hands out vipVsDeleteGames, settled by the test.
    FuturePtr showVipVsDeleteGamesInterstitial() override {
        calls.push_back("InterstitialController.showVipVsDeleteGamesInterstitial");
        vipVsDeleteGames = std::make_shared<TriggerFuture>();
        return vipVsDeleteGames;
    }
    TriggerFuturePtr vipVsDeleteGames;
    void registerPlaylist(const std::string& genreName, const std::string& picUrl, int levelPassed) override {
        calls.push_back("InterstitialController.registerPlaylist:" + genreName + "/" + picUrl + "/" +
                        std::to_string(levelPassed));
    }
    void showStandalonePackSaleInterstitial() override {
        calls.push_back("InterstitialController.showStandalonePackSaleInterstitial");
    }
    void showStandaloneTicketPackSaleInterstitial() override {
        calls.push_back("InterstitialController.showStandaloneTicketPackSaleInterstitial");
    }
    void showStandalonePowerupPackSaleInterstitial() override {
        calls.push_back("InterstitialController.showStandalonePowerupPackSaleInterstitial");
    }
    void showStandaloneGlobalPackInterstitial(const std::string& globalId) override {
        calls.push_back("InterstitialController.showStandaloneGlobalPackInterstitial:" + globalId);
    }
    void showStandalonePlaylistPackSaleInterstitial() override {
        calls.push_back("InterstitialController.showStandalonePlaylistPackSaleInterstitial");
    }
    // The VIP interstitials of the playlist choice, settled by the test.
    TriggerFuturePtr vipVsChoose;
    FuturePtr showVipVsChooseInterstitial() override {
        calls.push_back("InterstitialController.showVipVsChooseInterstitial");
        vipVsChoose = std::make_shared<TriggerFuture>();
        return vipVsChoose;
    }
    void showVIPTrialOfferInterstitial() override {
        calls.push_back("InterstitialController.showVIPTrialOfferInterstitial");
    }
    void showVipShuffleInterstitial() override { calls.push_back("InterstitialController.showVipShuffleInterstitial"); }
    TriggerFuturePtr vipVsLimitedPlaylists;
    FuturePtr showVIPVsLimitedPlaylistsInterstitial() override {
        calls.push_back("InterstitialController.showVIPVsLimitedPlaylistsInterstitial");
        vipVsLimitedPlaylists = std::make_shared<TriggerFuture>();
        return vipVsLimitedPlaylists;
    }
    // Settled by the test; a new pending one for each showing.
    TriggerFuturePtr vipVsLimitedParties;
    FuturePtr showVipVsLimitedPartiesInterstitial() override {
        calls.push_back("InterstitialController.showVipVsLimitedPartiesInterstitial");
        vipVsLimitedParties = std::make_shared<TriggerFuture>();
        return vipVsLimitedParties;
    }
};

}  // namespace qx::test
