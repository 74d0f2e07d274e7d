/*
 * Lists the playlists owned by one profile, either the session user's own or an opponent's, with
 * three sort tabs, a search and, for the user's own, an edit mode that switches playlists on and
 * off. createScreen builds the header and tabs, then calls showList if the catalogue and profile
 * details are there, or waitForData, which runs init again once they arrive. Sorting, searching
 * and editing all work on the shared playlists vector and redraw through createList. While
 * _limitCheck is set it holds the unsaved on/off choices, and save or leaveEdit must run before it
 * is dropped.
 */
#include "shop/playlists/OwnedPlaylistViewScreen.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/LocaleCompare.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "playlists/MasteryManager.h"
#include "quiz/Genre.h"
#include "server/IGameHost.h"
#include "server/ProfileProxy.h"
#include "server/ServerCallEvent.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "shop/MusicShopController.h"
#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/ShopController.h"
#include "shop/ShopUtil.h"
#include "shop/UserPlaylistInfo.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/DefaultTabHelper.h"
#include "ui/navigation/scroll/ScrollController.h"

// Built by the screen manager with [profile id].
QX_REGISTER_CLASS_WITH_ARGUMENTS(OwnedPlaylistViewScreen, "shop", [](const std::vector<qx::Value>& a) {
    // Only the first argument is read, and an empty argument list gives an empty profile id. The
    // source parameter keeps its default.
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::OwnedPlaylistViewScreen>(a.empty() ? std::string() : a[0].toText()));
});
QX_REGISTER_INTERFACE(OwnedPlaylistViewScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(OwnedPlaylistViewScreen, IOwnedPlaylistsScreen);

namespace qx {

namespace {

// These are the instance names inside the tab clip and do not describe the sort: the button named
// "alphabetical" applies most mastered. The index ties this array to TAB_KEYS and to sortOf, so
// all of them must keep the same order.
constexpr const char* TAB_NAMES[] = {"alphabetical", "newest", "popular"};
constexpr const char* TAB_KEYS[] = {"MOST_MASTERED_TAB", "PLAYLIST_ACTIVATED", "NEW_LABEL"};
constexpr const char* PAGE = "own playlists";

// The tab buttons apply most mastered, activated and new, in that order.
int sortOf(int button) { return button + 1; }
// Inverse of sortOf for sorts 1 to 3. Other values are held to an existing tab: 0 gives button 0
// and 5 gives button 2.
int buttonOf(int sort) { return std::clamp(sort - 1, 0, 2); }

// Callers divide stage sizes by this, so a ratio that is zero or negative is replaced by 1.
double ownedPlaylistViewScreenScale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

std::string ownedPlaylistViewScreenTranslate(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key, values) : key;
}

void pageAction(const char* reference) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageAction(PAGE, "click", reference);
}

std::shared_ptr<User> currentUser() { return SessionProxy::exists() ? SessionProxy::instance().getUser() : nullptr; }

// The checker works on a list it does not own: both live in one allocation.
struct LimitCheckHolder {
    // The checker is built from the member ids, not from the moved-from parameter. Members are
    // initialised in declaration order, so ids must stay declared above checker.
    explicit LimitCheckHolder(std::vector<std::string> on) : ids(std::move(on)), checker(ids) {}
    std::vector<std::string> ids;
    PlaylistBatchDeactivationChecker checker;
};

}  // namespace

// The details may still be null here; createScreen then waits for them. A profile counts as an
// opponent's whenever no session user id is known, which also keeps edit mode closed.
OwnedPlaylistViewScreen::OwnedPlaylistViewScreen(std::string profileId, std::string source)
    : VerticalPlaylistListScreen(std::move(source)), _profileId(std::move(profileId)) {
    _details = ProfileProxy::instance().getProfileDetails(_profileId);
    const std::optional<std::string> me = SessionProxy::exists() ? SessionProxy::instance().getUserId() : std::nullopt;
    _isOpponentProfile = !me || *me != _profileId;
    _sort = MASTERED;
}

OwnedPlaylistViewScreen::~OwnedPlaylistViewScreen() {
    // The listener captures this, so it has to be taken off the proxy before the screen goes.
    if (_profileListener) ProfileProxy::instance().removeListener(std::string(ProfileProxy::PROFILE_DETAILS_KEY), _profileListener);
}

void OwnedPlaylistViewScreen::setProfileDetails(const Value& profileDetails, bool pickPlaylist, bool isInEditMode) {
    setProfileDetails(profileDetails.as<ProfileDetails>(), pickPlaylist, isInEditMode);
}

void OwnedPlaylistViewScreen::setProfileDetails(ProfileDetailsPtr details, bool pickAPlaylistMode, bool isInEditMode) {
    // Null details keep those found by the constructor, while the two mode flags are overwritten
    // in either case.
    if (details) _details = std::move(details);
    _pickMode = pickAPlaylistMode;
    _openedInEditMode = isInEditMode;
}

std::string OwnedPlaylistViewScreen::getTrackingName() const {
    return _isOpponentProfile ? "opponent playlists" : "own playlists";
}

void OwnedPlaylistViewScreen::prepareForTransitionIn() {
    // Rotation is followed only between the two transition calls; _life also ends the connection
    // if the screen is destroyed without a transition out.
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
}

void OwnedPlaylistViewScreen::prepareForTransitionOut() { _orientation.disconnect(); }

void OwnedPlaylistViewScreen::onOrientationChanged() {
    init();
    // After init the current sort is applied again. Passing false means no click sound, and the
    // scroll position is kept for sorts other than MASTERED.
    applyTab(_sort, false);
}

DisplayObjectPtr OwnedPlaylistViewScreen::editButton() const { return _header ? _header->getChildByName("editButton") : nullptr; }

DisplayObjectPtr OwnedPlaylistViewScreen::searchButton() const { return _header ? _header->getChildByName("search") : nullptr; }

MovieClipPtr OwnedPlaylistViewScreen::tabButton(int index) const {
    return _top ? _top->getDescendantAs<MovieClip>(std::string("buttons.") + TAB_NAMES[index]) : nullptr;
}

void OwnedPlaylistViewScreen::init() {
    VerticalPlaylistListScreen::init();
    // Runs after the base init and shifts both buttons right by the header's own x: with the
    // header at 40, a button at 500 moves to 540.
    if (DeviceUtil::isTablet() && _header) {
        for (const DisplayObjectPtr& button : {searchButton(), editButton()})
            if (button) button->setX(button->x() + _header->x());
    }
}

// --- Build

void OwnedPlaylistViewScreen::createScreen() {
    // This can run again on the same screen, so whatever an earlier pass left in these members is
    // taken down or forgotten first.
    if (_searchBar) _searchBar->hide();
    _searchBar = nullptr;
    if (_wheel) UIUtils::removeFromParent(_wheel);
    _wheel = nullptr;
    _tooltip = nullptr;
    _header->gotoAndStop(4);
    auto edit = std::dynamic_pointer_cast<MovieClip>(editButton());
    if (edit) {
        edit->setVisible(false);
        if (auto field = edit->getDescendantAs<TextField>("textfield")) FontManager::setFormatedText(field, ownedPlaylistViewScreenTranslate("EDIT_BTN"));
        // Positions are worked out from the right: with a header 640 wide and an edit button 100
        // wide, edit goes to 520, and a search button 60 wide then goes to 460. Search reads
        // edit's x, so edit has to be placed first.
        edit->setX(_header->width() - edit->width() - 20);
        ButtonHelper::setupAlphaButton(edit);
        edit->addEventListener(MouseEvent::CLICK, [this] { tapEdit(); }, _buildLife);
    }
    if (auto search = std::dynamic_pointer_cast<MovieClip>(searchButton())) {
        search->setVisible(true);
        UIUtils::stopAtFrameLabel(*search, "normal");
        search->setX((edit ? edit->x() : _header->width()) - search->width());
        ButtonHelper::setupAlphaButton(search);
        search->addEventListener(MouseEvent::CLICK, [this] { toggleSearch(); }, _buildLife);
    }
    if (auto title = _header->getDescendantAs<TextField>("headerText")) {
        FontManager::setFormatedText(title, ownedPlaylistViewScreenTranslate("MY_PLAYLISTS_LABEL"));
        title->setX((_header->width() - title->width()) / 2);
    }
    _cancelButton = ClipLibrary::instance().create("ShopEditButton");
    if (_cancelButton) {
        _cancelButton->stop();
        _cancelButton->setName("cancelButton");
        if (auto field = _cancelButton->getDescendantAs<TextField>("textfield")) FontManager::setFormatedText(field, ownedPlaylistViewScreenTranslate("CANCEL_BTN"));
        _cancelButton->setX(20);
        _cancelButton->setY(edit ? edit->y() : 24);
        // The text inside stops being a mouse target of its own, so the whole button receives the
        // click.
        _cancelButton->setMouseChildren(false);
        _cancelButton->setVisible(false);
        ButtonHelper::setupAlphaButton(_cancelButton);
        _cancelButton->addEventListener(MouseEvent::CLICK, [this] { tapCancel(); }, _buildLife);
        _header->addChild(_cancelButton);
    }
    createTabs();
    // The grid starts right below the tabs, so createTabs must have run before this.
    _scrollContent->setY(_top ? _top->y() + _top->height() : _header->y() + _header->height());
    if (MusicShopController::instance().isCatalogLoaded() && _details) {
        showList();
        // The request to open in edit mode is used up only once a list is shown. On the waiting
        // path it stays set, so the init that follows the loading still honours it.
        _openedInEditMode = false;
    } else {
        waitForData();
    }
    if (Stage* on = stage()) on->setColor(0xFFFFFF);
    // Added last so that it lies above the other children of the screen. Sizes are divided by the
    // scale because children are laid out in unscaled units.
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth() / ownedPlaylistViewScreenScale(), MobileDeviceUtil::getPossibleTopOffset() / ownedPlaylistViewScreenScale(),
                                                    SAFE_AREA_COLOR));
}

void OwnedPlaylistViewScreen::waitForData() {
    _wheel = LoadingAnimationFactory::createLoadingAnimation(UIUtils::stageWidth() / ownedPlaylistViewScreenScale(), UIUtils::stageHeight() / ownedPlaylistViewScreenScale());
    addChild(_wheel);
    _profileFuture = std::make_shared<TriggerFuture>();
    ProfileProxy& proxy = ProfileProxy::instance();
    // A listener from an earlier wait is ended and removed before the new one is registered, so
    // that no two are left on the proxy.
    _profileLife.end();
    if (_profileListener) proxy.removeListener(std::string(ProfileProxy::PROFILE_DETAILS_KEY), _profileListener);
    std::weak_ptr<TriggerFuture> weakFuture = _profileFuture;
    _profileListener = proxy.listen(std::string(ProfileProxy::PROFILE_DETAILS_KEY), [this, weakFuture] {
        // The future is held weakly and can be completed only once; later profile updates leave
        // _details as they are. An update for which this profile still has no details is ignored,
        // and the wait goes on.
        auto future = weakFuture.lock();
        if (!future || future->isComplete()) return;
        if (auto found = ProfileProxy::instance().getProfileDetails(_profileId)) {
            _details = found;
            future->complete(Value());
        }
    }, false, &_profileLife);
    if (_details) _profileFuture->complete(Value());
    if (_catalogueRequested) return;
    _catalogueRequested = true;
    MusicShopController& catalogue = MusicShopController::instance();
    std::weak_ptr<OwnedPlaylistViewScreen> weak = std::static_pointer_cast<OwnedPlaylistViewScreen>(sharedSelf());
    catalogue.refreshHomePageIfNecessary()
        ->join(catalogue.refreshCategoriesIfNecessary())
        ->join(catalogue.refreshPlaylistsCatalogIfNecessary())
        ->join(_profileFuture)
        ->onSuccess([weak] {
            // The replies may come after the screen was destroyed or taken off the stage; in both
            // cases nothing is rebuilt.
            auto screen = weak.lock();
            if (!screen || !screen->stage()) return;
            if (screen->_wheel) UIUtils::removeFromParent(screen->_wheel);
            screen->_wheel = nullptr;
            screen->init();
        });
}

void OwnedPlaylistViewScreen::createTabs() {
    _top = ClipLibrary::instance().create(TABS_LINKAGE);
    if (!_top) _top = std::make_shared<MovieClip>();
    _top->gotoAndStop(2);
    for (int index = 0; index < 3; ++index) {
        auto button = tabButton(index);
        if (!button) continue;
        UIUtils::stopAtFrameLabel(*button, index == 0 ? "clicked" : "normal");
        // The labels stay blank until setupTabs fills them in, which happens when the list is
        // shown.
        if (auto label = button->getDescendantAs<TextField>("textfield")) label->setText("");
        button->addEventListener(MouseEvent::CLICK, [this, index] { tapTab(sortOf(index)); }, _buildLife);
    }
    _top->setY(_header->y() + _header->height());
    if (DeviceUtil::isTablet()) {
        const double width = UIUtils::stageWidth() / ownedPlaylistViewScreenScale();
        // The width is read before the first child is widened, since that child counts towards it.
        // On a stage 1024 wide with tabs 640 wide, the tabs go to x 192, and the child goes to
        // -192 with width 1024, so it spans the whole stage.
        _top->setX((width - _top->width()) / 2);
        if (auto buttons = _top->getDescendantAs<DisplayObjectContainer>("buttons"); buttons && buttons->numChildren() > 0) {
            buttons->getChildAt(0)->setX(-_top->x());
            buttons->getChildAt(0)->setWidth(width);
        }
    }
    addChild(_top);
}

void OwnedPlaylistViewScreen::setupTabs() {
    for (int index = 0; index < 3; ++index)
        if (auto button = tabButton(index)) {
            DefaultTabHelper::setupButton(button, TAB_KEYS[index], true);
            // The first tab is marked as chosen because showList has just put the playlists in
            // mastered order.
            UIUtils::stopAtFrameLabel(*button, index == 0 ? "clicked" : "normal");
            DefaultTabHelper::renderText(button);
        }
}

std::vector<GenrePtr> OwnedPlaylistViewScreen::getPlaylistsData() const {
    return _details ? _details->getOwnedPlaylists() : std::vector<GenrePtr>{};
}

std::vector<PlaylistPtr> OwnedPlaylistViewScreen::getConvertedUserGenreToUserPlaylists(bool orderByXPLevel) const {
    return orderByXPLevel ? ShopUtil::convertUserGenreToUserPlaylistsOrderedByXPLevel() : ShopUtil::convertUserGenreToUserPlaylists();
}

void OwnedPlaylistViewScreen::showList() {
    if (!_isOpponentProfile) {
        // The playlists must be filled before enterEdit, because the limit check takes its
        // starting set of activated ids from them. If no grid exists yet, enterEdit only creates
        // the check and createList applies it further down.
        playlists = getConvertedUserGenreToUserPlaylists(true);
        if (auto edit = editButton()) edit->setVisible(true);
        if (_openedInEditMode) enterEdit();
        std::stable_sort(playlists.begin(), playlists.end(), [this](const PlaylistPtr& a, const PlaylistPtr& b) {
            return masteredCompare(*recordOf(*a), *recordOf(*b)) < 0;
        });
    } else {
        std::vector<GenrePtr> records = getPlaylistsData();
        std::stable_sort(records.begin(), records.end(),
                         [this](const GenrePtr& a, const GenrePtr& b) { return masteredCompare(*a, *b) < 0; });
        playlists.clear();
        MusicShopController& catalogue = MusicShopController::instance();
        for (const GenrePtr& record : records) {
            if (!record || record->getId().empty()) {
                Logger::warn("User has null genre in playlists data");
                continue;
            }
            // The grid needs shop playlists, not profile records, so each record is looked up in
            // the catalogue. One without a match is logged and left out, and the sorted order of
            // the rest is kept.
            if (PlaylistPtr playlist = catalogue.getPlaylistById(record->getId())) {
                playlists.push_back(std::move(playlist));
            } else {
                Logger::debug("User has Genre in owned playlists for which no Playlist exists: " + record->getId() + ":" +
                              record->getName());
            }
        }
        if (auto title = _header->getDescendantAs<TextField>("headerText")) {
            FontManager::setFormatedText(title, ownedPlaylistViewScreenTranslate("OPPONENTS_PLAYLIST", Value::object({{"opponent", _details ? _details->getName() : ""}})));
            auto back = _header->getChildByName("back");
            auto search = searchButton();
            // The title is centred between the back button and the search button's new place. If
            // back ends at 80, edit ends at 620 and search is 60 wide, the span is 80 to 560; a
            // title 456 wide, 95% of it, starts at 80 + 24 / 2 = 92.
            const double left = back ? back->x() + back->width() : 0;
            auto edit = editButton();
            const double right = edit ? edit->x() + edit->width() - (search ? search->width() : 0) : _header->width();
            title->setWidth((right - left) * 0.95);
            UIUtils::reduceFontSizeToFitSpecifiedWidth(title, (right - left) * 0.95);
            title->setX(left + ((right - left) - title->width()) / 2);
        }
        // Search takes over the right edge of the edit button, which is hidden on an opponent's
        // profile but still serves as the measure.
        if (auto search = searchButton(); search && editButton()) search->setX(editButton()->x() + editButton()->width() - search->width());
        if (auto edit = editButton()) edit->setVisible(false);
    }
    setupTabs();
    createList();
    if (_lastTabSort == ACTIVE || _lastTabSort == NEW) applyTab(_lastTabSort, false);
}

// --- Sorting

GenrePtr OwnedPlaylistViewScreen::recordOf(const Playlist& playlist) const {
    // The profile's own record wins. For a playlist it lacks, a substitute is made with activation
    // and XP taken from the playlist and purchase order 0, which newCompare places after every
    // positive order. Callers dereference the result without a check.
    if (_details)
        if (GenrePtr owned = _details->getPlaylistById(playlist.getId())) return owned;
    GenrePtr made = Genre::fromPlaylist(playlist);
    made->setActivated(playlist.getIsActivated());
    made->setXp(playlist.userXP());
    made->setPurchaseOrder(0);
    return made;
}

int OwnedPlaylistViewScreen::masteredCompare(const Genre& a, const Genre& b) const {
    // Activation outweighs everything else: an activated playlist with 10 XP comes before a
    // mastered one that is switched off. Within each half, mastered comes before not mastered.
    if (a.isActivated() != b.isActivated()) return a.isActivated() ? -1 : 1;
    const bool masteredA = MasteryManager::hasMasteredGenre(a.getXp());
    const bool masteredB = MasteryManager::hasMasteredGenre(b.getXp());
    if (masteredA != masteredB) return masteredA ? -1 : 1;
    if (masteredA) {
        // The conditional yields a temporary map, which the const reference keeps alive to the end
        // of this block. Only the presence of an id in it counts here; the rank number is not
        // compared.
        const auto& ranks = _details ? _details->masteredPlaylistsRanks() : std::map<std::string, int, std::less<>>{};
        const bool rankedA = ranks.contains(a.getId());
        const bool rankedB = ranks.contains(b.getId());
        if (rankedA != rankedB) return rankedA ? -1 : 1;
        return LocaleCompare::compare(a.getName(), b.getName());
    }
    // Neither is mastered here, so more XP comes first. Equal XP returns 0, and the stable sorts
    // then keep the order the two already had.
    return a.getXp() > b.getXp() ? -1 : a.getXp() < b.getXp() ? 1 : 0;
}

int OwnedPlaylistViewScreen::newCompare(const Playlist& a, const Playlist& b) const {
    // Higher purchase orders come first: 7, then 3, then the substitutes with 0.
    const int orderA = recordOf(a)->getPurchaseOrder();
    const int orderB = recordOf(b)->getPurchaseOrder();
    return orderA > orderB ? -1 : orderA < orderB ? 1 : 0;
}

int OwnedPlaylistViewScreen::activationCompare(const Playlist& a, const Playlist& b) const {
    const auto on = [this](const Playlist& p) {
        // During editing the unsaved choice decides, otherwise the stored record does. Dropping
        // _limitCheck therefore changes the result of this comparison.
        return _limitCheck ? _limitCheck->isPlaylistActivated(p.getId()) : recordOf(p)->isActivated();
    };
    const bool onA = on(a);
    const bool onB = on(b);
    if (onA != onB) return onA ? -1 : 1;
    return LocaleCompare::compare(a.getName(), b.getName());
}

// The user's own list is fetched anew in the wanted order instead of being sorted in place.
// Without details, the purchase-date sort leaves playlists as they were.
void OwnedPlaylistViewScreen::sortOwn(int sort) {
    if (sort == MASTERED) {
        playlists = getConvertedUserGenreToUserPlaylists(true);
    } else if (sort == ACTIVE) {
        playlists = ShopUtil::getUserPlaylistsOrderedByActivation();
    } else if (_details) {
        playlists = ShopUtil::getUserPlaylistsOrderedByPurchaseDate(*_details);
    }
}

// An opponent's playlists cannot be fetched again from the user's data, so the vector is reordered
// in place. Stable sorting lets ties keep the order of the tab shown before.
void OwnedPlaylistViewScreen::sortOpponent(int sort) {
    if (sort == MASTERED)
        std::stable_sort(playlists.begin(), playlists.end(), [this](const PlaylistPtr& a, const PlaylistPtr& b) {
            return masteredCompare(*recordOf(*a), *recordOf(*b)) < 0;
        });
    else if (sort == ACTIVE)
        std::stable_sort(playlists.begin(), playlists.end(),
                         [this](const PlaylistPtr& a, const PlaylistPtr& b) { return activationCompare(*a, *b) < 0; });
    else
        std::stable_sort(playlists.begin(), playlists.end(),
                         [this](const PlaylistPtr& a, const PlaylistPtr& b) { return newCompare(*a, *b) < 0; });
}

void OwnedPlaylistViewScreen::tapTab(int sort) { applyTab(sort, true); }

// A tapped tab plays the click and starts at the top; a call with false, as after a rotation, can
// return to where the player was.
void OwnedPlaylistViewScreen::applyTab(int sort, bool tapped) {
    if (tapped) UIUtils::playClick();
    _sort = sort;
    if (_top)
        for (int index = 0; index < 3; ++index)
            if (auto button = tabButton(index)) {
                UIUtils::stopAtFrameLabel(*button, index == buttonOf(sort) ? "clicked" : "normal");
                DefaultTabHelper::renderText(button);
            }
    _isOpponentProfile ? sortOpponent(sort) : sortOwn(sort);
    // This has to be settled before the scroller is set up below. An ACTIVE list remembered at 340
    // goes back to 340 when rebuilt, but a tap on the same tab resets it to 0.
    if (sort == MASTERED || tapped) _lastScrollPosition = 0;
    createList();
    if (_scroller) {
        // createList has replaced the grid, so the scroller is set up for the new content before
        // it is moved.
        setupScrollController();
        if (_lastScrollPosition != 0) _scroller->scrollToXY(0, _lastScrollPosition, false);
        else if (tapped) _scroller->scrollToTop(false);
    }
}

// --- Grid

void OwnedPlaylistViewScreen::createList(const std::optional<std::vector<PlaylistPtr>>& filteredPlaylists) {
    // The grid is never updated in place: each sort, search or edit result makes a new one. No
    // argument means all playlists, whereas an empty vector is a search without hits and gives an
    // empty grid.
    if (_list) UIUtils::removeFromParent(_list);
    _gridCentre.disconnect();
    // Picking a playlist takes precedence over the opponent mode, so an opponent's profile opened
    // for picking still uses the pick mode.
    const int mode = _pickMode ? VerticalPlaylistList::PICK_A_PLAYLIST_MODE
                     : _isOpponentProfile ? VerticalPlaylistList::OPPONENT_PLAYLISTS_MODE
                                          : 0;
    _list = std::make_shared<VerticalPlaylistList>(filteredPlaylists.value_or(playlists), _source, Value(), mode, _details);
    _list->addEventListener(MouseEvent::CLICK, [this] { rememberVerticalScrollPosition(); }, _buildLife, true);
    double top = 0;
    const std::shared_ptr<User> user = currentUser();
    // The hint appears only on the user's own profile and until its flag is set; without a user it
    // is shown too. The grid moves below it: a hint at y 32 and 100 high puts the grid at 132.
    if (!_isOpponentProfile && (!user || !user->hasFlag(TOOLTIP_FLAG))) {
        makeTooltip();
        if (_tooltip) top = _tooltip->y() + _tooltip->height();
    } else if (_tooltip) {
        UIUtils::removeFromParent(_tooltip);
        _tooltip = nullptr;
    }
    _list->setY(top);
    _scrollContent->addChild(_list);
    if (_limitCheck) _list->goToEditView(_limitCheck);
    _list->goToMasteredView(_details);
    if (_limitCheck) _list->goToEditView(_limitCheck);
    if (DeviceUtil::isTablet()) _list->setX((UIUtils::stageWidth() / ownedPlaylistViewScreenScale() - TABLET_GRID_WIDTH) / 2);
}

void OwnedPlaylistViewScreen::makeTooltip() {
    if (_tooltip) UIUtils::removeFromParent(_tooltip);
    _tooltip = ClipLibrary::instance().create(TOOLTIP_ART);
    // Without the art _tooltip stays null, and createList then leaves the grid at the top.
    if (!_tooltip) return;
    _tooltip->stop();
    _tooltip->setName("editTooltip");
    if (auto field = _tooltip->getDescendantAs<TextField>("textfield"))
        if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, "ALL_PLAYLIST_FREE_TO_EDIT_TOOLTIP", {}, true, true);
    _tooltip->setX(DeviceUtil::isTablet() ? (UIUtils::stageWidth() / ownedPlaylistViewScreenScale() - _tooltip->width()) / 2 : 30);
    _tooltip->setY(32);
    _tooltip->setMouseChildren(false);
    // The listener belongs to the tooltip itself, so a strong pointer in the lambda would form a
    // cycle and keep the clip alive.
    std::weak_ptr<MovieClip> weak = _tooltip;
    _tooltip->addEventListener(MouseEvent::CLICK, [this, weak](MouseEvent& e) {
        if (auto tip = weak.lock()) tapTooltip(tip->globalToLocal(Point{e.stageX(), e.stageY()}).x);
    }, _buildLife);
    _scrollContent->addChild(_tooltip);
}

void OwnedPlaylistViewScreen::tapTooltip(double localX) {
    // Only a tap to the right of this limit dismisses the hint; taps on the rest of it are
    // ignored. That is why the caller converts the stage position into the tooltip's own
    // coordinates.
    if (localX <= TOOLTIP_DISMISS_X) return;
    UIUtils::playClick();
    // The flag is set before createList runs, since createList consults the same flag to decide
    // whether to make the hint again.
    UserFlagsController::instance().setFlag(TOOLTIP_FLAG);
    if (_tooltip) UIUtils::removeFromParent(_tooltip);
    _tooltip = nullptr;
    createList();
    if (_scroller) setupScrollController();
}

// --- Edit mode

const std::shared_ptr<PlaylistBatchDeactivationChecker>& OwnedPlaylistViewScreen::limitCheck() {
    // Created on first use and then shared by each rebuilt grid, so choices made while editing
    // survive a new sort or search.
    if (!_limitCheck) _limitCheck = createLimitCheck();
    return _limitCheck;
}

std::shared_ptr<PlaylistBatchDeactivationChecker> OwnedPlaylistViewScreen::createLimitCheck() {
    std::vector<std::string> on;
    // The starting state is the set of playlists activated at this moment, taken from the full
    // vector and not from a filtered search result.
    for (const PlaylistPtr& playlist : playlists)
        if (playlist->getIsActivated()) on.push_back(playlist->getId());
    return makeLimitCheck(std::move(on));
}

std::shared_ptr<PlaylistBatchDeactivationChecker> OwnedPlaylistViewScreen::makeLimitCheck(std::vector<std::string> on) {
    auto holder = std::make_shared<LimitCheckHolder>(std::move(on));
    // The returned pointer points at the checker but shares ownership of the whole holder. The id
    // list the checker works on thus lives as long as anyone keeps the checker.
    return std::shared_ptr<PlaylistBatchDeactivationChecker>(holder, &holder->checker);
}

void OwnedPlaylistViewScreen::enterEditModeForList() {
    if (_list) _list->goToEditView(limitCheck());
    else limitCheck();
}

void OwnedPlaylistViewScreen::exitEditModeForList() {
    if (_list) _list->exitEditView();
}

void OwnedPlaylistViewScreen::tapEdit() {
    if (_isOpponentProfile) return;
    UIUtils::playClick();
    // The same button saves while editing, which is why enterEdit changes its text.
    if (isEditing()) {
        save();
        return;
    }
    enterEdit();
    pageAction("edit");
}

void OwnedPlaylistViewScreen::enterEdit() {
    enterEditModeForList();
    if (auto edit = std::dynamic_pointer_cast<MovieClip>(editButton()))
        if (auto field = edit->getDescendantAs<TextField>("textfield")) FontManager::setFormatedText(field, ownedPlaylistViewScreenTranslate("SAVE_BTN"));
    // Back gives way to cancel during editing, so the mode is left through save or cancel;
    // leaveEdit reverses this.
    if (auto back = _header ? _header->getChildByName("back") : nullptr) back->setVisible(false);
    if (_cancelButton) _cancelButton->setVisible(true);
}

void OwnedPlaylistViewScreen::leaveEdit() {
    exitEditModeForList();
    if (_cancelButton) _cancelButton->setVisible(false);
    if (auto back = _header ? _header->getChildByName("back") : nullptr) back->setVisible(true);
    if (auto edit = std::dynamic_pointer_cast<MovieClip>(editButton()))
        if (auto field = edit->getDescendantAs<TextField>("textfield")) FontManager::setFormatedText(field, ownedPlaylistViewScreenTranslate("EDIT_BTN"));
    // Dropping the check discards any unsaved choices, and the next edit starts from a new
    // snapshot. From here on createList draws the normal view.
    _limitCheck = nullptr;
}

void OwnedPlaylistViewScreen::save() {
    std::vector<std::string> toActivate;
    std::vector<std::string> toDeactivate;
    if (const std::shared_ptr<User> user = currentUser())
        for (const auto& record : user->getUserPlaylistInfos()) {
            // Only differences are sent. A record that is activated but no longer held goes to
            // toDeactivate, one that is not activated but held goes to toActivate, and unchanged
            // ones go to neither. _limitCheck must be set, so this may be called only while
            // editing.
            const bool held = _limitCheck->isPlaylistActivated(record->id());
            if (record->activated() && !held) toDeactivate.push_back(record->id());
            else if (!record->activated() && held) toActivate.push_back(record->id());
        }
    createList();
    pageAction("save");
    // With nothing changed, editing ends without a server call or a loading screen.
    if (toActivate.empty() && toDeactivate.empty()) {
        leaveEdit();
        return;
    }
    IGameHost* host = IGameHost::installed();
    if (host) host->showLoadingScreen();
    ShopController* shop = ShopController::instance();
    // A missing controller becomes a failed future, so it passes through the same handler below,
    // which takes the loading screen down and shows the error popup.
    FuturePtr saved = shop ? shop->savePlaylistActivation(toActivate, toDeactivate, getTrackingName())
                           : Future::failed(Value("no shop controller"));
    std::weak_ptr<OwnedPlaylistViewScreen> weak = std::static_pointer_cast<OwnedPlaylistViewScreen>(sharedSelf());
    saved->onResult([weak](const Either& result) {
        // This comes before the check on the screen, so the loading screen goes away even if the
        // player has left in the meantime.
        if (IGameHost* gameHost = IGameHost::installed()) gameHost->removeLoadingScreen();
        // A failed transport has had the registry's popup; any other failure would drop the
        // player's edits without a word.
        if (result.isLeft() && !result.getLeft().as<ServerCallEvent>())
            if (IGameHost* gameHost = IGameHost::installed()) gameHost->showServerErrorPopup("");
        auto screen = weak.lock();
        if (!screen) return;
        // Success and failure both end here: the playlists are read again from the user's data, so
        // after a failure the grid shows the stored state and not the attempted edits.
        screen->playlists = screen->getConvertedUserGenreToUserPlaylists();
        screen->leaveEdit();
        screen->createList();
        if (screen->_scroller) screen->setupScrollController();
    });
}

void OwnedPlaylistViewScreen::tapCancel() {
    if (!isEditing()) return;
    UIUtils::playClick();
    // Must come before the sort: once _limitCheck is gone, activationCompare goes by the stored
    // records, and playlists toggled during the edit return to their places.
    leaveEdit();
    if (_sort == ACTIVE) {
        std::stable_sort(playlists.begin(), playlists.end(),
                         [this](const PlaylistPtr& a, const PlaylistPtr& b) { return activationCompare(*a, *b) < 0; });
        createList();
        if (_scroller) setupScrollController();
    }
    pageAction("cancel");
}

// --- Search

void OwnedPlaylistViewScreen::toggleSearch() {
    auto search = std::dynamic_pointer_cast<MovieClip>(searchButton());
    // The frame label doubles as the open/closed state: "normal" means the search is closed. Any
    // other label, or a missing button, takes the closing path.
    if (search && search->currentLabel() == "normal") {
        showSearch();
        return;
    }
    // Called without a filter, this brings the full list back before the bar is closed.
    createList();
    if (_scroller) setupScrollController();
    hideSearch();
}

void OwnedPlaylistViewScreen::showSearch() {
    if (_searchBar) _searchBar->hide();
    _searchBar = PlaylistShopSearchBar::openIn(std::static_pointer_cast<OwnedPlaylistViewScreen>(sharedSelf()), _header);
    if (auto search = std::dynamic_pointer_cast<MovieClip>(searchButton())) {
        UIUtils::stopAtFrameLabel(*search, "clicked");
        // Edit is hidden while searching, so the search button moves to the header's right edge;
        // with a header 640 wide and a button 60 wide that is 580.
        search->setX(_header->width() - search->width());
    }
    for (const DisplayObjectPtr& hidden : {editButton(), _header->getChildByName("back")})
        if (hidden) hidden->setVisible(false);
    if (_top) _top->setVisible(false);
}

void OwnedPlaylistViewScreen::hideSearch() {
    if (_searchBar) _searchBar->hide();
    _searchBar = nullptr;
    auto search = std::dynamic_pointer_cast<MovieClip>(searchButton());
    if (search) UIUtils::stopAtFrameLabel(*search, "normal");
    if (!_isOpponentProfile) {
        if (auto edit = editButton()) {
            edit->setVisible(true);
            if (search) search->setX(edit->x() - search->width());
        }
    }
    // Back stays hidden if an edit is still in progress, because cancel is showing in its stead.
    if (auto back = _header->getChildByName("back"); back && !isEditing()) back->setVisible(true);
    if (_top) _top->setVisible(true);
}

void OwnedPlaylistViewScreen::onSearchText(const std::string& text) {
    if (text.empty()) {
        createList();
    } else {
        std::vector<PlaylistPtr> found;
        // The filter always runs over the full playlists vector, not over the previous hits, so
        // deleting a letter brings matches back. The vector itself is left untouched.
        for (const PlaylistPtr& playlist : playlists)
            if (LocaleCompare::containsIgnoringCase(playlist->getName(), text)) found.push_back(playlist);
        createList(found);
        _lastScrollPosition = 0;
    }
    if (_scroller) {
        setupScrollController();
        // A filtered result is shown from its top, since the old position may lie beyond a shorter
        // list. Clearing the text does not force a scroll.
        if (!text.empty()) _scroller->scrollToTop(false);
    }
}

}  // namespace qx
