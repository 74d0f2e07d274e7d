/*
 * Builds a playlist choice from the user's last played, saved and owned playlists, scales it to
 * the stage and starts a quiz with the one tapped. Being added to the stage triggers build(),
 * which makes the header first, then the sections, then the discs of a challenge, because the
 * content is placed below the header and the discs update the items already made. A change of
 * orientation tears all of this down with clearContent() and builds it anew, with a fresh random
 * selection. Listeners of one build hang on _buildLife, while those on _lifetime last as long as
 * the screen.
 */
#include "platform/TextCase.h"
#include "playlists/VipPickAPlaylistScreen.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/util/EnumerableUtils.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "playlists/PickAPlaylistUtil.h"
#include "pvp/PvPController.h"
#include "pvp/QuizController.h"
#include "server/IGameHost.h"
#include "server/IMusicShopController.h"
#include "server/IShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/FeaturedPlaylist.h"
#include "tracking/ClientLog.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/IPictureCache.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/ToastsHelper.h"
#include "ui/navigation/ScreenManager.h"

// Lets the screen be created by name from a list of values: first the back button flag, then the
// challenge model. Missing arguments give no back button and no model.
QX_REGISTER_CLASS_WITH_ARGUMENTS(VipPickAPlaylistScreen, "playlists", [](const std::vector<qx::Value>& arguments) {
    const bool back = !arguments.empty() && arguments[0].toBool();
    qx::PvPModelPtr model = arguments.size() > 1 ? arguments[1].as<qx::PvPModel>() : nullptr;
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipPickAPlaylistScreen>(back, std::move(model)));
});
QX_REGISTER_INTERFACE(VipPickAPlaylistScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(VipPickAPlaylistScreen, IPageTracking);
QX_REGISTER_INTERFACE(VipPickAPlaylistScreen, IDestroyable);
QX_REGISTER_INTERFACE(VipPickAPlaylistScreen, ISpecialEventBlockingScreen);

namespace qx {

namespace {

// Without a translation manager the key itself is shown, so a text field is not left blank.
std::string vipPickAPlaylistScreenTranslate(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key, values) : key;
}

// Hidden playlists are found too. The result is null for an empty id or when no catalogue is
// installed, so callers have to check it.
PlaylistPtr vipPickAPlaylistScreenCatalogueEntry(const std::string& id) {
    IMusicShopController* catalogue = IMusicShopController::installed();
    return catalogue && !id.empty() ? catalogue->getPlaylistByIdIncludeHidden(id) : nullptr;
}

void vipPickAPlaylistScreenSetText(const MovieClipPtr& clip, const std::string& path, const std::string& text) {
    if (!clip) return;
    if (auto field = clip->getDescendantAs<TextField>(path)) FontManager::setFormatedText(field, text);
}

}  // namespace

// The target check ignores the same event coming from a child, and _built keeps a second adding to
// the stage from building twice.
VipPickAPlaylistScreen::VipPickAPlaylistScreen(bool shouldDisplayBackButton, PvPModelPtr pvpModel)
    : _shouldDisplayBackButton(shouldDisplayBackButton), _pvpModel(std::move(pvpModel)) {
    addEventListener(
        DisplayEventType::ADDED_TO_STAGE,
        [this](Event& event) {
            if (event.target() == this && !_built) build();
        },
        _lifetime);
}

VipPickAPlaylistScreen::~VipPickAPlaylistScreen() {
    // Covers a screen that is dropped without destroy(), which clears the pointer after
    // unregistering.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
}

std::optional<PageViewTrackingContext> VipPickAPlaylistScreen::getTrackingContext() const {
    PvPController* pvp = PvPController::instance();
    const PvPStatusPtr active = pvp ? pvp->getActivePvpStatus() : nullptr;
    // A context is given only while a challenge with a quiz is active. The game id inside it may
    // still be empty.
    if (!active || !active->getQuiz()) return std::nullopt;
    TrackerController* tracker = TrackerController::instance();
    return PageViewTrackingContext(tracker ? tracker->getGameId() : std::nullopt);
}

double VipPickAPlaylistScreen::headerHeight() const {
    // Before the header exists its future scale is used, which is the same ratio makeHeader()
    // sets. A scale of 2 gives 420.
    return HEADER_HEIGHT_WITH_MASK * (_header ? _header->scaleY() : UIUtils::widthScaleRatio);
}

double VipPickAPlaylistScreen::contentScale() const { return _content ? _content->scaleX() : 0; }

// --- Transitions

void VipPickAPlaylistScreen::prepareForTransitionIn() {
    if (_userSwapContainer) _userSwapContainer->setVisible(true);
    // Ending the old life first leaves one listener even when the transition is prepared twice in
    // a row.
    _orientationLife.end();
    OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _orientationLife);
}

void VipPickAPlaylistScreen::prepareForTransitionOut() {
    if (_userSwapContainer) _userSwapContainer->setVisible(false);
    _orientationLife.end();
}

// --- Building

void VipPickAPlaylistScreen::build() {
    _built = true;
    // 1.
    if (Stage* s = stage()) s->setColor(BACKGROUND_COLOR);
    // A header is missing on the first build and after a change of orientation, which drops it on
    // purpose.
    if (!_header) makeHeader();
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    addChild(_header);
    // 2.
    makeContent();
    // 3.
    if (_pvpModel && !_pvpModel->opponentId.empty()) makeSwapContainer();
    // 4.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    // build() runs again after a change of orientation, so the previous callback is unregistered
    // and forgotten before a new one may be made.
    _backCallback = nullptr;
    if (_shouldDisplayBackButton) {
        // The callback is handed to the application's back button handling, so it checks the guard
        // and does nothing once the screen's life is over.
        Guard guard = _lifetime.guard();
        _backCallback = std::make_shared<const std::function<void(Event&)>>([guard](Event&) {
            if (!guard.expired()) PickAPlaylistUtil::onBackClick();
        });
        NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    }
    // 5.
    checkNewReleases();
    // 6.
    if (DeviceUtil::isTablet()) relayOnTablet();
}

void VipPickAPlaylistScreen::makeHeader() {
    _header = ClipLibrary::instance().create(HEADER_LINKAGE);
    if (!_header) _header = std::make_shared<MovieClip>();
    vipPickAPlaylistScreenSetText(_header, "headerText", vipPickAPlaylistScreenTranslate("YOUR_VIP_PERKS"));
    // An opponent named "?" counts as unnamed and gets the general text without a name.
    const bool namedOpponent = _pvpModel && _pvpModel->opponentName != "?";
    vipPickAPlaylistScreenSetText(_header, "pickText",
            namedOpponent ? vipPickAPlaylistScreenTranslate("PICK_ANY_PLAYLIST_VIP_USER", Value::object({{"user", _pvpModel->opponentName}}))
                          : vipPickAPlaylistScreenTranslate("PICK_ANY_PLAYLIST_VIP"));
    _header->setScaleX(UIUtils::widthScaleRatio);
    _header->setScaleY(UIUtils::widthScaleRatio);
    Guard guard = _lifetime.guard();
    if (auto back = _header->getDescendantAs<MovieClip>("backButton")) {
        back->setVisible(_shouldDisplayBackButton);
        if (_shouldDisplayBackButton) {
            ButtonHelper::setupButton(back);
            back->addEventListener(MouseEvent::CLICK, [guard] {
                if (!guard.expired()) PickAPlaylistUtil::onBackClick();
            }, _lifetime);
        }
    }
    if (auto browse = _header->getDescendantAs<MovieClip>("browseButton")) {
        vipPickAPlaylistScreenSetText(browse, "textfield", vipPickAPlaylistScreenTranslate("BROWSE_ALL_PLAYLISTS"));
        ButtonHelper::setupButton(browse);
        browse->addEventListener(MouseEvent::CLICK, [this] { onShopClick(); }, _lifetime);
    }
    if (auto releases = _header->getDescendantAs<MovieClip>("newReleasesButton")) {
        // Stays hidden until checkNewReleases() finds a banner to announce. The click listener is
        // attached right away, so showing the button is enough to make it work.
        releases->setVisible(false);
        if (auto shine = releases->getDescendantAs<MovieClip>("shine")) shine->stop();
        ButtonHelper::setupButton(releases);
        releases->addEventListener(MouseEvent::CLICK, [this] { onShopClick(); }, _lifetime);
    }
}

void VipPickAPlaylistScreen::makeContent() {
    _content = std::make_shared<Sprite>();
    addChild(_content);
    // Collects the ids offered so far and goes through all three sections, so that no playlist
    // appears in two of them.
    std::set<std::string> excluded;
    std::shared_ptr<User> user = SessionProxy::instance().getUser();
    double y = 0;
    // Counts towards the limit of five: one recent and two saved playlists leave two to ask for in
    // the last section.
    int offered = 0;
    // 1. Recently played.
    std::vector<PlaylistPtr> recent;
    if (user)
        if (PlaylistPtr last = vipPickAPlaylistScreenCatalogueEntry(user->getLastPlayedPlaylistId())) {
            recent.push_back(last);
            excluded.insert(last->getId());
        }
    addSection("RECENTLY_PLAYED_LABEL", recent, false, y);
    offered += static_cast<int>(recent.size());
    // 2. Saved, the last saved first.
    std::vector<PlaylistPtr> saved;
    if (user) {
        // The playlist saved last gets the first place among the saved ones for one build. Its id
        // is cleared below whether or not it was used, so after a rebuild it competes in the
        // shuffle like the others.
        const std::string lastSaved = user->getLastSavedPlaylistId();
        if (!lastSaved.empty() && !excluded.contains(lastSaved))
            if (PlaylistPtr playlist = vipPickAPlaylistScreenCatalogueEntry(lastSaved); playlist && playlist->getIsActivated()) {
                saved.push_back(playlist);
                excluded.insert(lastSaved);
            }
        user->setLastSavedPlaylistId("");
    }
    IMusicShopController* catalogue = IMusicShopController::installed();
    std::vector<std::string> savedIds = catalogue ? catalogue->getSavedList(false) : std::vector<std::string>{};
    // The order is random, so a user with many saved playlists sees different ones each time.
    EnumerableUtils::shuffleArray(savedIds);
    for (const std::string& id : savedIds) {
        // The limit of two includes the playlist put in front above.
        if (static_cast<int>(saved.size()) >= PLAYLIST_SAVED_COUNT) break;
        if (excluded.contains(id)) continue;
        if (PlaylistPtr playlist = vipPickAPlaylistScreenCatalogueEntry(id)) {
            saved.push_back(playlist);
            excluded.insert(id);
        }
    }
    // The link appears when more playlists are saved than shown. With two saved, one of them
    // already listed as recently played, one is shown and the link is there.
    addSection("SAVED_PLAYLISTS_LABEL", saved, savedIds.size() > saved.size(), y);
    offered += static_cast<int>(saved.size());
    // 3. My playlists.
    std::vector<PlaylistPtr> mine;
    if (QuizController* quiz = QuizController::instance()) {
        Value exclusion = Value::list();
        for (const std::string& id : excluded) exclusion.push(Value(id));
        mine = quiz->shufflePlaylistsForVip(PLAYLIST_DISPLAYED_COUNT - offered, exclusion);
    }
    addSection("MY_PLAYLISTS_LABEL", mine, true, y);
    offered += static_cast<int>(mine.size());
    // With nothing to choose from, the quiz is cancelled and the user goes home. The return skips
    // the scaling, as there is no content to fit.
    if (offered == 0) {
        if (TrackerController* tracker = TrackerController::instance())
            tracker->clientLog(ClientLog(LogLevel::WARN, 0, EMPTY_OFFER_MESSAGE, "VipPickAPlaylistScreen.makeContent"));
        if (IGameHost* game = IGameHost::installed()) game->cancelQuizAndGoBackHome(true);
        return;
    }
    fitContent();
}

// y comes in as the bottom edge of what is already laid out and goes out as the new bottom edge.
// An empty section leaves it unchanged and adds neither title nor gap.
void VipPickAPlaylistScreen::addSection(const std::string& key, const std::vector<PlaylistPtr>& playlists, bool seeAll,
                                        double& y) {
    if (playlists.empty()) return;
    if (!_sections.empty()) y += SECTION_GAP;
    Section section{key, {}, seeAll, ClipLibrary::instance().create(SECTION_LINKAGE)};
    if (!section.clip) section.clip = std::make_shared<MovieClip>();
    vipPickAPlaylistScreenSetText(section.clip, "title", TextCase::toUpper(vipPickAPlaylistScreenTranslate(key)));
    if (auto link = section.clip->getDescendantAs<MovieClip>("seeAll")) {
        link->setVisible(seeAll);
        vipPickAPlaylistScreenSetText(link, "textfield", vipPickAPlaylistScreenTranslate("SEE_ALL_LABEL"));
        if (seeAll) {
            ButtonHelper::setupButton(link);
            const bool savedLink = key == "SAVED_PLAYLISTS_LABEL";
            // The handler keeps just the flag and looks up the controllers at the time of the tap.
            // If the needed one is absent, only the click sound is heard.
            link->addEventListener(MouseEvent::CLICK, [savedLink] {
                UIUtils::playClick();
                if (savedLink) {
                    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showSavedPlaylistsScreen(true);
                } else if (IShopController* shop = IShopController::installed()) {
                    shop->openOwnedPlaylistScreen(true, false, Value(OWNED_REFERENCE));
                }
            }, _buildLife);
        }
    }
    section.clip->setY(y);
    _content->addChild(section.clip);
    // The first item reaches 5 into the title clip. With y at 0, a title 40 high and items 100
    // high, the items start at 35 and 165, y ends at 265 and the next section begins at 273.
    double itemY = y + section.clip->height() - ITEM_OVERLAP;
    for (const PlaylistPtr& playlist : playlists) {
        auto item = std::make_shared<PickAPlaylistItem>(playlist);
        // Taps on inner parts then count as taps on the item, which carries the listener.
        item->setMouseChildren(false);
        ButtonHelper::setupTintHitState(item);
        // The item stores this listener, so a strong pointer to itself would keep it alive for as
        // long as the listener exists.
        std::weak_ptr<PickAPlaylistItem> weak = item;
        item->addEventListener(MouseEvent::CLICK, [this, weak] {
            if (auto tapped = weak.lock()) onItemTap(tapped);
        }, _buildLife);
        item->setY(itemY);
        _content->addChild(item);
        _playlistItems.push_back(item);
        section.ids.push_back(playlist->getId());
        if (std::optional<std::string> address = item->loadPicture()) {
            if (IPictureCache* cache = IPictureCache::installed()) cache->addFileLoaderObserver(*address, _pictureObserver.guard());
            // Remembered so that clearContent() can remove the observer. The set holds an address
            // once even if two items share a picture.
            _picUrls.insert(*address);
        }
        // Without the gap after the last item, so the next section adds only its own.
        y = itemY + item->height();
        itemY = y + ITEM_GAP;
    }
    _sections.push_back(std::move(section));
}

void VipPickAPlaylistScreen::fitContent() {
    double width = UIUtils::stageWidth();
    double height = UIUtils::stageHeight();
    // A tablet in landscape is measured as if held upright, so the content keeps the same
    // proportions in both orientations.
    if (DeviceUtil::isTablet() && width > height) std::swap(width, height);
    const double contentHeight = _content->height();
    const double byHeight = contentHeight > 0 ? (height - headerHeight()) / (contentHeight + FIT_EXTRA) : 1;
    // The tighter of the two limits wins. On a 640 by 1136 stage with a header scale of 1, content
    // 900 high gives 926 / 930.6, about 0.995, which is below the 1 allowed by the width.
    const double scale = std::min(width / 640.0, byHeight);
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    _content->setY(MobileDeviceUtil::getPossibleTopOffset() + headerHeight());
    // Read again because width may have been swapped above, while centring needs the real stage.
    // The left margin does not fall below 30 times the scale.
    const double stageWidth = UIUtils::stageWidth();
    _content->setX(std::max(SIDE_MARGIN * scale, (stageWidth - _content->width()) / 2));
}

void VipPickAPlaylistScreen::makeSwapContainer() {
    _userSwapContainer = std::make_shared<UserSwapContainer>(_pvpModel->opponentId, _pvpModel->opponentFbId);
    _userSwapContainer->swapSignal.add(
        [this](const UserSwapContainer::Records& records) {
            // Runs over the items present at the time of the swap, so their stars follow the side
            // now on show.
            for (const PickAPlaylistItemPtr& item : _playlistItems) item->updateMastery(records);
        },
        _buildLife);
    addChild(_userSwapContainer);
    placeSwapContainer();
}

void VipPickAPlaylistScreen::placeSwapContainer() {
    const double scale = UIUtils::scaleRatio;
    _userSwapContainer->setScaleX(scale);
    _userSwapContainer->setScaleY(scale);
    // Height and width are read after scaling, since the position depends on the size on the
    // display.
    const double height = _userSwapContainer->height();
    _userSwapContainer->setY(UIUtils::stageHeight() - MobileDeviceUtil::getPossibleBottomOffset() - SWAP_BOTTOM_MARGIN * scale - height);
    // A quarter of the width runs past the right edge: on a stage 640 wide, a container 200 wide
    // starts at 490.
    _userSwapContainer->setX(UIUtils::stageWidth() - _userSwapContainer->width() * 0.75);
}

void VipPickAPlaylistScreen::checkNewReleases() {
    const MovieClipPtr banner = ToastsHelper::shouldShowToast();
    // _hasClickedShop outlives a rebuild, so once the shop was opened from here a change of
    // orientation does not bring the button back.
    if (!banner || banner->name() != ToastsHelper::NEW_RELEASES_BANNER || _hasClickedShop || !_header) return;
    auto releases = _header->getDescendantAs<MovieClip>("newReleasesButton");
    if (!releases) return;
    auto shine = releases->getDescendantAs<MovieClip>("shine");
    // A shine that is already playing means the button is on show, so nothing is started over.
    if (shine && shine->isPlaying()) return;
    releases->setVisible(true);
    if (shine) shine->play();
    vipPickAPlaylistScreenSetText(releases, "textfield", vipPickAPlaylistScreenTranslate("PICK_PLAYLIST_NEW_RELEASES_VIP"));
}

// Centres the header and stretches its backdrop over the full stage in the header's own
// coordinates. On a stage 1024 wide with scale 1.2 the header is 768 wide and starts at 128, so
// the left edge of the stage lies at -106.67 and the backdrop becomes 853.33 wide.
void VipPickAPlaylistScreen::relayOnTablet() {
    const double stageWidth = UIUtils::stageWidth();
    const double scale = _header->scaleX();
    if (scale <= 0) return;
    _header->setX((stageWidth - HEADER_DESIGN_WIDTH * scale) / 2);
    const double left = -_header->x() / scale;
    for (const char* name : {"background", "curtainMask"})
        if (auto part = _header->getChildByName(name)) {
            part->setX(left);
            part->setWidth(stageWidth / scale);
        }
    // Shifts the button from where it stands, so a second run on the same header would move it
    // again. Each rebuild brings a new header.
    if (auto back = _header->getChildByName("backButton")) back->setX(back->x() + left);
    if (auto curtain = _header->getChildByName("curtainLeft")) curtain->setX(left);
    if (auto curtain = _header->getChildByName("curtainRight")) curtain->setX(left + stageWidth / scale - curtain->width());
}

// --- Input

void VipPickAPlaylistScreen::onItemTap(const PickAPlaylistItemPtr& item) {
    // 1.
    UIUtils::playClick();
    const std::string id = item->id();
    Logger::warn("starting quiz with", id);
    // 2.
    const PlaylistPtr playlist = Vono::store().getModel<Playlist>(id);
    // Stays null unless the playlist is to be played as a trial, and is passed on like that when
    // the quiz starts.
    std::shared_ptr<FeaturedPlaylist> toTry;
    // 3.
    std::shared_ptr<User> user = SessionProxy::instance().getUser();
    // A trial is for a visible playlist the user neither owns nor has tried. Marking it as tried
    // here means the next tap on it starts without one.
    if (playlist && user && !user->getOwnedPlaylistInfo(id) && !user->hasTriedPlaylist(id) && !playlist->isHidden()) {
        toTry = FeaturedPlaylist::createFromPlaylist(*playlist, true, 0);
        user->addTriedPlaylist(id);
        if (IShopController* shop = IShopController::installed()) shop->setPlaylistToTry(toTry);
    }
    // 4.
    PickAPlaylistUtil::startQuizWithPlaylist(id, toTry, true);
}

// Serves both the browse and the new releases button. Either one counts as a visit to the shop and
// puts the new releases button away.
void VipPickAPlaylistScreen::onShopClick() {
    UIUtils::playClick();
    if (IShopController* shop = IShopController::installed()) shop->openPlaylistShop(SHOP_SOURCE);
    if (_header)
        if (auto releases = _header->getDescendantAs<MovieClip>("newReleasesButton")) {
            releases->setVisible(false);
            if (auto shine = releases->getDescendantAs<MovieClip>("shine")) shine->stop();
        }
    _hasClickedShop = true;
}

// --- Life

void VipPickAPlaylistScreen::clearContent() {
    _buildLife.end();
    // Removal identifies the observer by its guard, so it comes before _pictureObserver is ended.
    if (IPictureCache* cache = IPictureCache::installed())
        for (const std::string& address : _picUrls) cache->removeFileLoaderObserver(address, _pictureObserver.guard());
    _picUrls.clear();
    _pictureObserver.end();
    // Stops the container's tweens, delayed unlock and fetch handling before the pointer to it is
    // dropped.
    if (_userSwapContainer) _userSwapContainer->destroy();
    _userSwapContainer.reset();
    _playlistItems.clear();
    _sections.clear();
    _content.reset();
    if (_header) Tween::killTweensOf(_header);
    // Takes the header off the display as well. build() adds it again or makes a new one.
    removeChildren();
}

void VipPickAPlaylistScreen::onOrientationChanged() {
    // Off the stage there is nothing to lay out, and _built remains set.
    if (!stage()) return;
    clearContent();
    // relayOnTablet() shifts parts of the header relative to their position, so a rebuild has to
    // start from an unshifted one.
    _header.reset();
    build();
}

void VipPickAPlaylistScreen::destroy() {
    clearContent();
    // Without this a later change of orientation would still call into the screen.
    _orientationLife.end();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = nullptr;
}

}  // namespace qx
