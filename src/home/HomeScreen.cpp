/*
 * Runs the home page: it sets up scrolling, carousel, top bar and listeners when the screen enters
 * the stage and takes them down when it leaves, while the drawn page is kept for the next entry.
 * Data changes do not lay the page out at once; they raise a flag that the next frame turns into
 * one updateLayout(). Connections tied to a single stay end with _stageLife, those tied to the
 * screen with _life. A change of orientation ends the stay by hand and goes through the stage
 * entry again with a full redraw.
 */
#include "home/HomeScreen.h"

#include "app/Game.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IVideoRewardService.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "home/HomePullToRefresh.h"
#include "home/HomeScreenTransition.h"
#include "home/NewPvpListElement.h"
#include "home/PvpDownStatus.h"
#include "home/PvpList.h"
#include "home/PvpListNotification.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "opponents/FriendsHomeList.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/IPartyService.h"
#include "server/PopUpController.h"
#include "server/SessionProxy.h"
#include "ui/CashAmountUIManager.h"
#include "ui/ISettingsController.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/PictureManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

// The interface is registered here: nothing else references its file, which the linker would drop.
QX_REGISTER_CLASS(PvpListScreen, "home");
QX_REGISTER_CLASS(HomeScreen, "home");
QX_REGISTER_INTERFACE(HomeScreen, PvpListScreen);
QX_REGISTER_INTERFACE(HomeScreen, IHomeScreenReveal);
QX_REGISTER_INTERFACE(HomeScreen, IHomeListScreen);
QX_REGISTER_INTERFACE(HomeScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(HomeScreen, IPageTracking);
QX_REGISTER_INTERFACE(HomeScreen, ITipScreen);
QX_REGISTER_INTERFACE(HomeScreen, IDestroyable);

namespace qx {

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;

// Without a settings controller the language is empty; two empty values compare as equal, so no
// new translation is started.
std::string currentLanguage() {
    ISettingsController* settings = UIUtils::settingsController();
    return settings ? settings->getLanguage() : std::string();
}

}  // namespace

double HomeScreen::ADS_BANNER_HEIGHT() { return DeviceUtil::isTablet() ? 90 : 96; }

bool HomeScreen::USE_BITMAP_OPTIMIZATION() { return DeviceUtil::isAndroid(); }

HomeScreen::HomeScreen()
    : _scale(UIUtils::widthScaleRatio),
      _transition(std::make_unique<HomeScreenTransition>(*this)),
      _friendsHomeList(std::make_unique<FriendsHomeList>()),
      _carousel(std::make_shared<PvpListScreenCarousel>()),
      _topAnchor(ClipLibrary::instance().create(TOP_HUD_LINKAGE_NAME)),
      _topButtons(ClipLibrary::instance().create(TOP_BUTTONS_LINKAGE_NAME)),
      _scrollController(std::make_shared<ScrollController>()),
      _pvpDownStatus(std::make_unique<PvpDownStatus>(_scrollController)),
      _homePullToRefresh(std::make_unique<HomePullToRefresh>()),
      _newNotification(std::make_unique<PvpListNotification>("HomeScreen_CheckPartyBadge")),
      _shopNotification(std::make_unique<PvpListNotification>("HomeScreen_ShopTooltip")),
      _partyNotification(std::make_unique<PvpListNotification>("HomeScreen_PartyTooltip")) {
    // Written as a negated test so that NaN falls back to 1 as well as zero and negative values.
    if (!(_scale > 0)) _scale = 1;
    _partyIcon = _topButtons->getDescendant("partyNotificationBtn.badgeContainer");
    _scrollController->setDisplayName("HomeScreen");
    graphics().beginFill(WHITE);
    graphics().drawRect(0, BACKDROP_Y, BACKDROP_WIDTH, BACKDROP_HEIGHT);
    graphics().endFill();
    _addedToStage = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAddedToStage(); }, _life);
    _scrollController->setAddShapeToBlockCLickEvent(!USE_BITMAP_OPTIMIZATION());
    // This is a static of the row class, so it applies to rows everywhere and not just to this
    // screen's list.
    NewPvpListElement::USE_BITMAP_OPTIMIZATION = USE_BITMAP_OPTIMIZATION();
}

HomeScreen::~HomeScreen() {
    // The back button utility is not owned by the screen, so a callback left there would outlive
    // it.
    if (_partyTipBack) NativeApplicationBackButtonUtil::unregisterBackCallback(_partyTipBack);
    _stageLife.end();
    stopListeningToSession();
    _scrollController->removeScrollControll();
}

// --- The intro reveal and the carousel

void HomeScreen::readyForTransition() { _transition->readyForTransition(); }

FuturePtr HomeScreen::startTransition() {
    FuturePtr revealed = _transition->startTransition();
    // The future can complete after the screen has been destroyed. The guard expires with _life,
    // so it is checked before this is used.
    revealed->onSuccess([this, alive = _life.guard()] {
        if (!alive.expired()) checkPartyTip();
    });
    return revealed;
}

void HomeScreen::pausePvpCarousel() { _carousel->stopAutoscroll(); }

void HomeScreen::resumePvpCarousel() { _carousel->startAutoscroll(); }

void HomeScreen::refreshPvpListTimestamps() {
    if (_pvpList) _pvpList->refreshPvpTimestamp();
}

// --- Stage entry

void HomeScreen::onAddedToStage() {
    // 1.
    _orientation.disconnect();
    // Leaving the stage does not cut this connection, so a turn of the device while another screen
    // is showing is still noted in _orientationDidChange.
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChange(); }, _life);
    // 2.
    _partyTipShown = false;
    // 3.
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    if (Stage* s = stage()) s->setColor(WHITE);
    // 4.
    PictureManager::clearShopCache();
    // 5. Updates that came while nobody listened count as received.
    listenToSession();
    // 6.
    setupTopBar();
    // 7.
    _addedToStage.disconnect();
    // The two stage listeners trade places: during a stay only the removal is awaited, and
    // onRemovedFromStage() puts the other one back. This keeps one entry from being set up twice.
    _removedFromStage = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemovedFromStage(); }, _life);
    // Made anew on each entry, because prepareForTransitionOut() cuts it.
    _enterFrame = addEventListener(DisplayEventType::ENTER_FRAME, [this] { onEnterFrame(); }, _life);
    // 8.
    if (!_alreadyDrawn) {
        // A full drawing is needed on the first entry and after onOrientationChange() has cleared
        // this flag. Other entries reuse the page and only attach the scrolling that
        // onRemovedFromStage() took off.
        _alreadyDrawn = true;
        drawScreen();
    } else {
        _scrollController->setHorizontalScrollingEnabled(false);
        _scrollController->setVerticalScrollingEnabled(true);
        _scrollController->addScrollControll(
            _scrollableContent, UIUtils::stage(),
            Rectangle{0, 0, static_cast<double>(UIUtils::stageWidth()), static_cast<double>(UIUtils::stageHeight())},
            std::nullopt);
        attachScrollListeners(DeviceUtil::isAndroid());
        // Zero stands for nothing saved and leads to the top. A saved position such as 340 is used
        // once and then cleared, so a later entry without a new save starts at the top.
        if (_savedScrollPosition == 0) {
            _scrollController->scrollToTop();
        } else {
            _scrollController->scrollToXY(0, _savedScrollPosition);
            _savedScrollPosition = 0;
        }
    }
    // 9.
    if (DeviceUtil::isTablet()) placeTopBarOnTablets();
    // 10.
    checkNotificationIndicator();
    // 11.
    _scrollController->setScrollBarVerticalPaddingTop((CAROUSEL_HEIGHT + 5) * UIUtils::widthScaleRatio);
    // 12.
    _carousel->startAutoscroll();
    // 13.
    _friendsHomeList->init();
    // Tied to _stageLife, as are the party and disk data connections below, so that ending the
    // stay drops them together.
    _friendsNeedUpdate = _friendsHomeList->needUpdate().add([this] { markUpdate(); }, _stageLife);
    // 14.
    updateLayout();
    // 15.
    if (auto coins = _topAnchor->getDescendantAs<TextField>("userCoinAmount")) CashAmountUIManager::addInstance(coins, false);
    // 16.
    PopUpController::showEmailValidationPopUp();
    // 17.
    if (IPartyService* parties = IPartyService::installed())
        if (Signal<>* updated = parties->partiesUpdatedSignal())
            _partiesUpdated = updated->add([this] { updatePartyNotification(); }, _stageLife);
    // The signal tells only of later changes, so the present state is shown by a direct call.
    updatePartyNotification();
    // 18.
    setTopButtonLabels();
    // 19.
    SessionProxy& session = SessionProxy::instance();
    _useDataFromDisk = session.useDataFromDisk.add(
        [this](bool fromDisk) {
            _isLoadingInBackground = fromDisk;
            markUpdate();
        },
        _stageLife);
    // The signal above reports changes from now on; a session already showing outdated data has to
    // be asked.
    if (session.isUsingOutdatedData()) {
        _isLoadingInBackground = true;
        markUpdate();
    } else {
        // Clears what an earlier stay may have left behind.
        _isLoadingInBackground = false;
    }
    // 20.
    if (!_hasEnteredStage) {
        // The first entry only remembers the language, since the page has just been drawn in it. A
        // later entry compares, and a change from "en" to "de", for instance, rewrites the texts
        // that a kept page still shows in the old language.
        _hasEnteredStage = true;
        _savedLanguage = currentLanguage();
    } else if (const std::string language = currentLanguage(); language != _savedLanguage) {
        _savedLanguage = language;
        localize();
    }
}

void HomeScreen::listenToSession() {
    // Old listeners go first, so that repeated entries do not leave two registered for the same
    // update.
    stopListeningToSession();
    SessionProxy& session = SessionProxy::instance();
    _pvpListener = session.listen(SessionProxy::onUpdatePvpStatusArray, [this] { onDataUpdated(); }, true, &_life);
    _friendsListener = session.listen(SessionProxy::onUpdateFriendsArray, [this] { onDataUpdated(); }, true, &_life);
}

void HomeScreen::stopListeningToSession() {
    // The session may be gone before the screen, for instance when this is called from the
    // destructor; then there is nothing to remove from.
    if (!SessionProxy::exists()) return;
    SessionProxy& session = SessionProxy::instance();
    if (_pvpListener) session.removeListener(SessionProxy::onUpdatePvpStatusArray, _pvpListener);
    if (_friendsListener) session.removeListener(SessionProxy::onUpdateFriendsArray, _friendsListener);
    _pvpListener.reset();
    _friendsListener.reset();
}

void HomeScreen::localize() {
    if (_scrollToTopBtn)
        if (ITranslationManager* translations = UIUtils::translationManager())
            if (auto label = _scrollToTopBtn->getDescendantAs<TextField>("topOfScreen"))
                translations->setText(label, "TOP_OF_SCREEN");
    _carousel->localize();
}

// --- Data and frames

void HomeScreen::onDataUpdated() {
    // Fresh data ends the background loading state even when the screen is off stage; the
    // remaining steps need the stage.
    _isLoadingInBackground = false;
    if (!stage()) return;
    markUpdate();
    _transition->updateTransitionState(HomeScreenTransition::TRANSITION_STATE_DATA_RECEIVED);
    const Value games = SessionProxy::instance().getPvpStatusArray();
    // Held as a signed number, so that the subtraction below may go under zero without wrapping
    // round.
    const int count = static_cast<int>(games.size());
    // Only a drop beyond the tolerance is logged. If the tolerance were 2 and the previous count
    // 20, 18 games would pass and 17 would be logged as a miscount of 3.
    if (count < _previousPvpCountTracking - MISCOUNT_TOLERANCE)
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_REFRESH_MISCOUNT,
                            "miscount of " + std::to_string(_previousPvpCountTracking - count));
    // Updated after a logged drop too, so the same drop is reported once.
    _previousPvpCountTracking = count;
}

void HomeScreen::onEnterFrame() {
    if (_needUpdate) {
        // Cleared before the layout runs, so that a request made during it is kept for the next
        // frame. Several requests within one frame cost a single layout.
        _needUpdate = false;
        updateLayout();
    }
    // Comes after the layout, so the transition works on the page as it stands in this frame.
    _transition->onEnterFrame();
}

// --- Transitions

void HomeScreen::prepareForTransitionIn() {
    Logger::debug("PvPListScreen.prepareForTransitionIn");
    if (Stage* s = UIUtils::stage().get()) s->setColor(WHITE);
    if (DeviceUtil::isTablet()) centreOnTablets(*_topButtons);
}

void HomeScreen::prepareForTransitionAsComplete() {
    Logger::debug("PvPListScreen.prepareForTransitionIn.prepareForTransitionAsComplete");
    if (Game* game = Game::current()) game->startOperationQueueForHomeScreen();
    // VIP players have no reward video loaded for them. The registry and the service may each be
    // absent, and then nothing is loaded.
    if (!Game::isVip())
        if (auto registry = NativeServiceRegistry::instance())
            if (const auto& videos = registry->videoService()) videos->loadRewardVideo();
    if (DeviceUtil::isTablet() && _orientationDidChange) {
        // Cleared before the call, because onOrientationChange() sets it again if this is still
        // not the current screen.
        _orientationDidChange = false;
        onOrientationChange();
    }
}

void HomeScreen::prepareForTransitionOut() {
    // Drops a pending layout and cuts the frame listener, so the page is not laid out again by a
    // frame while it moves out. The next stage entry connects the listener again.
    _needUpdate = false;
    _enterFrame.disconnect();
}

// --- Orientation

void HomeScreen::onOrientationChange() {
    Game* game = Game::current();
    // Only the current screen redraws at once. Any other just notes the turn, and on tablets
    // prepareForTransitionAsComplete() catches up when the screen is shown again.
    const bool current = game && game->screenManager() && game->screenManager()->getCurrentScreen().get() == this;
    if (!current) {
        _orientationDidChange = true;
        return;
    }
    _orientation.disconnect();
    // Sends the stage entry below into its drawing branch instead of the one that reuses the page.
    _alreadyDrawn = false;
    _carousel->recalculateWidth();
    if (_scrollToTopBtn) _scrollToTopBtn->setX(UIUtils::stageWidth() / 2.0);
    // The stage-entry set-up draws the page again; a stay that never left ends first.
    _stageLife.end();
    // The stage entry adds this field again, so it is taken out first to avoid a second
    // registration.
    if (auto coins = _topAnchor->getDescendantAs<TextField>("userCoinAmount")) CashAmountUIManager::removeInstance(coins);
    onAddedToStage();
}

// --- Stage exit

void HomeScreen::onRemovedFromStage() {
    // 1.
    _friendsHomeList->clear(*_scrollController);
    // Scrolling is detached, but _alreadyDrawn stays set, so the next entry attaches it to the
    // same page.
    _scrollController->removeScrollControll();
    _scrollChange.disconnect();
    _motionStopped.disconnect();
    // 2.
    removeDeleteButton();
    // 3.
    stopListeningToSession();
    if (auto coins = _topAnchor->getDescendantAs<TextField>("userCoinAmount")) CashAmountUIManager::removeInstance(coins);
    _partiesUpdated.disconnect();
    // 4.
    _pvpDownStatus->stop();
    // The list object is kept for the next stay; it is clearEventListeners() that destroys it.
    // Both calls pass releaseRow() so that the screen can let go of its rows.
    if (_pvpList) _pvpList->clean([this](const std::shared_ptr<NewPvpListElement>& row) { releaseRow(row); });
    // 5.
    _removedFromStage.disconnect();
    _topButtonRelease.disconnect();
    // Puts back the listener that the stage entry cut, so the screen can be shown again.
    _addedToStage = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAddedToStage(); }, _life);
    // 6.
    if (_transition->isTransitionPending()) _transition->destroy();
    // 7.
    _newNotification->clear();
    _shopNotification->clear();
    _partyNotification->clear();
    // 8.
    if (_homePullToRefresh->isLoading() && _savedScrollPosition != 0) _savedScrollPosition += LOADING_OFFSET;
    // Has to follow the offset step above, because it sets the state back to ready and isLoading()
    // would then be false. That step leaves a position of 0 alone, as it means nothing was saved.
    _homePullToRefresh->resetPullToRefreshLoadingWheel(*this);
    // 9.
    cacheAsBitmapTopButtonIfNothingIsPlaying();
    _carousel->stopAutoscroll();
    removePartyTip();
    if (auto reward = _topButtons->getDescendantAs<MovieClip>("partyRewardBtn"); reward && reward->isPlaying())
        reward->stop();
    // 10.
    _useDataFromDisk.disconnect();
    _friendsNeedUpdate.disconnect();
    // Ends whatever is still tied to this stay, so that a late signal does not reach a screen off
    // the stage.
    _stageLife.end();
}

// Read by the next stage entry; a position of 0 is the same there as having saved none.
void HomeScreen::saveScrollPosition() { _savedScrollPosition = _scrollController->scrollPosition().y; }

// --- Ending

void HomeScreen::clearEventListeners() {
    SafeEventDispatcher::clearEventListeners();
    // The connection is cut before the friends list is destroyed, so the list cannot ask for an
    // update on its way out.
    _friendsNeedUpdate.disconnect();
    _friendsHomeList->destroy();
    if (_pvpList) _pvpList->destroy([this](const std::shared_ptr<NewPvpListElement>& row) { releaseRow(row); });
    // Emptied after the list has been destroyed, since releaseRow() is called for its rows during
    // that step.
    _rowHandlers.clear();
    removeDeleteButton();
    _seeAllTap.disconnect();
    _connectTap.disconnect();
    _scrollToTopTap.disconnect();
    _topButtonHandlers.clear();
    _topButtonRelease.disconnect();
    _topBarTap.disconnect();
    _topBarPress.disconnect();
    _topBarRelease.disconnect();
    _topBarOut.disconnect();
    _tipGameStarted.disconnect();
    _addedToStage.disconnect();
    _removedFromStage.disconnect();
    _enterFrame.disconnect();
    _orientation.disconnect();
    _scrollChange.disconnect();
    _motionStopped.disconnect();
    _useDataFromDisk.disconnect();
    _partiesUpdated.disconnect();
    _carouselTransition.disconnect();
    stopListeningToSession();
}

// Cuts the listeners only. The object lives on until its last reference goes, and the destructor
// then ends the stay and detaches the scrolling.
void HomeScreen::destroy() { clearEventListeners(); }

}  // namespace qx
