#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qx {

class DisplayObject;
class Playlist;
class TextField;

// Small view helpers of the playlist shop.
class ShopUIUtils {
public:
    ShopUIUtils() = delete;

    // Writes a category title: the label, else the category id. A decades category whose label
    // has a space is written on two lines (its first space becomes two line breaks) unless
    // shouldSplitLines is off; an unsplit title is fitted and centred when asked, else the
    // field grows from the left. The whole text takes categoryColor. True when it split.
    static bool createCategoryText(const std::shared_ptr<TextField>& textfield, const std::string& categoryId,
                                   const std::optional<std::string>& categoryLabel, std::uint32_t categoryColor = 0,
                                   bool shouldSplitLines = true, bool shouldAutosizeAndCenter = true);

    // Lays an old price's stroke (a sibling of its field) across the digits as the field draws
    // them, set from the left, the centre or the right, a little past each end: not over the
    // room beside them, nor up to what follows them (a coin).
    static void strikeThrough(const TextField& price, DisplayObject& stroke);
    static constexpr double STROKE_OVERHANG = 2;

    // The most bought first: b's buy count minus a's.
    static int popularCompare(const Playlist& a, const Playlist& b);
};

}  // namespace qx
