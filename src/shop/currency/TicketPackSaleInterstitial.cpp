/*
 * Ties the shared sale interstitial to tickets: a fixed Kind supplies the names, the discount
 * getter and the action that opens the ticket shop.
 */
#include "shop/currency/TicketPackSaleInterstitial.h"

#include "core/value/ClassName.h"
#include "server/IPackSaleController.h"
#include "server/IShopController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(TicketPackSaleInterstitial, "shop.currency", [](const std::vector<qx::Value>& a) {
    // Without an argument the record is an empty Value, the same as the constructor's default.
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::TicketPackSaleInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(TicketPackSaleInterstitial);

namespace qx {

const PackSaleInterstitial::Kind TicketPackSaleInterstitial::TICKETS{
    "ticketPackSale", "InterstitialTicketSale", "ticket", &IPackSaleController::getPercentageOffForTickets,
    [](IShopController& shop, const std::string& source) { shop.openTicketShop(source); }};

TicketPackSaleInterstitial::TicketPackSaleInterstitial(Value record) : PackSaleInterstitial(std::move(record), TICKETS) {}

}  // namespace qx
