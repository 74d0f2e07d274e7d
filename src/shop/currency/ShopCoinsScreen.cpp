/*
 * Shows the coin packs and follows the sale as it starts or ends. updateCashList stores the packs,
 * works out whether the screen is leaving a sale and calls init; createContent builds the
 * CoinsList from that stored state. A change of orientation calls init too, reusing the same
 * packs.
 */
#include "shop/currency/ShopCoinsScreen.h"

#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "server/IPackSaleController.h"
#include "shop/currency/CoinsList.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(ShopCoinsScreen, "shop.currency", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::ShopCoinsScreen>(a.empty() ? std::string() : a[0].toText()));
});
QX_REGISTER_INTERFACE(ShopCoinsScreen, BaseShopScreen);

namespace qx {

namespace {

// No installed sale controller counts as no sale.
bool coinSale() {
    IPackSaleController* sales = IPackSaleController::installed();
    return sales && sales->isCoinSale();
}

}  // namespace

ShopCoinsScreen::ShopCoinsScreen(std::string source) : BaseShopScreen(std::move(source), coinSale()) {}

ShopCoinsScreen::~ShopCoinsScreen() = default;

void ShopCoinsScreen::onAddedToStage() {
    BaseShopScreen::onAddedToStage();
    _orientation = OrientationChangeListener::orientationChanged().add([this] { init(); }, _life);
}

void ShopCoinsScreen::onRemoved() {
    BaseShopScreen::onRemoved();
    // Connected on each arrival on stage, so it is released here to keep an off-stage screen from
    // rebuilding.
    _orientation.disconnect();
}

int ShopCoinsScreen::getSalePurchaseCount() const {
    IPackSaleController* sales = IPackSaleController::installed();
    return sales ? sales->getSalePurchasesLeftForCoins() : 0;
}

void ShopCoinsScreen::updateCashList(const Value& cash) {
    _cashList = cash;
    IPackSaleController* sales = IPackSaleController::installed();
    // Must precede init, since createContent overwrites `_isDisplayingPackSale`. If a sale was on
    // display and has ended, the new list gets false for the sale and true for the conversion.
    if (_isDisplayingPackSale) _convertFromSale = !_isTabOnSale || !sales || sales->hasSaleForCoinsEnded();
    init();
}

void ShopCoinsScreen::createContent() {
    // Nothing is built until there are packs.
    if (_cashList.isNull()) return;
    IPackSaleController* sales = IPackSaleController::installed();
    _isDisplayingPackSale = _isTabOnSale && sales && !sales->hasSaleForCoinsEnded();
    if (_isDisplayingPackSale) _convertFromSale = false;
    // The list gets its own deep copy, so its changes cannot reach `_cashList`, which later
    // rebuilds read again.
    _list = std::make_shared<CoinsList>(_cashList.deepCopy(), _source, _isDisplayingPackSale, _convertFromSale);
    _content->addChild(_list);
    fadeInContent();
}

}  // namespace qx
