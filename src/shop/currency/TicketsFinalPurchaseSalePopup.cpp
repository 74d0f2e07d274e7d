#include "shop/currency/TicketsFinalPurchaseSalePopup.h"

#include "core/async/TriggerFuture.h"
#include "core/value/ClassName.h"
#include "opponents/ICurrencyManager.h"
#include "shop/currency/PackSaleController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(TicketsFinalPurchaseSalePopup, "shop.currency", [](const std::vector<qx::Value>& a) {
    auto future = a.empty() ? nullptr : a[0].as<qx::TriggerFuture>();
    const qx::Value list = a.size() > 1 ? a[1] : qx::Value();
    return std::static_pointer_cast<qx::Object>(
        qx::BaseFinalPurchaseSalePopup::create<qx::TicketsFinalPurchaseSalePopup>(std::move(future), qx::PackSaleInfo::fromValue(list.at(0))));
});

namespace qx {

namespace {

std::string translate(const std::string& key, const Value& values) {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key, values) : key;
}

std::string storePrice(const Value& offer, bool original) {
    ICurrencyManager* prices = ICurrencyManager::installed();
    if (!prices) return {};
    return original ? prices->getOriginalPriceFromSaleForDisplay(offer) : prices->getPriceForDisplay(offer);
}

}  // namespace

void TicketsFinalPurchaseSalePopup::configureView(MovieClip& view) { view.gotoAndStop(2); }

void TicketsFinalPurchaseSalePopup::configureHeader() { addPowerupsHeader(false); }

std::string TicketsFinalPurchaseSalePopup::oldPrice() const { return storePrice(_offer, true); }

std::string TicketsFinalPurchaseSalePopup::newPrice() const { return storePrice(_offer, false); }

std::string TicketsFinalPurchaseSalePopup::topGraphicFrame() const { return "lastBuyTickets"; }

std::string TicketsFinalPurchaseSalePopup::getTitle(int amount) const {
    return translate("PARTY_NUM_TICKETS", Value::object({{"num", amount}}));
}

std::string TicketsFinalPurchaseSalePopup::percentageOff() const {
    const IPackSaleController* sales = IPackSaleController::installed();
    return std::to_string(sales ? sales->getPercentageOffForTickets() : 30);
}

}  // namespace qx
