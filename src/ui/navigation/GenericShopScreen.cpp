/*
 * Builds the shop header on top of the base screen's header and ties its counters to the coin and
 * power-up managers. makeHeader first drops the previous header's bindings and listeners, lets the
 * base build a new one, adds the shop parts and ends in the coins-only look. Coins are bound when
 * the header reaches the stage, power-ups when setHeaderFrame selects their look, and both are
 * released when the header leaves the stage or the screen is destroyed.
 */
#include "ui/navigation/GenericShopScreen.h"

#include "core/native/DeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IShopController.h"
#include "ui/CashAmountUIManager.h"
#include "ui/ISoundManager.h"
#include "ui/PowerUpUIManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"

namespace qx {

namespace {

// Lower code asks by name whether a screen is a shop screen.
const bool registered [[maybe_unused]] =
    ClassName::registerClass(typeid(GenericShopScreen), "GenericShopScreen", "ui.navigation") &&
    ClassName::registerInterface(typeid(GenericShopScreen), typeid(ISpecialEventBlockingScreen));

}  // namespace

GenericShopScreen::GenericShopScreen(std::string source) : _source(std::move(source)) {}

GenericShopScreen::~GenericShopScreen() {
    bindCoinField(false);
    bindPowerUpField(false);
}

void GenericShopScreen::makeHeader() {
    bindCoinField(false);
    bindPowerUpField(false);
    _headerLife.end();
    // The shop screens' header may show no title.
    const bool untitled = _headerText.empty();
    // With no title, the base builds the header from a single space; emptying the text again
    // afterwards makes the next rebuild take this same path.
    if (untitled) _headerText.assign(1, ' ');
    GenericScreen::makeHeader();
    if (untitled) _headerText.clear();
    if (!_header) return;
    if (untitled)
        if (auto title = _header->headerText()) title->setText("");
    // Measured before the shop parts are added, so they do not count towards headerWidth().
    _headerWidth = _header->width();
    MovieClipPtr parts = ClipLibrary::instance().create(HEADER_LINKAGE);
    // An empty clip keeps the steps below running: both counters are then looked up as null and
    // stay unbound.
    if (!parts) parts = std::make_shared<MovieClip>();
    parts->setName("shopParts");
    _header->addChild(parts);
    for (const char* hidden : {"searchField", "regionFlag"})
        if (auto part = parts->getChildByName(hidden)) part->setVisible(false);
    // A title widened on a tablet keeps clear of the counters.
    if (DeviceUtil::isTablet()) _header->fitTitle();
    if (auto coins = coinCounter()) {
        ButtonHelper::setupButton(coins);
        coins->addEventListener(MouseEvent::CLICK, [this] {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
            if (IShopController* shop = IShopController::installed()) shop->openCashShop(_source);
        }, _headerLife);
    }
    _header->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == _header.get()) bindCoinField(true);
    }, _headerLife);
    _header->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == _header.get()) {
            bindCoinField(false);
            bindPowerUpField(false);
        }
    }, _headerLife);
    // setHeaderFrame returns early on an unchanged frame, and _headerFrame may already be
    // "coinsShop" from its initial value or the last header. Emptying it makes the call run and
    // hide the new header's power-up counter.
    _headerFrame.clear();
    setHeaderFrame(COINS_FRAME);
}

std::shared_ptr<MovieClip> GenericShopScreen::coinCounter() const {
    return _header ? _header->getDescendantAs<MovieClip>("shopParts.coins") : nullptr;
}

std::shared_ptr<MovieClip> GenericShopScreen::powerUpCounter() const {
    return _header ? _header->getDescendantAs<MovieClip>("shopParts.powerUps") : nullptr;
}

std::shared_ptr<TextField> GenericShopScreen::titleField() const { return _header ? _header->headerText() : nullptr; }

void GenericShopScreen::setHeaderFrame(const std::string& frame) {
    if (frame == _headerFrame) return;
    _headerFrame = frame;
    const bool powerUps = frame == POWER_UPS_FRAME;
    if (auto counter = powerUpCounter()) counter->setVisible(powerUps);
    bindPowerUpField(powerUps);
}

// Unregisters the old field before looking up the current header's, so repeated calls leave at
// most one registered; a missing counter or field leaves _boundCoins null.
void GenericShopScreen::bindCoinField(bool bound) {
    if (_boundCoins) CashAmountUIManager::removeInstance(_boundCoins);
    _boundCoins.reset();
    if (!bound) return;
    auto counter = coinCounter();
    _boundCoins = counter ? counter->getDescendantAs<TextField>("cashValue") : nullptr;
    if (_boundCoins) CashAmountUIManager::addInstance(_boundCoins);
}

void GenericShopScreen::bindPowerUpField(bool bound) {
    if (_boundPowerUps) PowerUpUIManager::removeTextfieldInstance(_boundPowerUps);
    _boundPowerUps.reset();
    if (!bound) return;
    auto counter = powerUpCounter();
    _boundPowerUps = counter ? counter->getDescendantAs<TextField>("value") : nullptr;
    if (_boundPowerUps) PowerUpUIManager::addTextfieldInstance(_boundPowerUps);
}

}  // namespace qx
