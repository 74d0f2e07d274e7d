/*
 * Offers the current bundle on a full screen with a countdown, sells it, and plays the reward
 * before going home. The first showing builds the content; a tap on the buy button leads from
 * onBuy through onPurchased and playAnimation to onAnimationDone and the thank-you popup.
 * Purchase, error and empty-offer paths end by settling _finished, whose result callback goes
 * home, while closing goes home directly. Balances noted before the purchase are the starting
 * points of the count-ups after it. Callbacks that may come late check a guard taken from _life.
 */
#include "shop/currency/GlobalPackInterstitial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/native/MobileDeviceUtil.h"
#include "core/util/TimeUtil.h"
#include "core/value/ClassName.h"
#include "opponents/ICurrencyManager.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "server/IGameHost.h"
#include "server/IInterstitialManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/ShopController.h"
#include "shop/currency/GlobalPackController.h"
#include "shop/currency/PackSaleUtil.h"
#include "shop/currency/ThreeItemPackAnimation.h"
#include "core/native/IInAppPurchaseBridge.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(GlobalPackInterstitial, "shop.currency", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::GlobalPackInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(GlobalPackInterstitial);

namespace qx {

namespace {

// The last number is the percentage written on the savings badge. It is fixed for each look and
// not worked out from the prices, so the two have to be kept in agreement by hand.
constexpr GlobalPackInterstitial::BundleConfig NEW_PACK{"InterstitialGlobalPack1", "GLOBAL_PACK_1_TITLE", "GLOBAL_PACK_1_DESC", 80};
constexpr GlobalPackInterstitial::BundleConfig WEEK_PACK{"InterstitialGlobalPack2", "GLOBAL_PACK_2_TITLE", "GLOBAL_PACK_2_DESC", 60};
constexpr GlobalPackInterstitial::BundleConfig OTHER_PACK{"InterstitialGlobalPack3", "GLOBAL_PACK_3_TITLE", "GLOBAL_PACK_3_DESC", 90};

constexpr double POWERUP_COUNT_SECONDS = 1;
constexpr double TICKET_COUNT_SECONDS = 1.5;
constexpr double COIN_COUNT_SECONDS = 1;

// Without a translation manager the key itself is written, so the field still shows something.
void setKey(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key);
    else
        FontManager::setFormatedText(field, key);
}

// What the buy button's texts keep from its round ends.
constexpr double BUY_BUTTON_PADDING = 16;
// What stands between the buy button's label and its prices.
constexpr double BUY_BUTTON_GAP = 16;
// How far the struck value sits below its drawn place, off the button's top.
constexpr double STRUCK_VALUE_DROP = 4;

// A label longer than its field on two lines, broken at the space that leaves the narrower
// widest line and centred where the one line was (made smaller only as far as its widest line
// needs).
void breakButtonLabel(const std::shared_ptr<TextField>& field) {
    TextField& label = *field;
    const std::string text = label.text();
    // The room for glyphs is the field's width less a gutter on both sides.
    const double room = label.width() - 2 * TextEngine::GUTTER;
    if (label.textWidth() <= room || text.find(' ') == std::string::npos) return;
    // Taken before the text and height change, so that the finished label can be centred on the
    // same line.
    const double middle = label.y() + label.height() / 2;
    // With wrapping off, textWidth() measures the lines made by the breaks tried below and no
    // others.
    label.setWordWrap(false);
    label.setMultiline(true);
    std::string best = text;
    double bestWidth = label.textWidth();
    // Each space of the original text is tried in turn: "Buy it now" is measured as "Buy" over "it
    // now", then as "Buy it" over "now". The break with the smaller widest line wins, and on a tie
    // the earlier one stays.
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        FontManager::setFormatedText(field, text.substr(0, at) + "\n" + text.substr(at + 1));
        if (label.textWidth() < bestWidth) {
            bestWidth = label.textWidth();
            best = label.text();
        }
    }
    // The field still holds the last break tried, which need not be the best.
    FontManager::setFormatedText(field, best);
    // Shrinks one size at a time and stops at 1. A format without a size counts as 0, so the loop
    // is then skipped.
    for (int size = label.getTextFormat().size.value_or(0); size > 1 && label.textWidth() > room; --size)
        UIUtils::setTextSize(label, size - 1);
    label.setHeight(label.textHeight() + 2 * TextEngine::GUTTER);
    label.setY(middle - label.height() / 2);
}

void setPlain(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (field) FontManager::setFormatedText(field, text);
}

std::shared_ptr<User> player() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// The icon's origin in global coordinates, or (0, 0) when the header or the icon is missing, so
// the caller always gets a usable point.
Point globalOf(const MovieClipPtr& header, const std::string& path) {
    const DisplayObjectPtr icon = header ? header->getDescendant(path) : nullptr;
    return icon ? icon->localToGlobal({0, 0}) : Point{};
}

}  // namespace

// An id that matches neither name gets the third look, so a new kind of bundle still has art and
// texts.
const GlobalPackInterstitial::BundleConfig& GlobalPackInterstitial::configFor(const std::string& globalId) {
    if (globalId == "global.pack.new") return NEW_PACK;
    if (globalId == "global.pack.week") return WEEK_PACK;
    return OTHER_PACK;
}

GlobalPackInterstitial::GlobalPackInterstitial(Value record) : InterstitialScreen(std::move(record)) {
    // Success and failure both lead home, so the other methods have only to settle _finished, and
    // must check isComplete() first where something else may have settled it.
    displayCloseButton = false;
    // The callback holds nothing of the screen: the screen owns the future.
    _finished->onResult([] { goHome(); });
}

GlobalPackInterstitial::~GlobalPackInterstitial() = default;

std::string GlobalPackInterstitial::getTrackingName() const { return interstitialId().value_or(""); }

void GlobalPackInterstitial::goHome() {
    if (IGameHost* host = IGameHost::installed()) host->showMainScreenNoUpdate();
}

void GlobalPackInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    if (!_globalPack) {
        // The screen shares ownership of the bundle, so its texts and prices stay readable after
        // the controller clears the offer at its expiry.
        if (GlobalPackController* controller = GlobalPackController::instance()) _globalPack = controller->getCurrentPack();
    }
    if (!_globalPack) {
        // Nothing to offer: straight home, once the screen change that brought it has ended.
        Loop::current().callLater(0, [this] { if (!_finished->isComplete()) _finished->complete(); }, _life);
        return;
    }
    // Back on the stage with the content already built: it needs just its place again. Building
    // twice would add a second clip and count another display.
    if (_content) {
        centreContent();
        return;
    }
    buildContent();
    // Each showing counts twice in the display history.
    if (const auto id = interstitialId())
        if (IInterstitialManager* manager = IInterstitialManager::installed()) manager->onDisplayed(*id);
    writeCountdown();
    // With less than a second left writeCountdown() has already written zero, and there is nothing
    // to tick.
    if (_globalPack->offerExpiration - TimeUtil::serverTime() >= 1)
        _offerTimer = Loop::current().setInterval(OFFER_TIMER_INTERVAL, [this] { writeCountdown(); });
    // The close button comes late, and not at all if a purchase has begun by then, since leaving
    // would cut the reward short.
    _closeTimer = Loop::current().setTimeout(DISCOUNT_ANIMATION_DURATION, [this] {
        if (!_hasStartedAnimation && stage()) displayTheCloseButton();
    });
    writePrices();
}

void GlobalPackInterstitial::buildContent() {
    const BundleConfig& config = configFor(_globalPack->globalId);
    _content = ClipLibrary::instance().create(config.contentLinkage);
    setKey(_content->getDescendantAs<TextField>("title"), config.titleKey);
    if (const auto description = _content->getDescendantAs<TextField>("description")) {
        setKey(description, config.descriptionKey);
        UIUtils::wrapEvenly(*description);
    }
    const int percentage = config.percentage;
    // The badge is written when the clip reaches this frame, not while the content is being built.
    // The script uses this, so the guard ties it to the screen's life.
    _content->addFrameScript(PERCENTAGE_FRAME_INDEX, [this, percentage] {
        setPlain(_content->getDescendantAs<TextField>("savings.percentage"), UIUtils::formatPercent(percentage));
        if (auto savings = _content->getDescendantAs<DisplayObjectContainer>("savings")) PackSaleUtil::writeCentredOffWord(*savings, BADGE_TEXT_RADIUS);
    }, _life.guard());
    setPlain(_content->getDescendantAs<TextField>("powerUp"), std::to_string(_globalPack->powerUps));
    setPlain(_content->getDescendantAs<TextField>("tickets"), std::to_string(_globalPack->tickets));
    setPlain(_content->getDescendantAs<TextField>("coins"), UIUtils::getFormattedNumber(_globalPack->coins));
    setKey(_content->getDescendantAs<TextField>("deal"), "DEAL_ENDS_IN");
    _timeField = _content->getDescendantAs<TextField>("time");
    // The field's width then follows its text, which the centring in writeCountdown() relies on.
    if (_timeField) _timeField->setAutoSize(TextAutoSize::Left);
    if (auto button = _content->getChildByName("keepButton")) {
        ButtonHelper::setupButton(button);
        setPlain(_content->getDescendantAs<TextField>("keepButton.keepItText"), UIUtils::translate("BUY_NOW_COLON"));
        button->addEventListener(MouseEvent::CLICK, [this] { onBuy(); }, _life);
    }
    // Below the close button.
    addChildAt(_content, 0);
    centreContent();
}

// Used after building, on a return to the stage and after a rotation, as scale and stage size may
// differ each time. It sets absolute values, so repeated calls do not add up.
void GlobalPackInterstitial::centreContent() {
    if (!_content) return;
    _content->setScaleX(UIUtils::scaleRatio);
    _content->setScaleY(UIUtils::scaleRatio);
    _content->setX(UIUtils::stageWidth() / 2);
    _content->setY(UIUtils::stageHeight() / 2);
}

// Runs once at the start and then from the interval. The time is moved under the "deal" line only
// if both share a parent, because their x values are not comparable otherwise.
void GlobalPackInterstitial::writeCountdown() {
    // Cut to whole seconds: 59.9 left shows as 59, and a past expiry shows as zero.
    const double left = _globalPack ? std::trunc(_globalPack->offerExpiration - TimeUtil::serverTime()) : 0;
    // Comes before the field check, so the interval also stops at zero in art without a time
    // field.
    if (left <= 0) _offerTimer.cancel();
    if (!_timeField) return;
    setPlain(_timeField, UIUtils::getHoursMinutesAndSecondsString(left > 0 ? static_cast<int>(left) : 0));
    // Centred under the line it ends ("Deal ends in"), however long the time.
    if (const auto deal = _content ? _content->getDescendantAs<TextField>("deal") : nullptr; deal && deal->parent() == _timeField->parent())
        _timeField->setX(deal->x() + (deal->width() - _timeField->width()) / 2);
}

// Both prices must be written before layOutBuyButton() runs, as it places the parts by the
// measured width of their texts.
void GlobalPackInterstitial::writePrices() {
    ICurrencyManager* book = ICurrencyManager::installed();
    auto original = _content->getDescendantAs<TextField>("keepButton.originalPriceText");
    auto discount = _content->getDescendantAs<TextField>("keepButton.discountPriceText");
    // The value is unset until GlobalPack has found all its prices, and stays unset for a bundle
    // without equivalents.
    if (original) {
        // Without the value of the equivalent products there is nothing to strike through.
        original->setVisible(_globalPack->equivalentLocalPrice.has_value());
        if (_globalPack->equivalentLocalPrice && book) {
            setPlain(original, book->formatPriceForDisplay(*_globalPack->equivalentLocalPrice));
            TranslationManager::adjustLocalizedTextfield(original, true);
        }
    }
    if (discount && book) {
        // The store's own text for the bundle's product, as the shop shows every other product.
        setPlain(discount, book->getPriceForDisplay(
                               Value::object({{"productId", _globalPack->productId}, {"price", _globalPack->price}})));
        TranslationManager::adjustLocalizedTextfield(discount, true);
    }
    layOutBuyButton();
}

// Measures the prices as one block, fits the label into what is left, then centres label, gap and
// prices together. The struck value, its stroke and the face may be missing; the label and the
// price may not. Positions are moved relative to where the parts stand, so a second run would
// lower the struck value again.
void GlobalPackInterstitial::layOutBuyButton() {
    const auto button = _content ? _content->getDescendantAs<MovieClip>("keepButton") : nullptr;
    const auto label = button ? button->getDescendantAs<TextField>("keepItText") : nullptr;
    const auto price = button ? button->getDescendantAs<TextField>("discountPriceText") : nullptr;
    if (!label || !price) return;
    const auto struck = button->getDescendantAs<TextField>("originalPriceText");
    const DisplayObjectPtr strike = button->getChildByName("strike");
    const DisplayObjectPtr face = button->getChildByName("face");
    const double width = face ? face->getBounds(button.get()).width : button->width();
    // The prices (the struck value centred above the price) after the label: the label on one
    // line where the button holds both, else on two lines; the whole in the button's middle.
    const bool withStruck = struck && struck->visible() && !struck->text().empty();
    // Glyphs start one gutter inside the field, so the sums here use the text's edge rather than
    // the field's.
    const double priceLeft = price->x() + TextEngine::GUTTER;
    double pricesLeft = priceLeft;
    double pricesRight = priceLeft + price->textWidth();
    if (withStruck) {
        // The distance from the struck field's middle to the middle of the price's text. With
        // middles at 140 and 150 it is 10, and the stroke moves by the same 10 to stay on its
        // text.
        const double over = priceLeft + price->textWidth() / 2 - (struck->x() + struck->width() / 2);
        for (const DisplayObjectPtr& part : {DisplayObjectPtr(struck), strike})
            if (part) part->setX(part->x() + over);
        // Read after the shift above. The text is taken as centred in its field, so half of the
        // spare width lies to its left.
        const double struckLeft = struck->x() + (struck->width() - struck->textWidth()) / 2;
        pricesLeft = std::min(pricesLeft, struckLeft);
        pricesRight = std::max(pricesRight, struckLeft + struck->textWidth());
    }
    const double prices = pricesRight - pricesLeft;
    // A button 400 wide with prices 100 wide leaves 400 - 32 - 16 - 100 = 252 for the label.
    const double labelRoom = width - 2 * BUY_BUTTON_PADDING - BUY_BUTTON_GAP - prices;
    if (label->textWidth() > labelRoom) {
        // At least 1, so that very wide prices cannot make the field's width negative.
        label->setWidth(std::max(1.0, labelRoom) + 2 * TextEngine::GUTTER);
        breakButtonLabel(label);
    }
    const double labelWidth = std::ceil(label->textWidth());
    // With a label of 200 the numbers above give (400 - 316) / 2 = 42, so the prices start at 42 +
    // 200 + 16 = 258. The width is measured again because breaking the label changes it.
    const double left = (width - (labelWidth + BUY_BUTTON_GAP + prices)) / 2;
    // Rounding up and one extra unit keep the text from being a fraction too wide for its field.
    label->setWidth(labelWidth + 2 * TextEngine::GUTTER + 1);
    label->setX(left - TextEngine::GUTTER);
    // One shift for all price parts, which keeps the struck value centred above the price.
    const double dx = left + labelWidth + BUY_BUTTON_GAP - pricesLeft;
    for (const DisplayObjectPtr& part : {DisplayObjectPtr(price), DisplayObjectPtr(struck), strike})
        if (part) part->setX(part->x() + dx);
    for (const DisplayObjectPtr& part : {DisplayObjectPtr(struck), strike})
        if (part) part->setY(part->y() + STRUCK_VALUE_DROP);
    // The price under the struck value's line, clear of its stroke.
    if (withStruck) price->setY(std::max(price->y(), struck->y() + struck->height()));
    // Pressed and released, the button keeps that layout.
    ButtonHelper::keepPartsAcrossFrames(*button, {label, price, struck, strike}, _life.guard());
}

void GlobalPackInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreContent();
}

void GlobalPackInterstitial::removedFromStage() {
    // Both callbacks hold a bare this and work on the visible screen, so they stop when it leaves
    // the stage.
    _closeTimer.cancel();
    _offerTimer.cancel();
    InterstitialScreen::removedFromStage();
}

void GlobalPackInterstitial::onClose() { goHome(); }

void GlobalPackInterstitial::onBuy() {
    // The flag is set before the purchase starts, so a second tap during it or during the reward
    // does nothing.
    if (_hasStartedAnimation || _finished->isComplete()) return;
    GlobalPackController* controller = GlobalPackController::instance();
    // The offer may have run out while the screen was open; then nothing is bought and the player
    // goes home.
    if (!controller || controller->hasOfferEnded()) {
        _finished->complete();
        return;
    }
    _hasStartedAnimation = true;
    _closeTimer.cancel();
    // Must come before the purchase, which changes the balances: the count-ups later run from
    // these numbers to the new ones.
    if (const auto user = player()) {
        _startingPowerups = user->powerups();
        _startingTickets = user->tickets();
        _startingCoins = user->cash();
    }
    UIUtils::playSound(ISoundManager::SOUND_BUTTON_CLICK);
    ShopController* shop = ShopController::instance();
    if (!shop) {
        showErrorThenFinish();
        return;
    }
    std::string source;
    if (ScreenManager* manager = ScreenManager::installedManager()) source = manager->getPreviousScreenPageTrackingName().value_or("");
    const Guard alive = _life.guard();
    // The purchase may end after the screen is gone, so both callbacks check the guard before
    // touching it. This one covers failures with a shop popup and waits for its close; the result
    // callback below handles success and the remaining failures.
    auto purchase = shop->purchaseGlobalPack(_globalPack->source(), getTrackingName(), source, [this, alive] {
        // The shop's own error popup has closed.
        if (!alive.expired() && !_finished->isComplete()) _finished->fail(Value("purchase failed"));
    });
    purchase->onResult([this, alive](const Either& result) {
        if (alive.expired()) return;
        if (result.isRight())
            onPurchased();
        else
            onFailure(result.getLeft());
    });
}

void GlobalPackInterstitial::onFailure(const Value& error) {
    if (_finished->isComplete() || _errorShown) return;
    // An error that is not text gives an empty code, which counts as a failure the shop reports
    // itself.
    const std::string code = error.isText() ? error.text() : std::string();
    // The shop shows its error popup for every failure but these two, and reports its close.
    const bool shopShowsPopup = code != IInAppPurchaseBridge::CANCELLED && code != ShopController::PURCHASE_IN_PROGRESS;
    if (shopShowsPopup) return;
    showErrorThenFinish();
}

void GlobalPackInterstitial::showErrorThenFinish() {
    // Keeps onFailure() from opening a second popup while this one is up.
    _errorShown = true;
    IGameHost* host = IGameHost::installed();
    ITranslationManager* t = UIUtils::translationManager();
    // With no host there is no popup whose closing could end the screen, so it ends at once.
    if (!host) {
        _finished->fail(Value("purchase failed"));
        return;
    }
    const Guard alive = _life.guard();
    host->showErrorPopup(t ? t->getText("PURCHASE_ERROR_POPUP_TITLE") : "PURCHASE_ERROR_POPUP_TITLE",
                         t ? t->getText("PURCHASE_ERROR_POPUP_BODY") : "PURCHASE_ERROR_POPUP_BODY", [this, alive] {
                             if (!alive.expired() && !_finished->isComplete()) _finished->fail(Value("purchase failed"));
                         });
}

void GlobalPackInterstitial::onPurchased() {
    // The balance header the items fly into.
    auto wrapper = ClipLibrary::instance().create(HEADER_LINKAGE);
    // The header is the wrapper's first child and is moved onto this screen; the wrapper is not
    // shown. Without a header the purchase flow still goes on, just without balances to count.
    _header = wrapper && wrapper->numChildren() > 0 ? std::dynamic_pointer_cast<MovieClip>(wrapper->getChildAt(0)) : nullptr;
    if (_header) {
        const double headerY = _header->y();
        wrapper->removeChild(_header.get());
        _header->setScaleX(UIUtils::widthScaleRatio);
        _header->setScaleY(UIUtils::widthScaleRatio);
        _header->setX(UIUtils::stageWidth() / 2);
        // Below the top safe-area inset, as the other balance headers.
        _header->setY(headerY + MobileDeviceUtil::getPossibleTopOffset());
        _header->gotoAndStop(HEADER_FRAME);
        addChild(_header);
        _powerupText = _header->getDescendantAs<TextField>("powerUpCounter.numPowerupsText");
        _ticketText = _header->getDescendantAs<TextField>("ticketCounter.numTicketsText");
        _coinText = _header->getDescendantAs<TextField>("coinCounter.numCoinsText");
        // The purchase is already done here, so the old balances are written on purpose: they
        // change when the items have landed.
        setPlain(_powerupText, UIUtils::getFormattedNumber(_startingPowerups));
        setPlain(_ticketText, UIUtils::getFormattedNumber(_startingTickets));
        setPlain(_coinText, UIUtils::getFormattedNumber(_startingCoins));
    }
    // Measured once the header has its final scale and place, since the items fly to these points.
    const Point tickets = globalOf(_header, "ticketCounter.icon");
    const Point powerups = globalOf(_header, "powerUpCounter.icon");
    const Point coins = globalOf(_header, "coinCounter.icon");

    _animation = std::make_shared<ThreeItemPackAnimation>();
    _animation->setScaleX(UIUtils::scaleRatio);
    _animation->setScaleY(UIUtils::scaleRatio);
    addChild(_animation);
    if (_content) UIUtils::removeFromParent(_content);
    hideTheCloseButton();
    // Width and height include the scale set above, so the centring has to follow it.
    _animation->setX((UIUtils::stageWidth() - _animation->width()) * 0.5);
    _animation->setY((UIUtils::stageHeight() - _animation->height()) * 0.5);
    UIUtils::playSound(SoundBundler::DailyBonusWinItem);
    _animationTimer = Loop::current().setTimeout(ANIMATION_DELAY, [this, tickets, powerups, coins] {
        playAnimation(tickets, powerups, coins);
    });
}

void GlobalPackInterstitial::playAnimation(const Point& tickets, const Point& powerups, const Point& coins) {
    const Guard alive = _life.guard();
    // The flight may finish after the screen is gone, hence the guard.
    _animation->play(tickets, powerups, coins)->onSuccess([this, alive] {
        if (!alive.expired()) onAnimationDone();
    });
}

void GlobalPackInterstitial::onAnimationDone() {
    if (_animation && _animation->parent()) UIUtils::removeFromParent(_animation);
    const auto user = player();
    // Without a user the end equals the start, and the counters stay as they are.
    const int powerups = user ? user->powerups() : _startingPowerups;
    const int tickets = user ? user->tickets() : _startingTickets;
    const int coins = user ? user->cash() : _startingCoins;
    const Guard alive = _life.guard();
    if (_powerupText) {
        _powerupTextAnimator = TextNumberAnimator::create(_powerupText, _startingPowerups, {}, true);
        _powerupTextAnimator->animateTo(powerups, POWERUP_COUNT_SECONDS);
    }
    if (_coinText) {
        _coinTextAnimator = TextNumberAnimator::create(_coinText, _startingCoins, {}, true);
        _coinTextAnimator->animateTo(coins, COIN_COUNT_SECONDS);
    }
    // Opens the thank-you popup and, after it succeeds and a pause, settles _finished to go home.
    // Without a screen manager it goes home directly.
    auto thank = [this, alive] {
        if (alive.expired()) return;
        ScreenManager* manager = ScreenManager::installedManager();
        if (!manager) {
            _finished->complete();
            return;
        }
        // Held weakly, so the popup's callback does not keep the header alive after this screen.
        const std::weak_ptr<MovieClip> header = _header;
        manager->showGlobalPackThankYouPopUp(_globalPack->source(), [header] {
            if (auto h = header.lock()) h->setVisible(false);
        })->onSuccess([this, alive] {
            if (alive.expired()) return;
            _homeDelay = Tween::delayedCall(THANK_YOU_DELAY, [this] {
                if (!_finished->isComplete()) _finished->complete();
            }, {.owner = _life.guard()});
        });
    };
    // The ticket count takes 1.5 seconds against 1 for the others, so it carries the next step and
    // the popup waits for all three. Without a ticket field the popup opens at once, or the screen
    // would stay here.
    if (_ticketText) {
        _ticketTextAnimator = TextNumberAnimator::create(_ticketText, _startingTickets, thank, true);
        _ticketTextAnimator->animateTo(tickets, TICKET_COUNT_SECONDS);
    } else {
        thank();
    }
}

}  // namespace qx
