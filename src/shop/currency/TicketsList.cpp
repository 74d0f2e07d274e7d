#include "shop/currency/TicketsList.h"

#include <cmath>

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
#include "platform/text/TextEngine.h"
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

constexpr double DESIGN_WIDTH = 640;

ScreenManager* screens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

void play(const char* sound) {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(sound);
}

std::shared_ptr<IVideoRewardService> videoService() {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->videoService() : nullptr;
}

bool needsAdConsent() {
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    return consent && consent->isDeviceLocationInEU() && !UserStatusService::getDidAcceptGDPRAds();
}

double layoutWidth() {
    return DeviceUtil::isTablet() ? UIUtils::stageWidth() / (UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1)
                                  : DESIGN_WIDTH;
}

MovieClipPtr makeClip(const char* linkage) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(linkage));
    if (clip) clip->stop();
    return clip;
}

void setText(const std::shared_ptr<TextField>& field, const std::string& key, bool upper = false) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, {}, true, true, upper);
}

// The free row's title, shrunk under this share of its style's size to hold one line, takes a
// second line instead, from this top, down to this share.
constexpr double TITLE_ONE_LINE_SHARE = 0.85;
constexpr double TITLE_TWO_LINES_SHARE = 0.8;
constexpr double TITLE_TWO_LINES_TOP = 4;

// The free row's title on two lines at a size near its style's, its description under it, where
// both end inside the row; else it stays on its one line.
void fitFreeTitle(MovieClip& row) {
    auto title = row.getDescendantAs<TextField>("itemText");
    auto text = row.getDescendantAs<TextField>("text");
    const DisplayObjectPtr background = row.numChildren() > 0 ? row.getChildAt(0) : nullptr;
    if (!title || !text || !background) return;
    const int style = title->defaultTextFormat().size.value_or(0);
    if (title->getTextFormat().size.value_or(style) >= style * TITLE_ONE_LINE_SHARE || title->multiline()) return;
    const int shown = title->getTextFormat().size.value_or(style);
    const double y = title->y();
    const double height = title->height();
    const double textY = text->y();
    // The description starts where the title's box ends, as drawn.
    const double overlap = y + height - textY;
    title->setWordWrap(true);
    title->setMultiline(true);
    title->setY(TITLE_TWO_LINES_TOP);
    const auto fits = [&] {
        title->setHeight(title->textHeight() + 2 * TextEngine::GUTTER);
        text->setY(title->y() + title->height() - overlap);
        return title->numLines() <= 2 && text->y() + text->textHeight() + 2 * TextEngine::GUTTER <= background->height();
    };
    const int least = static_cast<int>(std::ceil(style * TITLE_TWO_LINES_SHARE));
    int size = style;
    UIUtils::setTextSize(*title, size);
    while (!fits() && size > least) UIUtils::setTextSize(*title, --size);
    if (fits()) return;
    title->setWordWrap(false);
    title->setMultiline(false);
    UIUtils::setTextSize(*title, shown);
    title->setY(y);
    title->setHeight(height);
    text->setY(textY);
}

void trackTicketPromo(const char* interaction) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::REWARDED_VIDEO, "ticket", interaction);
}

}  // namespace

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
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) build();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _life);
}

TicketsList::~TicketsList() = default;

void TicketsList::onRemoved() {
    _ticketTimer.cancel();
    _videoState.disconnect();
    _consentState.disconnect();
    _consentWait.cancel();
}

void TicketsList::build() {
    IPackSaleController* sales = IPackSaleController::installed();
    const double padding = sales && sales->hasSaleStarted() ? 30 : 15;
    // 1.
    if (!_isAlreadyDrawn) {
        _isAlreadyDrawn = true;
        _headingClip = makeClip(HEADING_ART);
        if (_headingClip) {
            _heading = _headingClip->getDescendantAs<TextField>("text");
            if (_heading) {
                if (ITranslationManager* t = UIUtils::translationManager())
                    t->setText(_heading, "TICKETS_TOOLTIP_DESC", {}, false, false);
                _heading->setHeight(_heading->textHeight() + 2 * _heading->numLines());
            }
            _headingClip->setY(padding);
            _headingClip->setX((layoutWidth() - _headingClip->width()) / 2);
            addChild(_headingClip);
        }
    }
    // 2.
    _rowsLife.end();
    _freeLife.end();
    if (_container) UIUtils::removeFromParent(_container);
    if (_padder) UIUtils::removeFromParent(_padder);
    _salePacks.clear();
    _ticketsItems.clear();
    _purchaseButtonsAnimation.clear();
    _container = makeClip(ART);
    if (!_container) return;
    const double headingBottom = _headingClip ? _headingClip->y() + _headingClip->height() : padding;
    _container->setY(headingBottom + padding);
    _container->setX((layoutWidth() - DESIGN_WIDTH - (DeviceUtil::isTablet() ? TABLET_EXTRA_WIDTH : 0)) / 2);
    addChild(_container);
    setupDividers(*_container);
    // 3.
    if (const Value::List* packs = _ticketsList.asList(); packs && !packs->empty()) _amountPerDollar = baseRate(packs->front());
    std::vector<DisplayObjectPtr> order;
    // 5. The free row (above the crate).
    if (auto free = _container->getDescendantAs<MovieClip>("videoAdItem")) {
        order.push_back(free);
        if (DeviceUtil::isTablet())
            for (const char* part : {"purchaseButtonAnim", "timeTicketCharging"})
                if (auto child = free->getChildByName(part)) child->setX(child->x() + TABLET_EXTRA_WIDTH);
    }
    drawFreeRow();
    if (const auto video = videoService()) _videoState = video->onStateChanged().add([this] { drawFreeRow(); }, _life);
    // 4. The crate.
    if (auto crate = _container->getDescendantAs<MovieClip>("thankYou")) {
        order.push_back(crate);
        if (_thankYouItem.isSet()) {
            crate->gotoAndStop("ticketThankYouCrate");
            if (auto button = setupRow(crate, -1)) _purchaseButtonsAnimation.push_back(button);
            if (auto text = crate->getDescendantAs<TextField>("text")) {
                ITranslationManager* t = UIUtils::translationManager();
                FontManager::setFormatedText(text, text->text() + "\n" + (t ? t->getText("PLUS_THANKYOU_BADGE") : ""));
            }
        } else {
            crate->setVisible(false);
            hideADivider();
        }
    }
    // 6.
    const Value::List* packs = _ticketsList.asList();
    const int count = packs ? static_cast<int>(packs->size()) : 0;
    showPackRows(*_container, count, MAX_PACK_ROWS, "TicketsList", "ticket",
                 [this](const MovieClipPtr& row, int position) { return setupRow(row, position); },
                 _purchaseButtonsAnimation, _ticketsItems, order);
    const double bottom = stackRows(order);
    // 7.
    addPadder(_container->y() + bottom);
    // 8.
    if (_convertFromSale) slideIn(_purchaseButtonsAnimation);
}

DisplayObjectPtr TicketsList::setupRow(const MovieClipPtr& row, int position) {
    const bool crate = position < 0;
    const Value offer = crate ? _thankYouItem : _ticketsList.at(static_cast<std::size_t>(position));
    std::int32_t bonus = 0;
    DisplayObjectPtr button = fillDollarRow({row, offer, position, crate, _isOnSale, "INCLUDE_N_TICKETS", "n"},
                                            _amountPerDollar, bonus, [this, position] { buy(position); });
    if (!crate) _salePacks.push_back({position, offer, bonus});
    if (button && _convertFromSale) button->setVisible(false);
    return button;
}

void TicketsList::drawFreeRow() {
    if (!_container) return;
    auto row = _container->getDescendantAs<MovieClip>("videoAdItem");
    if (!row) return;
    // 1.
    _ticketTimer.cancel();
    _freeLife.end();
    const auto video = videoService();
    const std::string state = video ? video->state() : IVideoRewardService::NOT_INITIALIZED;
    const bool available = state == IVideoRewardService::VIDEO_AVAILABLE ||
                           (state != IVideoRewardService::WAITING_FOR_TIMER && needsAdConsent());
    if (available) {
        // 2.
        row->gotoAndStop(AVAILABLE_FRAME);
        setText(row->getDescendantAs<TextField>("text"), "FREE_TICKET_DESC");
        if (auto anim = row->getDescendantAs<MovieClip>("purchaseButtonAnim")) {
            anim->gotoAndStop(anim->totalFrames());
            if (auto button = anim->getDescendantAs<MovieClip>("purchaseButton2lines")) {
                setText(button->getDescendantAs<TextField>("text"), "FREE_CAPS");
                setText(button->getDescendantAs<TextField>("lowerText"), "WATCH_NOW");
                ButtonHelper::setupButton(button);
                button->setMouseChildren(false);
                button->addEventListener(MouseEvent::CLICK, [this] { startVideoFlow(true); }, _freeLife);
            }
        }
        trackTicketPromo("displayed");
    } else if (state == IVideoRewardService::WAITING_FOR_TIMER) {
        // 3.
        row->gotoAndStop(CHARGING_FRAME);
        setText(row->getDescendantAs<TextField>("text"), "FREE_TICKET_DESC");
        _ticketTimer = Loop::current().setInterval(TICKET_TIMER_MS, [this] { tickCountdown(); });
        tickCountdown();
    } else {
        // 4.
        row->gotoAndStop(EMPTY_FRAME);
        setText(row->getDescendantAs<TextField>("text"), "NO_VIDEOS_DESC");
    }
    // 5.
    setText(row->getDescendantAs<TextField>("itemText"), "FREE_TICKET");
    fitFreeTitle(*row);
}

void TicketsList::tickCountdown() {
    if (!_container) return;
    const auto video = videoService();
    if (!video) return;
    // The read may change the state, whose dispatch redraws the row.
    const double seconds = std::round(video->getSecondsLeftBeforeAvailable());
    if (!_ticketTimer.active()) return;
    if (auto field = _container->getDescendantAs<TextField>("videoAdItem.timeTicketCharging"))
        FontManager::setFormatedText(field, UIUtils::getMinutesAndSecondsString(seconds));
}

void TicketsList::startVideoFlow(bool tapped) {
    // 1.
    if (tapped) play(ISoundManager::SOUND_BUTTON_CLICK);
    const auto video = videoService();
    if (!video) return;
    std::weak_ptr<TicketsList> weak = std::static_pointer_cast<TicketsList>(shared_from_this());
    // 2.
    if (needsAdConsent()) {
        ScreenManager* manager = screens();
        if (!manager) return;
        IGameHost* host = IGameHost::installed();
        const bool vip = host && host->isCurrentUserVip();
        manager->showGDPRAdConsentPopUp(vip)->onResult([weak] {
            auto self = weak.lock();
            if (!self) return;
            const auto service = videoService();
            if (!service) return;
            if (IGameHost* h = IGameHost::installed()) h->showLoadingScreen();
            self->_consentState = service->onStateChanged().addOnce([weak] {
                auto list = weak.lock();
                if (!list) return;
                list->endConsentWait();
                const auto s = videoService();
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
        if (outcome.isRight()) {
            if (tracker) tracker->grantTournamentTicketFromVideoAd(PAGE_NAME, self ? self->_source : std::string());
        } else {
            trackTicketPromo("errored");
        }
    });
}

void TicketsList::endConsentWait() {
    _consentWait.cancel();
    _consentState.disconnect();
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
}

void TicketsList::refreshAndReopen() {
    if (ShopController* shop = ShopController::instance()) {
        shop->refreshOffersListsIfNecessary(false, true);
        shop->openTicketShop(PAGE_NAME);
    }
}

void TicketsList::buy(int position) {
    ShopController* shop = ShopController::instance();
    PackSaleController* sales = PackSaleController::instance();
    // 1.
    if (_isOnSale && (!sales || sales->hasSaleEnded())) {
        if (shop) shop->openTicketShop(PAGE_NAME);
        return;
    }
    // 2.
    const bool crate = position == -1;
    const Value::List* packs = _ticketsList.asList();
    const bool inList = position >= 0 && packs && position < static_cast<int>(packs->size());
    if (!(crate && _thankYouItem.isSet()) && !inList) {
        Logger::customError(ErrorType::ERROR_IAP_PURCHASE, MISSING_PACK);
        refreshAndReopen();
        return;
    }
    const Value offer = crate ? _thankYouItem : (*packs)[static_cast<std::size_t>(position)];
    // 3.
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    const int startingTickets = user ? std::max(0, user->tickets()) : 0;
    // 4.
    const bool last = !crate && position < static_cast<int>(_salePacks.size()) &&
                      _salePacks[static_cast<std::size_t>(position)].isOnSale() && sales &&
                      sales->getSalePurchasesLeftForTickets() == 1;
    std::weak_ptr<TicketsList> weak = std::static_pointer_cast<TicketsList>(shared_from_this());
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
            play(SoundBundler::SoundCoinsTicketsPurchase);
            if (crate) {
                if (ScreenManager* manager = screens())
                    manager->showTicketPackThankYouPopUp(startingTickets, static_cast<int>(offer.get("amount").toInt()));
            } else {
                CoinsHeader::create<TicketsHeader>(false, startingTickets)->showAsPopup();
            }
            if (list) {
                list->dispatchEvent(std::make_shared<Event>(PackSaleEvent::PACK_PURCHASED, true));
                if (last || crate) list->refreshAndReopen();
            }
        });
    };
    if (last) {
        ScreenManager* manager = screens();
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
            if (self) self->disableRows(self->_ticketsItems);
            purchase();
        });
        return;
    }
    purchase();
}

}  // namespace qx
