#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Loop.h"
#include "platform/display/ColorTransform.h"
#include "shop/currency/BaseShopPopup.h"
#include "ui/navigation/scroll/ICustomPagingScrollController.h"

namespace qx {

class ShopPopupController;
class TextField;

// The ticket popup: a free-ticket row while a rewarded video is available or its wait runs
// (counting down every second), then one row per ticket offer bought with real money. After a
// purchase the ticket header counts up and the popup closes. However it goes (a no button, the
// overlay, the back key, a purchase, or another popup taking its place) it stops its countdown
// and its listening, tells the controller and completes its future.
class TicketShopPopUp final : public BaseShopPopup, public ICustomPagingScrollController {
public:
    static constexpr const char* VIEW = "popups_ShopCoinPopUp";
    static constexpr const char* ROW = "popups_TicketItemDescription";
    static constexpr const char* TRACKING_NAME = "ticket shop popup";
    static constexpr const char* PAGE_NAME = "ticket shop popup";
    static constexpr const char* FREE = "FREE";
    static constexpr const char* TIMER = "TIMER";
    static constexpr double ITEM_HEIGHT = 177.15;
    static constexpr TimeMs COUNTDOWN_MS = 1000;

    TicketShopPopUp(const FuturePtr& future, std::weak_ptr<ShopPopupController> controller, std::string source);
    ~TicketShopPopUp() override;

    // Shows the ticket offers (at once on the stage, else when added); a new list replaces the rows.
    void refreshPack(const Value& packs);
    void didPage(const Point& page) override;
    // _freeStatus for the row of that page.
    void getFreeStatus(int row);
    void ableFreeButton();
    void disableFreeButton();

    FuturePtr future() const { return _future; }
    // "FREE", "TIMER" or the offer of each page.
    const std::vector<Value>& pageRows() const { return _pageRows; }
    const Value& freeStatus() const { return _freeStatus; }
    int currentPage() const { return _currentPage; }
    double ticketPerCash() const { return _ticketPerCash; }
    bool countdownRunning() const { return _videoAdTimer.active(); }
    bool listeningToVideo() const { return _videoState.connected(); }
    const std::shared_ptr<DisplayObjectContainer>& view() const { return _view; }

protected:
    void addedToStage() override;
    bool dismissPopup() override;

private:
    void readSaleState();
    void setupTopGraphic();
    // The view's body text stays empty: what stands below it moves up into its room and the
    // background ends as much higher, less the room a title on two lines takes of it.
    void closeUpBodyText();
    void buildRows();
    DisplayObjectPtr makeFreeRow(bool waiting);
    DisplayObjectPtr makeOfferRow(const Value& offer, int k);
    void writeCountdown();
    void onCountdownTick();
    void onVideoStateChanged();
    void stopCountdown();
    void onYes();
    void buy();
    void showButtons(bool yesSale);
    // Runs once when the popup goes.
    void finish();

    std::shared_ptr<TriggerFuture> _future;
    std::weak_ptr<ShopPopupController> _controller;
    std::string _source;
    Value _packs;
    std::vector<Value> _pageRows;
    Value _freeStatus;
    bool _builtDuringSale = false;
    bool _listPending = false;
    bool _rowsBuilt = false;
    bool _finished = false;
    // A purchase is under way.
    bool _purchasing = false;
    double _ticketPerCash = 0;
    double _topGraphicAddedHeight = 0;
    int _currentPage = 0;
    std::shared_ptr<TextField> _videoAdText;
    double _videoTextY = 0;
    double _videoTextHeight = 0;
    Timer _videoAdTimer;
    ScopedConnection _videoState;
};

}  // namespace qx
