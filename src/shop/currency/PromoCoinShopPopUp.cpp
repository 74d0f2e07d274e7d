/*
 * Runs two purchases in a row from one tap: onBuy buys the coin pack, its success buys the
 * playlist, and onPlaylistReply settles `_future` and closes the popup. Each step arrives in a
 * callback that may come after the popup has been destroyed, so the `_life` guard is tested first.
 * However the popup leaves, gone does the final cleanup and tells the controller once.
 */
#include "shop/currency/PromoCoinShopPopUp.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "quiz/Genre.h"
#include "server/ServerCallEvent.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "shop/ShopController.h"
#include "shop/currency/CoinPack.h"
#include "shop/currency/PackSaleUtil.h"
#include "shop/currency/ShopPopUpUtils.h"
#include "shop/currency/ShopPopupController.h"
#include "ui/CoinsHeader.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS(PromoCoinShopPopUp, "shop.currency");

namespace qx {

namespace {

using U = ShopPopUpUtils;

// Only a TriggerFuture can be settled from here. A null or any other kind of future is replaced by
// a new one, so `_future` is never null; it can be reached through future().
std::shared_ptr<TriggerFuture> promoCoinShopPopUpTriggerOf(const FuturePtr& future) {
    if (auto trigger = std::dynamic_pointer_cast<TriggerFuture>(future)) return trigger;
    return std::make_shared<TriggerFuture>();
}

}  // namespace

// Only the last character counts: an id ending in "13" gives 3, while endings such as "8", "0" or
// a letter fall outside 1 to 7 and give 0.
int PromoCoinShopPopUp::frameFor(const std::string& productId) {
    if (productId.empty()) return 0;
    const char last = productId.back();
    const int digit = last - '0';
    return digit > 0 && digit < 8 ? digit : 0;
}

PromoCoinShopPopUp::PromoCoinShopPopUp(const FuturePtr& future, Value playlist, Value coinPack,
                                       std::weak_ptr<ShopPopupController> controller, std::string source,
                                       bool /*shouldAnimateIn*/, std::function<void()> purchaseCallback)
    : BaseShopPopup(std::string(TRACKING_NAME)),
      _future(promoCoinShopPopUpTriggerOf(future)),
      _purchase(std::move(playlist)),
      _coinPack(std::move(coinPack)),
      _controller(std::move(controller)),
      _source(std::move(source)),
      _purchaseCallback(std::move(purchaseCallback)) {
    _view = getView();
    if (auto top = _view->getDescendantAs<MovieClip>("topGraphic")) top->gotoAndStop("coins");
    const CoinPack pack(_coinPack);
    auto view = std::dynamic_pointer_cast<MovieClip>(_view);
    if (view) {
        // Frame 0 means no match, and the clip is then stopped where it stands rather than left
        // playing.
        if (const int frame = frameFor(pack.productId)) view->gotoAndStop(frame);
        else view->stop();
    }
    U::setText(_view->getDescendantAs<TextField>("coinsAmountTextfield"), "NUMBER_OF_COINS",
               Value::object({{"n", std::to_string(pack.amount)}}));
    U::setText(_view->getDescendantAs<TextField>("title"), "CASH_HEADER");
    U::setText(_view->getDescendantAs<TextField>("text"), "TO_GET_THIS_PLAYLIST_YOU_NEED");
    U::setText(_view->getDescendantAs<TextField>("oneTimeOffer"), "ONE_TIME_ONLY_OFFER");
    if (auto price = _view->getDescendantAs<TextField>("button.priceTextNew"))
        FontManager::setFormatedText(price, U::priceForDisplay(_coinPack));
    if (auto old = _view->getDescendantAs<TextField>("button.priceTextOld"))
        FontManager::setFormatedText(old, U::originalPriceForDisplay(_coinPack));
    // The badge always says 50 %, whatever the two prices are.
    Logger::customError(ErrorType::ERROR_COULDNT_GET_PRICE, DISCOUNT_ERROR);
    if (auto percentage = _view->getDescendantAs<TextField>("savings.percentage"))
        FontManager::setFormatedText(percentage, UIUtils::formatPercent(50));
    if (auto savings = _view->getDescendantAs<DisplayObjectContainer>("savings")) PackSaleUtil::writeCentredOffWord(*savings, BADGE_TEXT_RADIUS);
    if (auto needed = _view->getDescendantAs<TextField>("coinsNeededTextfield")) {
        // A purchase that is not a Genre shows a price of 0.
        const auto genre = _purchase.as<Genre>();
        FontManager::setFormatedText(needed, std::to_string(genre ? genre->getPrice() : 0));
    }
    MobilePopUpUtils::sizePopup(*_view);
    MobilePopUpUtils::positionViewToAnimateIn(*_view, 0);
    if (auto button = _view->getChildByName("button")) ButtonHelper::setupButton(button);
    armButton();
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        // Covers a removal from the stage that did not go through the popup's own dismissal.
        // Events whose target is another object are ignored.
        if (e.target() == this && !isRemoved()) gone();
    }, _life);
}

PromoCoinShopPopUp::~PromoCoinShopPopUp() = default;

// Each call creates a new clip; the constructor keeps its one in `_view`.
std::shared_ptr<DisplayObjectContainer> PromoCoinShopPopUp::getView() { return ClipLibrary::instance().create(VIEW); }

void PromoCoinShopPopUp::addedToStage() {
    addChild(_view);
    addCoinsHeader(false);
    animateIn();
}

// Called at construction and again after a failed coin purchase, each time undoing or preceding
// the removal in onBuy.
void PromoCoinShopPopUp::armButton() {
    addClickCallback(_view->getChildByName("button"), [this] { onBuy(); });
}

void PromoCoinShopPopUp::onBuy() {
    // One tap: the button answers again only after a failed coin purchase.
    removeClickCallback(_view->getChildByName("button"));
    ShopController* shop = ShopController::instance();
    if (!shop) return;
    const CoinPack pack(_coinPack);
    const Guard alive = _life.guard();
    const FuturePtr purchase = shop->makeCoinsPurchase(
        pack.productId, pack.amount, _coinPack.get("title").toText(), pack.price, PAGE_NAME, _source,
        [this, alive] {
            if (!alive.expired()) dismissPopup();
        },
        true);
    // The opener hears of the failure at once, while the popup slides in again for another try. A
    // popup already removed or displaced is not brought back.
    purchase->onError([this, alive](const Value& error) {
        if (alive.expired()) return;
        _future->fail(error);
        if (isRemoved() || isDisplaced()) return;
        animateIn();
        armButton();
    });
    // The playlist is requested only once the coin purchase has succeeded. The shop is looked up
    // again because it may have gone while that purchase ran.
    purchase->onSuccess([this, alive] {
        if (alive.expired()) return;
        ShopController* shop = ShopController::instance();
        if (!shop) return;
        shop->purchasePlaylistOnServer(_purchase.as<Genre>(), true, PAGE_NAME, [this, alive](const ServerCallEventPtr& event) {
            if (!alive.expired()) onPlaylistReply(Value(event));
        });
    });
}

void PromoCoinShopPopUp::onPlaylistReply(const Value& loadEvent) {
    ShopController* shop = ShopController::instance();
    const ShopController::PurchasedPlaylistInfo parsed =
        shop ? shop->parsePurchasedPlaylistInfo(loadEvent.as<ServerCallEvent>()) : ShopController::PurchasedPlaylistInfo{};
    if (!parsed.accepted) {
        // The purchase error popup is up (or nobody is signed in): no callback, the opener hears
        // of the failure, and the player's balances come from the server again.
        const Value& error = parsed.reply.get("error");
        // The server's own error is passed on when the reply has one; otherwise the opener gets
        // the fixed code.
        _future->fail(error.isSet() ? error : Value(PLAYLIST_PURCHASE_FAILED));
        SessionProxy::instance().shouldRefreshNextTime();
        SessionController::instance().getUpdateOfAuthenticatedUser();
        dismissPopup();
        return;
    }
    // The balance and the playlist were applied; the header counts up to that balance.
    if (_view) _view->setVisible(false);
    auto header = std::dynamic_pointer_cast<CoinsHeader>(_header);
    auto self = std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this());
    // A header that is missing or of another class gives an already completed future, so the
    // callback, the completion and the dismissal below still run.
    const FuturePtr counted = header ? header->playAnimation(self) : Future::completed();
    const Guard alive = _life.guard();
    counted->onResult([this, alive] {
        if (alive.expired()) return;
        // The member is emptied before the call, so the callback runs at most once even if it
        // leads back here. It runs before the future completes, so its work is done when the
        // future's listeners are told.
        if (auto callback = std::exchange(_purchaseCallback, nullptr)) callback();
        _future->complete();
        dismissPopup();
    });
}

void PromoCoinShopPopUp::trackCancelAndDismissPopup(Event* event) {
    // Tested before the base call, which can change this state. A popup already removed or
    // displaced does not report a refusal.
    if (!isRemoved() && !isDisplaced())
        if (ShopController* shop = ShopController::instance()) shop->pingPromoCoinsPurchaseRefused();
    BaseShopPopup::trackCancelAndDismissPopup(event);
}

bool PromoCoinShopPopUp::dismissPopup() {
    // The base result is kept and returned, but the cleanup follows whatever it was; gone itself
    // ignores repeats.
    const bool ran = BaseShopPopup::dismissPopup();
    gone();
    return ran;
}

void PromoCoinShopPopUp::gone() {
    // Both dismissPopup and the stage listener can lead here for the same popup. The flag is set
    // before anything else, so a call made back from within the cleanup returns at once.
    if (_gone) return;
    _gone = true;
    removeAllClickCallbacks();
    // Comes last, after the popup's own state is settled. The controller is held weakly and may no
    // longer exist, in which case nobody is told.
    if (auto controller = _controller.lock()) controller->promoCoinsPopupDestroyed(this);
}

}  // namespace qx
