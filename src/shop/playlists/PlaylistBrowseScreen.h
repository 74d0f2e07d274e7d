#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/display/Sprite.h"
#include "ui/navigation/GenericShopScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class BrowseCategoryList;
class ScrollController;

// The shop's browse screen: the catalogue's top-level categories with their playlist counts,
// rebuilt from the catalogue each time it reaches the stage.
class PlaylistBrowseScreen : public GenericShopScreen, public ITransitionScreen {
public:
    explicit PlaylistBrowseScreen(std::string source);
    ~PlaylistBrowseScreen() override;

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    const std::shared_ptr<BrowseCategoryList>& list() const { return _list; }
    const std::shared_ptr<ScrollController>& scroller() const { return _scroller; }

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;

private:
    void onOrientationChanged();

    std::shared_ptr<Sprite> _scrollContainer;
    std::shared_ptr<BrowseCategoryList> _list;
    std::shared_ptr<ScrollController> _scroller;
    ScopedConnection _orientation;
    Lifetime _life;
};

}  // namespace qx
