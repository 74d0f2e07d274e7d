#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "shop/MusicShopCategory.h"

namespace qx {

// The browse screen's list: one button per top-level category, top to bottom in the catalogue's
// order, with its playlist count. The "local" category counts and flags the selected region's
// playlists. A tap opens the sub-categories, or the playlists of a category without any.
class BrowseCategoryList : public Sprite {
public:
    static constexpr const char* BUTTON_LINKAGE = "playlistSlideUpButton";

    explicit BrowseCategoryList(std::string source);
    ~BrowseCategoryList() override;

    // Sets the "local" button's flag and count again for the selected region.
    void resetLocale();

    // The number shown for a category: local playlists of the region, its playlists, or the sum
    // over its sub-categories.
    static int playlistCount(const MusicShopCategory& category);
    // Shows the region's frame of a flag clip; logs and leaves it when there is none.
    static void showRegionFlag(const MovieClipPtr& flags, const std::string& region);

    const std::vector<MovieClipPtr>& buttons() const { return _buttons; }
    const MovieClipPtr& localButton() const { return _localButton; }

private:
    void open(const MusicShopCategoryPtr& category);

    std::string _source;
    std::vector<MovieClipPtr> _buttons;
    MovieClipPtr _localButton;
    MusicShopCategoryPtr _localCategory;
    Lifetime _life;
};

}  // namespace qx
