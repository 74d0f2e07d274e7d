#pragma once

#include "core/value/Value.h"
#include <optional>
#include <string>

#include "platform/InstalledSlot.h"
#include "platform/Signal.h"
#include "platform/display/ColorTransform.h"

namespace qx {

class Playlist;

// What server code and models ask of the sales controller, which implements it and installs
// itself when it is created; until then these calls go nowhere.
class IPackSaleController {
public:
    virtual ~IPackSaleController() = default;

    // Takes the configuration's sale (null ends it) and schedules its start and end.
    virtual void updateSale(const Value& sale) = 0;
    // The playlist's price in coins now: its sale price during a running sale that lists it,
    // else its base price.
    virtual int getCurrentPlaylistPrice(const Playlist& playlist) = 0;
    // Takes the sale's purchase counts of a purchase reply's "status" object.
    virtual void updateSaleStatus(const Value& status) { (void)status; }
    // Whether a running playlist sale gives the playlist a sale price.
    virtual bool isPlaylistOnSale(const Playlist&) { return false; }
    // The whole-number saving of the playlist's sale price on its base price, in percent.
    virtual int getPercentOffPlaylistPrice(const Playlist&) { return 0; }
    // The tint of the running sale's colour; solid 0x0030DC without a sale.
    virtual ColorTransform getSaleColor() { return ColorTransform::tint(DEFAULT_SALE_COLOR, 1); }

    // The timed sale as the home screen's sale button reads it; no sale by default.
    // The sale's start has passed and its end has not.
    virtual bool hasSaleStarted() const { return false; }
    // Whether the sale covers the kind.
    virtual bool isCoinSale() const { return false; }
    virtual bool isTicketSale() const { return false; }
    virtual bool isPowerupSale() const { return false; }
    virtual bool isPlaylistSale() const { return false; }
    // Ended, or limited with no purchase of the kind left.
    virtual bool hasSaleForCoinsEnded() const { return true; }
    virtual bool hasSaleForTicketsEnded() const { return true; }
    virtual bool hasSaleForPowerUpsEnded() const { return true; }
    // The percent off shown for the kind.
    virtual int getPercentageOffForCoins() const { return 30; }
    virtual int getPercentageOffForTickets() const { return 30; }
    virtual int getPercentageOffForPowerups() const { return 50; }
    virtual int getPercentageOffForPlaylists() const { return 25; }
    // Whether the sale limits purchases (a maximum above 0).
    virtual bool isMaxPurchaseSale() const { return false; }
    // Purchases of the kind left in a limited sale; 0 without a sale.
    virtual int getSalePurchasesLeftForCoins() const { return 0; }
    virtual int getSalePurchasesLeftForTickets() const { return 0; }
    virtual int getSalePurchasesLeftForPowerUps() const { return 0; }
    // The sale's end (epoch seconds); 0 without a sale.
    virtual std::int64_t getEndSaleTimestampInSec() const { return 0; }
    // The time left until the sale's end, as the sale countdowns show it; empty by default.
    virtual std::string getTimestampExpirationText() const { return {}; }

    // The sale's own title; none without one.
    virtual std::optional<std::string> getSaleTitle() const { return std::nullopt; }
    // The start has passed and the end (or, limited, every kind's purchases) has come; true
    // without a sale.
    virtual bool hasSaleEnded() const { return true; }
    // Whether the running sale's interstitial is due.
    virtual bool shouldDisplayInterstitial() const { return false; }
    // Shows the sale's interstitial when it is due; whether it did.
    virtual bool displayInterstitialIfNeeded() { return false; }
    // Dispatched whenever the sale's purchase counts change; none by default.
    virtual Signal<>* saleStatusSignal() { return nullptr; }

    static constexpr std::uint32_t DEFAULT_SALE_COLOR = 0x0030DC;

    // The installed one; null while the higher class does not exist.
    static IPackSaleController* installed() { return InstalledSlot<IPackSaleController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IPackSaleController* value) { InstalledSlot<IPackSaleController>::set(value); }
};

}  // namespace qx
