#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qx {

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

    // The most bought first: b's buy count minus a's.
    static int popularCompare(const Playlist& a, const Playlist& b);
};

}  // namespace qx
