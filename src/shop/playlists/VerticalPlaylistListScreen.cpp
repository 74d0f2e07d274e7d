/*
 * Sets up the scroll area of a playlist screen so that it begins below the top strip, or below the
 * header when there is no strip, and ends at the bottom of the stage. It also stores the current
 * sort whenever the scroll position is remembered.
 */
#include "shop/playlists/VerticalPlaylistListScreen.h"

#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

// A ratio of zero or less counts as 1, so the divisions by widthScale below cannot divide by zero.
double heightScale() { return UIUtils::heightScaleRatio > 0 ? UIUtils::heightScaleRatio : 1; }
double widthScale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

}  // namespace

VerticalPlaylistListScreen::VerticalPlaylistListScreen(std::string source) : BasePlaylistListScreen(std::move(source)) {}

VerticalPlaylistListScreen::~VerticalPlaylistListScreen() = default;

double VerticalPlaylistListScreen::scrollPaddingTop() const {
    // The viewport starts 15 units above the strip's lower edge: a strip at y 80 with height 60
    // and a height scale of 2 gives (80 + 60 - 15) * 2 = 250.
    if (_top) return (_top->y() + _top->height() - 15) * heightScale();
    return (_header ? _header->y() + _header->height() : 0) * heightScale();
}

void VerticalPlaylistListScreen::setupScrollController() {
    createScroller();
    // The padding is in stage units while the viewport is in width-scaled ones: 250 at a width
    // scale of 1.25 becomes 200. Without a list the content rectangle stays unset.
    const double top = scrollPaddingTop() / widthScale();
    std::optional<Rectangle> content;
    if (_list)
        content = Rectangle{0, 0, _scrollContent->width(), _list->y() + _list->getContentHeight()};
    _scroller->addScrollControll(_scrollContent, std::static_pointer_cast<DisplayObjectContainer>(sharedSelf()),
                                 Rectangle{0, top, UIUtils::stageWidth() / widthScale(), UIUtils::stageHeight() / widthScale() - top},
                                 content, UIUtils::widthScaleRatio);
}

void VerticalPlaylistListScreen::rememberVerticalScrollPosition() {
    BasePlaylistListScreen::rememberVerticalScrollPosition();
    _lastTabSort = _sort;
}

}  // namespace qx
