/*
 * Shows all playlists of a category in a grid under three sorting tabs. createScreen builds the
 * tab bar, copies the catalogue's playlists and hands over to applyTab, which sorts the copy in
 * place and replaces the grid. Taps take the same path through tapTab, but also send the view back
 * to the top. The grid has to exist before setupScrollController can size the scrolled content,
 * and each new grid needs that sizing again.
 */
#include "shop/playlists/CategoryViewScreen.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/LocaleCompare.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/RegionController.h"
#include "shop/MusicShopController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/DefaultTabHelper.h"
#include "ui/navigation/scroll/ScrollController.h"

// Built by the screen manager with [category, source].
QX_REGISTER_CLASS_WITH_ARGUMENTS(CategoryViewScreen, "shop", [](const std::vector<qx::Value>& a) {
    // Anything but a category in the first place becomes null; the screen then has an empty title
    // and no playlists.
    auto category = a.empty() ? nullptr : std::dynamic_pointer_cast<qx::MusicShopCategory>(a[0].ref());
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::CategoryViewScreen>(std::move(category), a.size() > 1 ? a[1].toText() : std::string()));
});
QX_REGISTER_INTERFACE(CategoryViewScreen, ITransitionScreen);

namespace qx {

namespace {

struct TabDef {
    const char* filter;
    const char* button;
    const char* key;
};
// Each entry ties a filter value to the name of its button inside the tab clip and to the text key
// of its caption. Both tabButton and applyTab search this table, so a new tab needs an entry here
// as well as a sort in applyTab.
constexpr TabDef TABS[] = {{CategoryViewScreen::ALPHABETIC_FILTER, "alphabetical", "ALPHABETICAL_TAB"},
                           {CategoryViewScreen::NEWEST_FILTER, "newest", "NEWEST_TAB"},
                           {CategoryViewScreen::POPULAR_FILTER, "popular", "POPULAR_TAB"}};

// Used as a divisor to turn stage units into the screen's own, hence the fallback to 1 for a ratio
// of zero or less.
double categoryViewScreenScale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

}  // namespace

CategoryViewScreen::CategoryViewScreen(MusicShopCategoryPtr category, std::string source)
    : BasePlaylistListScreen(std::move(source)), _category(std::move(category)) {}

CategoryViewScreen::~CategoryViewScreen() = default;

void CategoryViewScreen::prepareForTransitionIn() {
    // _selectedTab is a member and is not reset here, so the tab chosen before a turn of the
    // device is applied again by createScreen.
    _orientation = OrientationChangeListener::orientationChanged().add([this] { init(); }, _life);
}

void CategoryViewScreen::prepareForTransitionOut() { _orientation.disconnect(); }

MovieClipPtr CategoryViewScreen::tabButton(const std::string& filter) const {
    if (!_tabs) return nullptr;
    for (const TabDef& tab : TABS)
        if (filter == tab.filter) return _tabs->getDescendantAs<MovieClip>(std::string("buttons.") + tab.button);
    // An unknown filter has no button.
    return nullptr;
}

void CategoryViewScreen::createScreen() {
    _tabs = ClipLibrary::instance().create(TABS_LINKAGE);
    if (!_tabs) _tabs = std::make_shared<MovieClip>();
    _tabs->gotoAndStop(1);
    if (auto title = _tabs->getDescendantAs<TextField>("title"))
        FontManager::setFormatedText(title, _category ? _category->label().value_or(_category->id()) : std::string());
    for (const TabDef& tab : TABS) {
        auto button = tabButton(tab.filter);
        if (!button) continue;
        DefaultTabHelper::setupButton(button, tab.key, true);
        // The listener gets its own copy of the filter, as the loop variable is gone when a tap
        // arrives.
        const std::string filter = tab.filter;
        button->addEventListener(MouseEvent::CLICK, [this, filter] { tapTab(filter); }, _buildLife);
    }
    _tabs->setY(_header ? _header->y() + _header->height() : 0);
    addChild(_tabs);
    // Relies on the tab bar's position set just above; the grid's container begins where the bar
    // ends.
    _scrollContent->setY(_tabs->y() + _tabs->height());

    // The screen's own copy: the catalogue's list keeps its order for the other screens.
    MusicShopController& catalogue = MusicShopController::instance();
    MusicShopController::PlaylistList source;
    if (_category && _category->id() == MusicShopCategory::LOCAL_ID)
        source = catalogue.getPlaylistsByLocale(RegionController::instance().getSelectedRegion());
    else if (_category)
        source = catalogue.getPlaylistsByCategory(*_category);
    _playlists = source ? *source : std::vector<PlaylistPtr>();
    // Not a tap, so the remembered scroll position is left alone.
    applyTab(_selectedTab, false);

    if (DeviceUtil::isTablet()) {
        const double width = UIUtils::stageWidth() / categoryViewScreenScale();
        _tabs->setX((width - _tabs->width()) / 2);
        if (_tabs->numChildren() > 0) {
            // The first child is spread over the full width although the bar is centred. With a
            // width of 1000 and a bar of 640 the bar sits at 180, so the child goes to -180 and
            // becomes 1000 wide.
            _tabs->getChildAt(0)->setX(-_tabs->x());
            _tabs->getChildAt(0)->setWidth(width);
        }
    }
}

void CategoryViewScreen::tapTab(const std::string& filter) { applyTab(filter, true); }

// Selects a tab, sorts the playlists and puts a new grid in place of the old one. The flag tells a
// real tap from a rebuild, which must keep the scroll position.
void CategoryViewScreen::applyTab(const std::string& filter, bool tapped) {
    _selectedTab = filter;
    if (tapped) {
        // Both the remembered position and the live scroller are reset, or a later rebuild would
        // return to a place in the old order.
        _lastScrollPosition = 0;
        if (_scroller) _scroller->scrollToTop(false);
    }
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    for (const TabDef& tab : TABS)
        if (auto button = tabButton(tab.filter)) {
            UIUtils::stopAtFrameLabel(*button, filter == tab.filter ? "clicked" : "normal");
            DefaultTabHelper::renderText(button);
        }
    if (filter == NEWEST_FILTER) {
        MusicShopController& catalogue = MusicShopController::instance();
        // All three sorts are stable and work on the order the last one left: two playlists with
        // equal values keep the places they had under the previous tab.
        std::stable_sort(_playlists.begin(), _playlists.end(), [&catalogue](const PlaylistPtr& a, const PlaylistPtr& b) {
            return catalogue.sortOnDisplayTimestamp(*a, *b) < 0;
        });
    } else if (filter == POPULAR_FILTER) {
        // Larger counts come first, so 9, 5, 2.
        std::stable_sort(_playlists.begin(), _playlists.end(),
                         [](const PlaylistPtr& a, const PlaylistPtr& b) { return a->buyCount() > b->buyCount(); });
    } else {
        // Any filter other than the two above, even an unknown one, ends up in name order by the
        // locale's rules.
        std::stable_sort(_playlists.begin(), _playlists.end(), [](const PlaylistPtr& a, const PlaylistPtr& b) {
            return LocaleCompare::compare(a->getName(), b->getName()) < 0;
        });
    }
    if (_grid) UIUtils::removeFromParent(_grid);
    // A centring still pending for the old grid is dropped with it.
    _gridCentre.disconnect();
    _grid = std::make_shared<VerticalPlaylistList>(_playlists, _source, Value(_category ? _category->id() : std::string()));
    _grid->setY(GRID_TOP);
    // Before the grid's own handling opens the details.
    _grid->addEventListener(MouseEvent::CLICK, [this] { rememberVerticalScrollPosition(); }, _buildLife, true);
    _scrollContent->addChild(_grid);
    if (DeviceUtil::isTablet()) {
        // The callback is stored in the grid's own signal, so a strong pointer here would make the
        // grid keep itself alive.
        std::weak_ptr<VerticalPlaylistList> weak = _grid;
        // The grid's width is read when it first reports an update, not now, and the centring is
        // done once.
        _gridCentre = _grid->updated.addOnce([weak] {
            if (auto grid = weak.lock())
                grid->setX((UIUtils::stageWidth() / categoryViewScreenScale() - grid->width() - VerticalPlaylistList::CELL_PADDING) / 2);
        }, _buildLife);
    }
    // A scroller already attached still has the old grid's content height and must be set up
    // again. Without one there is nothing to refresh yet.
    if (_scroller) setupScrollController();
}

void CategoryViewScreen::setupScrollController() {
    createScroller();
    const double top = _tabs ? _tabs->y() + _tabs->height() : 0;
    std::optional<Rectangle> content;
    // The height is taken from the grid's own figure plus the gap above it: 900 of content gives
    // 15 + 900 = 915. The width is kept to at least 1, so an empty grid does not yield a rectangle
    // of zero width.
    if (_grid) content = Rectangle{0, 0, std::max(_scrollContent->width(), 1.0), GRID_TOP + _grid->getContentHeight()};
    _scroller->addScrollControll(_scrollContent, std::static_pointer_cast<DisplayObjectContainer>(sharedSelf()),
                                 Rectangle{0, top, UIUtils::stageWidth() / categoryViewScreenScale(), UIUtils::stageHeight() / categoryViewScreenScale() - top},
                                 content);
}

}  // namespace qx
