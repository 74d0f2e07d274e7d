/*
 * Lays out the coin shop's list of packs on its stage clip and runs what follows a tap on a row.
 * The constructor sets the thank-you crate apart from the ordinary packs and starts loading the
 * offer wall; the layout waits until the list is added to the stage. From then on a row is known
 * by its position in the pack list, with -1 for the crate, and that number leads a tap back to its
 * offer. A purchase goes through the shop controller, and its callbacks hold the list weakly
 * because it may be gone when they run.
 */
#include "shop/currency/CoinsList.h"

#include <algorithm>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "server/IDeviceConsentManager.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserStatusService.h"
#include "shop/ShopController.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PackSaleEvent.h"
#include "ui/CoinsHeader.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Used twice in build: above the heading, and again between the heading and the rows.
constexpr double TOP_PADDING = 15;
constexpr double TOP_PADDING_IN_SALE = 30;
constexpr double DESIGN_WIDTH = 640;

// Tells whether a sale runs now, which decides the spacing only. The rows go by the _isOnSale
// given at construction, so the two can differ if a sale starts or ends in between.
bool saleStarted() {
    IPackSaleController* sales = IPackSaleController::installed();
    return sales && sales->hasSaleStarted();
}

// Width in design units. On a tablet the stage width is divided by the scale ratio, so 1536 at a
// ratio of 2 gives 768; a ratio of zero or less counts as 1, which avoids dividing by it.
double layoutWidth() {
    return DeviceUtil::isTablet() ? UIUtils::stageWidth() / (UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1)
                                  : DESIGN_WIDTH;
}

// Gives null when the library's object is not a MovieClip, so callers test the result. The clip is
// stopped so that its timeline does not play on by itself.
MovieClipPtr makeClip(const char* linkage) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(linkage));
    if (clip) clip->stop();
    return clip;
}

}  // namespace

CoinsList::CoinsList(Value cashList, std::string source, bool isOnSale, bool converFromSale)
    : _source(std::move(source)), _isOnSale(isOnSale), _convertFromSale(converFromSale) {
    // 1. The crate never fills a pack row.
    Value packs = Value::list();
    if (const Value::List* entries = cashList.asList())
        for (const Value& entry : *entries) {
            // Only the first entry marked isThankYou becomes the crate; a second one would stay
            // among the packs as an ordinary row.
            if (_thankYouItem.isNull() && entry.get("isThankYou").toBool())
                _thankYouItem = entry;
            else
                packs.push(entry);
        }
    _cashList = packs;
    // 3.
    if (const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance())
        if (const auto& ads = registry->adManager()) ads->loadOfferWall();
    // The target test ignores events that come from other objects, and _built keeps a list that is
    // taken off and added again from being built twice.
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this && !_built) build();
    }, _life);
}

CoinsList::~CoinsList() = default;

void CoinsList::build() {
    _built = true;
    // 1.
    const double offset = saleStarted() ? TOP_PADDING_IN_SALE : TOP_PADDING;
    if (auto headingClip = makeClip(HEADING_ART)) {
        _heading = headingClip->getDescendantAs<TextField>("text");
        if (_heading) {
            // A tablet's rows are wider: its heading takes their width too.
            if (DeviceUtil::isTablet()) _heading->setWidth(_heading->width() + TABLET_EXTRA_WIDTH);
            // The order matters: the width is settled first, then the text is set, then wrapped,
            // and only then is the height taken from the resulting lines.
            if (ITranslationManager* t = UIUtils::translationManager()) t->setText(_heading, "USE_COINS_BUY_TO", {}, false, false);
            UIUtils::wrapEvenly(*_heading);
            _heading->setHeight(_heading->textHeight() + 2 * _heading->numLines());
        }
        headingClip->setY(offset);
        // Centred on what it draws: an even wrap narrows the text about its middle.
        const Rectangle drawn = headingClip->getBounds(headingClip.get());
        // Subtracting drawn.x makes up for art that does not begin at the clip's origin. With a
        // layout of 640, drawn width 400, drawn.x 20 and scale 1, x is 120 - 20 = 100, so the art
        // covers 120 to 520 and leaves 120 on both sides.
        headingClip->setX((layoutWidth() - drawn.width * headingClip->scaleX()) / 2 - drawn.x * headingClip->scaleX());
        addChild(headingClip);
    }
    // 2.
    _rows = makeClip(ART);
    if (!_rows) return;
    // The first ordinary pack sets the rate the others are compared with. It has to be known
    // before any setupRow call, which passes it on to fillDollarRow.
    if (const Value::List* packs = _cashList.asList(); packs && !packs->empty()) _coinsPerDollar = baseRate(packs->front());
    // 3.
    setupDividers(*_rows);
    // Collects the rows from top to bottom for stackRows: free coins, crate, then packs. The first
    // two are added even when they are hidden.
    std::vector<DisplayObjectPtr> order;
    // 5. The free-coins row.
    auto free = _rows->getDescendantAs<MovieClip>("itemFree");
    if (free) {
        order.push_back(free);
        // On these platforms the row gets no text and no click handler, and one divider goes with
        // it so that the lines still match the rows shown.
        if (DeviceUtil::isAndroid() || DeviceUtil::isWeb()) {
            free->setVisible(false);
            hideADivider();
        } else {
            const auto title = free->getDescendantAs<TextField>("itemText");
            // A tablet's row is wider: its title and description take the room up to the arrow, moved
            // right below.
            const auto description = free->getDescendantAs<TextField>("text");
            if (DeviceUtil::isTablet()) {
                for (const auto& field : {title, description})
                    if (field) field->setWidth(field->width() + TABLET_EXTRA_WIDTH);
                // The arrow moves first because the description is measured against its new place.
                // With the arrow's left edge at 600, a gap of 10 and the description at x 90, the
                // width becomes at least 500; a field already wider keeps its width.
                if (auto arrow = free->getChildByName("arrow")) {
                    arrow->setX(arrow->x() + TABLET_EXTRA_WIDTH);
                    // The description ends a gap before the arrow.
                    if (description)
                        description->setWidth(std::max(description->width(),
                                                       arrow->getBounds(free.get()).x - TEXT_BUTTON_GAP - description->x()));
                }
            }
            if (ITranslationManager* t = UIUtils::translationManager()) {
                t->setText(title, FREE_COINS_TITLE);
                // Fitted: a longer language's description takes more lines than the row holds.
                t->setText(description, FREE_COINS_DESC, {}, true, false);
                // Even lines: its last word never alone under a long line.
                if (description) UIUtils::wrapEvenly(*description);
            }
            ButtonHelper::setupButton(free);
            free->addEventListener(MouseEvent::CLICK, [this] { onFreeCoinsTapped(); }, _rowsLife);
            free->setCacheAsBitmap(true);
        }
    }
    // 6. The crate.
    auto crate = _rows->getDescendantAs<MovieClip>("thankYou");
    if (crate) {
        order.push_back(crate);
        if (_thankYouItem.isSet()) {
            crate->gotoAndStop("thankYouPack");
            // The crate is filled before its badge line is added, since that line is appended to
            // whatever text the field holds by then.
            if (auto button = setupRow(crate, -1)) _purchaseButtonsAnimation.push_back(button);
            if (auto text = crate->getDescendantAs<TextField>("text"); text && text->visible()) {
                const std::string line =
                    UIUtils::translationManager() ? UIUtils::translationManager()->getText("PLUS_THANKYOU_BADGE") : "";
                FontManager::setFormatedText(text, text->text() + "\n" + line);
            }
        } else {
            crate->setVisible(false);
            hideADivider();
        }
    }
    // 7. The packs.
    const Value::List* packs = _cashList.asList();
    const int count = packs ? static_cast<int>(packs->size()) : 0;
    showPackRows(*_rows, count, MAX_PACK_ROWS, "CoinsList", "coin",
                 [this](const MovieClipPtr& row, int position) { return setupRow(row, position); },
                 _purchaseButtonsAnimation, _coinsItems, order);
    const double rowsBottom = stackRows(order);
    // 8.
    _rows->setX((layoutWidth() - DESIGN_WIDTH - (DeviceUtil::isTablet() ? TABLET_EXTRA_WIDTH : 0)) / 2);
    // The heading clip sits at offset, so its field's bottom is offset plus the field's own y and
    // height. With offset 15, y 0 and height 60 that is 75, and the rows start at 90.
    const double headingBottom = _heading ? offset + _heading->y() + _heading->height() : offset;
    _rows->setY(headingBottom + offset);
    addChild(_rows);
    // 4. The white strip under the last row shown.
    addPadder(_rows->y() + rowsBottom);
    // 9.
    if (_convertFromSale) slideIn(_purchaseButtonsAnimation);
}

// Fills one row and returns its buy button, which may be null. The tap handler keeps the position,
// not the offer, so onPackTapped looks the offer up again.
DisplayObjectPtr CoinsList::setupRow(const MovieClipPtr& row, int position) {
    const bool crate = position < 0;
    const Value offer = crate ? _thankYouItem : _cashList.at(static_cast<std::size_t>(position));
    std::int32_t bonus = 0;
    DisplayObjectPtr button = fillDollarRow({row, offer, position, crate, _isOnSale, "INCLUDES_N_FREE_COINS", "amount"},
                                            _coinsPerDollar, bonus, [this, position] { onPackTapped(position); });
    // onPackTapped indexes _salePacks by position, so the rows must be set up in order from 0. The
    // crate stays out, as it would shift every later entry.
    if (!crate) _salePacks.push_back({position, offer, bonus});
    // Kept out of sight until build, as its last step, hands the collected buttons to slideIn.
    if (button && _convertFromSale) button->setVisible(false);
    return button;
}

void CoinsList::onPackTapped(int position) {
    // 1.
    UIUtils::playClick();
    ShopController* shop = ShopController::instance();
    PackSaleController* sales = PackSaleController::instance();
    // 2.
    if ((!sales || sales->hasSaleEnded()) && _isOnSale) {
        // A list built with sale offers sells nothing once the sale is over; the shop is opened
        // again instead.
        if (shop) shop->openCashShop(TAB_SOURCE);
        return;
    }
    // 3.
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    // Read before the purchase, so that the header or thank-you popup gets the balance from before
    // the new coins.
    const int startingCoins = user ? user->cash() : 0;
    // 4.
    const Value::List* packs = _cashList.asList();
    const bool inList = position >= 0 && packs && position < static_cast<int>(packs->size());
    // With six packs, positions 0 to 5 pass, and -1 passes only while a crate offer is held.
    // Anything else is logged and the offers are refreshed.
    if (!(position == -1 && _thankYouItem.isSet()) && !inList) {
        Logger::customError(ErrorType::ERROR_IAP_PURCHASE, MISSING_PACK);
        if (shop) shop->refreshOffersListsIfNecessary(false, true);
        return;
    }
    const bool crate = position == -1;
    const Value offer = crate ? _thankYouItem : (*packs)[static_cast<std::size_t>(position)];
    // 5.
    const bool lastSalePurchase = !crate && sales && sales->getSalePurchasesLeftForCoins() == 1 &&
                                  position < static_cast<int>(_salePacks.size()) &&
                                  _salePacks[static_cast<std::size_t>(position)].isOnSale();
    std::weak_ptr<CoinsList> weak = std::static_pointer_cast<CoinsList>(shared_from_this());
    // 9. Whatever the outcome.
    auto finish = [weak, lastSalePurchase, crate] {
        // An ordinary pack needs nothing here. The refresh goes through the shop controller, so it
        // happens even if the list is gone.
        auto self = weak.lock();
        if (lastSalePurchase) {
            if (self) self->disable();
            if (ShopController* s = ShopController::instance()) s->refreshOffersListsIfNecessary(false, true);
        } else if (crate) {
            if (ShopController* s = ShopController::instance()) {
                s->refreshOffersListsIfNecessary(false, true);
                s->openCashShop(TAB_SOURCE);
            }
        }
    };
    auto buy = [weak, offer, crate, startingCoins, lastSalePurchase, finish] {
        auto self = weak.lock();
        ShopController* s = ShopController::instance();
        // Checked again because the confirmation popup may be answered long after the tap; if the
        // list has gone by then, nothing is bought.
        if (!self || !s) return;
        // Done before the request starts, so the rows are already disabled while it is pending.
        // finish calls disable again, which must therefore bear being repeated.
        if (lastSalePurchase) self->disable();
        s->makeCoinsPurchase(offer.get("productId").toText(), static_cast<int>(offer.get("amount").toInt()),
                             offer.get("title").toText(), offer.get("price").toNumber(), PAGE_NAME, self->_source)
            ->onResult([weak, offer, crate, startingCoins, finish](const Either& outcome) {
                if (outcome.isRight()) {
                    if (crate) {
                        if (ScreenManager* manager = ScreenManager::installedManager())
                            manager->showCoinPackThankYouPopUp(startingCoins, static_cast<int>(offer.get("amount").toInt()));
                    } else {
                        CoinsHeader::create(false, startingCoins)->showAsPopup();
                    }
                    // Sent before finish, which may refresh the offers or reopen the shop.
                    if (auto list = weak.lock()) list->dispatchEvent(std::make_shared<Event>(PackSaleEvent::PACK_PURCHASED, true));
                }
                finish();
            });
    };
    // 6.
    if (lastSalePurchase) {
        // The sale's last purchase is confirmed first. Without a screen manager the future is a
        // failed one, so it counts as a refusal: finish runs and nothing is bought.
        ScreenManager* manager = ScreenManager::installedManager();
        const FuturePtr confirmed = manager ? manager->showPopUpWithFuture(
                                                  "CoinFinalPurchaseSalePopup",
                                                  {Value::list({_salePacks[static_cast<std::size_t>(position)].toValue()})})
                                            : Future::failed();
        confirmed->onResult([buy, finish](const Either& answer) {
            if (answer.isRight())
                buy();
            else
                finish();
        });
        return;
    }
    buy();
}

void CoinsList::disable() { disableRows(_coinsItems); }

void CoinsList::onFreeCoinsTapped() {
    UIUtils::playClick();
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    // The consent question comes before any wall is shown. Without a screen manager to ask it, the
    // tap ends here.
    if (consent && consent->isDeviceLocationInEU() && !UserStatusService::getDidAcceptGDPRAds()) {
        ScreenManager* manager = ScreenManager::installedManager();
        if (!manager) return;
        std::weak_ptr<CoinsList> weak = std::static_pointer_cast<CoinsList>(shared_from_this());
        manager->showGDPRAdConsentPopUp(true)->onResult([weak] {
            if (auto self = weak.lock()) self->loadAndShowOfferWall();
        });
        return;
    }
    showOfferWall();
}

void CoinsList::showOfferWall() {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    const auto ads = registry ? registry->adManager() : nullptr;
    // Uses the wall whose loading the constructor started, if it is ready; otherwise the player
    // waits behind the loading screen.
    if (ads && ads->isOfferwallReady()) {
        ads->showOfferWall();
        return;
    }
    loadAndShowOfferWall();
}

void CoinsList::loadAndShowOfferWall() {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    const auto ads = registry ? registry->adManager() : nullptr;
    IGameHost* host = IGameHost::installed();
    if (host) host->showLoadingScreen();
    // A missing ad manager becomes a failed future, so the one callback below removes the loading
    // screen and shows the error in that case too.
    const FuturePtr load = ads ? ads->loadOfferWall() : Future::failed(Value(std::string(IAdManager::OFFER_WALL_NOT_SUPPORTED)));
    std::weak_ptr<IAdManager> weakAds = ads;
    load->onResult([weakAds](const Either& outcome) {
        // The host is looked up afresh rather than captured, and the loading screen goes first,
        // before either the wall or the error popup appears.
        if (IGameHost* h = IGameHost::installed()) h->removeLoadingScreen();
        if (outcome.isRight()) {
            if (auto a = weakAds.lock()) a->showOfferWall();
        } else if (ScreenManager* manager = ScreenManager::installedManager()) {
            manager->showErrorPopup(UIUtils::translate("USERNAME_ERROR_POPUP_TITLE"), UIUtils::translate("PURCHASE_ERROR_POPUP_BODY"));
        }
    });
}

}  // namespace qx
