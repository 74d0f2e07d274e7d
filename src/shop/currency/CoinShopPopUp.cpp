/*
 * Sells coin packs from a paged list and tells the player how many coins the purchase they came
 * from still lacks. Packs arrive through refreshCoins and are laid out by buildList, at once on
 * the stage or else when the popup gets there. didPage records the current page and adapts the
 * buttons to its pack, and onBuyButtonClick buys the pack of that page. The caller's future
 * succeeds after a purchase and fails on a decline, a dismissal or an error; the controller, held
 * weakly, is told when the popup goes.
 */
#include "shop/currency/CoinShopPopUp.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/util/KoreanParticle.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "quiz/Genre.h"
#include "quiz/SoundBundler.h"
#include "server/IPackSaleController.h"
#include "shop/ShopController.h"
#include "shop/currency/CoinPack.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PackSaleUtil.h"
#include "shop/currency/ShopPopUpUtils.h"
#include "shop/currency/ShopPopupController.h"
#include "ui/CoinsHeader.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS(CoinShopPopUp, "shop.currency");

namespace qx {

namespace {

using U = ShopPopUpUtils;

// A null future, or one of another class, is replaced by a fresh trigger, so the popup can settle
// its future without testing it.
std::shared_ptr<TriggerFuture> triggerOf(const FuturePtr& future) {
    if (auto trigger = std::dynamic_pointer_cast<TriggerFuture>(future)) return trigger;
    return std::make_shared<TriggerFuture>();
}

// text with the first occurrence of placeholder replaced; a Korean particle right after it takes
// the form the value calls for ("파워업 25개를").
std::string replaceFirst(std::string text, std::string_view placeholder, const std::string& value) {
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
        KoreanParticle::resolveAfter(text, at + value.size());
    }
    return text;
}

// A playlist knows its own price; other purchases carry it as their "price" entry.
std::int32_t priceOf(const Value& purchase) {
    if (auto genre = purchase.as<Genre>()) return genre->getPrice();
    return static_cast<std::int32_t>(purchase.get("price").toInt());
}

}  // namespace

// A playlist is recognised by its object, the rest by the text of "productId". The practice id
// must match exactly, while a prefix is enough for power-ups, so "powerup_25" counts as one. Any
// other text is Other, which lineFor words as tickets.
CoinShopPopUp::PurchaseKind CoinShopPopUp::kindOf(const Value& purchase) {
    if (purchase.as<Genre>()) return PurchaseKind::Playlist;
    const Value& id = purchase.get("productId");
    if (!id.isText()) return PurchaseKind::None;
    if (id.text() == "practice_game") return PurchaseKind::Practice;
    if (id.text().starts_with("powerup")) return PurchaseKind::PowerUps;
    return PurchaseKind::Other;
}

std::string CoinShopPopUp::lineFor(const Value& purchase, std::int32_t coinsNeeded) {
    // Counts in the language's number format and in the form the count takes ("1 250",
    // "25 бонусов").
    const std::string coins = UIUtils::getFormattedNumber(coinsNeeded);
    // The raw count selects the grammatical form and the formatted number goes into the text, so
    // grouping marks cannot disturb the choice of form.
    const auto counted = [](const char* key, const char* name, const Value& count) {
        const std::int64_t n = count.toInt();
        return UIUtils::translateCount(key, n, Value::object({{name, UIUtils::getFormattedNumber(static_cast<double>(n))}}));
    };
    // No line when no coin is missing: the price is covered (or 0, which coins never pay).
    const auto needCoins = [&](const std::string& what) {
        if (coinsNeeded <= 0) return std::string();
        // The coins are filled in before the purchase's name, so a name that happened to contain
        // "{coins}" would stay as it is.
        return replaceFirst(replaceFirst(UIUtils::translateCount("YOU_NEED_COINS", coinsNeeded, {}), "{coins}", coins), "{purchase}",
                            what);
    };
    switch (kindOf(purchase)) {
        case PurchaseKind::Playlist: return needCoins(purchase.as<Genre>()->getName());
        case PurchaseKind::PowerUps: return needCoins(counted("N_POWERUPS", "n", purchase.get("amount")));
        // A practice price of 1 is tested before the missing count, so its line appears even when
        // the player has enough coins; the other practice lines need at least one missing coin.
        case PurchaseKind::Practice:
            // The opener passes the practice price.
            if (purchase.get("price").toInt() == 1) return U::translate("YOU_NEED_1_COIN_TO_PLAY_PRACTICE_MODE");
            if (coinsNeeded == 1) return U::translate("YOU_NEED_1_MORE_COIN_TO_PLAY_PRACTICE_MODE");
            if (coinsNeeded > 1)
                return replaceFirst(UIUtils::translateCount("YOU_NEED_N_COINS_TO_PLAY_PRACTICE_MODE", coinsNeeded, {}), "{coins}", coins);
            return {};
        case PurchaseKind::Other: return needCoins(counted("N_TICKETS", "value", purchase.get("items").get("tickets")));
        case PurchaseKind::None: return {};
    }
    return {};
}

CoinShopPopUp::CoinShopPopUp(const FuturePtr& future, Value purchase, std::weak_ptr<ShopPopupController> controller,
                             std::string source, bool shouldAnimateIn)
    : BaseShopPopup(std::string(TRACKING_NAME)),
      _future(triggerOf(future)),
      _purchase(std::move(purchase)),
      _controller(std::move(controller)),
      _source(std::move(source)),
      _shouldAnimateIn(shouldAnimateIn) {
    // The sale state comes first because the top graphic and the buttons below are chosen by it.
    readSaleState();
    // Remembers that the popup opened during a sale. buildList then re-reads the sale state and
    // onBuyButtonClick refuses to sell once the sale is over; a popup opened outside a sale stays
    // without sale looks for its whole life.
    _builtDuringSale = _isOnSale;
    _view = ClipLibrary::instance().create(VIEW);
    if (auto view = std::dynamic_pointer_cast<MovieClip>(_view)) view->stop();
    if (auto top = _view->getChildByName("topGraphic")) _topGraphicAddedHeight = std::abs(top->x());
    setupTopGraphic();
    MobilePopUpUtils::sizePopup(*_view);
    // With a price of 500 and 380 coins in hand, 120 are needed. The result is negative when the
    // price is covered, which leaves the line empty for most kinds and makes buildList pick the
    // first pack holding more than that negative number.
    _coinsNeeded = kindOf(_purchase) == PurchaseKind::None ? 0 : priceOf(_purchase) - U::userCash();
    U::setText(_view->getDescendantAs<TextField>("title"), "CASH_HEADER", {}, true);
    if (auto text = _view->getDescendantAs<TextField>("text")) {
        FontManager::setFormatedText(text, lineFor(_purchase, _coinsNeeded));
        UIUtils::wrapEvenly(*text);
    }
    // Comes after the title and the line are set, since their wrapping decides how far things
    // move.
    placeTitleLines();
    for (const char* no : {"noButton.text", "noSaleButton.text"}) U::setText(_view->getDescendantAs<TextField>(no), "NO_BTN");
    MobilePopUpUtils::positionViewToAnimateIn(*_view, _topGraphicAddedHeight);
    for (const char* name : {"yesButton", "yesSaleButton", "noButton", "noSaleButton"}) {
        auto button = _view->getChildByName(name);
        if (!button) continue;
        ButtonHelper::setupButton(button);
        // The first letter tells the two kinds of button apart: "yesButton" and "yesSaleButton"
        // buy, the other two decline.
        const bool yes = name[0] == 'y';
        addClickCallback(button, [this, yes] { yes ? onBuyButtonClick() : decline(); });
    }
    configureSaleButton(_isOnSale);
    // Cleans up on removal from the stage by whatever route, including those that bypass
    // dismissPopup.
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) finish();
    }, _life);
}

void CoinShopPopUp::placeTitleLines() {
    // The line goes down by the title's second line, and the list as far as the line reaches
    // into it, down to the buttons.
    U::titleOnTwoLinesAboveList(*_view, "text", {"text"}, "scrollArea", "noButton", LIST_EDGE_REACH);
}

CoinShopPopUp::~CoinShopPopUp() = default;

void CoinShopPopUp::readSaleState() { BaseShopPopup::readSaleState(&IPackSaleController::isCoinSale); }

void CoinShopPopUp::setupTopGraphic() { showSaleTopGraphic("coins", "coinSale"); }

// The buy button follows the argument, which didPage sets per pack, while the "no" button follows
// the popup's sale state. A full-price pack during a sale thus has the plain buy button beside the
// sale's "no" button.
void CoinShopPopUp::configureSaleButton(bool onSale) {
    showBuyButton("yesButton", "yesSaleButton", onSale);
    U::show(_view->getChildByName("noSaleButton"), _isOnSale);
    U::show(_view->getChildByName("noButton"), !_isOnSale);
}

void CoinShopPopUp::addedToStage() {
    addChild(_view);
    addCoinsHeader(false);
    animateIn();
    // Packs that arrived before the popup was on the stage are laid out now.
    if (_listPending) buildList();
}

// Also brings the view back after a failed purchase, as onBuyButtonClick moves it below the stage.
// Without animation it enables input and goes straight to the resting place.
void CoinShopPopUp::animateIn(std::function<void()> callback) {
    if (_shouldAnimateIn) {
        BaseShopPopup::animateIn(std::move(callback));
        return;
    }
    setMouseEnabled(true);
    setMouseChildren(true);
    if (!_view) return;
    // Centres the view with 80 taken off the popup's height: for a stage 1136 high, a popup height
    // of 880 and a scale of 0.5, y is (1136 - 800 * 0.5) / 2 = 368.
    _view->setY((UIUtils::stageHeight() - (popupHeight() - 80) * _view->scaleY()) / 2);
    _view->setX((UIUtils::stageWidth() - popupWidth() * _view->scaleX()) / 2);
    if (callback) callback();
}

// Several lists may come before the popup is on the stage; the last one replaces the others and is
// the one built.
void CoinShopPopUp::refreshCoins(const Value& list) {
    _coinPacks = list;
    if (stage()) buildList();
    else _listPending = true;
}

void CoinShopPopUp::buildList() {
    _listPending = false;
    // The sale may have ended since the popup opened, so the state is read again before rows and
    // buttons are made from it.
    if (_builtDuringSale) {
        readSaleState();
        setupTopGraphic();
        configureSaleButton(_isOnSale);
    }
    const Value::List* packs = _coinPacks.asList();
    // Sets the buttons for the first pack and resets the current page, which may belong to a
    // longer, older list. With no packs it changes nothing.
    didPage(Point{0, 0});
    removeList();
    if (!packs || packs->empty()) return;
    auto scrollArea = std::dynamic_pointer_cast<DisplayObjectContainer>(_view->getChildByName("scrollArea"));
    if (!scrollArea) return;
    // The rows live inside the scaled area, so its outer width is turned back into its own units:
    // 300 at scale 0.5 gives rows 600 wide. A scale of 0 is treated as 1 to avoid dividing by it.
    const double width = scrollArea->width() / (scrollArea->scaleX() != 0 ? scrollArea->scaleX() : 1);
    _scrollableContent = std::make_shared<Sprite>();
    _scrollableContent->setName("scrollableContent");
    double y = 30;
    _thresholds = {30};
    _scrollableContent->addChild(getItemContainer(ITEM_HEIGHT / 6, width, y));
    y += ITEM_HEIGHT / 6;
    int chosen = -1;
    for (std::size_t i = 0; i < packs->size(); ++i) {
        const Value& offer = (*packs)[i];
        auto container = getItemContainer(ITEM_HEIGHT, width, y);
        container->setName("item" + std::to_string(i));
        if (auto description = makeDescription(offer, static_cast<int>(i))) container->addChild(description);
        _scrollableContent->addChild(container);
        // Each pack has one threshold, so a page number is also a pack index. If ITEM_HEIGHT were
        // 120, the leading spacer would take 20 from y 30, row 0 would start at 50 and row 1 at
        // 170, whose page rests at 170 - 20 - 17 = 133; later pages follow 120 apart.
        if (i >= 1) _thresholds.push_back(y - ITEM_HEIGHT / 6 - 17);
        y += ITEM_HEIGHT;
        // Takes the first pack, in list order, with more coins than are missing: for 120 missing
        // and packs of 100, 120 and 300 it is the third. When none has more, the list stays at its
        // start.
        if (chosen < 0 && CoinPack(offer).amount > _coinsNeeded) chosen = static_cast<int>(i);
    }
    // The space below the last row lets the list scroll far enough for the last page.
    _scrollableContent->addChild(getItemContainer(ITEM_HEIGHT / 2, width, y));
    auto self = std::dynamic_pointer_cast<CoinShopPopUp>(shared_from_this());
    // The popup owns the scroller, so the scroller gets a weak pointer back; a strong one would
    // keep both alive.
    _scroller = std::make_shared<CustomPagingScrollController>(std::weak_ptr<ICustomPagingScrollController>(self));
    _scroller->setHorizontalScrollingEnabled(false);
    _scroller->setDisplayVerticalScrollbar(false);
    _scroller->setPagingEnabled(true);
    createViewPort(*scrollArea, _view->scaleY());
    // The rows go in before the edge clips, so the clips are drawn over them.
    scrollArea->addChild(_scrollableContent);
    addScrollTop(scrollArea);
    addScrollBottom(scrollArea);
    // Scaled only now, because addScrollBottom has just used the unscaled height to place its clip
    // inside the scaled view. The scroller started by addScrolling gets both sizes scaled.
    _containerViewport.height *= _view->scaleY();
    addScrolling();
    if (chosen >= 0) {
        _scroller->currentPage().y = chosen;
        _scroller->scrollToXY(0, openingTop(chosen), true);
        // Called directly so that the buttons match the chosen pack at once.
        didPage(Point{0, static_cast<double>(chosen)});
    }
}

// Finds the scroll offset at which the list opens on the chosen pack without the window's top or
// bottom edge running through a line of text. It needs the thresholds and a scroller already
// started by addScrolling; the first page, or a scroller without a window, uses the plain
// threshold.
double CoinShopPopUp::openingTop(int chosen) const {
    const double threshold = _thresholds[static_cast<std::size_t>(chosen)];
    const auto& window = _scroller->scrollRect();
    if (chosen == 0 || !window) return threshold;
    // The rows' lines, from their tops to their bottoms in the list.
    std::vector<std::pair<double, double>> lines;
    for (const DisplayObjectPtr& row : _scrollableContent->children()) {
        const auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(row);
        if (!container || container->numChildren() == 0) continue;
        const auto description = std::dynamic_pointer_cast<DisplayObjectContainer>(container->getChildAt(0));
        if (!description) continue;
        for (const DisplayObjectPtr& child : description->children()) {
            const auto field = std::dynamic_pointer_cast<TextField>(child);
            if (!field || !field->visible() || field->text().empty()) continue;
            const Rectangle box = field->getBounds(_scrollableContent.get());
            // The band starts below the field's inner margin and is as high as the text itself, so
            // empty space in a tall field does not count as a line.
            const double top = box.y + TextEngine::GUTTER * field->scaleY();
            lines.emplace_back(top, top + field->textHeight() * field->scaleY());
        }
    }
    // A line counts as cut when an edge lies strictly inside it: for a line from 100 to 120 an
    // edge at 110 cuts, one at 100 or 120 does not.
    const auto cuts = [&lines, &window](double top) {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            for (const double edge : {top, top + window->height})
                if (line.first < edge && edge < line.second) return true;
            return false;
        });
    };
    // The page's rest, else the nearest rest below it (up to the row's top), else above it,
    // where neither edge of the window cuts a line.
    const double reach = ITEM_HEIGHT / 6 + 17;
    // Both directions are tried at each half-unit step, the larger offset first, so the nearest
    // free place wins. With a threshold of 133 and a line from 130 to 134 at the top edge, 133,
    // 133.5 and 132.5 all cut it, and 134 is taken if the bottom edge is free too.
    for (double step = 0; step <= reach; step += 0.5) {
        if (!cuts(threshold + step)) return threshold + step;
        if (!cuts(threshold - step)) return threshold - step;
    }
    // When every tried offset cuts a line, the row's top is used.
    return threshold + reach;
}

// The rows must be made in list order, as row 0 sets the coin rate from which the later rows work
// out their free coins. Without the row clip it returns null and the caller leaves that container
// empty.
DisplayObjectPtr CoinShopPopUp::makeDescription(const Value& offer, int index) {
    auto description = ClipLibrary::instance().create(ROW);
    if (!description) return nullptr;
    description->stop();
    const CoinPack pack(offer);
    auto savings = description->getChildByName("savingsBackground");
    auto percentage = description->getDescendantAs<TextField>("percentage");
    // The badge needs both a pack marked as on sale and a sale running for the popup; otherwise
    // its three parts are hidden.
    if (pack.isOnSale() && _isOnSale) {
        if (savings) savings->setColorTransform(_saleColor);
        IPackSaleController* sales = IPackSaleController::installed();
        if (percentage)
            FontManager::setFormatedText(percentage,
                                         UIUtils::formatPercent(sales ? sales->getPercentageOffForCoins() : 30));
    } else {
        U::show(savings, false);
        U::show(percentage, false);
        U::show(description->getChildByName("offText"), false);
    }
    auto amount = description->getDescendantAs<TextField>("amount");
    auto text = description->getDescendantAs<TextField>("text");
    const double dollars = std::ceil(pack.price);
    if (index == 0) {
        // The first pack sets the basic rate, with the price rounded up to whole units: 500 coins
        // at 4.99 give 500 / 5 = 100 each. A price of 0 gives a rate of 0 instead of a division by
        // zero.
        _coinsPerDollar = dollars > 0 ? static_cast<std::int32_t>(std::trunc(pack.amount / dollars)) : 0;
        U::setText(amount, "N_COINS", Value::object({{"n", UIUtils::getFormattedNumber(pack.amount)}}));
        U::show(text, false);
    } else {
        // Coins beyond the basic rate count as free: at 100 each, 1200 coins for 9.99 are 10 * 100
        // = 1000 paid and 200 free. The limits keep the result between 0 and the pack's amount, so
        // a pack with a poorer rate shows no free coins.
        const double rawFree = std::trunc(pack.amount - static_cast<double>(_coinsPerDollar) * dollars);
        const auto free = static_cast<std::int32_t>(std::max(0.0, std::min<double>(rawFree, pack.amount)));
        U::setText(amount, "N_COINS", Value::object({{"n", UIUtils::getFormattedNumber(pack.amount - free)}}));
        if (free > 0) {
            U::setText(text, UIUtils::countKey("INCLUDES_N_FREE_COINS", free), Value::object({{"amount", UIUtils::getFormattedNumber(free)}}));
            // A longer language's free coins take the row's width to its end.
            if (text && text->textWidth() > text->width() - 2 * TextEngine::GUTTER) {
                if (auto hit = description->getChildByName("hit")) text->setWidth(std::max(text->width(), hit->width() - text->x()));
                UIUtils::autosize(text);
            }
        } else
            U::show(text, false);
    }
    if (auto coin = description->getDescendantAs<MovieClip>("coin")) coin->gotoAndStop(index + 1);
    ShopPopUpUtils::endAmountBeforeBadge(*description, BADGE_GAP, 0, "coin");
    // The height is taken before writeRowOffWord can enlarge the badge, so the centring rests on
    // the row's ordinary height.
    const double height = description->height();
    description->setX(40);
    description->setY((ITEM_HEIGHT - height) / 2);
    ShopPopUpUtils::centerItemInContainer(*description, height);
    if (pack.isOnSale() && _isOnSale) {
        PackSaleUtil::writeRowOffWord(*description);
        // The badge grown for a longer word leans into the amount's room, or moves on for it.
        ShopPopUpUtils::endAmountBeforeBadge(*description, BADGE_GAP, BADGE_MARGIN, "coin");
    }
    return description;
}

// The page's y is the pack index. An index outside the list is ignored and leaves the current page
// and the buttons as they were.
void CoinShopPopUp::didPage(const Point& page) {
    const Value::List* packs = _coinPacks.asList();
    const int index = static_cast<int>(page.y);
    if (!packs || index < 0 || index >= static_cast<int>(packs->size())) return;
    _currentPage = index;
    const Value& offer = (*packs)[static_cast<std::size_t>(index)];
    const CoinPack pack(offer);
    // The pack claims a sale that neither the popup nor the sale controller knows of, so the
    // mismatch is logged; the pack is then shown at full price.
    if (pack.isOnSale() && !_isOnSale)
        if (PackSaleController* sales = PackSaleController::instance(); sales && !sales->currentSale())
            sales->logMissingSaleData();
    const bool onSale = pack.isOnSale() && _isOnSale;
    const bool allowed = !pack.isVipOnly || U::isCurrentUserVip();
    // A VIP-only pack shown to another player gets the plain button even on sale, because that is
    // the one that carries the "VIP_ONLY" text and is disabled below.
    configureSaleButton(onSale && allowed);
    auto yes = _view->getChildByName("yesButton");
    auto yesText = _view->getDescendantAs<TextField>("yesButton.text");
    if (allowed) {
        if (yesText) FontManager::setFormatedText(yesText, U::priceForDisplay(offer));
        U::setButtonEnabled(yes, true);
    } else {
        U::setText(yesText, "VIP_ONLY");
        U::setButtonEnabled(yes, false);
    }
    if (onSale) {
        if (auto price = _view->getDescendantAs<TextField>("yesSaleButton.newPrice"))
            FontManager::setFormatedText(price, U::priceForDisplay(offer));
        if (auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(_view->getChildByName("yesSaleButton")))
            U::setOldPrice(*button, U::originalPriceForDisplay(offer));
    }
}

void CoinShopPopUp::onBuyButtonClick() {
    U::playSound(SoundBundler::SoundButtonClick);
    IPackSaleController* sales = IPackSaleController::installed();
    // The popup was opened with sale prices, so once that sale has ended or its controller is
    // gone, the tap counts as a decline instead of a purchase.
    if (_builtDuringSale && (!sales || sales->hasSaleEnded())) {
        decline();
        return;
    }
    const Value::List* packs = _coinPacks.asList();
    ShopController* shop = ShopController::instance();
    // The scroller is null until a list has been built, so a tap before that is logged and leaves
    // the popup open.
    if (!packs || !_scroller || _currentPage >= static_cast<int>(packs->size()) || !shop) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, NULL_PROPERTIES_ERROR);
        return;
    }
    const CoinPack pack((*packs)[static_cast<std::size_t>(_currentPage)]);
    // Ignores further taps while a purchase is running, and a VIP-only pack for a player without
    // VIP.
    if (_purchasing || (pack.isVipOnly && !U::isCurrentUserVip())) return;
    ScreenManager* screens = U::screens();
    if (screens) screens->showLoadingScreen();
    // The view is moved out of sight below the stage, not dismissed, because the purchase's result
    // is handled by this popup.
    _view->setY(UIUtils::stageHeight() + (popupHeight() + 80) * UIUtils::scaleRatio);
    _purchasing = true;
    // The callbacks hold a bare this and can run after the popup is destroyed, so each tests the
    // guard before touching a member.
    const Guard alive = _life.guard();
    const FuturePtr purchase =
        shop->makeCoinsPurchase(pack.productId, pack.amount, pack.toObject().get("title").toText(), pack.price,
                                PAGE_NAME, _source, [this, alive] {
                                    if (!alive.expired()) dismissPopup();
                                });
    purchase->onSuccess([this, alive] {
        if (alive.expired()) return;
        auto header = std::dynamic_pointer_cast<CoinsHeader>(_header);
        auto self = std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this());
        // The header counts up the new coins first; without a coins header an already completed
        // future lets the rest follow directly.
        const FuturePtr counted = header ? header->playAnimation(self) : Future::completed();
        counted->onResult([this, alive] {
            if (alive.expired()) return;
            _purchasing = false;
            // The success must be reported before dismissPopup, which fails the future with
            // NO_CLICKED.
            _future->complete();
            dismissPopup();
        });
    });
    purchase->onError([this, alive](const Value& error) {
        if (alive.expired()) return;
        _purchasing = false;
        // The view comes back unless the popup has gone meanwhile, and with _purchasing cleared
        // the player can tap again. The caller gets the error either way.
        if (!isRemoved() && !isDisplaced()) animateIn();
        _future->fail(error);
    });
}

// The refusal is reported before the popup closes. A living controller does the closing; without
// one the popup closes itself.
void CoinShopPopUp::decline() {
    U::playSound(SoundBundler::SoundButtonClick);
    _future->fail(Value(NO_CLICKED));
    if (auto controller = _controller.lock()) controller->dismissCoinsPopup();
    else close();
}

void CoinShopPopUp::close() {
    removeHeader();
    animateOut();
}

// Runs once, and later calls return false. The base dismissal may take the popup off the stage and
// so trigger finish through the listener; the call to finish below then does nothing.
bool CoinShopPopUp::dismissPopup() {
    if (_dismissed) return false;
    _dismissed = true;
    if (auto controller = _controller.lock()) controller->coinsPopupDestroyed(this);
    const bool ran = BaseShopPopup::dismissPopup();
    finish();
    // Unlike finish, this fails the future even while a purchase is still running.
    _future->fail(Value(NO_CLICKED));
    return ran;
}

// The clean-up shared by dismissal and removal from the stage, done by whichever comes first.
// After a dismissal the controller has already been told of this popup, so it can hear of the same
// one twice.
void CoinShopPopUp::finish() {
    if (_finished) return;
    _finished = true;
    if (auto controller = _controller.lock()) controller->coinsPopupDestroyed(this);
    removeAllClickCallbacks();
    removeList();
    // While a purchase is running the future is left open here, so that the purchase's own result
    // can settle it.
    if (!_purchasing) _future->fail(Value(NO_CLICKED));
}

}  // namespace qx
