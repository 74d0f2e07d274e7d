/*
 * Lists the player's saved playlists in a grid that can be sorted by tab and filtered by search.
 * createScreen() lays out the header and tabs, then either calls showList() or shows a loading
 * wheel and calls init() once the catalogue refreshes succeed. showList() fills _playlists, which
 * applyTab() sorts in place; searches filter a copy, so the full list stays ready. Each sort or
 * search replaces the grid through createList(), after which the scroller is set up again for the
 * new content. The tab in use at the last click on the grid is remembered and applied when the
 * list is next shown.
 */
#include "shop/playlists/SavedPlaylistsScreen.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/LocaleCompare.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/IMusicShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/UserPlaylistInfo.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/DefaultTabHelper.h"
#include "ui/navigation/scroll/ScrollController.h"

// Built by the screen manager with [pick mode].
QX_REGISTER_CLASS_WITH_ARGUMENTS(SavedPlaylistsScreen, "shop", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::SavedPlaylistsScreen>(!a.empty() && a[0].toBool()));
});

namespace qx {

namespace {

// The clip names follow the art, not the sorts; the position is what counts. Index 1 is the clip
// named "newest", yet it carries the most mastered label and sort, and index 2, "popular", carries
// the label and sort for new. Keep both arrays in step with the two functions below.
constexpr const char* SAVED_PLAYLISTS_SCREEN_TAB_NAMES[] = {"alphabetical", "newest", "popular"};
constexpr const char* SAVED_PLAYLISTS_SCREEN_TAB_KEYS[] = {"ALPHABETICAL_TAB", "MOST_MASTERED_TAB", "NEW_LABEL"};

// The tab button that applies each sort: A-Z first, most mastered second, newest third.
int savedPlaylistsScreenButtonOf(int sort) { return sort == VerticalPlaylistListScreen::AZ ? 0 : sort == VerticalPlaylistListScreen::MASTERED ? 1 : 2; }
// The inverse of savedPlaylistsScreenButtonOf(); an index other than 0 or 1 gives NEW.
int savedPlaylistsScreenSortOf(int button) {
    return button == 0 ? VerticalPlaylistListScreen::AZ : button == 1 ? VerticalPlaylistListScreen::MASTERED : VerticalPlaylistListScreen::NEW;
}

std::string savedPlaylistsScreenTranslate(const std::string& key) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key) : key;
}

double savedPlaylistsScreenScale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

// Without a session, a user or a record for the playlist the result is 0, so such playlists sort
// behind those with experience points.
int playerXp(const std::string& id) {
    const std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().getUser() : nullptr;
    const auto record = user ? user->getUserPlaylistInfo(id) : nullptr;
    return record ? record->xp() : 0;
}

}  // namespace

SavedPlaylistsScreen::SavedPlaylistsScreen(bool pickMode) : VerticalPlaylistListScreen(SOURCE), _pickMode(pickMode) { _sort = AZ; }

SavedPlaylistsScreen::~SavedPlaylistsScreen() = default;

void SavedPlaylistsScreen::prepareForTransitionIn() {
    // A turn of the device changes the widths the layout is computed from, so the screen is set up
    // anew through init(). The connection lasts from the transition in to the transition out.
    _orientation = OrientationChangeListener::orientationChanged().add([this] { init(); }, _life);
}

void SavedPlaylistsScreen::prepareForTransitionOut() { _orientation.disconnect(); }

DisplayObjectPtr SavedPlaylistsScreen::searchButton() const { return _header ? _header->getChildByName("search") : nullptr; }

MovieClipPtr SavedPlaylistsScreen::tabButton(int index) const {
    return _top ? _top->getDescendantAs<MovieClip>(std::string("buttons.") + SAVED_PLAYLISTS_SCREEN_TAB_NAMES[index]) : nullptr;
}

void SavedPlaylistsScreen::createScreen() {
    _searchBar = nullptr;
    _wheel = nullptr;
    _header->gotoAndStop(4);
    if (auto edit = _header->getChildByName("editButton")) edit->setVisible(false);
    if (auto search = std::dynamic_pointer_cast<MovieClip>(searchButton())) {
        search->setVisible(true);
        UIUtils::stopAtFrameLabel(*search, "normal");
        search->setX(_header->width() - search->width());
        ButtonHelper::setupAlphaButton(search);
        search->addEventListener(MouseEvent::CLICK, [this] { toggleSearch(); }, _buildLife);
    }
    if (auto title = _header->getDescendantAs<TextField>("headerText")) {
        FontManager::setFormatedText(title, savedPlaylistsScreenTranslate("SAVED_PLAYLISTS"));
        // Centred only after the text is set, because the title's width depends on the
        // translation.
        title->setX((_header->width() - title->width()) / 2);
    }
    createTabs();
    // Needs createTabs() to have run: the content starts at the bottom edge of the tab strip it
    // placed.
    _scrollContent->setY(_top->y() + _top->height());
    if (MusicShopController::instance().isCatalogLoaded()) {
        showList();
    } else {
        // Stage sizes are divided by the width scale to get the screen's own units: 1280 at a
        // scale of 2 gives 640.
        _wheel = LoadingAnimationFactory::createLoadingAnimation(UIUtils::stageWidth() / savedPlaylistsScreenScale(), UIUtils::stageHeight() / savedPlaylistsScreenScale());
        addChild(_wheel);
        MusicShopController& catalogue = MusicShopController::instance();
        // The refresh can finish after the player has left. The weak pointer lets the screen be
        // destroyed meanwhile, and the stage check skips one that is alive but no longer shown.
        std::weak_ptr<SavedPlaylistsScreen> weak = std::static_pointer_cast<SavedPlaylistsScreen>(sharedSelf());
        catalogue.refreshHomePageIfNecessary()
            ->join(catalogue.refreshCategoriesIfNecessary())
            ->join(catalogue.refreshPlaylistsCatalogIfNecessary())
            ->onSuccess([weak] {
                auto screen = weak.lock();
                if (!screen || !screen->stage()) return;
                screen->init();
            });
    }
    if (Stage* on = stage()) on->setColor(0xFFFFFF);
}

void SavedPlaylistsScreen::createTabs() {
    _top = ClipLibrary::instance().create(TABS_LINKAGE);
    if (!_top) _top = std::make_shared<MovieClip>();
    _top->gotoAndStop(2);
    for (int index = 0; index < 3; ++index) {
        auto button = tabButton(index);
        if (!button) continue;
        UIUtils::stopAtFrameLabel(*button, index == 0 ? "clicked" : "normal");
        // Labels stay blank until showList() calls setupTabs(), so none of the art's own text
        // shows while the catalogue loads.
        if (auto label = button->getDescendantAs<TextField>("textfield")) label->setText("");
        button->addEventListener(MouseEvent::CLICK, [this, index] { tapTab(savedPlaylistsScreenSortOf(index)); }, _buildLife);
    }
    _top->setY(_header->y() + _header->height());
    if (DeviceUtil::isTablet()) {
        const double width = UIUtils::stageWidth() / savedPlaylistsScreenScale();
        _top->setX((width - _top->width()) / 2);
        auto strip = std::make_shared<Shape>();
        strip->setName("bgShape");
        strip->graphics().beginFill(TABLET_STRIP_COLOR, 1);
        // The strip ends 14 units above the bottom of the tabs; the lower limit of 0 avoids a
        // negative height when the tabs clip is shorter than that, as an empty one is.
        strip->graphics().drawRect(0, 0, width, std::max(_top->height() - 14, 0.0));
        strip->graphics().endFill();
        strip->setY(_top->y());
        // Added before the tabs so that it lies behind them.
        addChild(strip);
    }
    addChild(_top);
}

void SavedPlaylistsScreen::setupTabs() {
    for (int index = 0; index < 3; ++index)
        if (auto button = tabButton(index)) {
            DefaultTabHelper::setupButton(button, SAVED_PLAYLISTS_SCREEN_TAB_KEYS[index], true);
            UIUtils::stopAtFrameLabel(*button, index == 0 ? "clicked" : "normal");
            DefaultTabHelper::renderText(button);
        }
}

void SavedPlaylistsScreen::showList() {
    _playlists.clear();
    IMusicShopController* catalogue = IMusicShopController::installed();
    // Hidden playlists are kept, since the player saved them, while an id the catalogue can't
    // resolve is left out. Without a catalogue the list is simply empty.
    if (catalogue)
        for (const std::string& id : catalogue->getSavedList(true))
            if (PlaylistPtr playlist = catalogue->getPlaylistByIdIncludeHidden(id)) _playlists.push_back(std::move(playlist));
    setupTabs();
    createList();
    // Needs _playlists filled and the tab labels set up, as it sorts the one and redraws the
    // other.
    applyTab(_rememberedTab, false);
}

void SavedPlaylistsScreen::tapTab(int sort) { applyTab(sort, true); }

void SavedPlaylistsScreen::applyTab(int sort, bool tapped) {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    for (int index = 0; index < 3; ++index)
        if (auto button = tabButton(index)) {
            UIUtils::stopAtFrameLabel(*button, index == savedPlaylistsScreenButtonOf(sort) ? "clicked" : "normal");
            DefaultTabHelper::renderText(button);
        }
    if (sort == AZ) {
        // The sort is stable and works on the order the previous tab left, so playlists with equal
        // names keep their relative places.
        std::stable_sort(_playlists.begin(), _playlists.end(), [](const PlaylistPtr& a, const PlaylistPtr& b) {
            return LocaleCompare::compare(a->getName(), b->getName()) < 0;
        });
        _lastScrollPosition = 0;
    } else if (sort == MASTERED) {
        // Highest first: points of 50, 0 and 120 come out as 120, 50, 0, and ties keep their
        // previous order.
        std::stable_sort(_playlists.begin(), _playlists.end(),
                         [](const PlaylistPtr& a, const PlaylistPtr& b) { return playerXp(a->getId()) > playerXp(b->getId()); });
        _lastScrollPosition = 0;
    } else {
        MusicShopController& catalogue = MusicShopController::instance();
        std::stable_sort(_playlists.begin(), _playlists.end(), [&catalogue](const PlaylistPtr& a, const PlaylistPtr& b) {
            return catalogue.sortPlaylistsBySavedTimestamp(*a, *b) < 0;
        });
        // Unlike the other two sorts, this one keeps the scroll position when the tab is restored
        // rather than tapped: with 400 stored, a rebuilt list scrolls back to 400, while a tap
        // starts at the top.
        if (tapped) _lastScrollPosition = 0;
    }
    _sort = sort;
    createList();
    if (_scroller) {
        // The scroller must take in the new grid before it is told to scroll within it.
        setupScrollController();
        if (_lastScrollPosition != 0) _scroller->scrollToXY(0, _lastScrollPosition, false);
    }
}

void SavedPlaylistsScreen::createList(const std::optional<std::vector<PlaylistPtr>>& filteredPlaylists) {
    if (_list) UIUtils::removeFromParent(_list);
    // Drops a centring still waiting on the old grid, which has just been taken off the screen.
    _gridCentre.disconnect();
    // No argument means the full list, whereas an empty vector is a search without matches and
    // gives an empty grid.
    _list = std::make_shared<VerticalPlaylistList>(filteredPlaylists.value_or(_playlists), SOURCE, Value(),
                                                   _pickMode ? VerticalPlaylistList::PICK_A_PLAYLIST_MODE : 0);
    _list->addEventListener(MouseEvent::CLICK, [this] { rememberVerticalScrollPosition(); }, _buildLife, true);
    _scrollContent->addChild(_list);
    if (DeviceUtil::isTablet()) {
        std::weak_ptr<VerticalPlaylistList> weak = _list;
        // The width is taken when the grid reports an update, not here. With a stage of 2048, a
        // scale of 2 and a grid of 900, x is (1024 - 900) / 2 = 62. The callback is stored in the
        // grid's own signal, so a strong pointer would make the grid keep itself alive.
        _gridCentre = _list->updated.addOnce([weak] {
            if (auto grid = weak.lock()) grid->setX((UIUtils::stageWidth() / savedPlaylistsScreenScale() - grid->width()) / 2);
        }, _buildLife);
    }
}

void SavedPlaylistsScreen::rememberVerticalScrollPosition() {
    VerticalPlaylistListScreen::rememberVerticalScrollPosition();
    // The position only makes sense in the order it was taken in, so the tab is stored with it.
    _rememberedTab = _sort;
}

void SavedPlaylistsScreen::toggleSearch() {
    auto search = std::dynamic_pointer_cast<MovieClip>(searchButton());
    // The button's frame label is the open or closed state: showSearch() sets "clicked" and
    // hideSearch() sets "normal". Changing those labels breaks the toggle.
    if (search && search->currentLabel() == "normal") {
        showSearch();
        return;
    }
    createList();
    if (_scroller) setupScrollController();
    hideSearch();
}

void SavedPlaylistsScreen::showSearch() {
    // The old bar has to go first. Both bars use the same native input id, and a bar disposes that
    // id on leaving the stage, so hiding it later would take the new bar's input away.
    if (_searchBar) _searchBar->hide();
    _searchBar = PlaylistShopSearchBar::openIn(std::static_pointer_cast<SavedPlaylistsScreen>(sharedSelf()), _header);
    if (auto search = std::dynamic_pointer_cast<MovieClip>(searchButton())) {
        UIUtils::stopAtFrameLabel(*search, "clicked");
        // Placed again after the frame change, since the two frames may differ in width and the
        // button stays flush right.
        search->setX(_header->width() - search->width());
    }
    if (auto back = _header->getChildByName("back")) back->setVisible(false);
    if (_top) _top->setVisible(false);
}

void SavedPlaylistsScreen::hideSearch() {
    if (_searchBar) _searchBar->hide();
    _searchBar = nullptr;
    if (auto search = std::dynamic_pointer_cast<MovieClip>(searchButton())) {
        UIUtils::stopAtFrameLabel(*search, "normal");
        search->setX(_header->width() - search->width());
    }
    if (auto back = _header->getChildByName("back")) back->setVisible(true);
    if (_top) _top->setVisible(true);
}

void SavedPlaylistsScreen::onSearchText(const std::string& text) {
    if (text.empty()) {
        createList();
    } else {
        std::vector<PlaylistPtr> found;
        // Every search starts from the full list, so deleting a letter brings matches back, and
        // the results keep the order of the current tab.
        for (const PlaylistPtr& playlist : _playlists)
            if (LocaleCompare::containsIgnoringCase(playlist->getName(), text)) found.push_back(playlist);
        createList(found);
        _lastScrollPosition = 0;
    }
    if (_scroller) {
        setupScrollController();
        if (!text.empty()) _scroller->scrollToTop(false);
    }
}

}  // namespace qx
