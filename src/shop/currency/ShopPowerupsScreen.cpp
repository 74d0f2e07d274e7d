/*
 * Rebuilds the power-up tab through init() whenever a list arrives or the orientation changes,
 * each time with a fresh counter header. The counter's text field is registered with
 * PowerUpUIManager only while it is in use on the stage, and _boundCount remembers which field
 * that is. Two flags carry the sale state from one list to the next.
 */
#include "shop/currency/ShopPowerupsScreen.h"

#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "server/IPackSaleController.h"
#include "shop/currency/PowerUpList.h"
#include "shop/currency/ShopPowerUpHeader.h"
#include "ui/PowerUpUIManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(ShopPowerupsScreen, "shop.currency", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::ShopPowerupsScreen>(a.empty() ? std::string() : a[0].toText()));
});
QX_REGISTER_INTERFACE(ShopPowerupsScreen, BaseShopScreen);

namespace qx {

namespace {

// Read once, at construction, to tell the base whether the tab is on sale; without a sale
// controller it is not.
bool powerupSale() {
    IPackSaleController* sales = IPackSaleController::installed();
    return sales && sales->isPowerupSale();
}

}  // namespace

ShopPowerupsScreen::ShopPowerupsScreen(std::string source) : BaseShopScreen(std::move(source), powerupSale()) {}

ShopPowerupsScreen::~ShopPowerupsScreen() { bindCount(false); }

// Drops the previous registration first, so repeated calls with true never leave a field
// registered twice.
void ShopPowerupsScreen::bindCount(bool bound) {
    if (_boundCount) PowerUpUIManager::removeTextfieldInstance(_boundCount);
    _boundCount.reset();
    if (bound && _powerUpHeader) {
        _boundCount = _powerUpHeader->cashValue();
        if (_boundCount) PowerUpUIManager::addTextfieldInstance(_boundCount);
    }
}

void ShopPowerupsScreen::init() {
    if (_powerUpHeader) {
        bindCount(false);
        // The old listeners end before the header is removed, so its removal event cannot reach
        // bindCount() during the rebuild.
        _counterLife.end();
        UIUtils::removeFromParent(_powerUpHeader);
    }
    // Made before the base's init(), since createContent() hands this header to the list.
    _powerUpHeader = std::make_shared<ShopPowerUpHeader>();
    BaseShopScreen::init();
    _powerUpHeader->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { bindCount(true); }, _counterLife);
    _powerUpHeader->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { bindCount(false); }, _counterLife);
    addAdditionalHeader(_powerUpHeader);
    // Covers a header that is already on the stage; if the listener has bound it too, this merely
    // binds it anew.
    if (_powerUpHeader->stage()) bindCount(true);
}

void ShopPowerupsScreen::onAddedToStage() {
    BaseShopScreen::onAddedToStage();
    _orientation = OrientationChangeListener::orientationChanged().add([this] { init(); }, _life);
}

void ShopPowerupsScreen::onRemoved() {
    BaseShopScreen::onRemoved();
    _orientation.disconnect();
}

int ShopPowerupsScreen::getSalePurchaseCount() const {
    IPackSaleController* sales = IPackSaleController::installed();
    return sales ? sales->getSalePurchasesLeftForPowerUps() : 0;
}

void ShopPowerupsScreen::updatePowerupsList(const Value& powerups) {
    _powerupsList = powerups;
    IPackSaleController* sales = IPackSaleController::installed();
    // _isDisplayingPackSale still describes the previous list here, so this must come before
    // init(). If that list was on sale and the sale has ended, the next one is told to convert
    // from it.
    if (_isDisplayingPackSale) _convertFromSale = !_isTabOnSale || !sales || sales->hasSaleForPowerUpsEnded();
    init();
}

void ShopPowerupsScreen::createContent() {
    // Before the first list there is nothing to show, and the sale flags stay as they are.
    if (_powerupsList.isNull()) return;
    IPackSaleController* sales = IPackSaleController::installed();
    _isDisplayingPackSale = _isTabOnSale && sales && !sales->hasSaleForPowerUpsEnded();
    if (_isDisplayingPackSale) _convertFromSale = false;
    _list = std::make_shared<PowerUpList>(_powerupsList, _isDisplayingPackSale, _powerUpHeader, _convertFromSale);
    _content->addChild(_list);
    fadeInContent();
}

}  // namespace qx
