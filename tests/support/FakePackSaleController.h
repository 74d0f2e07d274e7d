/*
 * Replaces the pack sale controller with one whose answers are plain public fields. The
 * constructor installs the object and picks the log; updateSale, updateSaleStatus and
 * displayInterstitialIfNeeded write to that log, while the getters only read fields, apart from
 * the expiration text, which also counts its reads. Nothing links the fields to each other or to
 * the updates: an updateSale call is logged but changes no answer, so a test sets each value it
 * needs.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <map>
#include <set>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IPackSaleController.h"
#include "shop/Playlist.h"

namespace qx::test {

// Records each call as "PackSaleController.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakePackSaleController : public IPackSaleController {
    std::vector<std::string> _own;

public:
    // The reference is bound once, here, and cannot be moved to another log later. A log passed in
    // must outlive this object; without one, entries go to _own.
    explicit FakePackSaleController(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IPackSaleController::install(this); }
    ~FakePackSaleController() override;
    // A copied reference would still point at the log of the source object, and the installed
    // pointer would not follow the copy.
    FakePackSaleController(const FakePackSaleController&) = delete;
    FakePackSaleController& operator=(const FakePackSaleController&) = delete;

    std::vector<std::string>& calls;
    void updateSale(const Value& sale) override {
        calls.push_back("PackSaleController.updateSale:" + Json::stringify(sale));
    }
    void updateSaleStatus(const Value& status) override {
        calls.push_back("PackSaleController.updateSaleStatus:" + Json::stringify(status));
    }
    // Whether the sale's interstitial is due; showing it is recorded.
    bool interstitialDue = false;
    bool shouldDisplayInterstitial() const override { return interstitialDue; }
    bool displayInterstitialIfNeeded() override {
        // Logged even when nothing is due, so the entry alone proves the call and not a showing;
        // the return value tells the two apart. The due flag stays as it was, so a second call
        // gives the same answer.
        calls.push_back("PackSaleController.displayInterstitialIfNeeded");
        return interstitialDue;
    }
    // The price given for a playlist id, else 0.
    int getCurrentPlaylistPrice(const Playlist& playlist) override {
        // Uses find because operator[] would add a zero entry for each id asked about. The price
        // is returned as set: with a price of 100 and a percentOff of 25 for the same id, this
        // returns 100, not 75.
        auto it = prices.find(playlist.getId());
        return it == prices.end() ? 0 : it->second;
    }
    std::map<std::string, int> prices;
    // Whether the playlist id is listed in onSale.
    bool isPlaylistOnSale(const Playlist& playlist) override { return onSale.count(playlist.getId()) > 0; }
    // A solid paint of saleColor, or the tint given.
    ColorTransform getSaleColor() override { return saleTint.value_or(ColorTransform::tint(saleColor, 1)); }
    std::optional<ColorTransform> saleTint;
    std::set<std::string> onSale;
    // Counts its reads.
    std::string getTimestampExpirationText() const override {
        ++expirationReads;
        return expirationText;
    }
    std::string expirationText = "00:10:00";
    // Mutable because the getter that counts is const.
    mutable int expirationReads = 0;
    std::map<std::string, int> percentOff;
    int getPercentOffPlaylistPrice(const Playlist& playlist) override {
        auto it = percentOff.find(playlist.getId());
        return it == percentOff.end() ? 0 : it->second;
    }

    // The timed sale the home screen reads; none by default.
    bool hasSaleStarted() const override { return saleStarted; }
    bool isCoinSale() const override { return coinSale; }
    bool isTicketSale() const override { return ticketSale; }
    bool isPowerupSale() const override { return powerupSale; }
    bool isPlaylistSale() const override { return playlistSale; }
    bool hasSaleForCoinsEnded() const override { return coinsEnded; }
    bool hasSaleForTicketsEnded() const override { return ticketsEnded; }
    bool hasSaleForPowerUpsEnded() const override { return powerUpsEnded; }
    int getPercentageOffForCoins() const override { return coinsOff; }
    int getPercentageOffForTickets() const override { return ticketsOff; }
    int getPercentageOffForPowerups() const override { return powerupsOff; }
    int getPercentageOffForPlaylists() const override { return playlistsOff; }
    bool maxPurchaseSale = false;
    // Returned as they stand, even while maxPurchaseSale is false.
    int coinsLeft = 0, ticketsLeft = 0, powerUpsLeft = 0;
    std::int64_t saleEnd = 0;
    bool isMaxPurchaseSale() const override { return maxPurchaseSale; }
    int getSalePurchasesLeftForCoins() const override { return coinsLeft; }
    int getSalePurchasesLeftForTickets() const override { return ticketsLeft; }
    int getSalePurchasesLeftForPowerUps() const override { return powerUpsLeft; }
    std::int64_t getEndSaleTimestampInSec() const override { return saleEnd; }
    bool saleStarted = false, coinSale = false, ticketSale = false, powerupSale = false, playlistSale = false;
    // These start as true, so a running coin sale takes saleStarted and coinSale set to true and
    // coinsEnded set to false.
    bool coinsEnded = true, ticketsEnded = true, powerUpsEnded = true;
    // Nonzero even with no sale started, so code that reads a percentage without checking the sale
    // flags sees a discount.
    int coinsOff = 30, ticketsOff = 30, powerupsOff = 50, playlistsOff = 25;
    std::uint32_t saleColor = 0xFF3366;
};

}  // namespace qx::test
