/*
 * Does the shared drawing work of the shop's pack lists: working out bonuses, filling rows,
 * choosing buttons and laying the rows out. showPackRows hands each used row to a callback, and
 * fillDollarRow turns one offer into texts, a price and a single visible button. Rows without a
 * pack are hidden and give up a divider, so that stackRows can later place the visible rows and
 * the kept dividers together. Several steps move or widen art relative to where it stands, so
 * setupDividers and fillDollarRow count on art that they have not adjusted before.
 */
#include "shop/currency/ShopListView.h"

#include <cmath>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/util/TimeUtil.h"
#include "opponents/ICurrencyManager.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/IGameHost.h"
#include "server/IPackSaleController.h"
#include "shop/currency/PackSaleController.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {

// Without a translation manager the field keeps the text it has. The resize flag fills two
// neighbouring arguments of setText, so both are on or off together.
void shopListViewSetText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values, bool resize,
             bool upper) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, values, resize, resize, upper);
}

// Without a currency manager the raw number is shown behind a dollar sign: a price of 4.99 reads
// "$4.99".
std::string priceText(const Value& offer) {
    ICurrencyManager* book = ICurrencyManager::installed();
    return book ? book->getPriceForDisplay(offer) : "$" + offer.get("price").toText();
}

std::string originalPriceText(const Value& offer) {
    ICurrencyManager* book = ICurrencyManager::installed();
    return book ? book->getOriginalPriceFromSaleForDisplay(offer) : "$" + offer.get("basePrice").toText();
}

void show(const DisplayObjectPtr& object, bool visible) {
    if (object) object->setVisible(visible);
}

}  // namespace

void ShopListView::setupDividers(const DisplayObjectContainer& parent) {
    // Starting from an empty list keeps dividers of an earlier clip out of hideADivider and
    // stackRows.
    _dividers.clear();
    for (int i = 1; i <= MAX_DIVIDERS; ++i) {
        auto divider = parent.getChildByName("divider" + std::to_string(i));
        if (!divider) continue;
        // Adds to the present width, so each further call on the same clip would widen it again.
        if (DeviceUtil::isTablet()) divider->setWidth(divider->width() + TABLET_EXTRA_WIDTH);
        _dividers.push_back(divider);
    }
}

// Works from the end of the list, so the dividers left are the first ones in number order, which
// stackRows then hands out from the top. Does nothing once none are left.
void ShopListView::hideADivider() {
    if (_dividers.empty()) return;
    _dividers.back()->setVisible(false);
    _dividers.pop_back();
}

// A missing or zero base price means that the pack has no separate regular price. A pack sold at
// 4.99 with a base price of 9.99 counts as 9.99, so a sale does not change its bonus.
double ShopListView::originalPriceOf(const Value& pack) {
    const double base = pack.get("basePrice").toNumber();
    return base != 0 ? base : pack.get("price").toNumber();
}

// Rounds the price up to whole dollars first: 1,000,000 for 4.99 is divided by 5 and gives
// 200,000. A price of 0 or less returns 0 before the division.
std::int32_t ShopListView::baseRate(const Value& firstPack) {
    const double dollars = std::ceil(originalPriceOf(firstPack));
    if (dollars <= 0) return 0;
    return static_cast<std::int32_t>(std::trunc(static_cast<double>(firstPack.get("amount").toInt()) / dollars));
}

// Example: at a rate of 200,000, a pack of 2,500,000 for 9.99 counts as 10 dollars, so 2,000,000
// is its base and 500,000 its bonus. The product is taken in 64 bits because it can exceed 32. The
// upper limit keeps the base part, amount less bonus, from going below 0.
std::int32_t ShopListView::bonusOf(const Value& pack, std::int32_t rate) {
    const auto amount = static_cast<std::int64_t>(pack.get("amount").toInt());
    const auto bonus = amount - static_cast<std::int64_t>(rate) * static_cast<std::int64_t>(std::ceil(originalPriceOf(pack)));
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(bonus, amount)));
}

// The limit itself belongs to the shorter wait: 172,800 seconds give "WAIT_ONE_DAY", 172,801 give
// "WAIT_X_DAYS".
std::string ShopListView::crateLabel(std::int64_t secondsLeft) {
    if (secondsLeft <= 0) return "ONE_LEFT";
    return secondsLeft > TWO_DAYS ? "WAIT_X_DAYS" : "WAIT_ONE_DAY";
}

// Switches off the button and its children separately, since a container's own flag does not stop
// its children from taking the mouse. The layer blend fades the button as one picture; without it,
// overlapping parts would show through each other.
void ShopListView::makeInert(const DisplayObjectPtr& button, double alpha) {
    if (!button) return;
    if (auto interactive = std::dynamic_pointer_cast<InteractiveObject>(button)) interactive->setMouseEnabled(false);
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button)) container->setMouseChildren(false);
    button->setAlpha(alpha);
    button->setBlendMode(BlendMode::Layer);
}

namespace {

// What stays between a row's bonus line and its button, and the smallest size of that line.
constexpr double BUTTON_GAP = 6;
constexpr int MIN_BONUS_SIZE = 12;

}  // namespace

void ShopListView::fitBonusLine(TextField& line, const DisplayObject& button, const DisplayObject& row) {
    // Measured in the row's coordinates, with line.x() taken as one of them, so the line is
    // expected to lie directly in the row.
    const double room = button.getBounds(&row).x - BUTTON_GAP - line.x();
    if (line.wordWrap()) {
        // A wrapping line breaks before the button, and keeps to its field's height.
        if (line.width() > room) line.setWidth(room);
        // The field's height includes its scale while the text height does not, hence the division
        // before they are compared.
        const auto tooHigh = [&] { return line.textHeight() > line.height() / line.scaleY() - TextEngine::GUTTER; };
        // Each pass writes one size less and measures again, so the loop ends at the first size
        // that fits or at 12. A line with no size set starts at 0 and is left alone.
        for (int size = line.getTextFormat().size.value_or(0); size > MIN_BONUS_SIZE && tooHigh(); --size)
            UIUtils::setTextSize(line, size - 1);
        return;
    }
    // The text width is unscaled and starts after the gutter, so both are scaled to compare with
    // the room in the row.
    const auto end = [&] { return (TextEngine::GUTTER + line.textWidth()) * line.scaleX(); };
    for (int size = line.getTextFormat().size.value_or(0); size > MIN_BONUS_SIZE && end() > room; --size)
        UIUtils::setTextSize(line, size - 1);
}

// Only ever widens: a field that already reaches the gap, or has no width, stays as it is.
void ShopListView::widenToButton(TextField& field, const DisplayObject& button, const DisplayObject& row) {
    if (!DeviceUtil::isTablet() || field.width() <= 0) return;
    const Rectangle box = field.getBounds(&row);
    const double room = button.getBounds(&row).x - TEXT_BUTTON_GAP - box.x;
    if (box.width <= 0 || room <= box.width) return;
    // The room is in row units but the width is set in the parent's, so it is converted by the
    // field's own ratio. A field 200 wide that covers 100 in the row, with room for 150, becomes
    // 300.
    field.setWidth(room * field.width() / box.width);
}

// Shifts the buttons, sets the texts, picks one button, then fits, prices and wires it. The shifts
// add to present positions, so a row should pass through here once for each fresh set of art. A
// null row returns before bonus is written; a row with no usable button returns null with its
// texts already filled.
DisplayObjectPtr ShopListView::fillDollarRow(const DollarRow& setup, std::int32_t rate, std::int32_t& bonus,
                                             std::function<void()> onTap) {
    const MovieClipPtr& row = setup.row;
    const Value& offer = setup.offer;
    if (!row) return nullptr;
    IPackSaleController* sales = IPackSaleController::installed();
    auto plain = row->getChildByName("purchaseButton");
    auto twoLines = row->getDescendantAs<MovieClip>("purchaseButton2lines");
    auto sale = row->getChildByName("purchaseButtonSale");
    if (DeviceUtil::isTablet())
        for (const DisplayObjectPtr& button : {plain, std::static_pointer_cast<DisplayObject>(twoLines), sale})
            if (button) button->setX(button->x() + TABLET_EXTRA_WIDTH);
    // Amount and bonus.
    bonus = bonusOf(offer, rate);
    const auto amount = static_cast<std::int64_t>(offer.get("amount").toInt());
    auto itemText = row->getDescendantAs<TextField>("itemText");
    auto description = row->getDescendantAs<TextField>("text");
    // The leftmost of the row's buttons ends the description's room.
    DisplayObjectPtr leftmost;
    for (const DisplayObjectPtr& button : {plain, std::static_pointer_cast<DisplayObject>(twoLines), sale})
        if (button && (!leftmost || button->getBounds(row.get()).x < leftmost->getBounds(row.get()).x)) leftmost = button;
    // Comes before the text is written, so that the even wrapping below works with the final
    // width.
    if (description && leftmost) widenToButton(*description, *leftmost, *row);
    // Shows the amount without its bonus: 2,500,000 with a bonus of 500,000 reads 2,000,000 here,
    // and the description names the rest.
    if (itemText) FontManager::setFormatedText(itemText, UIUtils::getFormattedNumber(static_cast<double>(amount - bonus)));
    if (bonus == 0) {
        show(description, false);
        // Moves the amount down, as the hidden bonus line leaves its place empty.
        if (itemText) itemText->setY(itemText->y() + NO_BONUS_OFFSET);
    } else {
        shopListViewSetText(description, UIUtils::countKey(setup.bonusKey, bonus),
                Value::object({{setup.bonusName, UIUtils::getFormattedNumber(static_cast<double>(bonus))}}), true, false);
        // Its lines even: no word alone on the last ("gratis").
        if (description) UIUtils::wrapEvenly(*description);
    }
    const double basePrice = offer.get("basePrice").toNumber();
    const bool packOnSale = basePrice != 0 && basePrice != offer.get("price").toNumber();
    // The offer carries a reduced price although the list is not drawn as a sale. It is logged
    // only when the controller has no current sale either.
    if (packOnSale && !setup.listOnSale)
        if (PackSaleController* controller = PackSaleController::instance(); controller && !controller->currentSale())
            controller->logMissingSaleData();
    // The button.
    show(plain, false);
    // All three start hidden, so exactly the chosen one shows, whatever the frame of the art had
    // visible.
    show(twoLines, false);
    show(sale, false);
    DisplayObjectPtr chosen;
    std::shared_ptr<TextField> price;
    bool inert = false;
    // The order decides: a sale price wins over any label, a labelled offer takes the two-line
    // button, and the rest take the plain one. If the art lacks the preferred button, the choice
    // falls through to the next that applies.
    if (packOnSale && setup.listOnSale && sale) {
        chosen = sale;
        auto saleBox = std::dynamic_pointer_cast<DisplayObjectContainer>(sale);
        price = saleBox->getDescendantAs<TextField>("newPrice");
        const ColorTransform tint =
            sales ? sales->getSaleColor() : ColorTransform::tint(IPackSaleController::DEFAULT_SALE_COLOR, 1);
        if (auto old = saleBox->getDescendantAs<TextField>("oldPrice")) {
            FontManager::setFormatedText(old, originalPriceText(offer));
            old->setColorTransform(tint);
        }
        for (const char* tinted : {"buttonBackground", "stroke"})
            if (auto part = saleBox->getDescendant(tinted)) part->setColorTransform(tint);
    } else if (twoLines && (setup.isCrate || offer.get("isHot").toBool() || offer.get("vipOnly").toBool() ||
                            offer.get("bestValue").toBool())) {
        chosen = twoLines;
        price = twoLines->getDescendantAs<TextField>("text");
        auto lower = twoLines->getDescendantAs<TextField>("lowerText");
        if (setup.isCrate) {
            if (auto background = twoLines->getDescendantAs<MovieClip>("buttonBackground")) {
                background->gotoAndStop(2);
                background->setColorTransform(ColorTransform::tint(CRATE_COLOR, 1));
            }
            // Server time is rounded down, so a started second still counts as waiting: available
            // at 100 and a time of 99.7 leave 1, and the crate stays locked.
            const std::int64_t left =
                offer.get("availableTimestamp").toInt() - static_cast<std::int64_t>(std::floor(TimeUtil::serverTime()));
            const std::string label = crateLabel(left);
            // The day that has begun is counted in: 200,000 seconds hold 2 full days, so numDays
            // is 3.
            shopListViewSetText(lower, label, Value::object({{"numDays", left / 86400 + 1}}), false, true);
            inert = left > 0;
        } else if (offer.get("isHot").toBool()) {
            shopListViewSetText(lower, "COIN_POPUP_POPULAR_OFFER", {}, true, true);
        } else if (offer.get("vipOnly").toBool()) {
            shopListViewSetText(lower, "VIP_ONLY", {}, false, true);
            IGameHost* host = IGameHost::installed();
            // Without a host nobody counts as a VIP, so the offer is shown but cannot be tapped.
            inert = !(host && host->isCurrentUserVip());
        } else {
            shopListViewSetText(lower, "COIN_POPUP_BEST_VALUE", {}, true, false);
        }
    } else if (plain) {
        chosen = plain;
        if (auto box = std::dynamic_pointer_cast<DisplayObjectContainer>(plain)) price = box->getDescendantAs<TextField>("text");
    }
    if (!chosen) return nullptr;
    chosen->setVisible(true);
    // Has to wait for the choice, because the line is fitted against the button that is really
    // shown.
    if (description && description->visible()) fitBonusLine(*description, *chosen, *row);
    if (price) {
        FontManager::setFormatedText(price, priceText(offer));
        UIUtils::autosize(price);
    }
    ButtonHelper::setupButton(chosen);
    // Makes the button itself the target of a click instead of a text or drawing inside it.
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(chosen)) container->setMouseChildren(false);
    chosen->addEventListener(MouseEvent::CLICK, [onTap = std::move(onTap)] { onTap(); }, _rowsLife);
    // The listener stays attached; the tap is held back only by the mouse being switched off.
    if (inert) makeInert(chosen, 0.5);
    row->setCacheAsBitmap(true);
    return chosen;
}

void ShopListView::showPackRows(const MovieClip& rows, int count, int maxRows, const char* logTag, const std::string& what,
                                const std::function<DisplayObjectPtr(const MovieClipPtr&, int)>& setupRow,
                                std::vector<DisplayObjectPtr>& buttons, std::vector<MovieClipPtr>& shown,
                                std::vector<DisplayObjectPtr>& order) {
    if (count > maxRows)
        Logger::warn(logTag, std::to_string(count) + " " + what + " packs for " + std::to_string(maxRows) + " rows: the first ones are shown");
    for (int k = 1; k <= maxRows; ++k) {
        auto row = rows.getDescendantAs<MovieClip>("item" + std::to_string(k));
        if (!row) continue;
        // Hidden rows join too, since stackRows reads the art's spacing from the first two entries
        // and skips invisible ones itself.
        order.push_back(row);
        if (k <= count) {
            // The frame is set before setupRow looks for children, as another frame can hold other
            // children. Frames count from 1 and pack positions from 0.
            row->gotoAndStop(k);
            if (auto button = setupRow(row, k - 1)) buttons.push_back(button);
            shown.push_back(row);
        } else {
            row->setVisible(false);
            hideADivider();
        }
    }
}

double ShopListView::stackRows(const std::vector<DisplayObjectPtr>& rows) {
    if (rows.empty()) return 0;
    const double top = rows.front()->y();
    // Read before any row moves. A single row, or a second row not below the first, falls back to
    // the first row's height.
    const double pitch = rows.size() > 1 && rows[1]->y() > top ? rows[1]->y() - top : rows.front()->height();
    double y = top;
    std::size_t divider = 0;
    // With a top of 10, a pitch of 60 and the second of three rows hidden, the others land at 10
    // and 70 and the result is 130.
    for (const DisplayObjectPtr& row : rows) {
        if (!row->visible()) continue;
        row->setY(y);
        y += pitch;
        if (divider < _dividers.size()) _dividers[divider++]->setY(y);
    }
    return y;
}

void ShopListView::disableRows(const std::vector<MovieClipPtr>& rows) {
    for (const MovieClipPtr& row : rows) {
        if (!row) continue;
        show(row->getChildByName("purchaseButton"), false);
        // A row without a sale button is skipped inside makeInert. Two-line buttons are not
        // touched here.
        makeInert(row->getChildByName("purchaseButtonSale"), 0.3);
    }
}

void ShopListView::addPadder(double bottom) {
    // Removes the strip of an earlier call, so a new layout does not leave two of them.
    if (_padder) UIUtils::removeFromParent(_padder);
    // A scale not yet set, or not positive, counts as 1. At 2, a bottom of 400 puts a strip 100
    // high at 410.
    const double ratio = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    _padder = std::make_shared<Shape>();
    _padder->graphics().beginFill(0xFFFFFF);
    _padder->graphics().drawRect(0, 0, UIUtils::stageWidth(), 50 * ratio);
    _padder->graphics().endFill();
    _padder->setY(bottom + 5 * ratio);
    addChild(_padder);
}

void ShopListView::slideIn(const std::vector<DisplayObjectPtr>& buttons) {
    for (const DisplayObjectPtr& button : buttons) {
        // The present place is the end of the slide, so it is read before the shift: a button at
        // 120 starts at 520 and returns to 120. A call during a running slide would take the
        // halfway place as the end.
        const double x = button->x();
        button->setX(x + SLIDE_DISTANCE);
        button->setVisible(true);
        Tween::to(button, SLIDE_SECONDS, {{"x", x}}, {.delay = SLIDE_DELAY, .ease = "strongOut"});
    }
}

}  // namespace qx
