/*
 * Gives the shared final-purchase popup its ticket art frame and title, and registers the class so
 * it can be made by name from arguments.
 */
#include "shop/currency/TicketsFinalPurchaseSalePopup.h"

#include "core/value/ClassName.h"
#include "shop/currency/PackSaleController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(TicketsFinalPurchaseSalePopup, "shop.currency", qx::BaseFinalPurchaseSalePopup::fromArguments<qx::TicketsFinalPurchaseSalePopup>);

namespace qx {

std::string TicketsFinalPurchaseSalePopup::topGraphicFrame() const { return "lastBuyTickets"; }

std::string TicketsFinalPurchaseSalePopup::getTitle(int amount) const { return translate("PARTY_NUM_TICKETS", Value::object({{"num", amount}})); }

// The number alone, as text; 30 stands in when no sale controller is installed.
std::string TicketsFinalPurchaseSalePopup::percentageOff() const {
    const IPackSaleController* sales = IPackSaleController::installed();
    return std::to_string(sales ? sales->getPercentageOffForTickets() : 30);
}

}  // namespace qx
