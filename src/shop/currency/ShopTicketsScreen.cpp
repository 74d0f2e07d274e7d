/*
 * Shows the ticket tab, rebuilt through init() on each new list and on orientation changes while
 * on the stage. The ticket counter belongs to the header's own art, so it is looked up anew after
 * the base's init(), and its text field is registered with TicketsUIManager. The stored list
 * outlives each rebuild, as do the flags that say whether the last list was on sale.
 */
#include "shop/currency/ShopTicketsScreen.h"

#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "server/IPackSaleController.h"
#include "shop/currency/TicketsList.h"
#include "ui/TicketsUIManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(ShopTicketsScreen, "shop.currency", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::ShopTicketsScreen>(a.empty() ? std::string() : a[0].toText()));
});
QX_REGISTER_INTERFACE(ShopTicketsScreen, BaseShopScreen);

namespace qx {

namespace {

bool ticketSale() {
    IPackSaleController* sales = IPackSaleController::installed();
    return sales && sales->isTicketSale();
}

}  // namespace

ShopTicketsScreen::ShopTicketsScreen(std::string source) : BaseShopScreen(std::move(source), ticketSale()) {}

ShopTicketsScreen::~ShopTicketsScreen() { bindTickets(false); }

// _boundTickets keeps the exact field that was registered, so it can be withdrawn even after the
// counter has been replaced.
void ShopTicketsScreen::bindTickets(bool bound) {
    if (_boundTickets) TicketsUIManager::removeTextfieldInstance(_boundTickets);
    _boundTickets.reset();
    if (bound && _ticketsCounter) {
        _boundTickets = _ticketsCounter->getDescendantAs<TextField>("numTicketsText");
        if (_boundTickets) TicketsUIManager::addTextfieldInstance(_boundTickets);
    }
}

void ShopTicketsScreen::init() {
    // The old counter is unbound and its listeners ended before the base rebuilds, so none of its
    // events can alter the new binding.
    if (_ticketsCounter) {
        bindTickets(false);
        _counterLife.end();
    }
    BaseShopScreen::init();
    // Cleared before the early returns, so a missing header or counter leaves no stale clip
    // behind.
    _ticketsCounter.reset();
    if (!_header) return;
    // The frame is chosen before the lookup, as the counter is sought among what that frame shows.
    _header->gotoAndStop(TICKETS_HEADER_FRAME);
    _ticketsCounter = _header->getDescendantAs<MovieClip>("tickets");
    if (!_ticketsCounter) return;
    // Bound at once without waiting for an event; the listeners then follow the counter off and
    // onto the stage.
    bindTickets(true);
    _ticketsCounter->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { bindTickets(true); }, _counterLife);
    _ticketsCounter->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { bindTickets(false); }, _counterLife);
}

void ShopTicketsScreen::onAddedToStage() {
    BaseShopScreen::onAddedToStage();
    _orientation = OrientationChangeListener::orientationChanged().add([this] { init(); }, _life);
}

void ShopTicketsScreen::onRemoved() {
    BaseShopScreen::onRemoved();
    _orientation.disconnect();
}

int ShopTicketsScreen::getSalePurchaseCount() const {
    IPackSaleController* sales = IPackSaleController::installed();
    return sales ? sales->getSalePurchasesLeftForTickets() : 0;
}

void ShopTicketsScreen::updateTicketsList(const Value& tickets) {
    _ticketsList = tickets;
    IPackSaleController* sales = IPackSaleController::installed();
    // Judged by the list shown until now, hence before init(). After a sale list, a missing sale
    // controller counts as an ended sale.
    if (_isDisplayingPackSale) _convertFromSale = !_isTabOnSale || !sales || sales->hasSaleForTicketsEnded();
    init();
}

void ShopTicketsScreen::createContent() {
    if (_ticketsList.isNull()) return;
    IPackSaleController* sales = IPackSaleController::installed();
    _isDisplayingPackSale = _isTabOnSale && sales && !sales->hasSaleForTicketsEnded();
    // A list on sale clears the conversion mark, so it is set again only by a later update that
    // finds the sale over.
    if (_isDisplayingPackSale) _convertFromSale = false;
    // The list works on its own deep copy, so nothing it changes reaches _ticketsList, from which
    // an orientation change builds again.
    _list = std::make_shared<TicketsList>(_ticketsList.deepCopy(), _source, _isDisplayingPackSale, _convertFromSale);
    _content->addChild(_list);
    fadeInContent();
}

}  // namespace qx
