#pragma once

#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/display/ColorTransform.h"
#include "shop/currency/BaseShopPopup.h"
#include "ui/navigation/scroll/ICustomPagingScrollController.h"

namespace qx {

class ShopPopupController;

// The power-up popup: the power-up packs bought with coins, one per page, the buy button
// priced for the pack in the middle. Too few coins slide the coin popup in instead. Its future
// completes once, when it goes in whatever way, with whether a pack was bought.
class PowerUpShopPopUp final : public BaseShopPopup, public ICustomPagingScrollController {
public:
    static constexpr const char* VIEW = "popups_ShopPowerUpPopUp";
    static constexpr const char* ROW = "popups_PowerUpItemDescription";
    // Design pixels between a row's power-ups and its savings badge.
    static constexpr double BADGE_GAP = 10;
    // How far past its row's end a sale badge may move for a longer amount: the row stands 40 in
    // from its list's right edge.
    static constexpr double BADGE_MARGIN = 32;
    static constexpr const char* TRACKING_NAME = "powerup shop popup";
    static constexpr const char* PAGE_NAME = "shop powerups popup";
    static constexpr const char* EMPTY_LIST_ERROR = "PowerUpShopPopUp.refreshPowerups passed an empty array";
    static constexpr double ITEM_HEIGHT = 184;
    static constexpr double TOP_PADDING_DIVISOR = 6;
    static constexpr double MID_PADDING_DIVISOR = 7;
    static constexpr double BOTTOM_PADDING_DIVISOR = 4;

    PowerUpShopPopUp(const FuturePtr& future, std::weak_ptr<ShopPopupController> controller, std::string source);
    ~PowerUpShopPopUp() override;

    // Shows an offer list (an empty one only logs and clears the price).
    void refreshPowerups(const Value& list);
    void didPage(const Point& page) override;
    // Touches scroll the list again (after the coin popup slid back out).
    void restoreScrolling();
    // Touches no longer scroll the list (while the coin popup is slid over it).
    void pauseScrolling();
    // Makes the back key dismiss this popup again (a coin popup slid over it took it).
    void claimBackKey();

    FuturePtr future() const { return _future; }
    bool hasBoughtPowerUp() const { return _hasBoughtPowerUp; }
    bool isOnSale() const { return _isOnSale; }
    int currentPage() const { return _currentPage; }
    double powerupPerCoins() const { return powerupPerCoinsRate; }
    const std::shared_ptr<DisplayObjectContainer>& view() const { return _view; }
    const std::string& source() const { return _source; }

    // The power-ups per coin of the first pack.
    double powerupPerCoinsRate = 0;

protected:
    void addedToStage() override;
    bool dismissPopup() override;
    void addListeners();

private:
    void readSaleState();
    // A title that one line holds only well below its size takes two lines, what is under it
    // moving down within the popup.
    void placeTitleLines();
    void setupTopGraphic();
    void configureSaleButton(bool onSale);
    void buildList();
    DisplayObjectPtr makeDescription(const Value& offer, int index);
    void onBuyButtonClick();
    // Runs once when the popup goes: the controller told, the scroller detached, the future completed.
    void finish();

    std::shared_ptr<TriggerFuture> _future;
    std::weak_ptr<ShopPopupController> _controller;
    std::string _source;
    Value _powerupPacks;
    bool _hasBoughtPowerUp = false;
    // A purchase is under way.
    bool _purchasing = false;
    bool _builtDuringSale = false;
    bool _listPending = false;
    bool _finished = false;
    double _topGraphicAddedHeight = 0;
    int _currentPage = 0;
};

}  // namespace qx
