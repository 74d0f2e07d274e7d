#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/display/MovieClip.h"
#include "shop/MusicShopCategory.h"
#include "shop/playlists/HorizontalListItem.h"

namespace qx {

// A category cell of a shop home row: the category's label in its colour on a pale button that
// takes the colour while pressed; a tap opens the category. A cell whose category the catalogue
// lacks stays unlabelled and ignores taps and presses.
class CategoryListItem : public HorizontalListItem {
public:
    static constexpr const char* LINKAGE = "shop_DecadesGenreButton";
    static constexpr double MIN_WIDTH = 170;
    static constexpr double LABEL_MARGIN = 35;
    static constexpr double IDLE_OFFSET = 0xCC;

    CategoryListItem(const Value& entry, std::string source, const Value& discoverySource = {});
    ~CategoryListItem() override;

    void onItemClicked(Event& event) override;
    void activate() override;
    void deactivate() override;

    const MusicShopCategoryPtr& category() const { return _category; }
    const MovieClipPtr& art() const { return _art; }

private:
    void onAdded();
    void setPressed(bool pressed);

    std::string _source;
    MusicShopCategoryPtr _category;
    MovieClipPtr _art;
    bool _labelled = false;
};

}  // namespace qx
