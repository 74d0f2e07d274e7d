/*
 * Asks the player to confirm a purchase at the sale price and reports the answer through two
 * futures. The static create constructs the popup and then runs setup, which fills the clip from
 * texts and prices the derived kinds supply through virtual methods. A tap settles _choice and
 * starts the exit animation; dismissPopup then passes that result on to the caller's _future, or
 * fails it when nothing was tapped. Displacement and destruction fail a pending _future as well,
 * so the caller gets an answer on those ways out too.
 */
#include "shop/currency/BaseFinalPurchaseSalePopup.h"

#include <cctype>
#include <cstdlib>

#include "opponents/ICurrencyManager.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PackSaleUtil.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

namespace qx {

namespace {

// Falls back to the default sale colour at full strength when no sale controller is installed.
ColorTransform saleTint() {
    if (IPackSaleController* sales = IPackSaleController::installed()) return sales->getSaleColor();
    return ColorTransform::tint(IPackSaleController::DEFAULT_SALE_COLOR, 1);
}

}  // namespace

// Strips a "0x", "0X" or "#" prefix and keeps the rest if it is six hex digits: "0xFF8800" gives
// "#FF8800", while "#F80" has three digits and gives the default colour. The default goes through
// this same method, so its constant must itself be valid or the recursion would not end.
std::string BaseFinalPurchaseSalePopup::htmlColor(const std::string& colorText) {
    std::string hex = colorText;
    if (hex.rfind("0x", 0) == 0 || hex.rfind("0X", 0) == 0) hex = hex.substr(2);
    else if (hex.rfind('#', 0) == 0) hex = hex.substr(1);
    bool valid = hex.size() == 6;
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
    // non-ASCII text.
    for (char c : hex) valid = valid && std::isxdigit(static_cast<unsigned char>(c));
    if (!valid) return htmlColor(PackSaleController::DEFAULT_SALE_COLOR_STRING);
    return "#" + hex;
}

// A null future is replaced by a fresh one, so the later code can settle _future without testing
// it.
BaseFinalPurchaseSalePopup::BaseFinalPurchaseSalePopup(std::shared_ptr<TriggerFuture> future, const PackSaleInfo& info)
    : BasePopup(std::string(TRACKING_NAME)),
      _offer(info.offer),
      _freeAmount(info.freeAmount),
      _position(info.position),
      _future(future ? std::move(future) : std::make_shared<TriggerFuture>()),
      _choice(std::make_shared<TriggerFuture>()),
      _saleTint(saleTint()) {
    // Taken away by another popup or a screen change: the caller hears no.
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        // The target test leaves out removals of children whose event reaches this listener; an
        // ordinary removal is left to dismissPopup.
        if (e.target() == this && isDisplaced()) _future->fail();
    }, _life);
}

// The lifetime that the listeners are tied to ends first, so they are out of play before the
// failure runs the caller's handlers.
BaseFinalPurchaseSalePopup::~BaseFinalPurchaseSalePopup() {
    _life.end();
    if (!_future->isComplete()) _future->fail();
}

void BaseFinalPurchaseSalePopup::configureView(MovieClip&) {}
void BaseFinalPurchaseSalePopup::configureHeader() {}
std::string BaseFinalPurchaseSalePopup::oldPrice() const { return {}; }
std::string BaseFinalPurchaseSalePopup::newPrice() const { return {}; }
std::string BaseFinalPurchaseSalePopup::topGraphicFrame() const { return "lastBuyPowerUps"; }
std::string BaseFinalPurchaseSalePopup::getTitle(int) const { return {}; }

// Null before setup has made the clip, or when the path leads to no text field; the callers test
// for it and skip that text.
std::shared_ptr<TextField> BaseFinalPurchaseSalePopup::field(const std::string& path) const {
    return _clip ? _clip->getDescendantAs<TextField>(path) : nullptr;
}

// Runs after construction because it calls virtual methods, which would not reach the derived kind
// from the base constructor. The order matters too: configureView picks the frame before its
// children are looked up, and setupTopGraphic measures the height that positionViewToAnimateIn
// needs.
void BaseFinalPurchaseSalePopup::setup() {
    _clip = ClipLibrary::instance().create(ART);
    _clip->stop();
    _view = _clip;
    configureView(*_clip);
    setupTopGraphic();
    MobilePopUpUtils::sizePopup(*_clip);
    fillTexts();
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, _topGraphicHeight);
    setupButtons();
}

// Without a "topGraphic" child the added height stays 0 and the popup is placed by its own size.
void BaseFinalPurchaseSalePopup::setupTopGraphic() {
    auto top = _clip->getDescendantAs<MovieClip>("topGraphic");
    if (!top) return;
    UIUtils::stopAtFrameLabel(*top, topGraphicFrame());
    if (auto background = top->getDescendant("savings.background")) background->setColorTransform(_saleTint);
    if (auto percentage = top->getDescendantAs<TextField>("savings.percentage")) {
        // The kinds give the percentage as text, so "30" is parsed back to 30 before it is
        // formatted for the language; text without a leading number counts as 0.
        FontManager::setFormatedText(percentage, UIUtils::formatPercent(std::strtod(percentageOff().c_str(), nullptr)));
        UIUtils::autosize(percentage);
    }
    if (auto savings = top->getDescendantAs<DisplayObjectContainer>("savings")) PackSaleUtil::writeOffWord(*savings);
    // Positions count from 0 and frames from 1, so the pack at position 0 shows frame 1.
    if (auto pack = top->getDescendantAs<MovieClip>("pack")) pack->gotoAndStop(_position + 1);
    // What the crown adds above the popup's top edge.
    _topGraphicHeight = std::max(0.0, -top->getBounds(_clip.get()).y);
}

void BaseFinalPurchaseSalePopup::fillTexts() {
    const int amount = static_cast<int>(_offer.get("amount").toInt(0));
    if (auto title = field("title")) {
        // The title counts the paid part and the subtitle the free part: of 120 with 20 free, the
        // title gets 100 and the subtitle 20.
        FontManager::setFormatedText(title, getTitle(amount - _freeAmount));
        UIUtils::autosize(title);
    }
    if (auto sub = field("titleSub")) {
        if (_freeAmount > 0) {
            FontManager::setFormatedText(sub, translate("FINAL_PURCHASE_POWERUPS_BONUS_DESC",
                                                        Value::object({{"amount", _freeAmount}})));
            UIUtils::autosize(sub);
        } else {
            sub->setVisible(false);
        }
    }
    if (auto description = field("description")) {
        const PackSaleController* sales = PackSaleController::instance();
        const std::string color =
            htmlColor(sales ? sales->getSaleColorString() : PackSaleController::DEFAULT_SALE_COLOR_STRING);
        // The colour goes in as a value of the translated text, hence the HTML form instead of the
        // ColorTransform used for the clips.
        FontManager::setFormatedText(description, translate("FINAL_PURCHASE_SALE_DESC", Value::object({{"color", color}})),
                                     true);
        UIUtils::autosizeAndCenter(description);
    }
    if (auto price = field("price")) {
        FontManager::setFormatedText(price, translate("FINAL_PURCHASE_SALE_PRICE"));
        UIUtils::autosize(price);
    }
    auto salePrice = field("newPrice");
    auto old = field("oldPrice");
    auto stroke = _clip->getChildByName("stroke");
    // Both prices are kept on one unwrapped line so that the textWidth read below covers the whole
    // price.
    for (const auto& f : {salePrice, old}) {
        if (!f) continue;
        f->setWordWrap(false);
        f->setMultiline(false);
        f->setAutoSize(TextAutoSize::Left);
    }
    if (salePrice) {
        FontManager::setFormatedText(salePrice, newPrice());
        salePrice->setColorTransform(_saleTint);
    }
    if (old) {
        FontManager::setFormatedText(old, oldPrice());
        // The old price follows the sale price's actual text: a sale price at x 100 with 80 of
        // text puts it at 100 + 80 + 20 = 200.
        if (salePrice) old->setX(salePrice->x() + salePrice->textWidth() + OLD_PRICE_GAP);
    }
    if (stroke) {
        stroke->setColorTransform(_saleTint);
        if (old) {
            // The width is set first because the x below reads it back. For an old price with 60
            // of text the stroke becomes 68 wide and starts at (60 - 68) / 2 + 2 = -2 from the
            // field's x, so it sticks out at both ends, at half the field's height.
            stroke->setWidth(old->textWidth() + 8);
            stroke->setX(old->x() + (old->textWidth() - stroke->width()) / 2 + 2);
            stroke->setY(old->y() + old->height() / 2);
        }
    }
}

// A button the clip lacks is skipped. The click connections are kept in _no and _yes so that
// dismissPopup can cut them.
void BaseFinalPurchaseSalePopup::setupButtons() {
    if (auto no = _clip->getChildByName("noSaleButton")) {
        if (auto label = field("noSaleButton.text")) {
            FontManager::setFormatedText(label, translate("NOPE_DESC"));
            UIUtils::autosize(label);
        }
        ButtonHelper::setupButton(no);
        _no = no->addEventListener(MouseEvent::CLICK, [this] { choose(false); }, _life);
    }
    if (auto yes = _clip->getChildByName("yesSaleButton")) {
        if (auto old = field("yesSaleButton.oldPrice")) {
            FontManager::setFormatedText(old, oldPrice());
            UIUtils::autosize(old);
            old->setColorTransform(_saleTint);
        }
        if (auto sale = field("yesSaleButton.newPrice")) {
            FontManager::setFormatedText(sale, newPrice());
            UIUtils::autosize(sale);
        }
        for (const char* tinted : {"yesSaleButton.stroke", "yesSaleButton.background"}) {
            if (auto part = _clip->getDescendant(tinted)) part->setColorTransform(_saleTint);
        }
        ButtonHelper::setupButton(yes);
        _yes = yes->addEventListener(MouseEvent::CLICK, [this] { choose(true); }, _life);
    }
}

void BaseFinalPurchaseSalePopup::addedToStage() {
    addChild(_clip);
    configureHeader();
    animateIn();
}

// A second tap finds _choice complete and is dropped, as is a tap on a popup already removed or
// displaced. The caller's future is left alone here, since it waits for dismissPopup.
void BaseFinalPurchaseSalePopup::choose(bool yes) {
    if (_choice->isComplete() || isRemoved() || isDisplaced()) return;
    UIUtils::playSound(yes ? SoundBundler::SoundPurchase : SoundBundler::SoundButtonClick);
    animateOut();
    if (yes) _choice->complete();
    else _choice->fail();
}

// When the base refuses the dismissal nothing is settled. Otherwise _future takes over the result
// of a completed _choice, success or failure; with no tap, as after the overlay or the back key,
// it fails.
bool BaseFinalPurchaseSalePopup::dismissPopup() {
    if (!BasePopup::dismissPopup()) return false;
    _yes.disconnect();
    _no.disconnect();
    if (_choice->isComplete()) _future->bind(_choice);
    else _future->fail();
    return true;
}

// Without a translation manager the key itself is returned, so the field shows something instead
// of staying blank.
std::string BaseFinalPurchaseSalePopup::translate(const std::string& key, const Value& values) {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key, values) : key;
}

namespace {

// Gives the offer's price before the sale when original is set, else its current one; empty text
// when no currency manager is installed.
std::string storePrice(const Value& offer, bool original) {
    ICurrencyManager* prices = ICurrencyManager::installed();
    if (!prices) return {};
    return original ? prices->getOriginalPriceFromSaleForDisplay(offer) : prices->getPriceForDisplay(offer);
}

}  // namespace

void StorePackFinalPurchaseSalePopup::configureView(MovieClip& view) { view.gotoAndStop(2); }

void StorePackFinalPurchaseSalePopup::configureHeader() { addPowerupsHeader(false); }

std::string StorePackFinalPurchaseSalePopup::oldPrice() const { return storePrice(_offer, true); }

std::string StorePackFinalPurchaseSalePopup::newPrice() const { return storePrice(_offer, false); }

}  // namespace qx
