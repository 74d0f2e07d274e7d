/*
 * Runs the ticket shop as a paged list: an optional free video row, then the offers. refreshPack()
 * supplies the offers, and buildRows() turns them into rows and a matching list of entries.
 * didPage() sets the buttons for the row in view and copies its entry to _freeStatus, which
 * onYes() and buy() act on. The countdown and the video state rewrite the free row in place.
 * Dismissal and displacement both end in finish(), which completes the future.
 */
#include "shop/currency/TicketShopPopUp.h"

#include <algorithm>
#include <cmath>

#include "core/native/IVideoRewardService.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "party/badges/TicketsHeader.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "server/IPackSaleController.h"
#include "shop/ShopController.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PackSaleUtil.h"
#include "shop/currency/ShopPopUpUtils.h"
#include "shop/currency/ShopPopupController.h"
#include "shop/currency/TicketPack.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS(TicketShopPopUp, "shop.currency");

namespace qx {

namespace {

using U = ShopPopUpUtils;

// A trigger passed in is used directly, so closing the popup completes the caller's own future.
// Null or another kind of future is replaced by a private trigger, which keeps _future non-null.
std::shared_ptr<TriggerFuture> ticketShopPopUpTriggerOf(const FuturePtr& future) {
    if (auto trigger = std::dynamic_pointer_cast<TriggerFuture>(future)) return trigger;
    return std::make_shared<TriggerFuture>();
}

std::shared_ptr<IVideoRewardService> videoService() {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    // Null when there is no registry, so callers check the result before use.
    return registry ? registry->videoService() : nullptr;
}

void trackTicketPromo(const char* interaction) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::REWARDED_VIDEO, "ticket", interaction);
}

// Page entries are either text markers or offer objects, so the type is checked before the text is
// read.
bool isEntry(const Value& entry, const char* name) { return entry.isText() && entry.text() == name; }

}  // namespace

TicketShopPopUp::TicketShopPopUp(const FuturePtr& future, std::weak_ptr<ShopPopupController> controller,
                                 std::string source)
    : BaseShopPopup(std::string(TRACKING_NAME)),
      _future(ticketShopPopUpTriggerOf(future)),
      _controller(std::move(controller)),
      _source(std::move(source)) {
    // Read before the view is dressed, because the top graphic and the buttons depend on it.
    readSaleState();
    // Remembered so that buildRows() rereads the sale only for a popup that opened during one. A
    // popup opened without a sale keeps its ordinary look.
    _builtDuringSale = _isOnSale;
    _view = ClipLibrary::instance().create(VIEW);
    if (auto view = std::dynamic_pointer_cast<MovieClip>(_view)) view->stop();
    if (auto top = _view->getChildByName("topGraphic")) _topGraphicAddedHeight = std::abs(top->x());
    setupTopGraphic();
    // The title has to be written before closeUpBodyText(), which checks whether it runs onto two
    // lines. That in turn comes before the sizing, so the view is sized with its final background
    // height.
    U::setText(_view->getDescendantAs<TextField>("title"), "GET_MORE_TICKET_HEADER", {}, true);
    closeUpBodyText();
    MobilePopUpUtils::sizePopup(*_view);
    MobilePopUpUtils::positionViewToAnimateIn(*_view, _topGraphicAddedHeight);
    for (const char* no : {"noButton.text", "noSaleButton.text"}) U::setText(_view->getDescendantAs<TextField>(no), "NO_BTN");
    if (auto text = _view->getDescendantAs<TextField>("text")) FontManager::setFormatedText(text, "");
    const auto hook = [this](const char* name, std::function<void()> onTap) {
        auto button = _view->getChildByName(name);
        // A view that lacks one of these buttons is accepted, and the button simply gets no
        // callback.
        if (!button) return;
        ButtonHelper::setupButton(button);
        addClickCallback(button, std::move(onTap));
    };
    hook("yesButton", [this] { onYes(); });
    hook("yesSaleButton", [this] { buy(); });
    for (const char* no : {"noButton", "noSaleButton"})
        hook(no, [this] {
            U::playSound(SoundBundler::SoundButtonClick);
            dismissPopup();
        });
    // A neutral start; didPage() picks the right buttons once there are rows.
    showButtons(false);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        // Another popup (the got-a-ticket popup) or a change of screen took its place.
        if (e.target() == this && !isRemoved()) finish();
    }, _life);
}

TicketShopPopUp::~TicketShopPopUp() = default;

void TicketShopPopUp::readSaleState() { BaseShopPopup::readSaleState(&IPackSaleController::isTicketSale); }

void TicketShopPopUp::setupTopGraphic() { showSaleTopGraphic("tickets", "ticketSale"); }

// The body text is left blank, so the list and the buttons move up into its space and the
// background shrinks to match.
void TicketShopPopUp::closeUpBodyText() {
    const DisplayObjectPtr text = _view->getChildByName("text");
    const DisplayObjectPtr list = _view->getChildByName("scrollArea");
    if (!text || !list) return;
    // With the text at y = 100 and the list at 160 the room is 60. If the title needs 20 of it,
    // the parts move up by 40 and the background becomes 40 shorter. Nothing moves when no room is
    // left.
    double room = list->y() - text->y();
    if (room <= 0) return;
    // A title on two lines keeps the room of its second line.
    if (const auto title = _view->getDescendantAs<TextField>("title")) room -= U::titleOnTwoLines(*title, room);
    if (room <= 0) return;
    for (const char* name : {"scrollArea", "noButton", "noSaleButton", "yesButton", "yesSaleButton"})
        if (const DisplayObjectPtr part = _view->getChildByName(name)) part->setY(part->y() - room);
    if (const DisplayObjectPtr background = _view->getChildByName("background"))
        background->setHeight(std::max(0.0, background->height() - room));
}

// The yes button follows the page in view, but the no button follows the popup's sale state.
// During a sale an ordinary yes button can therefore stand beside the sale version of no.
void TicketShopPopUp::showButtons(bool yesSale) {
    showBuyButton("yesButton", "yesSaleButton", yesSale);
    U::show(_view->getChildByName("noButton"), !_isOnSale);
    U::show(_view->getChildByName("noSaleButton"), _isOnSale);
}

void TicketShopPopUp::addedToStage() {
    addChild(_view);
    animateIn();
    // Catches up with offers that arrived before the popup was on stage.
    if (_listPending) buildRows();
}

// May be called again with new offers: on stage the list is rebuilt at once, otherwise the latest
// offers wait for addedToStage().
void TicketShopPopUp::refreshPack(const Value& packs) {
    _packs = packs;
    if (stage()) buildRows();
    else _listPending = true;
}

// Rebuilds the whole list. The countdown, the video listener and the old rows go first, so nothing
// keeps writing to a row that has been replaced.
void TicketShopPopUp::buildRows() {
    _listPending = false;
    // The sale may have ended since the popup was opened, so the state and the top graphic are
    // brought up to date.
    if (_builtDuringSale) {
        readSaleState();
        setupTopGraphic();
    }
    stopCountdown();
    _videoState.disconnect();
    removeList();
    _pageRows.clear();
    _videoAdText = nullptr;
    // While this is false buy() does nothing. It also lets writeCountdown() fill in the new row's
    // first text without checking the video state.
    _rowsBuilt = false;
    auto scrollArea = std::dynamic_pointer_cast<DisplayObjectContainer>(_view->getChildByName("scrollArea"));
    if (!scrollArea) return;
    // Rows are children of the scroll area, so its width is converted to its own units: 300 at a
    // scale of 1.5 gives 200. A scale of zero counts as 1.
    const double width = scrollArea->width() / (scrollArea->scaleX() != 0 ? scrollArea->scaleX() : 1);
    _scrollableContent = std::make_shared<Sprite>();
    _scrollableContent->setName("scrollableContent");
    double y = 20;
    // An empty strip above the first row, which then begins at 20 + ITEM_HEIGHT / 4.
    _scrollableContent->addChild(getItemContainer(ITEM_HEIGHT / 4, width, y));
    y += ITEM_HEIGHT / 4;
    // Adds the container, the scroll threshold and the page entry together, so that a page number
    // is also the index of its entry. If the description clip is missing, the row stays blank but
    // still counts as a page.
    const auto addRow = [&](const DisplayObjectPtr& description, Value entry) {
        auto container = getItemContainer(ITEM_HEIGHT, width, y);
        container->setName("item" + std::to_string(_pageRows.size()));
        if (description) {
            description->setX(40);
            description->setY((ITEM_HEIGHT - description->height()) / 2);
            container->addChild(description);
        }
        _scrollableContent->addChild(container);
        // The first row starts at 20 + ITEM_HEIGHT / 4, which makes its threshold 3; the following
        // ones lie ITEM_HEIGHT apart.
        _thresholds.push_back(y - ITEM_HEIGHT / 4 - 17);
        _pageRows.push_back(std::move(entry));
        y += ITEM_HEIGHT;
    };
    const auto video = videoService();
    const std::string state = video ? video->state() : std::string();
    // Other states, and a missing service, give no free row, and the offers then start at page 0.
    if (state == IVideoRewardService::VIDEO_AVAILABLE || state == IVideoRewardService::WAITING_FOR_TIMER) {
        const bool waiting = state == IVideoRewardService::WAITING_FOR_TIMER;
        addRow(makeFreeRow(waiting), Value(waiting ? TIMER : FREE));
        // A row that is already free needs no updates, so the listener and the timer exist only
        // while waiting.
        if (waiting) {
            _videoState = video->onStateChanged().add([this] { onVideoStateChanged(); }, _life);
            _videoAdTimer = Loop::current().setInterval(COUNTDOWN_MS, [this] { onCountdownTick(); });
        }
    }
    // The index counts offers and not pages, so the first offer is 0 even when a free row stands
    // above it.
    if (const Value::List* packs = _packs.asList())
        for (std::size_t k = 0; k < packs->size(); ++k) addRow(makeOfferRow((*packs)[k], static_cast<int>(k)), (*packs)[k]);
    _scrollableContent->addChild(getItemContainer(ITEM_HEIGHT / 2, width, y));
    auto self = std::dynamic_pointer_cast<TicketShopPopUp>(shared_from_this());
    // The scroller gets a weak reference because the popup owns it; a strong one would keep both
    // alive.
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
    // Set after the rows and the scroller are in place. Showing page 0 then brings the buttons and
    // _freeStatus in line with the first row; an empty list leaves buying blocked.
    _rowsBuilt = !_pageRows.empty();
    if (_rowsBuilt) didPage(Point{0, 0});
}

DisplayObjectPtr TicketShopPopUp::makeFreeRow(bool waiting) {
    auto description = ClipLibrary::instance().create(ROW);
    if (!description) return nullptr;
    description->stop();
    // The free row reuses the offer clip with its own icon frame, and the discount and bonus parts
    // are hidden.
    if (auto icon = description->getDescendantAs<MovieClip>("ticket")) icon->gotoAndStop("videoADPopup");
    for (const char* part : {"offText", "percentage", "savingsBackground", "text"})
        U::show(description->getChildByName(part), false);
    _videoAdText = description->getDescendantAs<TextField>("amount");
    if (_videoAdText) {
        // The field's original place and height are kept so that later rewrites can start from the
        // same box.
        _videoTextY = _videoAdText->y();
        _videoTextHeight = _videoAdText->height();
    }
    if (waiting) writeCountdown();
    else U::setText(_videoAdText, "FREE_TICKET_DESC");
    ShopPopUpUtils::centerItemInContainer(*description, description->height());
    return description;
}

// Builds the row of offer k. Offers must be built in order, because the first one sets the rate
// from which later rows work out their bonus.
DisplayObjectPtr TicketShopPopUp::makeOfferRow(const Value& offer, int k) {
    auto description = ClipLibrary::instance().create(ROW);
    if (!description) return nullptr;
    description->stop();
    const TicketPack pack(offer);
    auto savings = description->getChildByName("savingsBackground");
    auto percentage = description->getDescendantAs<TextField>("percentage");
    if (pack.isOnSale()) {
        if (savings) savings->setColorTransform(_saleColor);
        IPackSaleController* sales = IPackSaleController::installed();
        // Without a sale controller the label falls back to 30 percent.
        if (percentage)
            FontManager::setFormatedText(percentage,
                                         UIUtils::formatPercent(sales ? sales->getPercentageOffForTickets() : 30));
    } else {
        for (const char* part : {"offText", "percentage", "savingsBackground"})
            U::show(description->getChildByName(part), false);
    }
    // Clip frames count from 1, so offer 0 shows frame 1.
    if (auto icon = description->getDescendantAs<MovieClip>("ticket")) icon->gotoAndStop(k + 1);
    auto amount = description->getDescendantAs<TextField>("amount");
    auto text = description->getDescendantAs<TextField>("text");
    // Prices are rounded up to whole dollars, so 4.99 counts as 5.
    const double dollars = std::ceil(pack.price);
    if (k == 0) {
        // Ten tickets at 4.99 give a rate of 10 / 5 = 2 per dollar. A price of zero gives a rate
        // of 0 and avoids the division.
        _ticketPerCash = dollars > 0 ? pack.amount / dollars : 0;
        U::setText(amount, UIUtils::countKey("N_TICKETS", static_cast<std::int64_t>(pack.amount)),
                   Value::object({{"value", UIUtils::getFormattedNumber(pack.amount)}}));
        U::show(text, false);
    } else {
        // The part beyond the first offer's rate is presented as a bonus. At 2 per dollar, 30
        // tickets for 9.99 split into 10 * 2 = 20 shown and 10 extra. Without an extra the second
        // line is hidden.
        const auto bonus = static_cast<std::int64_t>(std::trunc(pack.amount - _ticketPerCash * dollars));
        const auto shown = static_cast<std::int64_t>(pack.amount - bonus);
        U::setText(amount, UIUtils::countKey("N_TICKETS", shown),
                   Value::object({{"value", UIUtils::getFormattedNumber(static_cast<double>(shown))}}));
        if (bonus > 0)
            U::setText(text, UIUtils::countKey("INCLUDE_N_TICKETS", bonus),
                       Value::object({{"n", UIUtils::getFormattedNumber(static_cast<double>(bonus))}}), true);
        else
            U::show(text, false);
    }
    ShopPopUpUtils::centerItemInContainer(*description, description->height());
    if (pack.isOnSale()) PackSaleUtil::writeRowOffWord(*description);
    return description;
}

void TicketShopPopUp::writeCountdown() {
    if (!_videoAdText) return;
    const auto video = videoService();
    // Must come before the state check below, since the reading itself can change the state.
    const double seconds = video ? video->getSecondsLeftBeforeAvailable() : 0;
    // Reading the seconds may end the wait (the state change has then rewritten the row).
    if (_rowsBuilt && (!video || video->state() != IVideoRewardService::WAITING_FOR_TIMER)) return;
    // Puts the field back in its original box before writing, so changes from an earlier text do
    // not add up.
    _videoAdText->setY(_videoTextY);
    _videoAdText->setHeight(_videoTextHeight);
    U::setText(_videoAdText, "FREE_TICKET_TIME_DESC",
               Value::object({{"time", UIUtils::getMinutesAndSecondsString(seconds)}}));
}

void TicketShopPopUp::onCountdownTick() {
    const auto video = videoService();
    // Stops the timer when the wait is over or the service is gone, so the row is not written with
    // a stale time.
    if (!video || video->state() != IVideoRewardService::WAITING_FOR_TIMER) {
        stopCountdown();
        return;
    }
    writeCountdown();
}

// Handles one change and then disconnects. The row is altered in place, not rebuilt, so the
// player's place in the list is kept.
void TicketShopPopUp::onVideoStateChanged() {
    stopCountdown();
    _videoState.disconnect();
    const auto video = videoService();
    if (!video || video->state() != IVideoRewardService::VIDEO_AVAILABLE) return;
    if (_videoAdText) {
        _videoAdText->setY(_videoTextY);
        _videoAdText->setHeight(_videoTextHeight);
        U::setText(_videoAdText, "FREE_TICKET_DESC");
    }
    // The free row is the first one, so the front entry is the only one that can hold the timer
    // marker.
    if (!_pageRows.empty() && isEntry(_pageRows.front(), TIMER)) _pageRows.front() = Value(FREE);
    // _freeStatus is a copy made by didPage(). If the free row is in view it would still say
    // TIMER, and a tap on yes would do nothing. From another page, didPage() picks up the new
    // marker on the way back.
    if (_currentPage == 0 && !_pageRows.empty()) {
        ableFreeButton();
        _freeStatus = Value(FREE);
    }
    trackTicketPromo("displayed");
}

void TicketShopPopUp::stopCountdown() { _videoAdTimer.cancel(); }

// Stores the entry of a row whatever its kind, an offer as well as a free or timer marker. A row
// outside the list leaves the previous entry in place.
void TicketShopPopUp::getFreeStatus(int row) {
    if (row >= 0 && row < static_cast<int>(_pageRows.size())) _freeStatus = _pageRows[static_cast<std::size_t>(row)];
}

void TicketShopPopUp::ableFreeButton() { U::setButtonEnabled(_view->getChildByName("yesButton"), true); }

void TicketShopPopUp::disableFreeButton() {
    auto yes = _view->getChildByName("yesButton");
    if (!yes) return;
    // Dimmed, still taking taps (which only click).
    yes->setAlpha(0.3);
    yes->setBlendMode(BlendMode::Layer);
}

void TicketShopPopUp::didPage(const Point& page) {
    const int index = static_cast<int>(page.y);
    // Positions outside the list are ignored, so the buttons keep matching the last valid page.
    if (index < 0 || index >= static_cast<int>(_pageRows.size())) return;
    _currentPage = index;
    const Value& entry = _pageRows[static_cast<std::size_t>(index)];
    auto yesText = _view->getDescendantAs<TextField>("yesButton.text");
    if (isEntry(entry, FREE) || isEntry(entry, TIMER)) {
        showButtons(false);
        U::setText(yesText, "FEATURED_FREE");
        // Enabled first, because the page before may have left the button disabled for a VIP
        // offer; the dimming for a running timer comes on top.
        ableFreeButton();
        if (isEntry(entry, TIMER)) disableFreeButton();
        getFreeStatus(index);
        return;
    }
    const TicketPack pack(entry);
    // The offer claims a sale the popup does not know of. This is logged when the controller has
    // no current sale either, and the offer is shown with the ordinary button.
    if (pack.isOnSale() && !_isOnSale)
        if (PackSaleController* sales = PackSaleController::instance(); sales && !sales->currentSale())
            sales->logMissingSaleData();
    // Both the offer and the popup must be on sale before the sale button and the old price
    // appear.
    const bool sale = pack.isOnSale() && _isOnSale;
    const bool allowed = !pack.isVipOnly || U::isCurrentUserVip();
    showButtons(sale && allowed);
    if (sale && allowed) {
        if (auto price = _view->getDescendantAs<TextField>("yesSaleButton.newPrice"))
            FontManager::setFormatedText(price, U::priceForDisplay(entry));
        if (auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(_view->getChildByName("yesSaleButton")))
            U::setOldPrice(*button, U::originalPriceForDisplay(entry));
    }
    auto yes = _view->getChildByName("yesButton");
    if (allowed) {
        if (yesText) FontManager::setFormatedText(yesText, U::priceForDisplay(entry));
        U::setButtonEnabled(yes, true);
    } else {
        // A VIP offer stays visible to other players, but its button is disabled and says why.
        // buy() checks the same condition again.
        U::setText(yesText, "VIP_ONLY");
        U::setButtonEnabled(yes, false);
    }
    getFreeStatus(index);
}

// Acts on the page in view: a running timer only clicks, a free row plays the video, and anything
// else goes to buy().
void TicketShopPopUp::onYes() {
    U::playSound(SoundBundler::SoundButtonClick);
    if (isEntry(_freeStatus, TIMER)) return;
    if (!isEntry(_freeStatus, FREE)) {
        buy();
        return;
    }
    const auto video = videoService();
    if (!video) return;
    const Guard alive = _life.guard();
    // The got-a-ticket popup takes this one's place before the play succeeds.
    video->playVideo(false)
        ->onSuccess([this, alive, source = _source] {
            // The grant is tracked even if the popup has gone, which is why the source was
            // captured by copy. Only the scroller needs the guard, as it belongs to the popup.
            if (TrackerController* tracker = TrackerController::instance())
                tracker->grantTournamentTicketFromVideoAd(PAGE_NAME, source);
            if (!alive.expired() && _scroller) _scroller->pauseScrolling();
        })
        ->onError([] { trackTicketPromo("errored"); });
}

void TicketShopPopUp::buy() {
    IPackSaleController* sales = IPackSaleController::installed();
    // A sale can end while the popup is open. It then closes instead of starting a purchase at
    // sale prices; a missing controller is treated the same way.
    if (_isOnSale && (!sales || sales->hasSaleEnded())) {
        U::playSound(SoundBundler::SoundButtonClick);
        dismissPopup();
        return;
    }
    // A purchase under way takes no second one.
    if (!_rowsBuilt || _purchasing) return;
    ShopController* shop = ShopController::instance();
    // A copy, so paging on cannot change the offer being bought.
    const Value offer = _freeStatus;
    // The object check turns away the free and timer markers and an entry that was not yet set.
    if (!shop || !offer.isObject() || (TicketPack(offer).isVipOnly && !U::isCurrentUserVip())) return;
    U::playSound(SoundBundler::SoundButtonClick);
    // Not cleared again, because the outcomes handled below lead to dismissal.
    _purchasing = true;
    if (ScreenManager* screens = U::screens()) screens->showLoadingScreen();
    // Moves the panel below the stage without closing the popup, which is still needed to show the
    // header after the purchase.
    _view->setY(UIUtils::stageHeight() + (popupHeight() + 80) * UIUtils::scaleRatio);
    // Taken before the purchase starts, so the header can begin from the old balance.
    const int startingTickets = U::userTickets();
    const Guard alive = _life.guard();
    const FuturePtr purchase = shop->makeTicketPurchaseWithDollars(offer, PAGE_NAME, _source, [this, alive] {
        if (!alive.expired()) dismissPopup();
    });
    if (_scroller) _scroller->pauseScrolling();
    purchase->onSuccess([this, alive, startingTickets] {
        if (alive.expired()) return;
        // The popup stays until the header's animation reports back; only then does the future
        // complete and the popup close. The guard is checked again because the popup may go away
        // in the meantime.
        auto header = CoinsHeader::create<TicketsHeader>(false, startingTickets);
        addHeader(header);
        auto self = std::dynamic_pointer_cast<DisplayObjectContainer>(shared_from_this());
        header->playAnimation(self)->onResult([this, alive] {
            if (alive.expired()) return;
            _future->complete();
            dismissPopup();
        });
    });
    // The shop economy's report of a failure, when it shows one, stays: the dismissal leaves a
    // popup that took this one's place.
    purchase->onError([this, alive] {
        if (!alive.expired()) dismissPopup();
    });
}

bool TicketShopPopUp::dismissPopup() {
    // Once finish() has run there is nothing left to close, so a late call from a purchase or
    // animation callback returns false.
    if (_finished) return false;
    stopCountdown();
    _videoState.disconnect();
    if (_scroller) _scroller->pauseScrolling();
    removeAllClickCallbacks();
    // The controller is held weakly and may already be gone, in which case there is no one to
    // tell.
    if (auto controller = _controller.lock()) controller->ticketsPopupDestroyed(this);
    // The base dismissal comes before finish(), which completes the future, and its result is what
    // the caller gets back.
    const bool ran = BaseShopPopup::dismissPopup();
    finish();
    return ran;
}

void TicketShopPopUp::finish() {
    if (_finished) return;
    // Set before the rest, so a call that comes back here from the controller or from the future
    // returns at once.
    _finished = true;
    stopCountdown();
    _videoState.disconnect();
    removeAllClickCallbacks();
    if (auto controller = _controller.lock()) controller->ticketsPopupDestroyed(this);
    // Dismissal only pauses the scroller; its control is removed here, so a displaced popup gives
    // it up as well.
    if (_scroller) _scroller->removeScrollControll();
    _future->complete();
}

}  // namespace qx
