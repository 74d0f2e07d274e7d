/*
 * Sells power-up packs for coins from a paged list. refreshPowerups() stores the offers and
 * buildList() lays out a row per pack, at once when on stage, otherwise from addedToStage().
 * didPage() then keeps _currentPage, which decides both the price on the buy button and the pack
 * that onBuyButtonClick() takes. A tap either hands over to the coin popup through the controller
 * or starts a purchase whose result dismisses the popup. Dismissal and removal from the stage both
 * end in finish(), which completes the future once.
 */
#include "shop/currency/PowerUpShopPopUp.h"

#include <cmath>

#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "server/IGameHost.h"
#include "server/IPackSaleController.h"
#include "shop/ShopController.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PackSaleUtil.h"
#include "shop/currency/PowerUpPack.h"
#include "shop/currency/ShopPopUpUtils.h"
#include "shop/currency/ShopPopupController.h"
#include "tracking/IAttributionDataProvider.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS(PowerUpShopPopUp, "shop.currency");

namespace qx {

namespace {

using U = ShopPopUpUtils;

// A null future, or one that is not a TriggerFuture, cannot be completed from here, so a new one
// takes its place; the outcome is then seen through future(), not through the one passed in.
std::shared_ptr<TriggerFuture> powerUpShopPopUpTriggerOf(const FuturePtr& future) {
    if (auto trigger = std::dynamic_pointer_cast<TriggerFuture>(future)) return trigger;
    return std::make_shared<TriggerFuture>();
}

}  // namespace

PowerUpShopPopUp::PowerUpShopPopUp(const FuturePtr& future, std::weak_ptr<ShopPopupController> controller,
                                   std::string source)
    : BaseShopPopup(std::string(TRACKING_NAME)),
      _future(powerUpShopPopUpTriggerOf(future)),
      _controller(std::move(controller)),
      _source(std::move(source)) {
    readSaleState();
    // Keeps the sale state the popup was made with, so buildList() knows later whether a sale look
    // may have to come off again.
    _builtDuringSale = _isOnSale;
    _view = ClipLibrary::instance().create(VIEW);
    if (auto view = std::dynamic_pointer_cast<MovieClip>(_view)) view->stop();
    if (auto top = _view->getChildByName("topGraphic")) _topGraphicAddedHeight = std::abs(top->x());
    setupTopGraphic();
    MobilePopUpUtils::sizePopup(*_view);
    U::setText(_view->getDescendantAs<TextField>("title"), "POWER_UP_HEADER", {}, true);
    placeTitleLines();
    if (auto coins = _view->getDescendantAs<TextField>("coinAmount"))
        FontManager::setFormatedText(coins, std::to_string(U::userCash()));
    MobilePopUpUtils::positionViewToAnimateIn(*_view, _topGraphicAddedHeight);
    addListeners();
    // Covers a removal that did not go through dismissPopup(), so that the future still completes.
    // The target test ignores removals of other display objects.
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        // Taken away by the screen manager (another popup, a screen change).
        if (e.target() == this && !isRemoved()) finish();
    }, _life);
}

PowerUpShopPopUp::~PowerUpShopPopUp() = default;

void PowerUpShopPopUp::placeTitleLines() {
    // The balance goes down by the title's second line, and the list as far as the balance
    // reaches into it, down to the buy button.
    U::titleOnTwoLinesAboveList(*_view, "coinAmount", {"coinIcon", "coinAmount"}, "scrollArea", "purchaseButton",
                                LIST_EDGE_REACH);
}

void PowerUpShopPopUp::readSaleState() { BaseShopPopup::readSaleState(&IPackSaleController::isPowerupSale); }

void PowerUpShopPopUp::setupTopGraphic() { showSaleTopGraphic("powerUp", "powerUpSale"); }

void PowerUpShopPopUp::addListeners() {
    for (const char* name : {"purchaseButton", "purchaseButtonSale"}) {
        // Both buttons share one handler and start hidden; configureSaleButton() picks between
        // them once there are offers.
        auto button = _view->getChildByName(name);
        addClickCallback(button, [this] { onBuyButtonClick(); });
        U::show(button, false);
    }
}

void PowerUpShopPopUp::configureSaleButton(bool onSale) { showBuyButton("purchaseButton", "purchaseButtonSale", onSale); }

void PowerUpShopPopUp::addedToStage() {
    addChild(_view);
    addPowerupsHeader(false);
    animateIn();
    if (_listPending) buildList();
}

// The list is stored before it is checked, so after an empty one didPage() ignores every page and
// a buy tap only logs a warning. With offers, the first pack's price is written at once, even when
// the rows have to wait for the stage.
void PowerUpShopPopUp::refreshPowerups(const Value& list) {
    _powerupPacks = list;
    const Value::List* packs = list.asList();
    auto plain = std::dynamic_pointer_cast<MovieClip>(_view->getChildByName("purchaseButton"));
    if (!packs || packs->empty()) {
        Logger::deprecatedError(EMPTY_LIST_ERROR);
        if (plain)
            if (auto price = plain->getDescendantAs<TextField>("price")) FontManager::setFormatedText(price, "");
        return;
    }
    if (plain) plain->gotoAndStop("normal");
    configureSaleButton(_isOnSale);
    if (plain)
        if (auto price = plain->getDescendantAs<TextField>("price"))
            FontManager::setFormatedText(price, UIUtils::getFormattedNumber(PowerUpPack(packs->front()).price));
    if (stage()) {
        buildList();
        return;
    }
    _listPending = true;
}

void PowerUpShopPopUp::buildList() {
    _listPending = false;
    const Value::List* packs = _powerupPacks.asList();
    if (!packs || packs->empty()) return;
    if (_builtDuringSale) {
        // A sale that ended since the popup was made loses its look.
        readSaleState();
        setupTopGraphic();
        configureSaleButton(_isOnSale);
    }
    removeList();
    // Goes back to the first pack, since _currentPage may still belong to the replaced list: page
    // 3 would lie past the end of a new list of two.
    didPage(Point{0, 0});
    auto scrollArea = std::dynamic_pointer_cast<DisplayObjectContainer>(_view->getChildByName("scrollArea"));
    if (!scrollArea) return;
    // Rows inherit the scroll area's scale, so its width is turned back into its own units: 600 at
    // scale 1.5 gives 400. It is measured before the rows are added, as a container's width covers
    // its children.
    const double width = scrollArea->width() / (scrollArea->scaleX() != 0 ? scrollArea->scaleX() : 1);
    _scrollableContent = std::make_shared<Sprite>();
    _scrollableContent->setName("scrollableContent");
    double y = MID_PADDING_DIVISOR;
    // Holds one threshold per pack: this one for the first, then one from each later row. The
    // second row starts at 7 + 184/6 + 184 = 221.67, so its threshold is 221.67 - 184/7 - 11.5,
    // about 183.88; the ones after it follow 184 apart.
    _thresholds = {MID_PADDING_DIVISOR};
    _scrollableContent->addChild(getItemContainer(ITEM_HEIGHT / TOP_PADDING_DIVISOR, width, y));
    y += ITEM_HEIGHT / TOP_PADDING_DIVISOR;
    for (std::size_t i = 0; i < packs->size(); ++i) {
        auto container = getItemContainer(ITEM_HEIGHT, width, y);
        container->setName("item" + std::to_string(i));
        // A row whose art is missing still gets its empty container, so row positions and pack
        // indexes stay in step.
        if (auto description = makeDescription((*packs)[i], static_cast<int>(i))) container->addChild(description);
        _scrollableContent->addChild(container);
        if (i >= 1) _thresholds.push_back(y - ITEM_HEIGHT / MID_PADDING_DIVISOR - 11.5);
        y += ITEM_HEIGHT;
    }
    _scrollableContent->addChild(getItemContainer(ITEM_HEIGHT / BOTTOM_PADDING_DIVISOR, width, y));
    auto self = std::dynamic_pointer_cast<PowerUpShopPopUp>(shared_from_this());
    // The popup owns the scroller, so the scroller gets only a weak pointer back; a shared one
    // would keep both alive for good.
    _scroller = std::make_shared<CustomPagingScrollController>(std::weak_ptr<ICustomPagingScrollController>(self));
    _scroller->setHorizontalScrollingEnabled(false);
    _scroller->setDisplayVerticalScrollbar(false);
    _scroller->setPagingEnabled(true);
    createViewPort(*scrollArea, _view->scaleY());
    scrollArea->addChild(_scrollableContent);
    addScrollTop(scrollArea);
    addScrollBottom(scrollArea);
    _containerViewport.height *= _view->scaleY();
    addScrolling();
}

// Rows must be made in list order: index 0 sets powerupPerCoinsRate, and the later rows split
// their amounts into paid and free by it. Returns null when the row art cannot be created.
DisplayObjectPtr PowerUpShopPopUp::makeDescription(const Value& offer, int index) {
    auto description = ClipLibrary::instance().create(ROW);
    if (!description) return nullptr;
    description->stop();
    const PowerUpPack pack(offer);
    // Frames count from 1 and packs from 0, so the first pack shows frame 1.
    if (auto picture = description->getDescendantAs<MovieClip>("powerup")) picture->gotoAndStop(index + 1);
    auto savings = description->getChildByName("savingsBackground");
    auto percentage = description->getDescendantAs<TextField>("percentage");
    // The badge needs both a differing old price on the pack and a running sale. From 300 down to
    // 200 is 33.3 percent off, shown as 33.
    if (pack.isOnSale() && _isOnSale) {
        if (savings) savings->setColorTransform(_saleColor);
        // Cut to a whole percentage.
        const int off = pack.originalPrice != 0 ? static_cast<int>(100.0 * (pack.originalPrice - pack.price) /
                                                                   pack.originalPrice)
                                                : 0;
        if (percentage) FontManager::setFormatedText(percentage, UIUtils::formatPercent(off));
    } else {
        U::show(savings, false);
        U::show(percentage, false);
        U::show(description->getChildByName("offText"), false);
        // Reached with a sale price on the pack but no sale on for the popup; it is logged only if
        // the sale controller has no current sale either.
        if (pack.isOnSale())
            if (PackSaleController* sales = PackSaleController::instance(); sales && !sales->currentSale())
                sales->logMissingSaleData();
    }
    auto amount = description->getDescendantAs<TextField>("amount");
    auto text = description->getDescendantAs<TextField>("text");
    const double dollars = std::ceil(static_cast<double>(pack.price));
    if (index == 0) {
        powerupPerCoinsRate = dollars > 0 ? pack.amount / dollars : 0;
        U::setText(amount, "COIN_POPUP_POWERUP_TEXT",
                   Value::object({{"value", UIUtils::getFormattedNumber(pack.amount)}}));
        U::show(text, false);
    } else {
        // What the pack holds beyond the first pack's rate counts as free. If the first gives 10
        // for 20 coins, the rate is 0.5, so 60 for 100 coins reads as 50 plus 10 free. The clamp
        // keeps a pack with a worse rate at 0 free, and a first price of 0 makes the rate 0 and
        // later packs wholly free.
        const double rawFree = std::trunc(pack.amount - powerupPerCoinsRate * dollars);
        const int free = static_cast<int>(std::max(0.0, std::min<double>(rawFree, pack.amount)));
        U::setText(amount, "COIN_POPUP_POWERUP_TEXT",
                   Value::object({{"value", UIUtils::getFormattedNumber(pack.amount - free)}}));
        if (free > 0)
            U::setText(text, free == 1 ? "INCLUDES_N_FREE_POWERUP" : UIUtils::countKey("INCLUDES_N_FREE_POWERUPS", free),
                       Value::object({{"amount", UIUtils::getFormattedNumber(free)}}), true);
        else
            U::show(text, false);
    }
    ShopPopUpUtils::endAmountBeforeBadge(*description, BADGE_GAP, 0, "powerup");
    const double height = description->height();
    description->setX(40);
    description->setY((ITEM_HEIGHT - height) / 2);
    ShopPopUpUtils::centerItemInContainer(*description, height);
    if (pack.isOnSale() && _isOnSale) {
        PackSaleUtil::writeRowOffWord(*description);
        // The badge grown for a longer word leans into the amount's room, or moves on for it.
        ShopPopUpUtils::endAmountBeforeBadge(*description, BADGE_GAP, BADGE_MARGIN, "powerup");
    }
    return description;
}

// Called for a page change and by buildList() for the first pack. Only page.y counts, cut to a
// whole index; one outside the list leaves the selection and the prices as they were.
void PowerUpShopPopUp::didPage(const Point& page) {
    const Value::List* packs = _powerupPacks.asList();
    const int index = static_cast<int>(page.y);
    if (!packs || index < 0 || index >= static_cast<int>(packs->size())) return;
    _currentPage = index;
    const Value& offer = (*packs)[static_cast<std::size_t>(index)];
    const PowerUpPack pack(offer);
    configureSaleButton(pack.isOnSale() && _isOnSale);
    if (auto price = _view->getDescendantAs<TextField>("purchaseButton.price"))
        FontManager::setFormatedText(price, UIUtils::getFormattedNumber(pack.price));
    // The sale button's prices are written only while it shows, so configureSaleButton() has to
    // come first.
    auto sale = std::dynamic_pointer_cast<DisplayObjectContainer>(_view->getChildByName("purchaseButtonSale"));
    if (sale && sale->visible()) {
        if (auto price = sale->getDescendantAs<TextField>("newPrice"))
            FontManager::setFormatedText(price, UIUtils::getFormattedNumber(pack.price));
        if (auto old = sale->getDescendantAs<TextField>("oldPrice"))
            FontManager::setFormatedText(old, std::to_string(pack.originalPrice));
    }
}

void PowerUpShopPopUp::onBuyButtonClick() {
    // A purchase under way takes no second one.
    if (_purchasing) return;
    const Value::List* packs = _powerupPacks.asList();
    if (!packs || _currentPage >= static_cast<int>(packs->size())) {
        Logger::warn("PowerUpShopPopUp.onBuyButtonClick", "tried to buy a null product");
        return;
    }
    // Kept apart from the list, because refreshPowerups() may replace _powerupPacks while the
    // purchase runs and the callbacks still need the offer that was bought.
    const Value offer = (*packs)[static_cast<std::size_t>(_currentPage)];
    const PowerUpPack pack(offer);
    // A balance equal to the price is enough. With 80 coins and a price of 100 no purchase starts:
    // the list stops scrolling and the coin popup gets the offer that was wanted.
    if (U::userCash() < pack.price) {
        U::playSound(SoundBundler::SoundButtonClick);
        pauseScrolling();
        if (auto controller = _controller.lock()) controller->transitionFromPowerupsToCoins(offer, _source);
        return;
    }
    ShopController* shop = ShopController::instance();
    if (!shop) return;
    const FuturePtr purchase = shop->makePowerUpPurchase(offer, PAGE_NAME, _source);
    // Set before the callbacks are attached, so that onResult can clear it even if the purchase
    // has already ended by then.
    _purchasing = true;
    if (ScreenManager* screens = U::screens()) screens->showLoadingScreen();
    U::playSound(SoundBundler::SoundPurchase);
    const Guard alive = _life.guard();
    // Tracking needs only the captured offer, so it runs even when the popup is gone; the member
    // is touched only under the guard. The flag must be set before onResult dismisses the popup,
    // because finish() completes the future with it.
    purchase->onSuccess([this, alive, offer] {
        if (IGameHost* host = IGameHost::installed())
            if (IAttributionDataProvider* attribution = host->attributionDataProvider())
                attribution->trackCreditsPurchase("powerup", offer.get("productId").toText(),
                                                  static_cast<double>(offer.get("amount").toInt()),
                                                  offer.get("price").toNumber());
        if (!alive.expired()) _hasBoughtPowerUp = true;
    });
    purchase->onResult([this, alive] {
        if (!alive.expired()) {
            _purchasing = false;
            dismissPopup();
        }
        // Stands outside the guard: the loading screen belongs to the screen manager and would
        // stay up if the popup went before the purchase ended.
        if (ScreenManager* screens = U::screens()) screens->removeLoadingScreen();
    });
}

void PowerUpShopPopUp::pauseScrolling() {
    if (_scroller) _scroller->pauseScrolling();
}

void PowerUpShopPopUp::restoreScrolling() {
    if (_scroller) _scroller->resumeScrolling();
}

// Does nothing for a popup that is removed or displaced, which must not take the back key from
// whatever is in front. The registered callback can outlive the popup, hence the guard.
void PowerUpShopPopUp::claimBackKey() {
    if (isRemoved() || isDisplaced()) return;
    const Guard alive = _life.guard();
    NativeApplicationBackButtonUtil::registerDismissCallback(NativeApplicationBackButtonUtil::makeCallback(
        [this, alive](Event&) {
            if (!alive.expired()) dismissPopup();
        }));
}

// Click callbacks go first, so no tap can start a purchase while the popup closes. The result is
// the base class's answer, whatever finish() still had to do.
bool PowerUpShopPopUp::dismissPopup() {
    removeAllClickCallbacks();
    if (auto controller = _controller.lock()) controller->powerupsPopupDestroyed(this);
    const bool ran = BaseShopPopup::dismissPopup();
    finish();
    return ran;
}

// The flag is set before anything else, so a call that comes back in from the controller or the
// future returns at once. The future completes last, when the scroller is already detached and
// _hasBoughtPowerUp is final.
void PowerUpShopPopUp::finish() {
    if (_finished) return;
    _finished = true;
    removeAllClickCallbacks();
    if (auto controller = _controller.lock()) controller->powerupsPopupDestroyed(this);
    if (_scroller) _scroller->removeScrollControll();
    _future->complete(Value(_hasBoughtPowerUp));
}

}  // namespace qx
