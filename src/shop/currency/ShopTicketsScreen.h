#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "ui/navigation/BaseShopScreen.h"
#include "ui/navigation/IShopListScreen.h"

namespace qx {

class TicketsList;
class TextField;

// The ticket tab of the shop: the frame around a TicketsList, the header showing the ticket
// balance in place of the coins; rebuilt by every ticket list update.
class ShopTicketsScreen : public BaseShopScreen, public IShopListScreen {
public:
    static constexpr const char* TICKETS_HEADER_FRAME = "ticketsShop";

    explicit ShopTicketsScreen(std::string source);
    ~ShopTicketsScreen() override;

    void init() override;
    void updateTicketsList(const Value& tickets) override;
    std::string getTabName() const override { return TICKETS_TAB; }
    std::string getTrackingName() const override { return "shop ticket"; }

    bool isDisplayingPackSale() const { return _isDisplayingPackSale; }
    bool convertFromSale() const { return _convertFromSale; }
    const std::shared_ptr<TicketsList>& list() const { return _list; }
    const MovieClipPtr& ticketsCounter() const { return _ticketsCounter; }

protected:
    void onAddedToStage() override;
    void onRemoved() override;
    int getSalePurchaseCount() const override;
    void createContent() override;
    // The header has no coin counter.
    void onAddHeader() override {}
    void onRemoveHeader() override {}

private:
    void bindTickets(bool bound);

    Value _ticketsList;
    bool _isDisplayingPackSale = false;
    bool _convertFromSale = false;
    std::shared_ptr<TicketsList> _list;
    MovieClipPtr _ticketsCounter;
    std::shared_ptr<TextField> _boundTickets;
    ScopedConnection _orientation;
    Lifetime _counterLife;
};

}  // namespace qx
