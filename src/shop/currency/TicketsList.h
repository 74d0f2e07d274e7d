#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Loop.h"
#include "platform/display/Shape.h"
#include "shop/currency/PackSaleInfo.h"
#include "shop/currency/ShopListView.h"

namespace qx {

class TextField;

// The rows of the shop's ticket tab: a heading, the free ticket for a rewarded video (its look
// follows the video service), the thank-you crate and up to six ticket packs sold for real
// money. Runs the video flow (ad consent first in the EU) and the pack purchases; rebuilds its
// rows each time it enters the display tree.
class TicketsList : public ShopListView {
public:
    static constexpr const char* ART = "ticketShopFull";
    static constexpr const char* HEADING_ART = "shop_ShopHeadingTextfield";
    static constexpr int MAX_PACK_ROWS = 6;
    static constexpr TimeMs TICKET_TIMER_MS = 500;
    // The longest wait for a video after the consent popup; then the loading screen goes.
    static constexpr TimeMs CONSENT_WAIT_MS = 10000;
    static constexpr const char* PAGE_NAME = "shop ticket";
    static constexpr const char* MISSING_PACK = "Couldn't find ticket item for clicked position";
    static constexpr const char* AVAILABLE_FRAME = "videoADAvailable";
    static constexpr const char* CHARGING_FRAME = "videoADCharging";
    static constexpr const char* EMPTY_FRAME = "videoADEmpty";

    TicketsList(Value ticketsList, std::string source, bool isOnSale, bool convertFromSale);
    ~TicketsList() override;

    const Value& ticketsList() const { return _ticketsList; }
    const Value& thankYouItem() const { return _thankYouItem; }
    std::int32_t amountPerDollar() const { return _amountPerDollar; }
    const std::vector<PackSaleInfo>& salePacks() const { return _salePacks; }
    const std::vector<MovieClipPtr>& ticketsItems() const { return _ticketsItems; }
    const MovieClipPtr& container() const { return _container; }
    bool ticketTimerRunning() const { return _ticketTimer.active(); }
    bool waitingForVideo() const { return _consentWait.active(); }

    // A tap on the pack at position (-1: the crate).
    void buy(int position);
    // The video flow; tapped plays the click sound.
    void startVideoFlow(bool tapped);

private:
    void build();
    void onRemoved();
    void drawFreeRow();
    // The free row's title at its style's size on one line up to the row's button; a longer
    // language's takes two lines (smaller only as far as both lines and the description below
    // them fit the row), the description moved down under them.
    static void fitFreeTitle(MovieClip& row);
    // On a tablet, the free row's button of its frame (free, countdown or greyed out) at the
    // wider row's end, where the packs' buttons are.
    static void placeFreeRowButton(MovieClip& row);
    void tickCountdown();
    void endConsentWait();
    DisplayObjectPtr setupRow(const MovieClipPtr& row, int position);
    void refreshAndReopen();

    Value _ticketsList;
    Value _thankYouItem;
    std::string _source;
    bool _isOnSale = false;
    bool _convertFromSale = false;
    std::int32_t _amountPerDollar = 0;
    bool _isAlreadyDrawn = false;
    bool _freeTitleFitted = false;
    MovieClipPtr _headingClip;
    std::shared_ptr<TextField> _heading;
    MovieClipPtr _container;
    std::vector<PackSaleInfo> _salePacks;
    std::vector<MovieClipPtr> _ticketsItems;
    std::vector<DisplayObjectPtr> _purchaseButtonsAnimation;
    Timer _ticketTimer;
    Timer _consentWait;
    ScopedConnection _videoState;
    ScopedConnection _consentState;
    Lifetime _freeLife;
    Lifetime _life;
};

}  // namespace qx
