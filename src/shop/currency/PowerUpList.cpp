/*
 * Shows the power-up packs as rows under a heading and sells them for coins. Arrival on the stage
 * triggers the build, which sets up one row per pack and records each pack's offer and bonus under
 * its list index. A tap carries that index back to find the offer, its row and its record. The
 * purchase then runs asynchronously through the shop controller, and its success drives tracking,
 * the header animation and a bubbling event. Rows, records and the offer list must therefore stay
 * in the same order.
 */
#include "shop/currency/PowerUpList.h"

#include <algorithm>
#include <cmath>

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/ShopController.h"
#include "shop/currency/PackSaleController.h"
#include "shop/currency/PackSaleEvent.h"
#include "shop/currency/PowerUpPack.h"
#include "shop/currency/ShopListView.h"
#include "shop/currency/ShopPowerUpHeader.h"
#include "tracking/IAttributionDataProvider.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

constexpr double POWER_UP_LIST_DESIGN_WIDTH = 640;

// The width in the list's own unscaled units: a 1536 wide tablet stage at a ratio of 1.5 gives
// 1024. A ratio of 0 or less counts as 1, which avoids dividing by zero.
double powerUpListLayoutWidth() {
    return DeviceUtil::isTablet() ? UIUtils::stageWidth() / (UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1)
                                  : POWER_UP_LIST_DESIGN_WIDTH;
}

// Null when the library's object is not a movie clip. Stopped at once, so that a row stays on the
// frame chosen for it.
MovieClipPtr powerUpListMakeClip(const char* linkage) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(linkage));
    if (clip) clip->stop();
    return clip;
}

// Without a translation manager the field keeps the text it was drawn with.
void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, values, false, false);
}

}  // namespace

PowerUpList::PowerUpList(Value powerupsList, bool isOnSale, std::shared_ptr<ShopPowerUpHeader> powerupsHeader,
                         bool convertFromSale)
    : _powerupsList(std::move(powerupsList)),
      _isOnSale(isOnSale),
      _powerupsHeader(std::move(powerupsHeader)),
      _convertFromSale(convertFromSale) {
    // Building waits for the stage because the layout uses its size. The target check ignores an
    // arrival event that concerns another object, such as a child.
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) build();
    }, _life);
}

PowerUpList::~PowerUpList() = default;

// May run again on a later arrival: the heading is made once and only moved, while the rows and
// the strip below them are replaced.
void PowerUpList::build() {
    IPackSaleController* sales = IPackSaleController::installed();
    const double offset = sales && sales->hasSaleStarted() ? 30 : 15;
    // 1.
    if (!_headingClip) {
        _headingClip = powerUpListMakeClip(HEADING_ART);
        if (_headingClip) {
            _heading = _headingClip->getDescendantAs<TextField>("text");
            if (_heading) {
                // A tablet's rows are wider: its heading takes their width too.
                if (DeviceUtil::isTablet()) _heading->setWidth(_heading->width() + ShopListView::TABLET_EXTRA_WIDTH);
                setText(_heading, "USE_POWERUPS_TO");
                UIUtils::wrapEvenly(*_heading);
                // Two extra units per line: three lines with a text height of 60 give a field 66
                // high.
                _heading->setHeight(_heading->textHeight() + 2 * _heading->numLines());
            }
            // Centred on what it draws: an even wrap narrows the text about its middle.
            const Rectangle drawn = _headingClip->getBounds(_headingClip.get());
            // Subtracting the drawn left edge centres the visible text, not the clip's origin. In
            // a width of 640, text 400 wide that starts at 20 puts the clip at 120 - 20 = 100, so
            // the text runs from 120 to 520.
            _headingClip->setX((powerUpListLayoutWidth() - drawn.width * _headingClip->scaleX()) / 2 -
                               drawn.x * _headingClip->scaleX());
            addChild(_headingClip);
        }
    }
    if (_headingClip) _headingClip->setY(offset);
    // 2.
    const Value::List* packs = _powerupsList.asList();
    // A value that is no list ends the build after the heading; an empty list goes on and leaves
    // just the heading and the white strip.
    if (!packs) return;
    // 3.
    if (!packs->empty()) {
        const PowerUpPack first(packs->front());
        // The first pack sets the base rate against which the bonuses of all rows are measured.
        // The original price is used, so a sale does not change the rate.
        _powerupsPerCoin = first.originalPrice > 0 ? static_cast<double>(first.amount) / first.originalPrice : 0;
    }
    // 4.
    _rowsLife.end();
    if (_rowsContainer) UIUtils::removeFromParent(_rowsContainer);
    if (_padder) UIUtils::removeFromParent(_padder);
    _rowsContainer = std::make_shared<Sprite>();
    _salePacks.clear();
    _powerUpItems.clear();
    _purchaseButtonsAnimation.clear();
    double y = 10;
    const int count = static_cast<int>(packs->size());
    for (int k = 1; k <= count; ++k) {
        auto row = powerUpListMakeClip(ROW_ART);
        // Stopping, where skipping would go on, keeps a pack's list index equal to its index in
        // _powerUpItems and _salePacks.
        if (!row) break;
        row->setY(y);
        _rowsContainer->addChild(row);
        setupRow(row, k);
        // Read after setupRow, which changes the texts and hides parts. The divider sits on the
        // boundary and takes no height of its own.
        y += row->height();
        if (k < count) {
            if (auto line = ClipLibrary::instance().create(DIVIDER_ART)) {
                line->setWidth(POWER_UP_LIST_DESIGN_WIDTH + (DeviceUtil::isTablet() ? ShopListView::TABLET_EXTRA_WIDTH : 0));
                line->setY(y);
                _rowsContainer->addChild(line);
            }
        }
        row->setCacheAsBitmap(true);
        _powerUpItems.push_back(row);
    }
    // 5.
    const double headingBottom = _headingClip ? _headingClip->y() + _headingClip->height() : offset;
    _rowsContainer->setY(headingBottom + 15);
    // Comes to 0 on a phone, where the layout width and the row width are both 640; on a tablet it
    // centres the widened rows.
    _rowsContainer->setX((powerUpListLayoutWidth() - POWER_UP_LIST_DESIGN_WIDTH - (DeviceUtil::isTablet() ? ShopListView::TABLET_EXTRA_WIDTH : 0)) / 2);
    addChild(_rowsContainer);
    const double ratio = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    _padder = std::make_shared<Shape>();
    _padder->graphics().beginFill(0xFFFFFF);
    _padder->graphics().drawRect(0, 0, UIUtils::stageWidth(), 50 * ratio);
    _padder->graphics().endFill();
    _padder->setY(_rowsContainer->y() + y + 5 * ratio);
    addChild(_padder);
    // 6.
    if (_convertFromSale)
        for (const DisplayObjectPtr& button : _purchaseButtonsAnimation) {
            // This is the resting place, with the tablet shift from setupRow already in it. The
            // button jumps aside by the slide distance, is made visible and glides back to it.
            const double x = button->x();
            button->setX(x + ShopListView::SLIDE_DISTANCE);
            button->setVisible(true);
            Tween::to(button, ShopListView::SLIDE_SECONDS, {{"x", x}},
                      {.delay = ShopListView::SLIDE_DELAY, .ease = "strongOut"});
        }
}

// k counts from 1 because it also selects the row art's frame; the pack's list index is k - 1.
void PowerUpList::setupRow(const MovieClipPtr& row, int k) {
    const Value offer = _powerupsList.at(static_cast<std::size_t>(k - 1));
    const PowerUpPack pack(offer);
    IPackSaleController* sales = IPackSaleController::installed();
    // 1.
    row->gotoAndStop(k);
    // 2.
    if (pack.isOnSale() && !_isOnSale)
        if (PackSaleController* controller = PackSaleController::instance(); controller && !controller->currentSale())
            controller->logMissingSaleData();
    // 3.
    auto plain = row->getDescendantAs<MovieClip>("purchaseButton");
    auto sale = row->getDescendantAs<MovieClip>("purchaseButtonSale");
    MovieClipPtr chosen;
    std::shared_ptr<TextField> price;
    // The sale button needs a reduced pack, a list opened for a sale and the art for it. Otherwise
    // the plain button shows the pack's current price, without an old one.
    if (pack.isOnSale() && _isOnSale && sale) {
        chosen = sale;
        if (plain) plain->setVisible(false);
        price = sale->getDescendantAs<TextField>("newPrice");
        const ColorTransform tint =
            sales ? sales->getSaleColor() : ColorTransform::tint(IPackSaleController::DEFAULT_SALE_COLOR, 1);
        if (auto old = sale->getDescendantAs<TextField>("oldPrice")) {
            FontManager::setFormatedText(old, UIUtils::getFormattedNumber(pack.originalPrice));
            old->setColorTransform(tint);
        }
        for (const char* tinted : {"buttonBackground", "stroke"})
            if (auto part = sale->getDescendant(tinted)) part->setColorTransform(tint);
    } else if (plain) {
        chosen = plain;
        price = plain->getDescendantAs<TextField>("text");
        if (sale) {
            sale->setVisible(false);
            // Hidden clips would otherwise keep playing.
            UIUtils::stopAllClips(*sale);
        }
    }
    // 4., 5.
    if (chosen) {
        chosen->setVisible(true);
        if (price) FontManager::setFormatedText(price, UIUtils::getFormattedNumber(pack.price));
        // Taps on the price or the background then count as taps on the button itself.
        chosen->setMouseChildren(false);
        ButtonHelper::setupButton(chosen);
        const int position = k - 1;
        chosen->addEventListener(MouseEvent::CLICK, [this, position] { onPackTapped(position); }, _rowsLife);
        if (_convertFromSale) {
            // Kept hidden until build slides the collected buttons in, after all rows are laid
            // out.
            chosen->setVisible(false);
            _purchaseButtonsAnimation.push_back(chosen);
        }
    }
    // 6.
    const double expected = std::ceil(_powerupsPerCoin * pack.originalPrice);
    // With a first pack of 50 for 100 the rate is 0.5. A pack of 120 with an original price of 200
    // is expected to hold 100, so the row shows 100 and a bonus of 20. At a price of 201 the
    // expected 100.5 rounds up to 101 and the bonus is 19. A pack below the base rate gets 0, not
    // a negative bonus.
    const auto bonus = static_cast<std::int32_t>(std::max(0.0, std::trunc(pack.amount - expected)));
    auto itemText = row->getDescendantAs<TextField>("itemText");
    auto description = row->getDescendantAs<TextField>("text");
    if (itemText) FontManager::setFormatedText(itemText, UIUtils::getFormattedNumber(pack.amount - bonus));
    if (bonus > 0) {
        setText(description, bonus == 1 ? "INCLUDES_N_FREE_POWERUP" : UIUtils::countKey("INCLUDES_N_FREE_POWERUPS", bonus),
                Value::object({{"amount", UIUtils::getFormattedNumber(bonus)}}));
    } else {
        if (description) description->setVisible(false);
        // With the bonus line hidden, the amount is shifted to suit the row without it.
        if (itemText) itemText->setY(itemText->y() + ShopListView::NO_BONUS_OFFSET);
    }
    // 7.
    if (DeviceUtil::isTablet())
        for (const MovieClipPtr& button : {plain, sale})
            if (button) button->setX(button->x() + ShopListView::TABLET_EXTRA_WIDTH);
    // A tablet's wider row gives the bonus line the room up to its button, as the coin and
    // ticket rows do.
    if (description && chosen) ShopListView::widenToButton(*description, *chosen, *row);
    // Its lines even: no word alone on the last.
    if (description && description->visible()) UIUtils::wrapEvenly(*description);
    // Comes last because it depends on the button's final place and on the wrapped lines.
    if (bonus > 0 && description && chosen) ShopListView::fitBonusLine(*description, *chosen, *row);
    // 8.
    _salePacks.push_back({k - 1, offer, bonus});
}

// Called just before the last sale purchase is sent, so no second pack can be tapped while that
// one is under way. The rows themselves stay visible.
void PowerUpList::disable() {
    for (const MovieClipPtr& row : _powerUpItems) {
        if (auto plain = row->getChildByName("purchaseButton")) plain->setVisible(false);
        ShopListView::makeInert(row->getChildByName("purchaseButtonSale"), 0.3);
    }
}

// A purchase counts as the last when exactly one is left: with a limit of 3 and 2 already bought,
// this tap is it. That adds a confirmation for a reduced pack, disables the list and refreshes the
// offers afterwards.
void PowerUpList::onPackTapped(int position) {
    ShopController* shop = ShopController::instance();
    PackSaleController* sales = PackSaleController::instance();
    // 1.
    if ((!sales || sales->hasSaleEnded()) && _isOnSale) {
        // The list still shows sale prices but the sale is over, so the shop is opened anew and
        // nothing is bought.
        if (shop) shop->openPowerupShop(TAB_SOURCE);
        return;
    }
    const Value::List* packs = _powerupsList.asList();
    if (!packs || position < 0 || position >= static_cast<int>(packs->size())) return;
    // 2.
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    // Read before the purchase, as the header's animation has to count up from the old balance.
    const int startingPowerups = user ? user->powerups() : 0;
    const Value offer = (*packs)[static_cast<std::size_t>(position)];
    // There can be fewer rows than packs when a row's art could not be made; the purchase then
    // works without an icon to animate from.
    const MovieClipPtr row = position < static_cast<int>(_powerUpItems.size()) ? _powerUpItems[static_cast<std::size_t>(position)] : nullptr;
    // 3.
    const bool last = sales && sales->getSalePurchasesLeftForPowerUps() == 1;
    const PackSaleInfo info = position < static_cast<int>(_salePacks.size()) ? _salePacks[static_cast<std::size_t>(position)]
                                                                              : PackSaleInfo{position, offer, 0};
    // The confirmation and the purchase can outlast the list, so the callbacks hold it weakly. If
    // it is gone before buying starts, nothing is bought.
    std::weak_ptr<PowerUpList> weak = std::static_pointer_cast<PowerUpList>(shared_from_this());
    auto buy = [weak, offer, row, last, startingPowerups] {
        auto self = weak.lock();
        ShopController* s = ShopController::instance();
        if (!self || !s) return;
        // 5.
        if (last) self->disable();
        // The future may already be complete on return. The purchase sound is kept for one still
        // pending that is not the last; other cases get the plain click.
        const FuturePtr purchase = s->makePowerUpPurchase(offer, PAGE_NAME, "");
        // 6.
        UIUtils::playSound(!purchase->isComplete() && !last ? SoundBundler::SoundPurchase : ISoundManager::SOUND_BUTTON_CLICK);
        // Tracking and the offer refresh run even if the list has gone meanwhile; the header
        // animation and the event need it alive.
        purchase->onSuccess([weak, offer, row, last, startingPowerups] {
            // 7.
            if (IGameHost* host = IGameHost::installed())
                if (IAttributionDataProvider* attribution = host->attributionDataProvider())
                    attribution->trackCreditsPurchase("powerup", offer.get("productId").toText(),
                                                      static_cast<double>(offer.get("amount").toInt()),
                                                      offer.get("price").toNumber());
            auto list = weak.lock();
            if (list && list->_powerupsHeader) {
                const auto& header = list->_powerupsHeader;
                header->animate(startingPowerups, header->icon(), row ? row->getChildByName("icon") : nullptr, header->icon());
            }
            if (list) list->dispatchEvent(std::make_shared<Event>(PackSaleEvent::PACK_PURCHASED, true));
            if (last)
                if (ShopController* s2 = ShopController::instance()) s2->refreshOffersListsIfNecessary(false, true);
        });
    };
    // 4.
    if (last && PowerUpPack(offer).isOnSale()) {
        // Without a screen manager the confirmation counts as failed, so the last reduced pack is
        // never bought unconfirmed.
        ScreenManager* manager = dynamic_cast<ScreenManager*>(IScreenManager::installed());
        const FuturePtr confirmed = manager ? manager->showPopUpWithFuture("PowerUpFinalPurchaseSalePopup",
                                                                           {Value::list({info.toValue()})})
                                            : Future::failed();
        confirmed->onSuccess([buy] { buy(); });
        return;
    }
    buy();
}

}  // namespace qx
