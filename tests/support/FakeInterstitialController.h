#pragma once

#include <functional>
#include <memory>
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
    // The star-offer playlist that getPlaylistInfo answers.
    std::optional<PlaylistInfo> playlistInfo;
    std::optional<PlaylistInfo> getPlaylistInfo() const override { return playlistInfo; }
    void storeStarInterstitialInfo(int numberOfStars) override {
        calls.push_back("InterstitialController.storeStarInterstitialInfo:" + std::to_string(numberOfStars));
        playlistInfo.reset();
    }
    void updateOneTimeOffer(const std::string& offerType) override {
        calls.push_back("InterstitialController.updateOneTimeOffer:" + offerType);
    }
    void showVipPopUp() override { calls.push_back("InterstitialController.showVipPopUp"); }
    // The callbacks of the playlist requests, kept for the test to answer.
    std::function<void(const Value&)> advertisedPlaylist;
    void getAdvertisedPlaylist(std::function<void(const Value& playlist)> callback) override {
        calls.push_back("InterstitialController.getAdvertisedPlaylist");
        advertisedPlaylist = std::move(callback);
    }
    std::function<void(const ServerCallEventPtr&)> playlistDetails;
    // Whether the shop holds a playlist to try; without one the callback is answered at once.
    bool hasPlaylistToTry = true;
    void consumeAndGetPlaylistInfo(std::function<void(const ServerCallEventPtr&)> callback,
                                   const std::optional<std::string>& deviceType = std::nullopt) override {
        calls.push_back("InterstitialController.consumeAndGetPlaylistInfo:" + deviceType.value_or("none"));
        if (!hasPlaylistToTry) {
            if (callback) callback(nullptr);
            return;
        }
        playlistDetails = std::move(callback);
    }
    // Answers the details request with that reply text.
    void answerPlaylistDetails(const std::string& reply) {
        auto event = std::make_shared<ServerCallEvent>(std::string(ServerCallEvent::COMPLETE),
                                                       ServerCallEvent::Loader{reply, static_cast<std::int64_t>(reply.size())});
        auto callback = std::move(playlistDetails);
        playlistDetails = nullptr;
        if (callback) callback(event);
    }
    // Settled by the test; a new pending one for each showing.
    TriggerFuturePtr vipVsBuyAccess;
    FuturePtr showVipVsBuyAccessInterstitial() override {
        calls.push_back("InterstitialController.showVipVsBuyAccessInterstitial");
        vipVsBuyAccess = std::make_shared<TriggerFuture>();
        return vipVsBuyAccess;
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
