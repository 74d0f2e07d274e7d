/*
 * Gives the shop's pop-ups their shared text fitting, price texts, tints, button states and user
 * lookups. The layout helpers find parts by name, and most leave the view alone when a part they
 * need is absent. They measure the art as it stands, then move or resize it, so their results
 * depend on texts and visibility being set beforehand. The lookups fall back to plain values when
 * a manager, host or user is not there, so callers need no checks of their own.
 */
#include "shop/currency/ShopPopUpUtils.h"

#include <algorithm>
#include <cmath>

#include "opponents/ICurrencyManager.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "server/IGameHost.h"
#include "server/IPackSaleController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// What an old price keeps from each end of its tag, and the share of its size it is written
// down to to keep it.
constexpr double OLD_PRICE_PADDING = 8;
constexpr double OLD_PRICE_LEAST_SHARE = 0.6;

}  // namespace

// Centres the amount, with the text under it, as one block: in a height of 100, an amount of 40
// and a text of 20 start at 20 and 60. A hidden text does not count and is put at the amount's own
// place.
void ShopPopUpUtils::centerItemInContainer(DisplayObjectContainer& item, double itemHeight) {
    auto amount = item.getChildByName("amount");
    if (!amount) return;
    auto text = item.getChildByName("text");
    const bool withText = text && text->visible();
    double blockHeight = amount->height();
    if (withText) {
        auto field = std::dynamic_pointer_cast<TextField>(text);
        // Uses the height of the written lines, since a field's box can be taller than its text
        // and would push the block up.
        blockHeight += field ? field->textHeight() : text->height();
    }
    amount->setY((itemHeight - blockHeight) / 2);
    if (text) text->setY(withText ? amount->y() + amount->height() : amount->y());
}

// Gains room in a fixed order: first the column moves left towards the picture, then the badge
// moves right, and only what is still lacking is left to autosize. Nothing happens without a
// visible badge.
void ShopPopUpUtils::endAmountBeforeBadge(DisplayObjectContainer& row, double gap, double margin, const char* picture) {
    const auto amount = row.getDescendantAs<TextField>("amount");
    const DisplayObjectPtr badge = row.getChildByName("savingsBackground");
    if (!amount || !badge || !badge->visible()) return;
    double room = badge->getBounds(&row).x - gap - amount->x();
    const int style = amount->defaultTextFormat().size.value_or(0);
    // A first letter smaller than the field's default size shows that the amount was shrunk
    // before, so it is worked on again even if it now fits.
    const int current = amount->getTextFormat(0).size.value_or(style);
    if (room <= 0 || (room >= amount->width() && current >= style)) return;
    amount->setAutoSize(TextAutoSize::None);
    amount->setWordWrap(false);
    amount->setMultiline(false);
    // Back to the full size on one line first; otherwise the width measured below would be that of
    // the shrunk text.
    if (style > 0) UIUtils::setTextSize(*amount, style);
    // The badge moves right, into the row's margin as far as margin past its end, for the room the
    // amount's line lacks.
    const auto hit = row.getChildByName("hit");
    // Both gutters and one spare unit are added, so that rounding does not cut the last digit.
    const double needed = std::ceil(amount->textWidth()) + 2 * TextEngine::GUTTER + 1;
    // The column (the amount and its free line) starts nearer a picture that leaves it room, as
    // far as the line lacks and the gap from the picture's end keeps.
    const DisplayObjectPtr drawn = picture ? row.getChildByName(picture) : nullptr;
    if (drawn && drawn->visible() && needed > room) {
        const Rectangle bounds = drawn->getBounds(&row);
        // The smaller of what the picture leaves and what the line lacks. With the amount at 120,
        // the picture ending at 90 and a gap of 10, 20 are free; a line lacking 12 moves by 12.
        const double dx = std::min(amount->x() - std::ceil(bounds.right() + gap), needed - room);
        if (!bounds.isEmpty() && dx > 0) {
            for (const char* part : {"amount", "text"})
                if (const DisplayObjectPtr child = row.getChildByName(part)) child->setX(child->x() - dx);
            room += dx;
        }
    }
    if (hit && margin > 0 && needed > room) {
        // How far the badge may still go before it passes the row's hit area by more than margin.
        // It is zero or negative when the badge is already there, and then nothing moves.
        const double spare = hit->getBounds(&row).right() + margin - badge->getBounds(&row).right();
        const double dx = std::min(spare, needed - room);
        if (dx > 0) {
            for (const char* part : {"savingsBackground", "percentage", "offText"})
                if (const DisplayObjectPtr child = row.getChildByName(part)) child->setX(child->x() + dx);
            room += dx;
        }
    }
    // The width is set before autosize runs, so that it works with the room gained above.
    amount->setWidth(room);
    UIUtils::autosize(amount);
    // As high as its one line: the row centres the amount and its free line by their heights.
    amount->setHeight(std::min(amount->height(), amount->textHeight() + 2 * TextEngine::GUTTER));
}

// Tries the title at its full size on two lines and returns how much taller the field became. A
// result of 0 means either that the title was put back on one line or that two lines fitted its
// old height, so callers only need to move things for a positive result.
double ShopPopUpUtils::titleOnTwoLines(TextField& title, double mostGrowth) {
    const int style = title.defaultTextFormat().size.value_or(0);
    const int drawn = title.getTextFormat(0).size.value_or(style);
    // Worth trying only for a title shrunk below the set share of its size, and only with a space
    // to break at.
    if (style <= 0 || drawn >= TITLE_TWO_LINES_SHARE * style || title.text().find(' ') == std::string::npos) return 0;
    // Kept from before the wrapping and size changes, as the growth is counted from the original
    // height.
    const double height = title.height();
    const auto restore = [&] {
        title.setWordWrap(false);
        title.setMultiline(false);
        UIUtils::setTextSize(title, drawn);
        return 0.0;
    };
    title.setAutoSize(TextAutoSize::None);
    title.setWordWrap(true);
    title.setMultiline(true);
    UIUtils::setTextSize(title, style);
    // One line or more than two at full size means that the layout does not suit this title.
    if (title.numLines() != 2) return restore();
    UIUtils::wrapEvenly(title);
    const double lines = title.textHeight() + 2 * TextEngine::GUTTER + style * TITLE_LINES_GAP_SHARE;
    // Rounded up to whole units and never negative: 62.3 needed in a height of 40 gives 23.
    const double growth = std::max(0.0, std::ceil(lines - height));
    if (growth > mostGrowth) return restore();
    title.setHeight(height + growth);
    return growth;
}

// Lets the title grow into the empty strip above the list and then into the space below it. All
// four named parts must exist, because each sets one of the limits.
void ShopPopUpUtils::titleOnTwoLinesAboveList(const DisplayObjectContainer& view, const char* under,
                                              std::initializer_list<const char*> moving, const char* list,
                                              const char* below, double listReach) {
    const auto title = view.getDescendantAs<TextField>("title");
    const DisplayObjectPtr over = view.getChildByName(under);
    const DisplayObjectPtr scrolled = view.getChildByName(list);
    const DisplayObjectPtr floor = view.getChildByName(below);
    if (!title || !over || !scrolled || !floor) return;
    const double clear = std::max(0.0, scrolled->y() - (over->y() + over->height()));
    const double room = std::max(0.0, floor->y() - (scrolled->y() + scrolled->height() + listReach));
    // With 10 clear above and 30 below, the title may grow by up to 40. If it grows by 25, the
    // moving parts go down 25, but the list only 15, since the clear strip takes up the first 10.
    const double growth = titleOnTwoLines(*title, clear + room);
    if (growth <= 0) return;
    moveDown(view, moving, growth);
    moveDown(view, {list}, std::max(0.0, growth - clear));
}

// Looks at direct children only and skips names that are absent, so one list of names can serve
// views with different parts.
void ShopPopUpUtils::moveDown(const DisplayObjectContainer& view, std::initializer_list<const char*> names, double dy) {
    for (const char* name : names)
        if (const DisplayObjectPtr part = view.getChildByName(name)) part->setY(part->y() + dy);
}

void ShopPopUpUtils::setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values,
                             bool fitted) {
    if (!field) return;
    // Without a translation manager the key itself is written, so the field is not left with old
    // text.
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, values, fitted, false);
    else FontManager::setFormatedText(field, key);
}

std::string ShopPopUpUtils::translate(const std::string& key, const Value& values) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key, values) : key;
}

std::string ShopPopUpUtils::priceForDisplay(const Value& offer) {
    ICurrencyManager* book = ICurrencyManager::installed();
    return book ? book->getPriceForDisplay(offer) : "$" + offer.get("price").toText();
}

std::string ShopPopUpUtils::originalPriceForDisplay(const Value& offer) {
    ICurrencyManager* book = ICurrencyManager::installed();
    return book ? book->getOriginalPriceFromSaleForDisplay(offer) : "$" + offer.get("basePrice").toText();
}

ColorTransform ShopPopUpUtils::saleColor() {
    IPackSaleController* sales = IPackSaleController::installed();
    return sales ? sales->getSaleColor() : ColorTransform::tint(IPackSaleController::DEFAULT_SALE_COLOR, 1);
}

void ShopPopUpUtils::tintChildren(const DisplayObjectContainer& parent, std::initializer_list<const char*> names,
                                  const ColorTransform& color) {
    // Searches at any depth, unlike moveDown.
    for (const char* name : names)
        if (auto child = parent.getDescendant(name)) child->setColorTransform(color);
}

void ShopPopUpUtils::setOldPrice(const DisplayObjectContainer& saleButton, const std::string& price) {
    auto old = saleButton.getDescendantAs<TextField>("oldPrice");
    if (!old) return;
    FontManager::setFormatedText(old, price);
    // The tag under it: the drawing before it in the button that holds its middle.
    Rectangle tag;
    const Rectangle box = old->getBounds(&saleButton);
    // Stops at the price itself, so only drawings behind it count. Unnamed ones alone are
    // considered, and a later match replaces an earlier one, which leaves the nearest behind the
    // text.
    for (int i = 0; i < saleButton.numChildren() && saleButton.getChildAt(i) != old; ++i)
        if (const DisplayObjectPtr part = saleButton.getChildAt(i); part && part->name().empty())
            if (const Rectangle drawn = part->getBounds(&saleButton); drawn.contains(box.x + box.width / 2, box.y + box.height / 2))
                tag = drawn;
    // A longer price is written smaller until it keeps its padding from the tag's round ends.
    if (!tag.isEmpty() && old->scaleX() > 0) {
        // The text width is unscaled, so the room is brought to the same units: a tag of 100 with
        // 8 kept at each end and a scale of 0.5 gives 168.
        const double room = (tag.width - 2 * OLD_PRICE_PADDING) / old->scaleX();
        const int drawn = old->getTextFormat().size.value_or(old->defaultTextFormat().size.value_or(12));
        // The floor for the loop: a size of 20 may go down to 12, even if the price is then still
        // too wide.
        const int least = static_cast<int>(std::ceil(drawn * OLD_PRICE_LEAST_SHARE));
        int size = drawn;
        while (old->textWidth() > room && size > least) {
            TextFormat smaller;
            smaller.size = --size;
            old->setTextFormat(smaller);
        }
        // Its letters stay in the middle of the tag.
        const auto line = old->getLineMetrics(0);
        // Only a shrunk price is moved, as smaller letters would otherwise sit too high in the
        // tag.
        if (line && size < drawn) old->setY(tag.y + tag.height / 2 - (TextEngine::GUTTER + (line->ascent + line->descent) / 2) * old->scaleY());
    }
    auto stroke = saleButton.getChildByName("stroke");
    if (!stroke || old->text().empty()) return;
    // The line through the price is as long as its text, at most the field, and is centred on the
    // field.
    const double width = std::min(old->textWidth(), old->width());
    stroke->setWidth(width);
    stroke->setX(old->x() + (old->width() - width) / 2);
}

void ShopPopUpUtils::show(const DisplayObjectPtr& object, bool visible) {
    if (object) object->setVisible(visible);
}

// Works both ways and overwrites the look: enabling sets alpha to 1 and the normal blend, whatever
// the button had before.
void ShopPopUpUtils::setButtonEnabled(const DisplayObjectPtr& button, bool enabled, double disabledAlpha) {
    if (!button) return;
    if (auto interactive = std::dynamic_pointer_cast<InteractiveObject>(button)) interactive->setMouseEnabled(enabled);
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button)) container->setMouseChildren(enabled);
    button->setAlpha(enabled ? 1 : disabledAlpha);
    button->setBlendMode(enabled ? BlendMode::Normal : BlendMode::Layer);
}

bool ShopPopUpUtils::isCurrentUserVip() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

// 0 stands for no user as well as for an empty balance; callers cannot tell them apart.
int ShopPopUpUtils::userCash() {
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    return user ? user->cash() : 0;
}

int ShopPopUpUtils::userTickets() {
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    return user ? user->tickets() : 0;
}

void ShopPopUpUtils::playSound(const char* name) {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(name);
}

// Null when no manager is installed or when it is of another type, so the result must be checked.
ScreenManager* ShopPopUpUtils::screens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

}  // namespace qx
