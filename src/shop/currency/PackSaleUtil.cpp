#include "shop/currency/PackSaleUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/util/TimeUtil.h"
#include "core/value/Value.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "server/IPackSaleController.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/SavingsBadge.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// Half of it is what a grown row badge may take of the room between the coins and the badge.
constexpr double ROW_BADGE_GAP = 6;
// A popup's rows stand this far in from their list's right edge; a grown badge keeps the gap
// from that edge.
constexpr double ROW_LIST_MARGIN = 40;

std::string twoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string PackSaleUtil::getTimestampExpirationText(const std::string& defaultKey) {
    const IPackSaleController* sales = IPackSaleController::installed();
    const std::int64_t end = sales ? sales->getEndSaleTimestampInSec() : 0;
    const std::int64_t left = std::max<std::int64_t>(0, end - TimeUtil::getCurrentTimestampInSeconds());
    const std::int64_t hours = left / 3600;
    const std::int64_t mins = (left - hours * 3600) / 60;
    const std::int64_t sec = left - hours * 3600 - mins * 60;
    const Value values =
        Value::object({{"hours", twoDigits(hours)}, {"mins", twoDigits(mins)}, {"sec", twoDigits(sec)}});
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(defaultKey, values) : defaultKey;
}

void PackSaleUtil::writeOffWord(const DisplayObjectContainer& badge) {
    for (const char* name : {"off", "offText"}) {
        const auto word = badge.getDescendantAs<TextField>(name);
        if (!word) continue;
        FontManager::setFormatedText(word, UIUtils::translate("OFF_DISCOUNT"));
        UIUtils::autosize(word);
    }
}

void PackSaleUtil::writeCentredOffWord(const DisplayObjectContainer& badge, double radius) {
    auto word = badge.getDescendantAs<TextField>("off");
    if (!word) word = badge.getDescendantAs<TextField>("offText");
    if (!word) return;
    FontManager::setFormatedText(word, UIUtils::translate("OFF_DISCOUNT"));
    // Its field is wider than the disc where the word's line is: a word that the disc's chord
    // there does not hold is fitted as one longer than its field.
    const double top = word->y() + TextEngine::GUTTER;
    const double far = std::max(std::abs(top), std::abs(top + word->textHeight()));
    const double chord = 2 * std::sqrt(std::max(0.0, radius * radius - far * far));
    if (word->textWidth() + 2 * TextEngine::GUTTER > chord && chord < word->width()) {
        word->setX(word->x() + (word->width() - chord) / 2);
        word->setWidth(chord);
    }
    const double growth =
        SavingsBadge::fitWord(word, badge.getDescendantAs<TextField>("percentage"), {0, 0}, radius, SavingsBadge::RING_EDGE_MARGIN);
    for (int i = 0; i < badge.numChildren(); ++i)
        if (const DisplayObjectPtr part = badge.getChildAt(i); part && !std::dynamic_pointer_cast<TextField>(part))
            SavingsBadge::growDisc(*part, {0, 0}, growth);
}

void PackSaleUtil::writeRowOffWord(const DisplayObjectContainer& row) {
    const auto word = row.getDescendantAs<TextField>("offText");
    const auto disc = row.getDescendant("savingsBackground");
    if (!word || !disc || disc->width() <= 0) return writeOffWord(row);
    FontManager::setFormatedText(word, UIUtils::translate("OFF_DISCOUNT"));
    const Point centre{disc->x(), disc->y()};
    const double radius = disc->width() / 2;
    const auto percentage = row.getDescendantAs<TextField>("percentage");
    const double growth = SavingsBadge::fitWord(word, percentage, centre, radius);
    SavingsBadge::growDisc(*disc, centre, growth);
    // A grown badge keeps its left edge (the coins end before it) and grows into the row's end,
    // short of its list's edge.
    const auto hit = row.getChildByName("hit");
    const Rectangle bounds = hit ? hit->getBounds(&row) : Rectangle{};
    double lean = (growth - 1) * radius - ROW_BADGE_GAP / 2;
    if (lean <= 0) return;
    if (hit) lean = std::min(lean, bounds.right() + ROW_LIST_MARGIN - ROW_BADGE_GAP - growth * radius - centre.x);
    // It rises as far as it must to clear the row's other lines (a longer language's free
    // coins reach under it), while its top stays in the row; the lines go down for the rest,
    // while they stay in the row.
    const Point grown{centre.x + lean, centre.y};
    const double reach = growth * radius + 4;
    const std::shared_ptr<TextField> lines[] = {row.getDescendantAs<TextField>("amount"),
                                                row.getDescendantAs<TextField>("text")};
    const auto overlaps = [&lines, &grown, reach](double rise) {
        for (const auto& field : lines) {
            if (!field || !field->visible() || field->text().empty()) continue;
            const double left = field->x() + TextEngine::GUTTER, top = field->y() + TextEngine::GUTTER;
            const double dx = std::max({left - grown.x, 0.0, grown.x - left - field->textWidth()});
            const double dy = std::max({top - (grown.y - rise), 0.0, grown.y - rise - top - field->textHeight()});
            if (std::hypot(dx, dy) < reach) return true;
        }
        return false;
    };
    const double mostRise = hit ? std::max(0.0, grown.y - growth * radius - bounds.y) : reach;
    double linesBottom = bounds.y;
    for (const auto& field : lines)
        if (field && field->visible() && !field->text().empty())
            linesBottom = std::max(linesBottom, field->y() + TextEngine::GUTTER + field->textHeight());
    const double mostDrop = hit ? std::max(0.0, bounds.bottom() - linesBottom) : 0;
    double rise = 0;
    while (rise < std::min(reach, mostRise) && overlaps(rise)) rise = std::min(rise + 0.5, mostRise);
    double drop = 0;
    while (drop < mostDrop && overlaps(rise + drop)) drop = std::min(drop + 0.5, mostDrop);
    for (const DisplayObjectPtr& part : {disc, DisplayObjectPtr(word), DisplayObjectPtr(percentage)})
        if (part) {
            part->setX(part->x() + lean);
            part->setY(part->y() - rise);
        }
    for (const auto& field : lines)
        if (field) field->setY(field->y() + drop);
}

}  // namespace qx
