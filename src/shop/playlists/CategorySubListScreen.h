#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "shop/MusicShopCategory.h"
#include "ui/navigation/GenericShopScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class ScrollController;

// The child categories of a category, one row each in the catalogue's order. A tap opens the
// child's own sub-list, or its playlists when it has no children.
class CategorySubListScreen : public GenericShopScreen, public ITransitionScreen {
public:
    static constexpr const char* ROW_LINKAGE = "categoryListItem";

    CategorySubListScreen(const MusicShopCategoryPtr& category, std::string source);
    ~CategorySubListScreen() override;

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // A tap on the row of that child.
    void open(const MusicShopCategoryPtr& child);

    const std::vector<MusicShopCategoryPtr>& children() const { return _children; }
    const std::vector<MovieClipPtr>& rows() const { return _rows; }

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;

private:
    void onOrientationChanged();

    std::vector<MusicShopCategoryPtr> _children;
    std::shared_ptr<Sprite> _rowContainer;
    std::vector<MovieClipPtr> _rows;
    std::shared_ptr<ScrollController> _scroller;
    ScopedConnection _orientation;
    Lifetime _life;
    Lifetime _rowsLife;
};

}  // namespace qx
