#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/display/ColorTransform.h"
#include "shop/currency/BaseShopPopup.h"
#include "ui/navigation/scroll/ICustomPagingScrollController.h"

namespace qx {

class ShopPopupController;

// The coin popup: the coin packs under a line saying how many coins are missing and for what,
// opened on the first pack that covers the shortfall. Its future completes after a purchase and
// the header's count-up, fails with the purchase's error, or with "NO_CLICKED" when the player
// declines or the popup goes without a purchase; it settles once.
class CoinShopPopUp final : public BaseShopPopup, public ICustomPagingScrollController {
public:
    static constexpr const char* VIEW = "popups_ShopCoinPopUp";
    static constexpr const char* ROW = "popups_CoinItemDescription";
    static constexpr const char* TRACKING_NAME = "coin shop popup";
    static constexpr const char* PAGE_NAME = "coin shop popup";
    static constexpr const char* NO_CLICKED = "NO_CLICKED";
    static constexpr const char* NULL_PROPERTIES_ERROR = "CoinShopPopUp.onBuyButtonClick - null properties";
    static constexpr double ITEM_HEIGHT = 177.15;
    // Design pixels between a row's coins and its savings badge.
    static constexpr double BADGE_GAP = 10;
    // How far past its row's end a sale badge may move for a longer amount: the row stands 40 in
    // from its list's right edge.
    static constexpr double BADGE_MARGIN = 32;

    // What the coins are missing for, as the opener gave it.
    enum class PurchaseKind { Playlist, PowerUps, Practice, Other, None };

    CoinShopPopUp(const FuturePtr& future, Value purchase, std::weak_ptr<ShopPopupController> controller,
                  std::string source, bool shouldAnimateIn = true);
    ~CoinShopPopUp() override;

    // Shows an offer list (at once on the stage, else when added).
    void refreshCoins(const Value& list);
    void didPage(const Point& page) override;
    // Removes the header and animates out; the dismissal follows.
    void close();

    static PurchaseKind kindOf(const Value& purchase);
    // The line explaining the missing coins; empty when there is none.
    static std::string lineFor(const Value& purchase, std::int32_t coinsNeeded);

    FuturePtr future() const { return _future; }
    std::int32_t coinsNeeded() const { return _coinsNeeded; }
    std::int32_t coinsPerDollar() const { return _coinsPerDollar; }
    int currentPage() const { return _currentPage; }
    bool isOnSale() const { return _isOnSale; }
    bool purchasing() const { return _purchasing; }
    const std::shared_ptr<DisplayObjectContainer>& view() const { return _view; }

protected:
    void addedToStage() override;
    void animateIn(std::function<void()> callback = nullptr) override;
    bool dismissPopup() override;

private:
    void readSaleState();
    // A title that one line holds only well below its size takes two lines, what is under it
    // moving down within the popup.
    void placeTitleLines();
    void setupTopGraphic();
    void configureSaleButton(bool onSale);
    void buildList();
    // Where the list opens on the chosen page: at its rest, or the nearest place to it where
    // the window's edges cut no row's line.
    double openingTop(int chosen) const;
    DisplayObjectPtr makeDescription(const Value& offer, int index);
    void onBuyButtonClick();
    void decline();
    // Runs once when the popup leaves: the controller told, the scroller and taps dropped, and
    // without a running purchase the future failed with "NO_CLICKED".
    void finish();

    std::shared_ptr<TriggerFuture> _future;
    Value _purchase;
    std::weak_ptr<ShopPopupController> _controller;
    std::string _source;
    bool _shouldAnimateIn = true;
    Value _coinPacks;
    std::int32_t _coinsNeeded = 0;
    std::int32_t _coinsPerDollar = 0;
    bool _builtDuringSale = false;
    bool _listPending = false;
    bool _purchasing = false;
    bool _dismissed = false;
    bool _finished = false;
    double _topGraphicAddedHeight = 0;
    int _currentPage = 0;
};

}  // namespace qx
