/*
 * Builds the ticket shop's list, a heading over a free video row, a crate row and the pack rows,
 * and runs what a tap on them starts. The constructor only sorts the offers; the rows are made
 * when the list reaches the stage, and again on each return to it. The free row follows the video
 * service's state, while the paid rows go through one purchase path that checks the sale and the
 * offer first. Leaving the stage stops the timers and the listening, and answers that may arrive
 * later hold the list weakly.
 */
#include "shop/currency/TicketsList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "party/badges/TicketsHeader.h"
#include "ui/CoinsHeader.h"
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
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

constexpr double TICKETS_LIST_DESIGN_WIDTH = 640;

// Null without a registry, so callers test the result before using it.
std::shared_ptr<IVideoRewardService> ticketsListVideoService() {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->videoService() : nullptr;
}

// Without a consent manager this is false, and the video state alone then decides what the free
// row shows.
bool needsAdConsent() {
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    return consent && consent->isDeviceLocationInEU() && !UserStatusService::getDidAcceptGDPRAds();
}

// On a tablet the stage width is brought back to unscaled units: 1536 at a ratio of 2 gives 768. A
// ratio of zero or less counts as 1, which keeps the division valid.
double ticketsListLayoutWidth() {
    return DeviceUtil::isTablet() ? UIUtils::stageWidth() / (UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1)
                                  : TICKETS_LIST_DESIGN_WIDTH;
}

// Null when the library yields something other than a MovieClip; the clip is stopped so that it
// stays on its frame until a caller picks one.
MovieClipPtr ticketsListMakeClip(const char* linkage) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(linkage));
    if (clip) clip->stop();
    return clip;
}

void ticketsListSetText(const std::shared_ptr<TextField>& field, const std::string& key, bool upper = false) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, {}, true, true, upper);
}

void ticketsListTrackTicketPromo(const char* interaction) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::REWARDED_VIDEO, "ticket", interaction);
}

}  // namespace

// Only the first entry flagged isThankYou becomes the crate; a later flagged one stays among the
// packs. From A, T1, B, T2 the crate is T1 and the packs are A, B, T2. Row positions count in this
// filtered list, not in the one passed in.
TicketsList::TicketsList(Value ticketsList, std::string source, bool isOnSale, bool convertFromSale)
    : _source(std::move(source)), _isOnSale(isOnSale), _convertFromSale(convertFromSale) {
    Value packs = Value::list();
    if (const Value::List* entries = ticketsList.asList())
        for (const Value& entry : *entries) {
            if (_thankYouItem.isNull() && entry.get("isThankYou").toBool())
                _thankYouItem = entry;
            else
                packs.push(entry);
        }
    _ticketsList = packs;
    // build() adds children of its own, so the target check makes sure that only the list's own
    // arrival starts a build.
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) build();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _life);
}

TicketsList::~TicketsList() = default;

// Nothing may tick or redraw while the list is off the stage. build() connects to the video state
// again when the list returns, and drawFreeRow() restarts the countdown if one is due.
void TicketsList::onRemoved() {
    _ticketTimer.cancel();
    _videoState.disconnect();
    _consentState.disconnect();
    _consentWait.cancel();
}

void TicketsList::build() {
    IPackSaleController* sales = IPackSaleController::installed();
    // Used above the heading and again below it: a heading 60 high puts the rows at 15 + 60 + 15 =
    // 90, or at 120 once a sale has started.
    const double padding = sales && sales->hasSaleStarted() ? 30 : 15;
    // 1.
    if (!_isAlreadyDrawn) {
        _isAlreadyDrawn = true;
        _headingClip = ticketsListMakeClip(HEADING_ART);
        if (_headingClip) {
            _heading = _headingClip->getDescendantAs<TextField>("text");
            if (_heading) {
                // A tablet's rows are wider: its heading takes their width too.
                if (DeviceUtil::isTablet()) _heading->setWidth(_heading->width() + TABLET_EXTRA_WIDTH);
                if (ITranslationManager* t = UIUtils::translationManager())
                    t->setText(_heading, "TICKETS_TOOLTIP_DESC", {}, false, false);
                // Wrapping comes before the height is set, because it can change the number of
                // lines. Three lines measuring 90 then give a height of 96.
                UIUtils::wrapEvenly(*_heading);
                _heading->setHeight(_heading->textHeight() + 2 * _heading->numLines());
            }
            _headingClip->setY(padding);
            // Centred on what it draws: an even wrap narrows the text about its middle.
            const Rectangle drawn = _headingClip->getBounds(_headingClip.get());
            // The drawn area may not begin at the clip's own zero, so its offset is taken off.
            // With a layout of 640, a drawn width of 500 starting at 20 and no scaling, x is 70 -
            // 20 = 50 and 70 stays free on both sides.
            _headingClip->setX((ticketsListLayoutWidth() - drawn.width * _headingClip->scaleX()) / 2 -
                               drawn.x * _headingClip->scaleX());
            addChild(_headingClip);
        }
    }
    // 2.
    _rowsLife.end();
    _freeLife.end();
    if (_container) UIUtils::removeFromParent(_container);
    if (_padder) UIUtils::removeFromParent(_padder);
    // setupRow() appends to _salePacks and buy() reads it by position, so entries left from an
    // earlier build would answer for the wrong rows.
    _salePacks.clear();
    _ticketsItems.clear();
    _purchaseButtonsAnimation.clear();
    _container = ticketsListMakeClip(ART);
    // Without the row art only the heading stands; drawFreeRow() and tickCountdown() return early
    // while there is no container.
    if (!_container) return;
    const double headingBottom = _headingClip ? _headingClip->y() + _headingClip->height() : padding;
    _container->setY(headingBottom + padding);
    // Off a tablet the layout is exactly the design width, which makes x zero; on one, the rows
    // and their extra width are centred together.
    _container->setX((ticketsListLayoutWidth() - TICKETS_LIST_DESIGN_WIDTH - (DeviceUtil::isTablet() ? TABLET_EXTRA_WIDTH : 0)) / 2);
    addChild(_container);
    setupDividers(*_container);
    // 3.
    if (const Value::List* packs = _ticketsList.asList(); packs && !packs->empty()) _amountPerDollar = baseRate(packs->front());
    // Filled from top to bottom: the free row, then the crate, then the packs. stackRows() gets
    // its rows from this list.
    std::vector<DisplayObjectPtr> order;
    // 5. The free row (above the crate).
    if (auto free = _container->getDescendantAs<MovieClip>("videoAdItem")) {
        order.push_back(free);
    }
    drawFreeRow();
    if (const auto video = ticketsListVideoService()) _videoState = video->onStateChanged().add([this] { drawFreeRow(); }, _life);
    // 4. The crate.
    if (auto crate = _container->getDescendantAs<MovieClip>("thankYou")) {
        order.push_back(crate);
        if (_thankYouItem.isSet()) {
            crate->gotoAndStop("ticketThankYouCrate");
            // Position -1 stands for the crate here, in setupRow() and in buy().
            if (auto button = setupRow(crate, -1)) _purchaseButtonsAnimation.push_back(button);
            if (auto text = crate->getDescendantAs<TextField>("text")) {
                ITranslationManager* t = UIUtils::translationManager();
                // The badge line is added to what the field holds by now, so this has to follow
                // the filling of the row.
                FontManager::setFormatedText(text, text->text() + "\n" + (t ? t->getText("PLUS_THANKYOU_BADGE") : ""));
            }
        } else {
            crate->setVisible(false);
            hideADivider();
        }
    }
    // 6.
    const Value::List* packs = _ticketsList.asList();
    // A value that is not a list counts as zero packs.
    const int count = packs ? static_cast<int>(packs->size()) : 0;
    showPackRows(*_container, count, MAX_PACK_ROWS, "TicketsList", "ticket",
                 [this](const MovieClipPtr& row, int position) { return setupRow(row, position); },
                 _purchaseButtonsAnimation, _ticketsItems, order);
    // This bottom is measured inside the container, so the container's y is added for the padder:
    // rows 700 high starting at 90 end at 790.
    const double bottom = stackRows(order);
    // 7.
    addPadder(_container->y() + bottom);
    // 8.
    if (_convertFromSale) slideIn(_purchaseButtonsAnimation);
}

// Fills one row and returns its button, if it has one, for the slide-in. The tap handler keeps the
// position rather than the offer, so buy() looks the offer up and checks it at the moment of the
// tap.
DisplayObjectPtr TicketsList::setupRow(const MovieClipPtr& row, int position) {
    const bool crate = position < 0;
    const Value offer = crate ? _thankYouItem : _ticketsList.at(static_cast<std::size_t>(position));
    std::int32_t bonus = 0;
    DisplayObjectPtr button = fillDollarRow({row, offer, position, crate, _isOnSale, "INCLUDE_N_TICKETS", "n"},
                                            _amountPerDollar, bonus, [this, position] { buy(position); });
    // Entry k must belong to pack k, since buy() indexes by position. The crate is left out
    // because it would shift every pack behind it.
    if (!crate) _salePacks.push_back({position, offer, bonus});
    // Hidden only until slideIn() runs at the end of build().
    if (button && _convertFromSale) button->setVisible(false);
    return button;
}

// Chooses among three looks: video available, waiting with a countdown, or no video. It starts by
// undoing the previous draw's timer and click handler, so it can be called again at any time.
void TicketsList::drawFreeRow() {
    if (!_container) return;
    auto row = _container->getDescendantAs<MovieClip>("videoAdItem");
    if (!row) return;
    // 1.
    _ticketTimer.cancel();
    // Without this a redraw could leave two click handlers on one button, and a single tap would
    // start the flow twice.
    _freeLife.end();
    const auto video = ticketsListVideoService();
    // A missing service reads as not initialized, which leads to the empty row unless ad consent
    // is still needed.
    const std::string state = video ? video->state() : IVideoRewardService::NOT_INITIALIZED;
    // While consent is needed the row offers a video before one is loaded, because the tap asks
    // for consent first and loading follows. A running wait still wins and shows its countdown.
    const bool available = state == IVideoRewardService::VIDEO_AVAILABLE ||
                           (state != IVideoRewardService::WAITING_FOR_TIMER && needsAdConsent());
    const char* descriptionKey = "FREE_TICKET_DESC";
    if (available) {
        // 2.
        row->gotoAndStop(AVAILABLE_FRAME);
        descriptionKey = "FREE_TICKET_DESC";
        if (auto anim = row->getDescendantAs<MovieClip>("purchaseButtonAnim")) {
            // The last frame is shown directly, before the button is looked up in it.
            anim->gotoAndStop(anim->totalFrames());
            if (auto button = anim->getDescendantAs<MovieClip>("purchaseButton2lines")) {
                ticketsListSetText(button->getDescendantAs<TextField>("text"), "FREE_CAPS");
                ticketsListSetText(button->getDescendantAs<TextField>("lowerText"), "WATCH_NOW");
                ButtonHelper::setupButton(button);
                button->setMouseChildren(false);
                button->addEventListener(MouseEvent::CLICK, [this] { startVideoFlow(true); }, _freeLife);
            }
        }
        ticketsListTrackTicketPromo("displayed");
    } else if (state == IVideoRewardService::WAITING_FOR_TIMER) {
        // 3.
        row->gotoAndStop(CHARGING_FRAME);
        descriptionKey = "FREE_TICKET_DESC";
        // The timer must exist before the first tick, because tickCountdown() writes nothing while
        // it is inactive. Ticking at once fills the field without waiting for the first interval.
        _ticketTimer = Loop::current().setInterval(TICKET_TIMER_MS, [this] { tickCountdown(); });
        tickCountdown();
    } else {
        // 4.
        row->gotoAndStop(EMPTY_FRAME);
        descriptionKey = "NO_VIDEOS_DESC";
    }
    placeFreeRowButton(*row);
    if (const auto description = row->getDescendantAs<TextField>("text")) {
        // The first part found on the current frame is the button that bounds the description.
        for (const char* name : {"purchaseButtonAnim", "timeTicketCharging", "emptyVideoButton"})
            if (const DisplayObjectPtr button = row->getChildByName(name)) {
                widenToButton(*description, *button, *row);
                break;
            }
        // Set after the widening, so that the lines are wrapped to the final width.
        ticketsListSetText(description, descriptionKey);
        // Even lines: its last word never alone under a long line.
        UIUtils::wrapEvenly(*description);
    }
    // 5.
    if (_freeTitleFitted) return;
    _freeTitleFitted = true;
    fitFreeTitle(*row);
}

namespace {

// The free row's height, the gap kept before its button, and the share of the title's size
// below which it takes two lines instead.
constexpr double FREE_ROW_HEIGHT = 130;
constexpr double FREE_TITLE_BUTTON_GAP = 10;
// Text needing 500 where 400 is free gives 0.8 and keeps one line; needing 600 gives 0.67 and goes
// on to two.
constexpr double FREE_TITLE_ONE_LINE_SHARE = 0.75;
constexpr int FREE_TITLE_MIN_SIZE = 22;

}  // namespace

// Sets absolute places instead of adding to the current x, so repeated draws do not push the parts
// further right.
void TicketsList::placeFreeRowButton(MovieClip& row) {
    if (!DeviceUtil::isTablet()) return;
    // Each frame's button part at its place in the art, moved right with the tablet's wider rows.
    static constexpr std::pair<const char*, double> PARTS[] = {
        {"purchaseButtonAnim", 420}, {"timeTicketCharging", 420}, {"emptyVideoButton", 0}};
    for (const auto& [name, artX] : PARTS)
        if (const DisplayObjectPtr part = row.getChildByName(name)) part->setX(artX + TABLET_EXTRA_WIDTH);
}

// Measures the title on one line at its own size, then either leaves it to the usual one-line text
// or shrinks it on two lines and moves the description beneath it.
void TicketsList::fitFreeTitle(MovieClip& row) {
    const auto title = row.getDescendantAs<TextField>("itemText");
    if (!title) return;
    ITranslationManager* t = UIUtils::translationManager();
    DisplayObjectPtr button;
    for (const char* name : {"purchaseButtonAnim", "timeTicketCharging", "emptyVideoButton"})
        if (!button) button = row.getChildByName(name);
    const auto description = row.getDescendantAs<TextField>("text");
    if (!t || !button || !description) return ticketsListSetText(title, "FREE_TICKET");
    // A button starting at 420 and a title at 130 leave 420 - 10 - 130 = 280. The field is only
    // ever widened to this, never narrowed.
    const double room = button->getBounds(&row).x - FREE_TITLE_BUTTON_GAP - title->x();
    if (room > title->width()) title->setWidth(room);
    t->setText(title, "FREE_TICKET", {}, false, false, false);
    // A format without a size counts as 0 and therefore takes the one-line way.
    const int style = title->getTextFormat().size.value_or(0);
    // The share of the text that fits between the gutters; the floor of 1 avoids dividing by zero
    // when the text is empty.
    const double fits = (title->width() - 2 * TextEngine::GUTTER) / std::max(1.0, title->textWidth());
    if (fits >= FREE_TITLE_ONE_LINE_SHARE || style <= FREE_TITLE_MIN_SIZE) return ticketsListSetText(title, "FREE_TICKET");
    // Two lines, as large as they go with the description's lines under them in the row.
    const double descriptionHeight = description->textHeight();
    title->setWordWrap(true);
    title->setMultiline(true);
    // Reads the title afresh at each call, so it sees every size step. A title at 20 with 60 of
    // text over a description of 40 makes 120, which leaves 10 for the four gutters.
    const auto tooBig = [&] {
        const double bottom = title->y() + 2 * TextEngine::GUTTER + title->textHeight();
        return title->numLines() > 2 || bottom + descriptionHeight + 2 * TextEngine::GUTTER > FREE_ROW_HEIGHT;
    };
    // From 25 it tries 24, 23 and 22 and stops at the first that fits. At 22 it stops even if the
    // text is still too big.
    for (int size = style; size > FREE_TITLE_MIN_SIZE && tooBig(); --size) UIUtils::setTextSize(*title, size - 1);
    title->setHeight(title->textHeight() + 2 * TextEngine::GUTTER);
    // The description takes what is left of the row: a title at 20 that is 70 high puts it at 90
    // with a height of 40.
    description->setY(title->y() + title->height());
    description->setHeight(std::max(0.0, FREE_ROW_HEIGHT - description->y()));
}

void TicketsList::tickCountdown() {
    if (!_container) return;
    const auto video = ticketsListVideoService();
    if (!video) return;
    // The read may change the state, whose dispatch redraws the row.
    const double seconds = std::round(video->getSecondsLeftBeforeAvailable());
    // If that redraw left the waiting state, the timer is gone and the seconds just read no longer
    // belong on the row.
    if (!_ticketTimer.active()) return;
    if (auto field = _container->getDescendantAs<TextField>("videoAdItem.timeTicketCharging"))
        FontManager::setFormatedText(field, UIUtils::getMinutesAndSecondsString(seconds));
}

// Asks for ad consent if it is still needed, and otherwise plays the video. After consent it calls
// itself with tapped false, so the click sounds only for a real tap.
void TicketsList::startVideoFlow(bool tapped) {
    // 1.
    if (tapped) UIUtils::playSound(ISoundManager::SOUND_BUTTON_CLICK);
    const auto video = ticketsListVideoService();
    if (!video) return;
    // The popup and the video can outlast the list, so their handlers lock this pointer before
    // touching it.
    std::weak_ptr<TicketsList> weak = std::static_pointer_cast<TicketsList>(shared_from_this());
    // 2.
    if (needsAdConsent()) {
        ScreenManager* manager = ScreenManager::installedManager();
        if (!manager) return;
        IGameHost* host = IGameHost::installed();
        const bool vip = host && host->isCurrentUserVip();
        manager->showGDPRAdConsentPopUp(vip)->onResult([weak] {
            auto self = weak.lock();
            if (!self) return;
            const auto service = ticketsListVideoService();
            if (!service) return;
            if (IGameHost* h = IGameHost::installed()) h->showLoadingScreen();
            // Connected before loadRewardVideo() is called below, so a state change sent during
            // that call is not missed. Only the first change counts: it ends the wait, and the
            // video starts only if it is available.
            self->_consentState = service->onStateChanged().addOnce([weak] {
                auto list = weak.lock();
                if (!list) return;
                list->endConsentWait();
                const auto s = ticketsListVideoService();
                if (s && s->state() == IVideoRewardService::VIDEO_AVAILABLE) list->startVideoFlow(false);
            }, self->_life);
            // Bounded: without a state change the loading screen goes after 10 s.
            self->_consentWait = Loop::current().setTimeout(CONSENT_WAIT_MS, [weak] {
                if (auto list = weak.lock()) {
                    list->endConsentWait();
                    list->drawFreeRow();
                }
            });
            if (IVideoRewardManager* network = service->videoRewardManager()) network->loadRewardVideo();
        });
        return;
    }
    // 3.
    video->playVideo(false)->onResult([weak](const Either& outcome) {
        auto self = weak.lock();
        TrackerController* tracker = TrackerController::instance();
        // The ticket is granted even if the list is gone by then; only the source passed to the
        // tracker is lost.
        if (outcome.isRight()) {
            if (tracker) tracker->grantTournamentTicketFromVideoAd(PAGE_NAME, self ? self->_source : std::string());
        } else {
            ticketsListTrackTicketPromo("errored");
        }
    });
}

// Shared by the state change and the timeout: whichever comes first cancels the other and takes
// the loading screen down.
void TicketsList::endConsentWait() {
    _consentWait.cancel();
    _consentState.disconnect();
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
}

void TicketsList::refreshAndReopen() {
    if (ShopController* shop = ShopController::instance()) {
        // The offers are refreshed before the shop opens, so that it is asked to open only after
        // the refresh call.
        shop->refreshOffersListsIfNecessary(false, true);
        shop->openTicketShop(PAGE_NAME);
    }
}

// Checks the sale, then the offer, then asks for confirmation if this is the last sale purchase,
// and only then buys. A check that fails opens the ticket shop again instead of buying.
void TicketsList::buy(int position) {
    ShopController* shop = ShopController::instance();
    PackSaleController* sales = PackSaleController::instance();
    // 1.
    if (_isOnSale && (!sales || sales->hasSaleEnded())) {
        // A sale list whose sale is over must not sell at its old offers; a missing sale
        // controller counts as over.
        if (shop) shop->openTicketShop(PAGE_NAME);
        return;
    }
    // 2.
    const bool crate = position == -1;
    const Value::List* packs = _ticketsList.asList();
    const bool inList = position >= 0 && packs && position < static_cast<int>(packs->size());
    // With five packs, 0 to 4 pass; 5 and -2 do not, nor does -1 when there is no crate offer.
    if (!(crate && _thankYouItem.isSet()) && !inList) {
        Logger::customError(ErrorType::ERROR_IAP_PURCHASE, MISSING_PACK);
        refreshAndReopen();
        return;
    }
    const Value offer = crate ? _thankYouItem : (*packs)[static_cast<std::size_t>(position)];
    // 3.
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    // Read before the purchase, so the header or the thank-you popup gets the balance from before
    // the new tickets.
    const int startingTickets = user ? std::max(0, user->tickets()) : 0;
    // 4.
    const bool last = !crate && position < static_cast<int>(_salePacks.size()) &&
                      _salePacks[static_cast<std::size_t>(position)].isOnSale() && sales &&
                      sales->getSalePurchasesLeftForTickets() == 1;
    std::weak_ptr<TicketsList> weak = std::static_pointer_cast<TicketsList>(shared_from_this());
    // Both the direct and the confirmed path run this. It copies the offer and needs the list
    // alive to start, so a list that goes away during the confirmation buys nothing.
    auto purchase = [weak, offer, crate, last, startingTickets] {
        auto self = weak.lock();
        ShopController* s = ShopController::instance();
        if (!self || !s) return;
        // 5.
        s->makeTicketPurchaseWithDollars(offer, PAGE_NAME, self->_source)->onResult([weak, offer, crate, last, startingTickets](const Either& outcome) {
            auto list = weak.lock();
            if (outcome.isLeft()) {
                // 7.
                if (list) list->refreshAndReopen();
                return;
            }
            // 6.
            UIUtils::playSound(SoundBundler::SoundCoinsTicketsPurchase);
            // The sound and this display do not need the list, so they still happen if it went
            // away while the purchase ran.
            if (crate) {
                if (ScreenManager* manager = ScreenManager::installedManager())
                    manager->showTicketPackThankYouPopUp(startingTickets, static_cast<int>(offer.get("amount").toInt()));
            } else {
                CoinsHeader::create<TicketsHeader>(false, startingTickets)->showAsPopup();
            }
            if (list) {
                list->dispatchEvent(std::make_shared<Event>(PackSaleEvent::PACK_PURCHASED, true));
                // After the last sale purchase or the crate, the offers shown are out of date;
                // after any other pack the list stays as it is.
                if (last || crate) list->refreshAndReopen();
            }
        });
    };
    // Holds only for a pack on sale with exactly one sale purchase left; with two left the
    // purchase starts at once.
    if (last) {
        ScreenManager* manager = ScreenManager::installedManager();
        // Without a screen manager the failed future takes the refusal branch below, so nothing is
        // bought unconfirmed.
        const FuturePtr confirmed = manager ? manager->showPopUpWithFuture(
                                                  "TicketsFinalPurchaseSalePopup",
                                                  {Value::list({_salePacks[static_cast<std::size_t>(position)].toValue()})})
                                            : Future::failed();
        confirmed->onResult([weak, purchase](const Either& answer) {
            auto self = weak.lock();
            if (answer.isLeft()) {
                if (self) self->refreshAndReopen();
                return;
            }
            // The pack rows are disabled before the purchase starts, so that another tap on them
            // does not begin a second one.
            if (self) self->disableRows(self->_ticketsItems);
            purchase();
        });
        return;
    }
    purchase();
}

}  // namespace qx
