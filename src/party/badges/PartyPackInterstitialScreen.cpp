/*
 * Presents a party pack for sale on a full screen and carries a purchase through until _finished
 * is settled. init builds the offer clip, the header with its counters, the close button and the
 * countdown; buy then hands the offer to the shop. Success leads through flyIn, countUp and the
 * thank-you popup to a completed _finished, while a failed purchase or the close button fails it.
 * The counts from before the purchase are saved in init, because countUp animates from them. Shop
 * and animation callbacks check a guard of _life, which destroy and the destructor end.
 */
#include "party/badges/PartyPackInterstitialScreen.h"

#include <cmath>
#include <map>

#include "core/native/MobileDeviceUtil.h"
#include "core/util/TimeUtil.h"
#include "core/value/ClassName.h"
#include "opponents/ICurrencyManager.h"
#include "party/badges/TwoItemPackAnimation.h"
#include "party/badges/UnlimitedTicketView.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/ShopController.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PowerUpUIManager.h"
#include "ui/TicketsUIManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

// Both arguments are optional. A source that is not text becomes an empty string, and a missing
// offer leaves a screen on which init builds nothing.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyPackInterstitialScreen, "party", [](const std::vector<qx::Value>& arguments) {
    qx::PartyPackOfferPtr offer = arguments.empty() ? nullptr : arguments[0].as<qx::PartyPackOffer>();
    std::string source = arguments.size() > 1 && arguments[1].isText() ? arguments[1].text() : std::string();
    return std::make_shared<qx::PartyPackInterstitialScreen>(std::move(offer), std::move(source));
});
QX_REGISTER_INTERFACE(PartyPackInterstitialScreen, IFinishedView);
QX_REGISTER_INTERFACE(PartyPackInterstitialScreen, MobilePartyScreen);

namespace qx {

namespace {

constexpr TimeMs TICK_MS = 1000;

std::shared_ptr<User> player() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// Null when no screen manager is installed or when the installed one is of another type; callers
// have to handle both.
ScreenManager* screenManager() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

// Without a translation manager the key itself is returned, so the values are lost but some text
// still shows.
std::string translate(const std::string& key, const Value& values = {}) {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key, values) : key;
}

// The path may reach into nested clips, as in "savings.percentage". A layout without that field is
// skipped, which lets setOfferTexts serve differently built clips.
void partyPackInterstitialScreenSetKey(const MovieClipPtr& clip, const char* path, const std::string& key, const Value& values = {}) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values);
    else
        FontManager::setFormatedText(field, key);
}

// Formats a bare amount that belongs to no product, such as a saving or the undiscounted price.
// What the player pays goes through storePrice instead.
std::string price(double amount) {
    ICurrencyManager* book = ICurrencyManager::installed();
    return book ? book->formatPriceForDisplay(amount) : UIUtils::getFormattedNumber(amount);
}

// The store's own text for the pack's product, as the shop shows every other product.
std::string storePrice(const PartyPackOffer& offer) {
    ICurrencyManager* book = ICurrencyManager::installed();
    return book ? book->getPriceForDisplay(Value::object({{"productId", offer.productId}, {"price", offer.price}}))
                : UIUtils::getFormattedNumber(offer.price);
}

// A price written, fitted and centred vertically in its box.
void setPrice(const MovieClipPtr& clip, const char* path, const std::string& text) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    FontManager::setFormatedText(field, text);
    UIUtils::autosize(field);
    UIUtils::verticalCenterTextfield(*field);
}

}  // namespace

PartyPackInterstitialScreen::PartyPackInterstitialScreen(PartyPackOfferPtr offer, std::string source)
    : _offer(std::move(offer)), _source(std::move(source)) {}

// Repeats the part of destroy that matters for callbacks, so that neither the timer nor a listener
// can reach a screen that was deleted without destroy.
PartyPackInterstitialScreen::~PartyPackInterstitialScreen() {
    _countdown.cancel();
    _life.end();
}

// An id outside the table, including an empty one, gets the sixth layout.
std::string PartyPackInterstitialScreen::clipNameFor(const std::string& globalId) {
    static const std::map<std::string, std::string> clips = {{"party.pack.starter", "InterstitialPartyPack1"},
                                                             {"party.pack.pro", "InterstitialPartyPack2"},
                                                             {"party.pack.deal", "InterstitialPartyPack3"},
                                                             {"party.pack.winner", "InterstitialPartyPack4"},
                                                             {"party.pack.addict", "InterstitialPartyPack5"}};
    const auto it = clips.find(globalId);
    return it == clips.end() ? "InterstitialPartyPack6" : it->second;
}

std::string PartyPackInterstitialScreen::getTrackingName() const {
    return "interstitial." + (_offer ? _offer->globalId : std::string());
}

MovieClipPtr PartyPackInterstitialScreen::counter(const char* name) const {
    return _header ? _header->getDescendantAs<MovieClip>(name) : nullptr;
}

// --- Opening

void PartyPackInterstitialScreen::init() {
    // Everything below, setOfferTexts and centreDeal included, reads _offer and _offerClip without
    // a null check, so this return must stay ahead of it.
    if (!_offer) return;
    const double ratio = UIUtils::scaleRatio;
    _animation = TwoItemPackAnimation::getTicketsAndPowerupsAnimation(_offer->unlimitedTicketsDuration > 0);
    if (_animation) {
        _animation->setScaleX(ratio);
        _animation->setScaleY(ratio);
    }
    // Saved before a purchase can change them: countUp later runs the counters from these numbers
    // to the new totals. A negative ticket count is taken as 0, as it is there.
    if (const auto user = player()) {
        _startPowerups = user->powerups();
        _startTickets = std::max(0, user->tickets());
    }
    // Clears the request on the offer object itself, so code that holds the same object sees that
    // the interstitial has had its showing.
    _offer->shouldDisplayInterstitial = false;

    _offerClip = ClipLibrary::instance().create(clipNameFor(_offer->globalId));
    // An empty clip stands in when the library has none, so the layout and text code can go on
    // without checks.
    if (!_offerClip) _offerClip = std::make_shared<MovieClip>();
    _offerClip->stop();
    _offerClip->setScaleX(ratio);
    _offerClip->setScaleY(ratio);
    addChild(_offerClip);
    // Centred after scaling, because width() and height() include the scale. On a stage 1000 wide,
    // a clip that measures 800 once scaled goes to x = 100.
    _offerClip->setX((UIUtils::stageWidth() - _offerClip->width()) / 2);
    _offerClip->setY((UIUtils::stageHeight() - _offerClip->height()) / 2);
    setOfferTexts();

    // Added after the offer clip, so the header is drawn above it; the close button follows and
    // lies above both.
    _header = ClipLibrary::instance().create(HEADER_LINKAGE_NAME);
    if (_header) {
        UIUtils::stopAtFrameLabel(*_header, "ticketsPowerups");
        _header->setScaleX(UIUtils::widthScaleRatio);
        _header->setScaleY(UIUtils::widthScaleRatio);
        // The header's origin is the middle of its top edge.
        _header->setX(UIUtils::stageWidth() / 2.0);
        _header->setY(MobileDeviceUtil::getPossibleTopOffset());
        addChild(_header);
        if (auto clock = counter("unlimitedTicketCounter")) {
            _unlimitedTicketView = std::make_unique<UnlimitedTicketView>(clock);
            _unlimitedTicketView->setTextColor(BG_COLOR);
        }
        if (auto field = _header->getDescendantAs<TextField>("ticketCounter.numTicketsText")) {
            // The wrapper is kept because countUp takes the field back out of it to animate the
            // new total.
            _ticketsField.emplace(field, true);
            TicketsUIManager::updateTextField(*_ticketsField);
        }
        if (auto field = _header->getDescendantAs<TextField>("powerUpCounter.numPowerupsText")) {
            _powerupsField.emplace(field, true);
            PowerUpUIManager::updateTextField(*_powerupsField);
        }
    }

    _closeButton = ClipLibrary::instance().create(CLOSE_BUTTON_LINKAGE_NAME);
    if (_closeButton) {
        _closeButton->setName("closeButton");
        _closeButton->setScaleX(ratio);
        _closeButton->setScaleY(ratio);
        ButtonHelper::setupButton(_closeButton);
        // Bound to _life, so the tap stops working once destroy has run.
        _closeButton->addEventListener(MouseEvent::CLICK, [this] { close(); }, _life);
        addChild(_closeButton);
        _closeButton->setX(UIUtils::stageWidth() - _closeButton->width());
        _closeButton->setY(MobileDeviceUtil::getPossibleTopOffset());
    }

    // The interval has to exist before the first update: updateCountdown reports the end only
    // while _countdown is active, so an expired offer would otherwise send no COMPLETE.
    _countdown = Loop::current().setInterval(TICK_MS, [this] { updateCountdown(); });
    updateCountdown();
    // Comes after the texts and the first countdown update, since it measures the written width of
    // "deal" and "time".
    centreDeal();
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoDisplay(PromoTypeTracking::OFFER, _offer->globalId, _source);
}

void PartyPackInterstitialScreen::setOfferTexts() {
    const MovieClipPtr& clip = _offerClip;
    if (auto title = clip->getDescendantAs<TextField>("title")) {
        // A title that is no key shows as it stands.
        FontManager::setFormatedText(title, translate(_offer->title));
        UIUtils::autosize(title);
    }
    // The last three hours have subtitles of their own. At any other value the subtitle names the
    // saving, but only if the pack has tickets: an equivalent price of 10 against a price of 4
    // gives 6.
    switch (_offer->getHoursLeft()) {
        case 1: partyPackInterstitialScreenSetKey(clip, "description", "PARTY_PACK_SUBTITLE_1_HOUR"); break;
        case 2: partyPackInterstitialScreenSetKey(clip, "description", "PARTY_PACK_SUBTITLE_2_HOURS"); break;
        case 3: partyPackInterstitialScreenSetKey(clip, "description", "PARTY_PACK_SUBTITLE_3_HOURS"); break;
        default:
            if (_offer->tickets <= 0)
                partyPackInterstitialScreenSetKey(clip, "description", "PARTY_PACK_SUBTITLE");
            else
                partyPackInterstitialScreenSetKey(clip, "description", "PARTY_PACK_SUBTITLE_PRICE",
                       Value::object({{"amountOfMoney", price(_offer->equivalentLocalPrice - _offer->price)}}));
    }
    // The clip's children decide which texts are written, not the offer's id. A badge with
    // "hotDealText" gets a slogan, and any other badge gets the percentage saved.
    if (clip->getDescendant("savings.hotDealText")) {
        partyPackInterstitialScreenSetKey(clip, "savings.hotDealText", _offer->globalId == "party.pack.megadeal" ? "PARTY_PACK_BEST_DEAL" : "PARTY_PACK_HOT_OFFER");
    } else {
        partyPackInterstitialScreenSetKey(clip, "savings.percentage", "PERCENT", Value::object({{"num", _offer->getPercentageSaved()}}));
        partyPackInterstitialScreenSetKey(clip, "savings.off", "OFF_DISCOUNT");
    }
    // A single "offer" line holds both amounts. Layouts with two lines put the hours of unlimited
    // tickets in the first and the power-ups in the second.
    if (clip->getDescendant("offer")) {
        partyPackInterstitialScreenSetKey(clip, "offer", "TICKETS_PLUS_POWERUPS",
               Value::object({{"numTickets", _offer->tickets}, {"numPowerups", _offer->powerUps}}));
    } else if (clip->getDescendant("offer1") && clip->getDescendant("offer2")) {
        partyPackInterstitialScreenSetKey(clip, "offer1", "X_HOUR_UNLIMITED_TICKETS", Value::object({{"numHours", _offer->getHoursUnlimitedTickets()}}));
        partyPackInterstitialScreenSetKey(clip, "offer2", "PLUS_NUM_POWERUPS", Value::object({{"numPowerups", _offer->powerUps}}));
    }
    partyPackInterstitialScreenSetKey(clip, "deal", "DEAL_ENDS_IN");
    if (auto keep = clip->getDescendantAs<MovieClip>("keepButton")) {
        ButtonHelper::setupButton(keep);
        keep->addEventListener(MouseEvent::CLICK, [this] { buy(); }, _life);
        // One kind of button has separate fields for the old and the new price, the other a single
        // sentence containing the price. In both, the amount to pay is the store's text.
        if (keep->getDescendant("keepItText")) {
            partyPackInterstitialScreenSetKey(clip, "keepButton.keepItText", "BUY_NOW_COLON");
            setPrice(clip, "keepButton.originalPriceText", price(_offer->equivalentLocalPrice));
            setPrice(clip, "keepButton.discountPriceText", storePrice(*_offer));
        } else if (keep->getDescendant("text")) {
            partyPackInterstitialScreenSetKey(clip, "keepButton.text", "BUY_NOW_FOR", Value::object({{"amountOfMoney", storePrice(*_offer)}}));
        }
    }
}

// Rewrites the remaining time in whole seconds. A time that is past or not finite counts as 0,
// which also keeps the cast to int defined.
void PartyPackInterstitialScreen::updateCountdown() {
    const double left = _offer ? std::trunc(_offer->offerExpiration - TimeUtil::serverTime()) : 0;
    const int seconds = std::isfinite(left) && left > 0 ? static_cast<int>(left) : 0;
    if (auto time = _offerClip ? _offerClip->getDescendantAs<TextField>("time") : nullptr) {
        time->setAutoSize(TextAutoSize::Left);
        time->setText(UIUtils::getHoursMinutesAndSecondsString(seconds));
    }
    // The active timer doubles as the once-only flag: cancelling it before the dispatch means a
    // later or nested call returns here.
    if (seconds > 0 || !_countdown.active()) return;
    _countdown.cancel();
    dispatchEvent(COMPLETE);
}

// Centres the label, clock and time as one group inside the clip. Say the label text starts at 50
// and the time text ends at 170 in a clip 200 wide unscaled: dx is (200 - 120) / 2 - 50 = -10, so
// the group then runs from 40 to 160 with 40 free on both sides.
void PartyPackInterstitialScreen::centreDeal() {
    auto deal = _offerClip->getDescendantAs<TextField>("deal");
    auto icon = _offerClip->getDescendant("clockIcon");
    auto time = _offerClip->getDescendantAs<TextField>("time");
    if (!deal || !time) return;
    // "deal" is right-aligned: its text starts at its right edge less its width.
    const double start = deal->x() + deal->width() - deal->textWidth();
    const double end = time->x() + time->textWidth();
    // Child positions are in the clip's own units while width() is scaled, so the scale is divided
    // out. The lower bound avoids a division by zero.
    const double unscaled = _offerClip->width() / std::max(_offerClip->scaleX(), 1e-9);
    const double dx = (unscaled - (end - start)) / 2 - start;
    // All get the same shift, which keeps the gaps between them. The icon may be missing, and it
    // plays no part in the measuring.
    for (const DisplayObjectPtr& item : {std::static_pointer_cast<DisplayObject>(deal), icon, std::static_pointer_cast<DisplayObject>(time)})
        if (item) item->setX(item->x() + dx);
}

// --- Buying

void PartyPackInterstitialScreen::buy() {
    // Further taps are ignored while a purchase is under way, so one offer is not sent to the shop
    // twice.
    if (_purchasing || !_offer) return;
    ScreenManager* screens = screenManager();
    const DisplayObjectPtr previous = screens ? screens->getPreviousScreen() : nullptr;
    std::string source;
    // The name of the screen the player came from goes along for tracking. It stays empty if there
    // is no such screen or it has no tracking name.
    if (auto tracked = std::dynamic_pointer_cast<IPageTracking>(previous)) source = tracked->getTrackingName();
    UIUtils::playSound(SoundBundler::SoundButtonClick);
    ShopController* shop = ShopController::instance();
    if (!shop) {
        onPurchaseFailed();
        return;
    }
    // Set before the shop is called, because an answer clears it. Setting it afterwards could
    // overwrite an answer that came during the call and leave the button dead.
    _purchasing = true;
    // The answer may come after the screen has gone, so both callbacks test the guard before they
    // touch this.
    const Guard guard = _life.guard();
    shop->purchasePartyPack(_offer, getTrackingName(), source, [this, guard] {
            if (!guard.expired()) onPurchaseFailed();
        })
        ->onResult([this, guard](const Either& result) {
            if (guard.expired()) return;
            _purchasing = false;
            if (result.isRight())
                flyIn();
            else
                onPurchaseFailed();
        });
}

// Replaces the offer with the animation that carries the items to the header counters. Each target
// is the middle of a counter's icon, or the middle of the stage's top edge when the icon is
// missing.
void PartyPackInterstitialScreen::flyIn() {
    auto ticketIcon = _header ? _header->getDescendant("ticketCounter.icon") : nullptr;
    auto powerupIcon = _header ? _header->getDescendant("powerUpCounter.icon") : nullptr;
    const auto centre = [](const DisplayObjectPtr& icon) {
        if (!icon) return Point{UIUtils::stageWidth() / 2.0, 0};
        const Rectangle b = icon->getBounds(nullptr);
        return Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    const Point ticketTarget = centre(ticketIcon);
    const Point powerupTarget = centre(powerupIcon);
    if (_animation) {
        addChild(_animation);
        _animation->setX(UIUtils::stageWidth() / 2.0);
        _animation->setY(UIUtils::stageHeight() / 2.0);
    }
    // With the clip gone, neither the buy button nor the close button can be tapped while the
    // reward plays out.
    UIUtils::removeFromParent(_offerClip);
    UIUtils::removeFromParent(_closeButton);
    UIUtils::playSound(SoundBundler::DailyBonusWinItem);
    // The short wait belongs to _life, so nothing starts if the screen is destroyed within it.
    // countUp does not wait for the animation: both start together, and the animation removes
    // itself when done.
    Loop::current().callLater(150, [this, ticketTarget, powerupTarget] {
        const Guard guard = _life.guard();
        if (_animation)
            _animation->play(ticketTarget, powerupTarget)->onSuccess([this, guard] {
                if (guard.expired() || !_animation) return;
                _animation->dispose();
                UIUtils::removeFromParent(_animation);
            });
        countUp();
    }, _life);
}

// Runs the header counters from the saved counts to the player's current ones, then thanks the
// player. Without a user the end equals the start, so the numbers stay as they are.
void PartyPackInterstitialScreen::countUp() {
    const auto user = player();
    const int powerups = user ? user->powerups() : _startPowerups;
    const int tickets = user ? std::max(0, user->tickets()) : _startTickets;
    const Guard guard = _life.guard();
    // The last step of a successful purchase. _finished completes whatever the popup's result is,
    // and at once when there is no screen manager to show it.
    auto thank = [this, guard] {
        if (guard.expired()) return;
        ScreenManager* screens = screenManager();
        if (!screens) {
            _finished->complete();
            return;
        }
        screens->showPartyPackThankYouPopUp(Value(_offer))->onResult([this, guard](const Either&) {
            if (!guard.expired()) _finished->complete();
        });
    };
    auto powerField = _powerupsField ? _powerupsField->field() : nullptr;
    auto ticketField = _ticketsField ? _ticketsField->field() : nullptr;
    // Unlimited tickets are time rather than a number, so the clock is animated and the ticket
    // count left alone. The thanks then hang on the power-up counter, or follow at once if its
    // field is missing.
    if (_offer->unlimitedTicketsDuration > 0) {
        if (_unlimitedTicketView) _unlimitedTicketView->showNewTicketAnimation();
        if (!powerField) return thank();
        _powerupsCounter = TextNumberAnimator::create(powerField, _startPowerups, thank, true);
        _powerupsCounter->animateTo(powerups, 1);
        return;
    }
    if (powerField) {
        // No callback here: the ticket counter runs longer, 1.5 against 1, and it brings up the
        // thanks, so both numbers have settled by then.
        _powerupsCounter = TextNumberAnimator::create(powerField, _startPowerups, {}, true);
        _powerupsCounter->animateTo(powerups, 1);
    }
    if (!ticketField) return thank();
    _ticketsCounter = TextNumberAnimator::create(ticketField, _startTickets, thank, true);
    _ticketsCounter->animateTo(tickets, 1.5);
}

// Clears the flag first, so the player can buy again if the screen stays. Nothing more happens
// once _finished is settled, for instance by the close button during the purchase.
void PartyPackInterstitialScreen::onPurchaseFailed() {
    _purchasing = false;
    if (_finished->isComplete()) return;
    IGameHost* host = IGameHost::installed();
    if (!host) {
        _finished->fail();
        return;
    }
    // The callback holds _finished itself and not this, so it still works if the screen is gone
    // when the popup closes. It checks again because close may have settled the result in the
    // meantime.
    host->showErrorPopup(translate("PURCHASE_ERROR_POPUP_TITLE"), translate("PURCHASE_ERROR_POPUP_BODY"),
                         [finished = _finished] {
                             if (!finished->isComplete()) finished->fail();
                         });
}

void PartyPackInterstitialScreen::close() {
    UIUtils::playSound(SoundBundler::SoundButtonClick);
    // Leaving without a purchase counts as a failure. The check keeps a second tap from settling
    // _finished twice.
    if (!_finished->isComplete()) _finished->fail();
}

void PartyPackInterstitialScreen::destroy() {
    MobilePartyScreen::destroy();
    _countdown.cancel();
    if (_unlimitedTicketView) _unlimitedTicketView->dispose();
    _unlimitedTicketView.reset();
    _ticketsCounter.reset();
    _powerupsCounter.reset();
    _ticketsField.reset();
    _powerupsField.reset();
    // Drops the listeners and the pending delayed call, and expires the guards that the shop,
    // animation and counter callbacks test.
    _life.end();
}

}  // namespace qx
