/*
 * Formats category titles, places the stroke over an old price and orders playlists by purchases.
 * The helpers keep no state and work only on the objects passed in.
 */
#include "shop/ShopUIUtils.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/TextField.h"
#include "shop/Playlist.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"

namespace qx {

bool ShopUIUtils::createCategoryText(const std::shared_ptr<TextField>& textfield, const std::string& categoryId,
                                     const std::optional<std::string>& categoryLabel, std::uint32_t categoryColor,
                                     bool shouldSplitLines, bool shouldAutosizeAndCenter) {
    if (!textfield) return false;
    const bool hasLabel = categoryLabel && !categoryLabel->empty();
    std::string text = hasLabel ? *categoryLabel : categoryId;
    bool split = false;
    // Only a real label is split; a category id shown in its place stays on one line. For a
    // decades category "80s Hits" becomes "80s", an empty line, then "Hits"; later spaces remain.
    if (shouldSplitLines && hasLabel && categoryId.find("decades") != std::string::npos) {
        if (const auto space = text.find(' '); space != std::string::npos) {
            text.replace(space, 1, "\n\n");
            split = true;
        }
    }
    FontManager::setFormatedText(textfield, text);
    if (shouldAutosizeAndCenter && !split)
        UIUtils::autosizeAndCenter(textfield);
    else
        textfield->setAutoSize(TextAutoSize::Left);
    textfield->setTextColor(categoryColor);
    return split;
}

void ShopUIUtils::strikeThrough(const TextField& price, DisplayObject& stroke) {
    const auto line = price.getLineMetrics(0);
    // Without a measurable first line the stroke keeps its previous size and position.
    if (!line || price.text().empty() || line->width <= 0) return;
    // Line metrics are unscaled, so they are multiplied by the field's scale. With x 10, line x 5,
    // line width 30 and scale 2, the digits start at 20 and span 60, so the stroke gets width 64
    // and x 18.
    const double left = price.x() + line->x * price.scaleX();
    const double digits = line->width * price.scaleX();
    stroke.setWidth(digits + 2 * STROKE_OVERHANG);
    stroke.setX(left - STROKE_OVERHANG);
}

int ShopUIUtils::popularCompare(const Playlist& a, const Playlist& b) {
    // Subtracted in 64 bits and reduced to a sign, so a large difference cannot wrap and reverse
    // the order.
    const std::int64_t difference = static_cast<std::int64_t>(b.buyCount()) - static_cast<std::int64_t>(a.buyCount());
    return difference > 0 ? 1 : difference < 0 ? -1 : 0;
}

}  // namespace qx
