/*
 * Shows a titled list of playlists under three tabs that sort it by name, by newest or by
 * purchases. The constructor fills _playlists from the catalogue or from raw records and fixes
 * what "newest" means for that source. createScreen builds the tabs and applies the opening one; a
 * tap goes through the same applyTab, which sorts the list in place, replaces the grid and renews
 * the scroller if there is one. An orientation change keeps the tab and grid and only lays them
 * out again.
 */
#include "shop/playlists/PlaylistListScreen.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/LocaleCompare.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IMusicShopController.h"
#include "shop/MusicShopController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/DefaultTabHelper.h"
#include "ui/navigation/scroll/ScrollController.h"

// Built by the screen manager with [raw playlist records, title, source, discovery source].
QX_REGISTER_CLASS_WITH_ARGUMENTS(PlaylistListScreen, "shop", [](const std::vector<qx::Value>& a) {
    // Missing arguments read as a null value, so a short argument list still builds a screen.
    auto at = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::PlaylistListScreen>(at(0), at(1).toText(), at(2).toText(), at(3)));
});

namespace qx {

namespace {

// Both arrays are indexed by the numeric value of Tab, so their order must match the enum's.
constexpr const char* PLAYLIST_LIST_SCREEN_TAB_NAMES[] = {"alphabetical", "newest", "popular"};
constexpr const char* PLAYLIST_LIST_SCREEN_TAB_KEYS[] = {"ALPHABETICAL_TAB", "NEWEST_TAB", "POPULAR_TAB"};

double playlistListScreenScale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

// Dereferences both pointers without a check, so _playlists must not contain null entries.
bool byName(const PlaylistPtr& a, const PlaylistPtr& b) { return LocaleCompare::compare(a->getName(), b->getName()) < 0; }

}  // namespace

PlaylistListScreen::PlaylistListScreen(const Value& data, std::string name, std::string source, Value discoverySource)
    : BasePlaylistListScreen(std::move(source)), _name(std::move(name)), _discoverySource(std::move(discoverySource)) {
    // The discovery source decides where the list comes from: for these two kinds the records
    // passed in data are ignored.
    const std::string kind = _discoverySource.toText();
    if (kind == "NewReleases" || kind == "Rereleases") {
        // Copies of the catalogue's lists: the tabs sort the screen's own list.
        MusicShopController& catalogue = MusicShopController::instance();
        _playlists = kind == "NewReleases" ? catalogue.newReleases() : catalogue.reReleases();
        _newestOrder = [](const PlaylistPtr& a, const PlaylistPtr& b) {
            return MusicShopController::instance().sortByReReleaseOrder(*a, *b) < 0;
        };
        _openOnNewest = true;
    } else {
        // Data that is not a list leaves the screen with no playlists. Records that yield no
        // playlist are dropped, which keeps nulls away from the sort comparators.
        if (const Value::List* records = data.asList())
            for (const Value& record : *records) {
                IMusicShopController* store = IMusicShopController::installed();
                PlaylistPtr playlist = store ? store->storePlaylistData(record) : MusicShopController::processPlaylistData(record);
                if (playlist) _playlists.push_back(std::move(playlist));
            }
        _newestOrder = [](const PlaylistPtr& a, const PlaylistPtr& b) {
            return MusicShopController::instance().sortOnDisplayTimestamp(*a, *b) < 0;
        };
    }
    // Comes after the branches, once _openOnNewest and the list are settled.
    _tab = openingTab();
}

PlaylistListScreen::~PlaylistListScreen() = default;

void PlaylistListScreen::prepareForTransitionIn() {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
}

void PlaylistListScreen::prepareForTransitionOut() { _orientation.disconnect(); }

MovieClipPtr PlaylistListScreen::tabButton(Tab tab) const {
    return _tabs ? _tabs->getDescendantAs<MovieClip>(std::string("buttons.") + PLAYLIST_LIST_SCREEN_TAB_NAMES[static_cast<int>(tab)]) : nullptr;
}

void PlaylistListScreen::createScreen() {
    _tabs = ClipLibrary::instance().create(TABS_LINKAGE);
    if (!_tabs) _tabs = std::make_shared<MovieClip>();
    _tabs->gotoAndStop(1);
    if (auto title = _tabs->getDescendantAs<TextField>("title")) FontManager::setFormatedText(title, _name);
    for (Tab tab : {Tab::Alphabetical, Tab::Newest, Tab::Popular}) {
        auto button = tabButton(tab);
        if (!button) continue;
        DefaultTabHelper::setupButton(button, PLAYLIST_LIST_SCREEN_TAB_KEYS[static_cast<int>(tab)], true);
        button->addEventListener(MouseEvent::CLICK, [this, tab] { tapTab(tab); }, _buildLife);
    }
    _tabs->setY(_header ? _header->y() + _header->height() : 0);
    addChild(_tabs);
    _scrollContent->setY(_tabs->y() + _tabs->height());
    if (DeviceUtil::isTablet()) {
        const double width = UIUtils::stageWidth() / playlistListScreenScale();
        // Centres the tabs, then stretches their first child over the full width. With a width of
        // 1000 and tabs 800 wide, the tabs move to x = 100 and the child to -100, which puts its
        // left edge back at the screen's 0.
        _tabs->setX((width - _tabs->width()) / 2);
        if (_tabs->numChildren() > 0) {
            _tabs->getChildAt(0)->setX(-_tabs->x());
            _tabs->getChildAt(0)->setWidth(width);
        }
    }
    // Coming back from the history shows the opening tab from the top.
    _lastScrollPosition = 0;
    // Passing false applies the tab without the click sound.
    applyTab(openingTab(), false);
}

void PlaylistListScreen::tapTab(Tab tab) { applyTab(tab, true); }

void PlaylistListScreen::applyTab(Tab tab, bool tapped) {
    if (tapped)
        if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    _tab = tab;
    for (Tab other : {Tab::Alphabetical, Tab::Newest, Tab::Popular})
        if (auto button = tabButton(other)) {
            UIUtils::stopAtFrameLabel(*button, other == tab ? "clicked" : "normal");
            DefaultTabHelper::renderText(button);
        }
    // The sorts are stable, so ties keep the order of the previous tab. After the alphabetical
    // tab, buy counts of 5, 9 and 5 become 9, 5, 5 with the two fives still in name order.
    switch (tab) {
        case Tab::Alphabetical: std::stable_sort(_playlists.begin(), _playlists.end(), byName); break;
        case Tab::Newest: std::stable_sort(_playlists.begin(), _playlists.end(), _newestOrder); break;
        case Tab::Popular:
            std::stable_sort(_playlists.begin(), _playlists.end(),
                             [](const PlaylistPtr& a, const PlaylistPtr& b) { return a->buyCount() > b->buyCount(); });
            break;
    }
    if (_grid) UIUtils::removeFromParent(_grid);
    // Drops the centring callback of the old grid before a new one is connected.
    _gridCentre.disconnect();
    _grid = std::make_shared<VerticalPlaylistList>(_playlists, _source, _discoverySource);
    _scrollContent->addChild(_grid);
    if (DeviceUtil::isTablet()) {
        std::weak_ptr<VerticalPlaylistList> weak = _grid;
        // The grid is centred when it first signals updated, as its width is read at that moment.
        // The weak pointer keeps this callback from holding the grid alive through its own signal.
        _gridCentre = _grid->updated.addOnce([weak] {
            if (auto grid = weak.lock()) grid->setX((UIUtils::stageWidth() / playlistListScreenScale() - grid->width()) / 2);
        }, _buildLife);
    }
    // The scroller depends on the grid's height, so a new grid needs a new setup. While no
    // scroller exists yet, this is skipped.
    if (_scroller) setupScrollController();
}

void PlaylistListScreen::setupScrollController() {
    createScroller();
    const double top = (_tabs ? _tabs->y() + _tabs->height() : 0);
    std::optional<Rectangle> content;
    // The height comes from the grid's getContentHeight plus its offset, not from the measured
    // container, and the width is kept at 1 or more. Without a grid, no content rectangle is
    // passed.
    if (_grid) content = Rectangle{0, 0, std::max(_scrollContent->width(), 1.0), _grid->y() + _grid->getContentHeight()};
    _scroller->addScrollControll(_scrollContent, std::static_pointer_cast<DisplayObjectContainer>(sharedSelf()),
                                 Rectangle{0, top, UIUtils::stageWidth() / playlistListScreenScale(), UIUtils::stageHeight() / playlistListScreenScale() - top},
                                 content);
}

void PlaylistListScreen::onOrientationChanged() {
    // The header is remade first because the tabs take their y from its bottom edge.
    makeHeader();
    if (_tabs) {
        _tabs->setY(_header ? _header->y() + _header->height() : 0);
        addChild(_tabs);
    }
    layoutHeaderForTablet();
    if (_tabs) {
        const double width = UIUtils::stageWidth() / playlistListScreenScale();
        _tabs->setX((width - _tabs->width()) / 2);
        if (_tabs->numChildren() > 0) {
            _tabs->getChildAt(0)->setX(-_tabs->x());
            _tabs->getChildAt(0)->setWidth(width);
        }
    }
    if (_grid) _grid->setX((UIUtils::stageWidth() / playlistListScreenScale() - _grid->width()) / 2);
    // Comes last, since the visible area is computed from the new tab position and stage size.
    setupScrollController();
}

}  // namespace qx
