/*
 * Loads the shop home catalogue and turns it into a scrolling tab, rebuilt from scratch on each
 * init. Entering the stage joins three catalogue refreshes, and their success triggers init,
 * through which createContent lays the sections out from top to bottom with one running y. Search
 * lays a second list with its own scroller over the content and hides the rows instead of
 * destroying them. Listeners and tweens hang on separate lifetimes for content, tip and overlay,
 * so each part can be torn down without the others. A rebuild must end the content lifetime and
 * cancel the tip slides before it makes new views.
 */
#include "shop/playlists/ShopPlaylistScreen.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "pvp/QuizController.h"
#include "server/IGameHost.h"
#include "server/IPackSaleController.h"
#include "server/IShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "server/UserStatusService.h"
#include "shop/MusicShopController.h"
#include "shop/ShopHomeContent.h"
#include "shop/playlists/BrowsePlaylistButton.h"
#include "shop/playlists/OwnedPlaylistButton.h"
#include "shop/playlists/PlaylistShopSearchBar.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "tracking/IPageTracking.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

// Built by the screen manager with [source, VIP overlay flag].
QX_REGISTER_CLASS_WITH_ARGUMENTS(ShopPlaylistScreen, "shop", [](const std::vector<qx::Value>& a) {
    // Both arguments may be missing: the source then becomes empty, which matches neither tip's
    // source, and the overlay stays off.
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ShopPlaylistScreen>(
        a.empty() ? std::string() : a[0].toText(), a.size() > 1 && a[1].toBool()));
});
QX_REGISTER_INTERFACE(ShopPlaylistScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(ShopPlaylistScreen, BaseShopScreen);

namespace qx {

namespace {

// The layout distances here are in design units, that is stage pixels divided by the width scale.
constexpr double ROW_GAP = 30;
constexpr double DIVIDER_OVERLAP = 20;
constexpr double NOTE_GAP = 20;
constexpr double BUTTON_MARGIN = 30;
constexpr double BUTTON_GAP = 20;
constexpr double STRIP_HEIGHT = 20;
constexpr double STRIP_GAP = 5;
constexpr double TIP_TOP_GAP = 8;
constexpr double TIP_X = 30;
constexpr double TABLET_RESULTS_WIDTH = 804;

// Falls back to 1 while the ratio is not set, because callers divide by it. With a ratio of 2, a
// stage 2000 wide has a design width of 1000.
double shopPlaylistScreenScale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }
double designWidth() { return UIUtils::stageWidth() / shopPlaylistScreenScale(); }


void setKey(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, {}, true, true);
}

MovieClipPtr makeClip(const char* linkage) {
    MovieClipPtr clip = ClipLibrary::instance().create(linkage);
    if (clip) clip->stop();
    return clip;
}

// Null when no manager is installed or it is of another type, so callers check before use.
ScreenManager* shopPlaylistScreenScreens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

std::shared_ptr<User> shopPlaylistScreenCurrentUser() { return SessionProxy::exists() ? SessionProxy::instance().getUser() : nullptr; }

// The saved playlists as a shop home section of playlists.
Value savedSection() {
    // Each saved id becomes an object with a genreId, the shape of a "genres" section. With
    // nothing saved the list is empty, and the build then skips the section through emptyGenres.
    Value data = Value::list();
    for (const std::string& id : MusicShopController::instance().getSavedList(true))
        data.push(Value::object({{"genreId", Value(id)}}));
    return Value::object({{"type", Value("genres")},
                          {"id", Value(ShopPlaylistScreen::SAVED_ROW_ID)},
                          {"label", Value::object({{"en", Value(ShopPlaylistScreen::SAVED_ROW_LABEL)}})},
                          {"data", data}});
}

// Only sections of type "genres" can count as empty; data that is missing or not a list counts as
// empty too. Sections of other types get a row whatever they hold.
bool emptyGenres(const Value& section) {
    if (section.get("type").toText() != "genres") return false;
    const Value::List* data = section.get("data").asList();
    return !data || data->empty();
}

}  // namespace

ShopPlaylistScreen::ShopPlaylistScreen(std::string source, bool showVipOverlay)
    : BaseShopScreen(std::move(source), false), _showVipOverlay(showVipOverlay) {}

// The results scroller is taken off its list here as well, for a screen destroyed without
// closeSearch having run.
ShopPlaylistScreen::~ShopPlaylistScreen() { dropResultsScroller(); }

// The wheel is kept after loading and reused, so having a parent, not existing, is what tells that
// loading is shown.
bool ShopPlaylistScreen::isLoading() const { return _wheel && _wheel->parent() != nullptr; }

// A row never recorded starts at 0.
double ShopPlaylistScreen::rememberedRowPosition(const std::string& id) const {
    const auto found = _rowPositions.find(id);
    return found == _rowPositions.end() ? 0 : found->second;
}

// --- Stage

void ShopPlaylistScreen::onAddedToStage() {
    BaseShopScreen::onAddedToStage();
    MusicShopController& catalogue = MusicShopController::instance();
    // Joined into one future, because createContent needs both the home sections and the
    // categories before it can build rows.
    _data = catalogue.refreshHomePageIfNecessary()
                ->join(catalogue.refreshCategoriesIfNecessary())
                ->join(catalogue.refreshPlaylistsCatalogIfNecessary());
    // Pending: built at once with the wheel. Failed before a first build: the wheel too, until
    // the tab is shown again.
    if (!_data->isComplete() || (_data->isFailure() && !_content)) init();
    // The future can outlive the screen, hence the weak pointer; the stage test skips a build for
    // a screen already taken down. When the data is complete on entry, the condition above skips
    // init and this callback does the build.
    std::weak_ptr<ShopPlaylistScreen> weak = std::static_pointer_cast<ShopPlaylistScreen>(shared_from_this());
    _data->onSuccess([weak] {
        auto screen = weak.lock();
        if (screen && screen->stage()) screen->init();
    });
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _screenLife);
}

// Undoes what a stay on the stage started. Entering the stage connects the orientation listener
// again, and makeBanner restarts its timer once it finds it inactive.
void ShopPlaylistScreen::onRemoved() {
    closeSearch();
    BaseShopScreen::onRemoved();
    _orientation.disconnect();
    _bannerTimer.cancel();
    _tooltipTimer.cancel();
}

void ShopPlaylistScreen::onBack() {
    closeSearch();
    BaseShopScreen::onBack();
}

void ShopPlaylistScreen::init() {
    // Must exist before the base init, since createContent adds it to the content when there is
    // nothing to show yet.
    if (!_wheel) {
        _wheel = LoadingAnimationFactory::createLoadingAnimation();
        _wheel->setName("loadingWheel");
        _wheel->setX(UIUtils::DEFAULT_WIDTH / 2);
    }
    BaseShopScreen::init();
    // Set on each init because the viewport height can change with the orientation. A viewport of
    // 1600 at scale 2 gives y 400.
    _wheel->setY(containerViewPortHeight() / shopPlaylistScreenScale() / 2);
}

void ShopPlaylistScreen::createHeader() {
    BaseShopScreen::createHeader();
    // A header made anew would stand above an open VIP overlay, so it is moved beneath. An overlay
    // at index 3 puts the header at 2; one at index 0 would give -1, which max turns into 0.
    if (_vipOverlay && _vipOverlay->parent() == this && _header) {
        const int below = std::max(getChildIndex(_vipOverlay) - 1, 0);
        setChildIndex(_header, below);
    }
}

// The resting y of the content, to which the tip slides return. The top offset is in stage pixels
// and needs scaling: a header of 100 with an offset of 60 at scale 2 gives 130.
double ShopPlaylistScreen::contentTop() const { return getHeaderHeight() + MobileDeviceUtil::getPossibleTopOffset() / shopPlaylistScreenScale(); }

// --- Content

void ShopPlaylistScreen::createContent() {
    // Ends the listeners of the previous build before its views are let go, and puts the content
    // back at its resting y in case a tip was sliding it.
    _contentLife.end();
    cancelSlides();
    _rows.clear();
    _sections.clear();
    _browseButton.reset();
    _ownedButton.reset();
    _trophyNote.reset();
    _tryForFree = false;
    MusicShopController& catalogue = MusicShopController::instance();
    const std::shared_ptr<ShopHomeContent> home = catalogue.homeContent();
    const Value::List* homeSections = home ? home->getHomeSections().asList() : nullptr;
    // 1.
    if (!homeSections || homeSections->empty() || catalogue.categories().empty()) {
        // Without home sections or categories only the wheel is shown. Rows and buttons stay
        // empty, so tapBrowse and tapOwned do nothing until a later build.
        _content->addChild(_wheel);
        return;
    }
    // 2.
    if (_wheel) UIUtils::removeFromParent(_wheel);
    // The search button works only once there is a catalogue. Its listener belongs to the content
    // lifetime, so repeated builds do not stack several toggles on one button.
    if (auto search = _header ? _header->getDescendantAs<MovieClip>("search") : nullptr) {
        search->setVisible(true);
        UIUtils::stopAtFrameLabel(*search, "normal");
        ButtonHelper::setupAlphaButton(search);
        search->addEventListener(MouseEvent::CLICK, [this] { toggleSearch(); }, _contentLife);
    }
    // 3.
    IPackSaleController* sale = IPackSaleController::installed();
    // The sale must have started and be a playlist sale. Otherwise a banner left from an earlier
    // build is removed along with its timer.
    const bool onSale = sale && sale->hasSaleStarted() && sale->isPlaylistSale();
    if (onSale) {
        makeBanner();
    } else {
        if (_banner) UIUtils::removeFromParent(_banner);
        _banner.reset();
        _bannerTimer.cancel();
    }
    // 4.
    _sections.assign(homeSections->begin(), homeSections->end());
    // 5.
    double y = 0;
    // At most one aid per build, and none beside the banner. Each tip sets its seen mark as soon
    // as it is asked for, so a later build passes it over and can reach the trophy note.
    if (!_banner) {
        if (!UserStatusService::hasTapPlaylistForDetailDisplayed() && source() == FROM_PICK_A_PLAYLIST) {
            showTip("SELECT_PLAYLIST_TO_TRY_FOR_FREE");
            UserStatusService::setTapPlaylistForDetail();
            _tryForFree = true;
        } else if (!UserStatusService::getClickOnAnyPlaylistTip() && source() == FROM_HOME) {
            showTip("CLICK_PLAYLIST_FOR_DETAILS_TIP");
            UserStatusService::setClickOnAnyPlaylistTip();
            // The callback captures nothing of this screen. After the delay it asks the manager
            // which screen is current and shows the tooltip only if that one bears this tab's
            // tracking name.
            _tooltipTimer = Loop::current().setTimeout(TOOLTIP_DELAY_MS, [] {
                ScreenManager* manager = shopPlaylistScreenScreens();
                auto* current = manager ? dynamic_cast<IPageTracking*>(manager->getCurrentScreen().get()) : nullptr;
                if (current && current->getTrackingName() == TRACKING_NAME) manager->showMyPlaylistsTooltip();
            });
        } else if (const auto user = shopPlaylistScreenCurrentUser(); !user || !user->hasFlag(TROPHY_FLAG)) {
            makeTrophyNote();
            // Rows start below the note: at y 20 with height 100, the first row goes to 140.
            if (_trophyNote) y = _trophyNote->y() + _trophyNote->height() + NOTE_GAP;
        }
    }
    // 6.
    _sections.insert(_sections.begin(), savedSection());
    // 7.
    if (_banner) {
        // Searches from the end, so with several sale sections the last one is taken.
        const auto sale = std::find_if(_sections.rbegin(), _sections.rend(),
                                       [](const Value& s) { return s.get("id").toText() == HorizontalShopList::ON_SALE; });
        if (sale != _sections.rend()) {
            // Copied first, because erase invalidates the element. A reverse iterator's base lies
            // one past its element, hence next: for a sale at index 3, base gives 4 and next's
            // base gives 3. The sale then lands ahead of the saved playlists inserted above.
            const Value moved = *sale;
            _sections.erase(std::next(sale).base());
            _sections.insert(_sections.begin(), moved);
        }
        _content->addChild(_banner);
        _banner->setY(0);
        y = _banner->height();
    }
    // 8.
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        const Value& section = _sections[i];
        if (emptyGenres(section)) continue;
        const std::string id = section.get("id").toText();
        auto row = std::make_shared<HorizontalShopList>(section, source(), _tryForFree, rememberedRowPosition(id));
        row->setY(y);
        // A click may lead to another screen, so the positions are stored at that moment; the next
        // build hands them back through rememberedRowPosition.
        row->addEventListener(MouseEvent::CLICK, [this] { rememberPositions(); }, _contentLife, true);
        _content->addChild(row);
        _rows.push_back(row);
        y += row->height() + ROW_GAP;
        // The next row is pulled up into the divider. A row at 0 with height 300 puts the divider
        // at 330; with a divider 40 high the next row starts at 350. Without the art only the row
        // gap remains.
        if (i + 1 < _sections.size()) {
            MovieClipPtr divider = makeClip(DIVIDER_ART);
            if (!divider) continue;
            divider->setWidth(designWidth());
            divider->setY(y);
            _content->addChild(divider);
            y = divider->y() + divider->height() - DIVIDER_OVERLAP;
        }
    }
    // 9.
    layoutButtons(y);
    // 10.
    if (_results && _results->visible()) {
        // A rebuild during a search must keep the rows hidden, or they would appear together with
        // the results.
        _content->setVisible(false);
    } else {
        fadeInContent();
    }
}

double ShopPlaylistScreen::layoutButtons(double y) {
    const double width = UIUtils::DEFAULT_WIDTH - 2 * BUTTON_MARGIN;
    // Tablets are wider than the default width, so the column is centred there. A design width of
    // 1000 and buttons 580 wide give x 210.
    const double x = DeviceUtil::isTablet() ? (designWidth() - width) / 2 : BUTTON_MARGIN;
    _browseButton = std::make_shared<BrowsePlaylistButton>();
    _browseButton->setButtonWidth(width);
    _browseButton->setX(x);
    _browseButton->setY(y);
    _browseButton->addEventListener(MouseEvent::CLICK, [this] { tapBrowse(); }, _contentLife);
    _content->addChild(_browseButton);
    y += _browseButton->height() + BUTTON_GAP;
    _ownedButton = std::make_shared<OwnedPlaylistButton>();
    // Stretched by scale to the browse button's width: art 290 wide gets a factor of 2 to reach
    // 580. The test avoids a division by zero when the art has no width.
    if (_ownedButton->width() > 0) _ownedButton->setScaleX(width / _ownedButton->width());
    _ownedButton->setX(x);
    _ownedButton->setY(y);
    _ownedButton->addEventListener(MouseEvent::CLICK, [this] { tapOwned(); }, _contentLife);
    _content->addChild(_ownedButton);
    y += _ownedButton->height() + STRIP_GAP;
    auto strip = std::make_shared<Shape>();
    strip->setName("bottomStrip");
    strip->graphics().beginFill(0xFFFFFF);
    strip->graphics().drawRect(0, 0, designWidth(), STRIP_HEIGHT);
    strip->graphics().endFill();
    strip->setY(y);
    _content->addChild(strip);
    return y + STRIP_HEIGHT;
}

void ShopPlaylistScreen::resetScroller() {
    BaseShopScreen::resetScroller();
    // Rows must be given the scroller again after each reset, or they would keep working with the
    // previous one.
    for (const auto& row : _rows) row->setParentScroller(_scroller);
}

void ShopPlaylistScreen::rememberPositions() {
    rememberVerticalScrollPosition();
    // Keyed by row id rather than index, so the positions survive a change in row order, such as a
    // sale row moving to the top. The ids must match the section ids createContent looks up.
    for (const auto& row : _rows) _rowPositions[row->id()] = row->hScrollPosition();
}

// --- Buttons

void ShopPlaylistScreen::tapBrowse() {
    // The button is null until a build has got past the loading stage; an inactive one ignores the
    // tap without a sound.
    if (!_browseButton || !_browseButton->isActive()) return;
    UIUtils::playClick();
    if (ScreenManager* manager = shopPlaylistScreenScreens()) manager->showPlaylistBrowseScreen(Value(source()));
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::PLAYLISTS_LIST, "shopHome", "click");
}

void ShopPlaylistScreen::tapOwned() {
    if (!_ownedButton || !_ownedButton->isActive()) return;
    UIUtils::playClick();
    QuizController* quiz = QuizController::instance();
    IGameHost* host = IGameHost::installed();
    // The owned list opens for picking only when a quiz is active, something listens for the
    // picked playlist and the user is VIP. In all other cases it opens with pick false.
    const bool pick = quiz && quiz->isActive() && quiz->userHasPickedAPlaylist.numListeners() > 0 && host &&
                      host->isCurrentUserVip();
    // The shop controller shows the loading overlay while it fetches the profile details.
    if (IShopController* shop = IShopController::installed()) shop->openOwnedPlaylistScreen(pick);
}

// --- Sale banner

void ShopPlaylistScreen::makeBanner() {
    // The art is made and widened once and kept across builds; repeating the widening would shift
    // the children again. For a top of 640 on a design width of 1000, the other children move
    // right by 180. Colour, title and expiry below are refreshed on each call.
    if (!_banner) {
        _banner = makeClip(BANNER_ART);
        if (!_banner) return;
        _banner->setName("playlistSaleBanner");
        if (DeviceUtil::isTablet())
            if (auto top = _banner->getChildByName("shopTop")) {
                const double widening = designWidth() - top->width();
                top->setWidth(designWidth());
                for (int i = 0; i < _banner->numChildren(); ++i)
                    if (auto child = _banner->getChildAt(i); child != top) child->setX(child->x() + widening / 2);
            }
    }
    IPackSaleController* sale = IPackSaleController::installed();
    const ColorTransform tint = sale ? sale->getSaleColor() : ColorTransform::tint(IPackSaleController::DEFAULT_SALE_COLOR, 1);
    if (auto hidden = _banner->getChildByName("offerExpiringWithBuys")) hidden->setVisible(false);
    if (auto top = _banner->getChildByName("shopTop")) top->setColorTransform(tint);
    if (auto title = _banner->getDescendantAs<TextField>("title")) {
        const std::optional<std::string> own = sale ? sale->getSaleTitle() : std::nullopt;
        // A missing or empty sale title falls back to the translated default.
        if (own && !own->empty()) {
            FontManager::setFormatedText(title, *own);
            UIUtils::autosize(title);
        } else {
            setKey(title, "IAP_SALE_PROMO_DEFAULT_TITLE");
        }
    }
    if (auto group = _banner->getDescendantAs<MovieClip>("offerExpiring")) {
        group->setVisible(true);
        setKey(group->getDescendantAs<TextField>("expires"), "IAP_SALE_EXPIRES_DESC");
        if (auto timer = group->getDescendant("timer")) timer->setColorTransform(tint);
        renderBannerTimer();
        // Measured after the texts are set, as they change the width. In a banner 640 wide, bounds
        // at x 100 with width 200 should start at 220, so the group moves by 120. A repeated call
        // with the same bounds moves it by 0.
        const Rectangle bounds = group->getBounds(_banner.get());
        group->setX(group->x() + ((_banner->width() - bounds.width) / 2 - bounds.x));
    }
    // The interval runs on across rebuilds, hence the test. Each tick reads the current _banner,
    // so a banner replaced in between is picked up without a restart.
    if (!_bannerTimer.active()) _bannerTimer = Loop::current().setInterval(BANNER_TIMER_MS, [this] { renderBannerTimer(); });
}

void ShopPlaylistScreen::renderBannerTimer() {
    if (!_banner) return;
    IPackSaleController* sale = IPackSaleController::installed();
    if (auto timer = _banner->getDescendantAs<TextField>("offerExpiring.timer"))
        FontManager::setFormatedText(timer, sale ? sale->getTimestampExpirationText() : std::string());
}

// --- First-visit aids

void ShopPlaylistScreen::showTip(const std::string& key) {
    if (_tip) UIUtils::removeFromParent(_tip);
    _tip = makeClip(TIP_ART);
    if (!_tip) return;
    _tip->setName("shopTip");
    setKey(_tip->getDescendantAs<TextField>("FTUEtext"), key);
    // The tip takes no mouse input, and it stays transparent until the content has moved out of
    // its way.
    _tip->setMouseChildren(false);
    _tip->setMouseEnabled(false);
    _tip->setAlpha(0);
    _tip->setX(DeviceUtil::isTablet() ? (designWidth() - _tip->width()) / 2 : TIP_X);
    _tip->setY((_header ? _header->y() + _header->height() : 0) + TIP_TOP_GAP);
    addChild(_tip);
    const double tipHeight = _tip->height();
    // Every tween of the chain carries this guard, including those created later in the callbacks,
    // so ending _tipLife stops the whole sequence.
    const Guard owner = _tipLife.guard();
    std::weak_ptr<MovieClip> weakTip = _tip;
    // After 2 s the content slides down by the tip's height. At 2.2 s the tip fades in, from 5.9
    // to 6.1 s it fades out and is removed, and at 6.2 s the content slides back, so the two never
    // overlap.
    Tween::to(_content, 0.2, {{"y", contentTop() + tipHeight}}, {.delay = 2, .owner = owner, .onComplete = [this, weakTip, owner] {
                  auto tip = weakTip.lock();
                  if (tip) {
                      Tween::to(tip, 0.2, {{"alpha", 1}}, {.owner = owner});
                      Tween::to(tip, 0.2, {{"alpha", 0}}, {.delay = 3.7, .owner = owner, .onComplete = [weakTip] {
                                    if (auto gone = weakTip.lock()) UIUtils::removeFromParent(gone);
                                }});
                  }
                  Tween::to(_content, 0.2, {{"y", contentTop()}}, {.delay = 4, .owner = owner});
              }});
}

void ShopPlaylistScreen::cancelSlides() {
    // Ended first, so that no later step of the chain starts while the tweens are being killed.
    // Only the content's y tweens are stopped; others on it go on. The y is then reset, since a
    // slide cut short would leave the content displaced.
    _tipLife.end();
    if (_content) {
        Tween::killTweensOf(_content, {"y"});
        _content->setY(contentTop());
    }
    if (_tip) {
        Tween::killTweensOf(_tip);
        UIUtils::removeFromParent(_tip);
    }
    _tip.reset();
}

void ShopPlaylistScreen::makeTrophyNote() {
    _trophyNote = makeClip(TROPHY_ART);
    if (!_trophyNote) return;
    _trophyNote->setName("trophyNote");
    setKey(_trophyNote->getDescendantAs<TextField>("textfield"), "TROPHY_MASTERY_TOOLTIP");
    _trophyNote->setX(DeviceUtil::isTablet() ? (designWidth() - _trophyNote->width()) / 2 : 30);
    _trophyNote->setY(20);
    // Makes the note the target of its own clicks, wherever inside it the tap falls.
    _trophyNote->setMouseChildren(false);
    ButtonHelper::setupTintHitState(_trophyNote);
    // A strong pointer here would make the note own itself through its listener. The stage
    // position is converted to the note's own coordinates, so the dismiss limit holds wherever the
    // note stands.
    std::weak_ptr<MovieClip> weak = _trophyNote;
    _trophyNote->addEventListener(MouseEvent::CLICK, [this, weak](MouseEvent& e) {
        if (auto note = weak.lock()) tapTrophyNote(note->globalToLocal(Point{e.stageX(), e.stageY()}).x);
    }, _contentLife);
    _content->addChild(_trophyNote);
}

void ShopPlaylistScreen::tapTrophyNote(double localX) {
    // A tap at exactly 500 is ignored, one at 501 dismisses.
    if (localX <= TROPHY_DISMISS_X) return;
    UIUtils::playClick();
    // Set before init, because createContent reads this flag to decide whether the note comes
    // back.
    UserFlagsController::instance().setFlag(TROPHY_FLAG);
    init();
}

// --- Search

void ShopPlaylistScreen::toggleSearch() {
    UIUtils::playClick();
    auto search = _header ? _header->getDescendantAs<MovieClip>("search") : nullptr;
    // Opens only if no bar is open and the button is not in its clicked frame; otherwise the tap
    // closes. Both are checked because a rebuild sets the button back to normal while a search may
    // still be open.
    if (!searchOpen() && (!search || search->currentLabel() != "clicked")) {
        // The tip would stand over the results.
        cancelSlides();
        _searchLife.end();
        _searchBar = PlaylistShopSearchBar::openIn(std::static_pointer_cast<ShopPlaylistScreen>(shared_from_this()), _header);
        _results = std::make_shared<VerticalPlaylistList>(std::vector<PlaylistPtr>{}, source(), Value("search"));
        _results->setName("searchResults");
        // The list stays hidden until a text arrives, so the rows remain visible under an empty
        // search bar. It hangs below the bar, which is why the bar is made first.
        _results->setVisible(false);
        _results->setY(_searchBar->y() + _searchBar->getHeight());
        if (DeviceUtil::isTablet()) _results->setX((designWidth() - TABLET_RESULTS_WIDTH) / 2);
        addChild(_results);
        if (auto back = _header ? _header->getChildByName("back") : nullptr) back->setVisible(false);
        if (search) UIUtils::stopAtFrameLabel(*search, "clicked");
        return;
    }
    // An empty text brings the rows and their scrolling back, then closeSearch removes the bar and
    // the list.
    onSearchText("");
    closeSearch();
}

void ShopPlaylistScreen::onSearchText(const std::string& text) {
    if (!_results) return;
    // A scroller is made for each text, because its content rectangle is fixed from the height of
    // the results at that time.
    dropResultsScroller();
    if (text.empty()) {
        if (_content) _content->setVisible(true);
        if (_scroller) _scroller->setVerticalScrollingEnabled(true);
        _results->setVisible(false);
        return;
    }
    if (_content) _content->setVisible(false);
    // Otherwise a drag over the results would also scroll the hidden rows.
    if (_scroller) _scroller->setVerticalScrollingEnabled(false);
    const auto found = MusicShopController::instance().getPlaylistsByTextSearch(text);
    // Must run before the scroller is set up below, which reads the new content height. A search
    // that returns nothing shows an empty list.
    _results->updateList(found ? *found : std::vector<PlaylistPtr>{});
    _results->setVisible(true);
    _resultsScroller = std::make_shared<ScrollController>();
    _resultsScroller->setHorizontalScrollingEnabled(false);
    // The window starts under header and bar and loses the bar's height. With a header ending at
    // 100, a bar of 80 and a viewport of 1600 at scale 2, top is 180 and height 720.
    const double top = (_header ? _header->y() + _header->height() : 0) + (_searchBar ? _searchBar->getHeight() : 0);
    const double height = containerViewPortHeight() / shopPlaylistScreenScale() - (_searchBar ? _searchBar->getHeight() : 0);
    _resultsScroller->addScrollControll(_results, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                        Rectangle{0, top, designWidth(), height},
                                        Rectangle{0, 0, _results->width(), _results->getContentHeight()});
}

void ShopPlaylistScreen::dropResultsScroller() {
    if (_resultsScroller) _resultsScroller->removeScrollControll();
    _resultsScroller.reset();
}

void ShopPlaylistScreen::closeSearch() {
    // Lets onBack and onRemoved both call this: the second call finds nothing open and leaves
    // content and header as they are.
    if (!_searchBar && !_results) return;
    dropResultsScroller();
    if (_searchBar) _searchBar->hide();
    _searchBar.reset();
    if (_results) UIUtils::removeFromParent(_results);
    _results.reset();
    if (_content) _content->setVisible(true);
    if (_scroller) _scroller->setVerticalScrollingEnabled(true);
    if (auto search = _header ? _header->getDescendantAs<MovieClip>("search") : nullptr) UIUtils::stopAtFrameLabel(*search, "normal");
    if (auto back = _header ? _header->getChildByName("back") : nullptr) back->setVisible(true);
    _searchLife.end();
}

// --- VIP overlay

void ShopPlaylistScreen::prepareForTransitionAsComplete() {
    // Waits for the transition to finish, so the fade does not run during it; an overlay already
    // up is not built twice.
    if (_showVipOverlay && !_vipOverlay) showVipOverlay(true);
}

void ShopPlaylistScreen::showVipOverlay(bool animated) {
    if (_vipOverlay) UIUtils::removeFromParent(_vipOverlay);
    // Drops the fade and the skip listener of the previous overlay before the new one registers
    // its own.
    _overlayLife.end();
    _vipOverlay = makeClip(VIP_OVERLAY_ART);
    if (!_vipOverlay) return;
    _vipOverlay->setName("vipOverlay");
    addChild(_vipOverlay);
    auto animation = _vipOverlay->getDescendantAs<MovieClip>("animation");
    auto skip = _vipOverlay->getDescendantAs<DisplayObject>("skip");
    auto arrow = _vipOverlay->getDescendantAs<MovieClip>("arrow");
    auto bg = _vipOverlay->getDescendantAs<DisplayObject>("bg");
    const double s = shopPlaylistScreenScale();
    const double topMargin = MobileDeviceUtil::getPossibleTopOffset() / s;
    const double bottomMargin = MobileDeviceUtil::getPossibleBottomOffset();
    // The overlay covers everything down to the tab bar, which stays visible for the arrow to
    // point at. Without tabs the stage bottom is used.
    const double tabsY = _tabs ? _tabs->y() : UIUtils::stageHeight() / s;
    if (DeviceUtil::isTablet()) _vipOverlay->setX((designWidth() - UIUtils::DEFAULT_WIDTH) / 2);
    if (animation) {
        animation->stop();
        setKey(animation->getDescendantAs<TextField>("title"), "UNLIMITED_ACCESS_TO_PLAYLISTS");
        setKey(animation->getDescendantAs<TextField>("textfield"), "CHECK_OUT_VIP_PERKS");
    }
    if (skip) {
        skip->setVisible(false);
        skip->setY(topMargin);
    }
    if (arrow) {
        arrow->stop();
        arrow->setVisible(false);
        // The bottom offset is still in stage pixels, so it is scaled here, and half of it counts.
        // Tabs at 900 with an offset of 60 at scale 2 give 805.
        arrow->setY(tabsY - 80 - bottomMargin / (2 * s));
    }
    if (animation) {
        animation->setVisible(false);
        // The animation has to fit between the skip button and the arrow, so both are placed
        // first. At 800 high with 600 free it is scaled by 0.75 on both axes, then centred by its
        // new height.
        const double freeTop = skip ? skip->y() + skip->height() : topMargin;
        const double freeBottom = arrow ? arrow->y() : tabsY;
        const double free = freeBottom - freeTop;
        if (animation->height() > free && animation->height() > 0) {
            const double shrink = free / animation->height();
            animation->setScaleX(animation->scaleX() * shrink);
            animation->setScaleY(animation->scaleY() * shrink);
        }
        animation->setY(freeTop + (free - animation->height()) / 2);
    }
    if (bg) {
        bg->setY(0);
        bg->setHeight(tabsY);
        if (DeviceUtil::isTablet()) {
            // Cancels the overlay's own centring shift so the background starts at the left screen
            // edge: an overlay at x 180 puts it at -180.
            bg->setX(-_vipOverlay->x());
            bg->setWidth(designWidth());
        }
    }
    // Puts the header beneath the overlay; createHeader does the same when the header is rebuilt.
    if (_header) setChildIndex(_header, std::max(getChildIndex(_vipOverlay) - 1, 0));
    std::weak_ptr<ShopPlaylistScreen> weak = std::static_pointer_cast<ShopPlaylistScreen>(shared_from_this());
    // Runs after the fade or at once, and looks the parts up again through the weak pointer, since
    // the screen or overlay may be gone by then. Skip becomes tappable only here.
    auto showContent = [weak] {
        auto screen = weak.lock();
        if (!screen || !screen->_vipOverlay) return;
        const MovieClipPtr& overlay = screen->_vipOverlay;
        if (auto skipButton = overlay->getDescendantAs<DisplayObject>("skip")) {
            skipButton->setVisible(true);
            ButtonHelper::setupButton(skipButton);
            skipButton->addEventListener(MouseEvent::CLICK, [weak] {
                auto on = weak.lock();
                if (!on || !on->_vipOverlay) return;
                UIUtils::removeFromParent(on->_vipOverlay);
                on->_vipOverlay.reset();
                // Comes last, because the running listener itself belongs to this lifetime.
                on->_overlayLife.end();
            }, screen->_overlayLife);
        }
        if (auto anim = overlay->getDescendantAs<MovieClip>("animation")) {
            anim->setVisible(true);
            anim->play();
        }
        if (auto arrowClip = overlay->getDescendantAs<MovieClip>("arrow")) {
            arrowClip->setVisible(true);
            if (auto vipTab = screen->_tabs ? screen->_tabs->getDescendant(VIP_TAB) : nullptr) {
                const double tabsScale = screen->_tabs->scaleX();
                // The tab's centre is scaled into screen coordinates, then made relative to the
                // overlay that holds the arrow. A tab at 300, 100 wide at scale 1, has its centre
                // at 350; with the overlay at 180 the arrow goes to 170.
                const double centre = screen->_tabs->x() + (vipTab->x() + vipTab->width() / 2) * tabsScale;
                arrowClip->setX(centre - overlay->x());
            }
            arrowClip->gotoAndPlay(1);
        }
    };
    if (animated) {
        if (bg) {
            bg->setAlpha(0);
            Tween::to(bg, 0.2, {{"alpha", 1}}, {.owner = _overlayLife.guard(), .onComplete = showContent});
        } else {
            showContent();
        }
        if (animation) animation->play();
    } else {
        if (bg) bg->setAlpha(1);
        // Without the fade the animation jumps near its end: of 60 frames it goes to 59, and
        // showContent plays on from there. The lower bound of 1 covers clips with one frame or
        // none.
        if (animation) animation->gotoAndStop(std::max(animation->totalFrames() - 1, 1));
        showContent();
    }
}

// --- Orientation and transitions

void ShopPlaylistScreen::onOrientationChanged() {
    cancelSlides();
    // The banner is widened only when created, so it must be dropped to fit the new width.
    if (_banner) UIUtils::removeFromParent(_banner);
    _banner.reset();
    init();
    // Redone after init, as it measures against the header and the tabs, and without the fade
    // because the user has already seen it.
    if (_vipOverlay) showVipOverlay(false);
}

// Leaves the content at its resting y and removes the tip, so that no slide runs on during the
// transition.
void ShopPlaylistScreen::prepareForTransitionOut() { cancelSlides(); }

}  // namespace qx
