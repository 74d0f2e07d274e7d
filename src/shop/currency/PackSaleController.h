#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "server/AbstractController.h"
#include "server/IPackSaleController.h"
#include "shop/currency/PackSale.h"
#include "shop/currency/SaleStatus.h"

namespace qx {

// The one holder of the current timed sale and of the player's sale-price purchases in it.
// Every decision that depends on the clock reads the server clock in whole seconds: a sale
// runs after its start second up to and including its end second. Around a sale's start and
// end it refreshes the shop data, and it shows at most one sale interstitial per tracking
// session. Made by the game object and installed while it lives.
class PackSaleController final : public AbstractController, public IPackSaleController {
public:
    static constexpr const char* DEFAULT_SALE_COLOR_STRING = "0x0030DC";
    static constexpr const char* HOME_SCREEN = "PvpListScreen";
    static constexpr const char* MISSING_SALE_MESSAGE = "PackSaleController._currentSale is null but the pack was on sale";
    // Seconds after a sale's start at which its start refresh runs.
    static constexpr std::int64_t START_REFRESH_MARGIN = 2;

    // The installed controller; null while there is none.
    static PackSaleController* instance();

    PackSaleController();
    ~PackSaleController() override;
    PackSaleController(const PackSaleController&) = delete;
    PackSaleController& operator=(const PackSaleController&) = delete;

    // Replaces the sale (null: none) and schedules its refreshes.
    void updateSale(const Value& saleObject) override;
    // Posts the status request of that sale; completes with the reply once it was applied.
    FuturePtr fetchSaleSatus(const std::string& saleId);
    // Applies data.status, else data, to the status, then fires saleStatusUpdated.
    void updateSaleStatus(const Value& data) override;
    // Fired after every status update.
    Signal<> saleStatusUpdated;

    bool hasSaleStarted() const override;
    bool hasSaleEnded() const override;
    std::int64_t getStartSaleTimestampInSec() const;
    std::int64_t getEndSaleTimestampInSec() const override;

    // Whether the sale covers the kind, whatever the clock says.
    bool isCoinSale() const override { return _currentSale && _currentSale->isCoinSale(); }
    bool isTicketSale() const override { return _currentSale && _currentSale->isTicketSale(); }
    bool isPowerupSale() const override { return _currentSale && _currentSale->isPowerUpSale(); }
    bool isPlaylistSale() const override { return _currentSale && _currentSale->isPlaylistSale(); }
    bool isMaxPurchaseSale() const override { return _currentSale && _currentSale->maxPurchases() > 0; }

    // max(0, the limit - the purchases of the kind); 0 without a sale.
    int getSalePurchasesLeftForCoins() const override;
    int getSalePurchasesLeftForTickets() const override;
    int getSalePurchasesLeftForPowerUps() const override;
    // Ended, or limited, covering the kind and with no purchases of it left.
    bool hasSaleForCoinsEnded() const override;
    bool hasSaleForTicketsEnded() const override;
    bool hasSaleForPowerUpsEnded() const override;

    int getPercentageOffForCoins() const override;
    int getPercentageOffForTickets() const override;
    int getPercentageOffForPowerups() const override;
    int getPercentageOffForPlaylists() const override;

    // Whether a running playlist sale lists a price for the playlist.
    bool isPlaylistOnSale(const Playlist& playlist) override;
    // The sale price while on sale, else the base price.
    int getCurrentPlaylistPrice(const Playlist& playlist) override;
    // (base - sale price) x 100 / base, cut; 0 when not on sale or without a base price.
    int getPercentOffPlaylistPrice(const Playlist& playlist) override;
    std::string getTimestampExpirationText() const override;

    // The sale's tint; the solid default for no sale or a sale without a colour.
    ColorTransform getSaleColor() override;
    // The colour text as received; "0x0030DC" without one.
    std::string getSaleColorString() const;
    std::optional<std::string> getSaleTitle() const override;
    Signal<>* saleStatusSignal() override { return &saleStatusUpdated; }
    const PackSalePtr& currentSale() const { return _currentSale; }
    const SaleStatus& status() const { return _status; }
    // How many sale interstitials this run showed.
    std::int32_t interstitialCount() const { return _interstitialCount; }

    // The step has not run in this tracking session, the sale runs and home is current.
    bool shouldDisplayInterstitial() const override;
    // Opens the next kind's sale interstitial once per tracking session; true when it ran.
    bool displayInterstitialIfNeeded() override;
    // Reports a pack shown at a sale price while no sale is known.
    void logMissingSaleData();

private:
    std::int64_t now() const;
    // The sale's state by the clock; none without a sale.
    bool isEnded() const;
    void refresh();
    int purchasesLeft(std::int32_t purchased) const;
    bool kindEnded(bool covers, int left) const;

    PackSalePtr _currentSale;
    SaleStatus _status;
    Timer _startRefresh;
    Timer _endRefresh;
    bool _saleEventSeen = false;
    std::int32_t _interstitialCount = 0;
    Lifetime _lifetime;
};

}  // namespace qx
