/*
 * Turns the quiz controller's shuffled genres into tappable rows and sends each tap on to a quiz
 * start, a rewarded video, a purchase or the shop. Reaching the stage runs build(), which makes
 * the view and header, then createContent() stacks the optional fourth slot, the rows and the
 * footer, and fitContent() scales the stack. Order matters: the fit reads the header's scale, and
 * the tip overlay needs the finished footer and scale. Leaving the stage runs onRemoved(), after
 * which the screen can be built again, while destroy() gives up the view, observers and callbacks.
 * Asynchronous callbacks check a lifetime guard before acting.
 */
#include "playlists/PickAPlaylistScreen.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "playlists/FourthSlotRecoController.h"
#include "playlists/PickAPlaylistUtil.h"
#include "playlists/RegularPickAPlaylistView.h"
#include "practice/PracticeModeMachine.h"
#include "pvp/PvPController.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "quiz/screen/PowerUpHelper.h"
#include "server/IGameHost.h"
#include "server/IInterstitialController.h"
#include "server/IPlaylistPurchaseManager.h"
#include "server/IPowerupPackController.h"
#include "server/IShopController.h"
#include "server/ISpecialEventScreenController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserCounterController.h"
#include "server/UserFlagsController.h"
#include "server/UserStatusService.h"
#include "shop/FeaturedPlaylist.h"
#include "tracking/ClientLog.h"
#include "tracking/TrackerController.h"
#include "ui/IPictureCache.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonBounceHelper.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

// The single argument is optional: with an empty argument list the screen is created without a
// back button.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PickAPlaylistScreen, "playlists", [](const std::vector<qx::Value>& arguments) {
    const bool back = !arguments.empty() && arguments[0].toBool();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PickAPlaylistScreen>(back));
});
QX_REGISTER_INTERFACE(PickAPlaylistScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(PickAPlaylistScreen, IPageTracking);
QX_REGISTER_INTERFACE(PickAPlaylistScreen, ITipScreen);
QX_REGISTER_INTERFACE(PickAPlaylistScreen, IDestroyable);

namespace qx {

namespace {

constexpr const char* EMPTY_OFFER_MESSAGE = "No playlists were offered on PaP screen";
constexpr const char* PICK_APLAYLIST_SCREEN_PROMO_FEATURED_PLAYLIST = "featured_playlist";

// Without a translation manager the key itself is returned, so callers still have text to show.
std::string pickAPlaylistScreenTranslate(const std::string& key) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key) : key;
}

bool isVip() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

ScreenManager* pickAPlaylistScreenScreens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

// Null as soon as one link of the chain is absent; playReplay() treats that like a video that
// failed.
IVideoRewardManager* pickAPlaylistScreenVideoNetwork() {
    auto registry = NativeServiceRegistry::instance();
    auto service = registry ? registry->videoService() : nullptr;
    return service ? service->videoRewardManager() : nullptr;
}

// Both kinds of game keep their own model, so the state machine's actual type decides where it is
// read. Null when neither kind is running, which callers have to check.
PvPModelPtr runningGameModel() {
    QuizController* quiz = QuizController::instance();
    const auto machine = quiz ? quiz->stateMachine() : nullptr;
    if (auto pvp = std::dynamic_pointer_cast<PvpMachine>(machine)) return pvp->pvpModel();
    if (auto practice = std::dynamic_pointer_cast<PracticeModeMachine>(machine)) return practice->pvpModel();
    return nullptr;
}

}  // namespace

// Both listeners hang on _lifetime rather than _buildLife, because onRemoved() ends the latter and
// the screen must still notice being put back on stage. The target check ignores events that
// concern another display object, which would otherwise rebuild or empty the whole screen.
PickAPlaylistScreen::PickAPlaylistScreen(bool shouldDisplayBackButton) : _shouldDisplayBackButton(shouldDisplayBackButton) {
    addEventListener(
        DisplayEventType::ADDED_TO_STAGE,
        [this](Event& event) {
            if (event.target() == this) build();
        },
        _lifetime);
    addEventListener(
        DisplayEventType::REMOVED_FROM_STAGE,
        [this](Event& event) {
            if (event.target() == this) onRemoved();
        },
        _lifetime);
}

// Covers a screen that goes away without destroy(); after destroy() the callback is already null
// and nothing is unregistered twice.
PickAPlaylistScreen::~PickAPlaylistScreen() {
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
}

// All conditions must hold together. With the counter at 2 the tip is not due; at 3 it is,
// provided that the more-playlists button was never used, the third quiz is not marked complete,
// the shuffle tip is complete and this screen has not displayed the shuffle tip itself.
bool PickAPlaylistScreen::willDisplayTip() const {
    return UserCounterController::instance().getCounterValue(COUNTER_PVP_QUIZZES_PLAYED) >= PICK_A_PLAYLIST_COUNTER_MIN &&
           !UserStatusService::hasUserClickedOnGetMorePlaylists() && !UserStatusService::isThirdPvpQuizComplete() &&
           UserStatusService::isShuffleTipComplete() && !_didDisplayShuffleTip;
}

bool PickAPlaylistScreen::shouldHide4thSlot() const {
    return !UserStatusService::isPickAPlaylistTipComplete() || willDisplayTip();
}

// Only an active status that has a quiz gives a context; without a tracker the context still
// exists but carries no game id.
std::optional<PageViewTrackingContext> PickAPlaylistScreen::getTrackingContext() const {
    PvPController* pvp = PvPController::instance();
    const PvPStatusPtr active = pvp ? pvp->getActivePvpStatus() : nullptr;
    if (!active || !active->getQuiz()) return std::nullopt;
    TrackerController* tracker = TrackerController::instance();
    return PageViewTrackingContext(tracker ? tracker->getGameId() : std::nullopt);
}

// The view can go on holding a slot that has left the content, for example after createContent()
// emptied it, so the parent is compared before the slot counts as present. Null also covers a view
// of another type and no view at all.
FourthSlotButtonPtr PickAPlaylistScreen::fourthSlot() const {
    auto* view = dynamic_cast<RegularPickAPlaylistView*>(_view.get());
    const FourthSlotButtonPtr& slot = view ? view->fourthSlot() : nullptr;
    return slot && _content && slot->parent() == _content.get() ? slot : nullptr;
}

// --- Building

void PickAPlaylistScreen::build() {
    // Drops the orientation and row listeners of the previous build before new ones are added;
    // otherwise one rotation could trigger several rebuilds.
    _buildLife.end();
    // 1.
    OrientationChangeListener::orientationChanged().addOnce([this] { onOrientationChanged(); }, _buildLife);
    // 2.
    removeChildren();
    _listItems.clear();
    // Content and view are made new as a pair: the view receives this very sprite, and
    // fourthSlot() later compares the slot's parent with it.
    _content = std::make_shared<Sprite>();
    _view = std::make_shared<RegularPickAPlaylistView>(_content);
    if (Stage* s = stage()) s->setColor(BACKGROUND_COLOR);
    // 3.
    Guard guard = _lifetime.guard();
    _view->createHeader(_shouldDisplayBackButton, [guard] {
        if (!guard.expired()) PickAPlaylistUtil::onBackClick();
    });
    _header = _view->header();
    // Moves the header below the top inset; fitContent() adds the same inset when it places the
    // content under the header.
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    addChild(_header);
    // 4.
    createContent(shouldHide4thSlot());
    addChild(_content);
    // 5.
    _view->checkToasts(_view->headerHeight());
    // 6.
    showOverlayIfDue();
    // 7.
    if (DeviceUtil::isTablet()) relayHeaderOnTablet();
    // 8.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = nullptr;
    if (_shouldDisplayBackButton) {
        // The callback is kept in a member because unregistering needs the same pointer that was
        // registered. It captures the guard and not the screen, so a late press after the screen's
        // end does nothing.
        _backCallback = std::make_shared<const std::function<void(Event&)>>([guard](Event&) {
            if (!guard.expired()) PickAPlaylistUtil::onBackClick();
        });
        NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    }
    // 9.
    if (!_packChanged.connected())
        if (IPowerupPackController* packs = IPowerupPackController::installed())
            if (Signal<>* changed = packs->packChangedSignal()) _packChanged = changed->add([this] { updatePickButton(); }, _lifetime);
    // 10.
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                    SAFE_AREA_COLOR));
    // 11.
    showVipVsChooseIfDue();
}

// Centres the header, then stretches only its background to the stage's edges. Example: stage
// 1000, header 800 wide at scale 2. The header goes to x 100, the background becomes 500 wide in
// header units and starts at -50, which is stage 0. If it started at 0 before, moved is 50.
void PickAPlaylistScreen::relayHeaderOnTablet() {
    const double stageWidth = UIUtils::stageWidth();
    const double scale = _header->scaleX();
    _header->setX((stageWidth - _header->width()) / 2);
    // An empty header has no background to stretch, and the scale is a divisor below.
    if (_header->numChildren() == 0 || scale <= 0) return;
    auto background = _header->getChildAt(0);
    const double before = background->x();
    background->setWidth(stageWidth / scale);
    background->setX(-_header->x() / scale);
    const double moved = before - background->x();
    // The back button goes left and the coins go right by the distance the background's left edge
    // moved, so both keep their gap to the strip's ends.
    if (auto back = _header->getChildByName("backButton")) back->setX(back->x() - moved);
    if (auto coins = _header->getChildByName("coins")) coins->setX(coins->x() + moved);
    auto title = _header->getChildByName("headerText");
    if (!title) return;
    // The title, centred on the strip, takes the room the wider strip leaves between the back
    // button and the coins, keeping the gaps it has to them.
    const double centre = background->x() + background->width() / 2;
    const double left = title->x() - moved;
    const double right = title->x() + title->width() + moved;
    // The smaller side wins so that the title stays centred. Example: background -50 to 450 gives
    // centre 200; a title from 100 to 300 with moved 50 may reach from 50 to 350, so half is 150.
    // That exceeds its present half width of 100, and the title is refitted into 50 to 350.
    const double half = std::min(centre - left, right - centre);
    if (half > title->width() / 2) _view->fitTitle(centre - half, centre + half);
    else title->setX(centre - title->width() / 2);
}

// The listener fires once, and build() registers the next one. A rebuild replaces the whole
// layout, so a challenge tip that was showing is added again on top of the new one.
void PickAPlaylistScreen::onOrientationChanged() {
    if (!stage()) return;
    build();
    if (_showingFirstChallengeTip || _showingSecondChallengeTip)
        if (ISpecialEventScreenController* events = ISpecialEventScreenController::installed()) events->readdTip();
}

void PickAPlaylistScreen::showOverlayIfDue() {
    _overlay.reset();
    if (!willDisplayTip()) return;
    if (isVip()) {
        // A VIP never sees this overlay; the step is recorded as complete instead.
        UserStatusService::setThirdPvpQuizComplete();
        return;
    }
    // Needs the footer and the content scale that createContent() has just produced, and is added
    // after the content so that it lies above it.
    _overlay = std::make_shared<FTUEPickPlaylistOverlay>(_footer ? _footer->moreGenreButton() : nullptr, _content->scaleX());
    addChild(_overlay);
}

// --- Content

void PickAPlaylistScreen::createContent(bool without4thSlot) {
    // 1.
    if (!_content || !_view) return;
    _content->removeChildren();
    // Back to scale 1 before anything is measured, since fitContent() works out the scale from the
    // unscaled size.
    _content->setScaleX(1);
    _content->setScaleY(1);
    _listItems.clear();
    // 2.
    QuizController* quiz = QuizController::instance();
    _currentGenres = quiz ? quiz->getShuffledGenres() : std::vector<GenrePtr>{};
    // 3.
    _slotRemoval.disconnect();
    // Stops a countdown left from an earlier fill, which would otherwise refill the content once
    // more.
    _slotRefillFrames.disconnect();
    double y = ITEM_MARGIN_BOTTOM;
    if (!without4thSlot) {
        _slotRemoval = _view->remove4thSlot().addOnce(
            [this] {
                _framesToRefill = SLOT_REFILL_FRAMES;
                _slotRefillFrames = Loop::current().enterFrame().add(
                    [this] {
                        // Counts 5 down to 0: four frames return here with 4, 3, 2 and 1 left, and
                        // the fifth does the refill. Disconnecting first keeps the refill from
                        // repeating on the next frame.
                        if (--_framesToRefill > 0) return;
                        _slotRefillFrames.disconnect();
                        createContent(true);
                    },
                    _lifetime);
            },
            _lifetime);
        Guard guard = _lifetime.guard();
        // The returned value is the y where the first row starts; without the slot the rows start
        // at the top margin.
        y = _view->createFeatureContent([this, guard](const DisplayObjectPtr& target) {
            if (!guard.expired()) onClickFeaturedButton(target);
        });
    }
    // 4.
    if (_currentGenres.empty()) {
        // An empty offer leaves nothing to choose, so it is logged and the quiz is cancelled. The
        // return skips the footer and the fit.
        if (TrackerController* tracker = TrackerController::instance())
            tracker->clientLog(ClientLog(LogLevel::WARN, 0, EMPTY_OFFER_MESSAGE, "PickAPlaylistScreen.createContent"));
        if (IGameHost* game = IGameHost::installed()) game->cancelQuizAndGoBackHome(true);
        return;
    }
    // 5.
    for (const GenrePtr& genre : _currentGenres) {
        auto item = std::make_shared<PickAPlaylistListItem>(genre);
        // The row takes taps as one object; its inner clips do not become targets.
        item->setMouseChildren(false);
        // The listener is stored on the item itself, so a strong pointer in it would keep the item
        // alive in a cycle.
        std::weak_ptr<PickAPlaylistListItem> weak = item;
        item->addEventListener(
            MouseEvent::CLICK,
            [this, weak] {
                if (auto tapped = weak.lock()) onClickGenreButton(tapped);
            },
            _buildLife);
        ButtonHelper::setupTintHitState(item);
        item->setY(y);
        _content->addChild(item);
        _listItems.push_back(item);
        // Example without the slot, with three rows 150 high: they stand at 30, 210 and 390, and y
        // ends at 570. The footer then goes to 560 after the lift, or to 570 for an early user.
        y += item->height() + ITEM_MARGIN_BOTTOM;
        // Tied to _pictureObserver, which lasts until destroy() and not just for one build, so a
        // picture may arrive after its row has been replaced.
        Guard guard = _pictureObserver.guard();
        const std::optional<std::string> address =
            item->loadPicture([this, guard](const BitmapDataPtr& picture, const DisplayObjectPtr& cover) {
                if (!guard.expired()) renderPlaylistPicture(picture, cover);
            });
        if (address) {
            if (IPictureCache* cache = IPictureCache::installed()) cache->addFileLoaderObserver(*address, _pictureObserver.guard());
            // Remembered so that destroy() can remove the observer; the set holds an address
            // shared by two rows only once.
            _picUrls.insert(*address);
        }
    }
    // 6.
    y -= FOOTER_LIFT;
    // Measured before the footer is added: fitContent() centres the rows by this width and then
    // centres the footer separately, so a wider footer does not push the rows aside.
    _contentWidth = _content->width();
    makeFooter(y);
    fitContent();
    updatePickButton();
}

// The footer is made anew on each fill, so the visibility of the old footer and its more-playlists
// button is carried over. The very first footer starts with both visible. onRemoved() keeps
// _footer, which lets this state survive a trip off the stage too.
void PickAPlaylistScreen::makeFooter(double y) {
    const bool footerVisible = !_footer || _footer->visible();
    const bool moreVisible = !_footer || _footer->moreGenreButton()->visible();
    Guard guard = _lifetime.guard();
    _footer = _view->createFooter([this, guard] {
        if (!guard.expired()) onClickShop();
    });
    _footer->setVisible(footerVisible);
    _footer->moreGenreButton()->setVisible(moreVisible);
    _footer->setY(y + (UserCategory::isEarly() ? EARLY_FOOTER_DROP : 0));
    _content->addChild(_footer);
}

// Takes the smaller of the height and width scales. Example: a 1024 by 768 tablet is measured as
// 768 by 1024. With a header of 100 at scale 1 and content 590 by 960, height gives 864 / 960 =
// 0.9 and width 708 / 590 = 1.2, so the scale is 0.9. A tablet keeps its first positive scale, so
// turning it does not resize the rows; elsewhere the scale is worked out on each call.
void PickAPlaylistScreen::fitContent() {
    const bool tablet = DeviceUtil::isTablet();
    const double stageWidth = UIUtils::stageWidth();
    // 1. to 3.
    if (!(tablet && _calculatedScale > 0)) {
        double width = stageWidth;
        double height = UIUtils::stageHeight();
        if (tablet && width > height) std::swap(width, height);
        const double contentHeight = _content->height();
        const double contentWidth = _content->width();
        // Content without height or width would divide by zero, so that direction counts as scale
        // 1.
        const double byHeight = contentHeight > 0 ? (height - _view->headerHeight() - FIT_MARGIN * _header->scaleY()) / contentHeight : 1;
        const double byWidth = contentWidth > 0 ? (width - FIT_MARGIN * _header->scaleX()) / contentWidth : 1;
        _calculatedScale = std::min(byHeight, byWidth);
    }
    // 4.
    _content->setScaleX(_calculatedScale);
    _content->setScaleY(_calculatedScale);
    _content->setX((stageWidth - _contentWidth * _calculatedScale) / 2);
    _content->setY(MobileDeviceUtil::getPossibleTopOffset() + _view->headerHeight());
    if (_footer && _calculatedScale > 0) {
        const Rectangle own = _footer->getBounds(_footer.get());
        // Converts the stage's middle into content units and puts the footer's own middle there.
        // Example: stage 1000, content at x 100 with scale 0.5 gives (500 - 100) / 0.5 = 800; a
        // footer whose bounds start at 0 and are 600 wide goes to x 500.
        _footer->moveToX((stageWidth / 2.0 - _content->x()) / _calculatedScale - own.x - own.width / 2);
    }
}

void PickAPlaylistScreen::renderPlaylistPicture(const BitmapDataPtr& picture, const DisplayObjectPtr& cover) {
    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(cover);
    // A failed picture returns before anything is hidden, so the cover keeps what it showed.
    if (!picture || !holder) return;
    // The previous children are hidden, not removed, and the picture is added above them.
    for (const auto& child : holder->children()) child->setVisible(false);
    auto bitmap = std::make_shared<Bitmap>(picture, true);
    bitmap->setWidth(PickAPlaylistListItem::PICTURE_SIZE);
    bitmap->setHeight(PickAPlaylistListItem::PICTURE_SIZE);
    holder->addChild(bitmap);
    // The row is found by its cover. For a picture that arrives after its row was replaced, no
    // item matches and no clip is stopped.
    for (const auto& item : _listItems)
        if (item->getPicHolder() == holder) item->row()->stop();
}

// --- Leaving

void PickAPlaylistScreen::onRemoved() {
    // Runs on leaving the stage and again from destroy(), so each step has to tolerate being
    // repeated; _content is already null the second time. The view, header and footer members stay
    // set.
    _buildLife.end();
    completeTipFuture();
    _slotRemoval.disconnect();
    _slotRefillFrames.disconnect();
    _listItems.clear();
    if (_content) _content->removeChildren();
    _content.reset();
    removeChildren();
    _overlay.reset();
}

// The final end of the screen, unlike onRemoved(), which allows another build. Picture observers
// are removed first, while the guard they were registered with is still live.
void PickAPlaylistScreen::destroy() {
    // 1.
    if (_buttonBounceHelper) _buttonBounceHelper->dispose();
    _buttonBounceHelper.reset();
    // 2.
    if (IPictureCache* cache = IPictureCache::installed())
        for (const std::string& address : _picUrls) cache->removeFileLoaderObserver(address, _pictureObserver.guard());
    _picUrls.clear();
    // From here on, a picture still under way finds its guard expired and is dropped.
    _pictureObserver.end();
    // 3.
    _tipCompletedFuture.reset();
    // 4.
    _packChanged.disconnect();
    // 5.
    if (_shouldPingPowerupPack) {
        // Cleared before the call, so a second destroy() does not ping again.
        _shouldPingPowerupPack = false;
        if (IPowerupPackController* packs = IPowerupPackController::installed()) packs->pingPowerupOffer();
    }
    // 6.
    onRemoved();
    if (_view) _view->destroy();
    _view.reset();
    _powerUpHelper.reset();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    // Null tells the destructor that there is nothing left to unregister.
    _backCallback = nullptr;
}

// --- Picks

void PickAPlaylistScreen::reportSlotPass() {
    // Picking an ordinary row counts as passing over the playlist in the fourth slot. Nothing is
    // reported when no playlist was displayed there; a slot type other than the free trial, or
    // none, is reported as an again-pass.
    FourthSlotRecoController* reco = FourthSlotRecoController::instance();
    if (!reco || !reco->displayedPlaylistId()) return;
    const bool trial = reco->displayedSlotType() == std::optional<std::string>(FourthSlotRecoController::FOURTH_SLOT_TRY_FOR_FREE);
    reco->getNext(trial ? IFourthSlotRecoController::PLAYLIST_ACTION_TRIAL_PASS : IFourthSlotRecoController::PLAYLIST_ACTION_AGAIN_PASS,
                  *reco->displayedPlaylistId());
}

void PickAPlaylistScreen::onClickGenreButton(const PickAPlaylistListItemPtr& item) {
    UIUtils::playClick();
    reportSlotPass();
    PickAPlaylistUtil::startQuizWithPlaylist(item->id(), nullptr, false);
}

void PickAPlaylistScreen::onClickFeaturedButton(const DisplayObjectPtr& target) {
    // Looked up at the time of the tap: the slot may have left the content since the handler was
    // made, and then the tap is ignored.
    const FourthSlotButtonPtr slot = fourthSlot();
    if (!slot || !slot->playlist()) return;
    UIUtils::playClick();
    const PlaylistPtr playlist = slot->playlist();
    switch (slot->form()) {
        case FourthSlotButton::Form::Replay:
            playReplay(slot);
            return;
        case FourthSlotButton::Form::FreeTrial: {
            // The running game is marked as a trial before the quiz starts with the playlist. With
            // no game of either kind the mark is skipped and the start still goes ahead.
            if (PvPModelPtr model = runningGameModel()) model->setIsTrialPickPlaylist(true);
            PickAPlaylistUtil::startQuizWithPlaylist(playlist->getId(), nullptr, false);
            if (IShopController* shop = IShopController::installed())
                shop->setPlaylistToTry(FeaturedPlaylist::createFromPlaylist(*playlist, false, 0));
            return;
        }
        case FourthSlotButton::Form::Card:
            // A card has two states: it sells the playlist until buyFromCard() succeeds and turns
            // it into a play control, after which a tap lands here.
            if (slot->isPlayControl()) {
                PickAPlaylistUtil::startQuizWithPlaylist(playlist->getId(), nullptr, false);
                if (TrackerController* tracker = TrackerController::instance()) {
                    tracker->promoAction(PromoTypeTracking::PLAYLIST_PROMOTION, "purchase", "click");
                    tracker->discoverPlaylist("4thslot_purchase", playlist->getId(), "purchase");
                }
                return;
            }
            buyFromCard(slot, target);
            return;
    }
}

void PickAPlaylistScreen::playReplay(const FourthSlotButtonPtr& slot) {
    // Copied as a string, so the callbacks below do not depend on the slot still existing when the
    // video ends.
    const std::string playlistId = slot->playlist()->getId();
    FourthSlotRecoController* reco = FourthSlotRecoController::instance();
    if (reco) reco->getNext(IFourthSlotRecoController::PLAYLIST_ACTION_AGAIN_PICK, reco->displayedPlaylistId().value_or(playlistId));
    IVideoRewardManager* videos = pickAPlaylistScreenVideoNetwork();
    // Without a video network an already failed future stands in, so the error path below handles
    // both cases.
    FuturePtr video = videos ? videos->playVideo() : Future::failed(Value(std::string()));
    Guard guard = _lifetime.guard();
    video->onSuccess([guard, playlistId] {
        if (guard.expired()) return;
        const auto start = [playlistId] {
            PickAPlaylistUtil::startQuizWithPlaylist(playlistId, nullptr, false);
            if (TrackerController* tracker = TrackerController::instance())
                tracker->promoAction(PromoTypeTracking::REWARDED_VIDEO, PICK_APLAYLIST_SCREEN_PROMO_FEATURED_PLAYLIST, "completed");
        };
        IVideoRewardManager* network = pickAPlaylistScreenVideoNetwork();
        // The video can succeed while the ad still covers the game. The quiz then waits for the ad
        // to close; otherwise it starts at once.
        if (!network || !network->isAdShowing()) {
            start();
            return;
        }
        // The listener has to disconnect itself, but its connection exists only after
        // registration; the shared holder is captured first and filled afterwards.
        auto once = std::make_shared<Connection>();
        *once = network->addEventListener(AdEvent::AD_WAS_CLOSED, [once, start, guard] {
            once->disconnect();
            if (!guard.expired()) start();
        });
    });
    video->onError([this, guard](const Value& message) {
        // After destroy() there is no view to refill. Otherwise the slot's content is created
        // again with a working tap handler before the error popup is shown.
        if (guard.expired() || !_view) return;
        _view->createFeatureContent([this, guard](const DisplayObjectPtr& target) {
            if (!guard.expired()) onClickFeaturedButton(target);
        }, true);
        if (ScreenManager* manager = pickAPlaylistScreenScreens()) manager->showErrorPopup(pickAPlaylistScreenTranslate("REWARDED_VIDEO_ERROR_TITLE"), message.toText());
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoAction(PromoTypeTracking::REWARDED_VIDEO, PICK_APLAYLIST_SCREEN_PROMO_FEATURED_PLAYLIST, "errored");
    });
}

void PickAPlaylistScreen::buyFromCard(const FourthSlotButtonPtr& slot, const DisplayObjectPtr& tapped) {
    // 1.
    const GenrePtr genre = Genre::createFromPlaylist(*slot->playlist());
    // 2.
    if (IShopController* shop = IShopController::installed()) shop->setProposeToPlayWithTheBoughtPlaylist(true);
    // 3.
    IPlaylistPurchaseManager* purchases = IPlaylistPurchaseManager::installed();
    if (!purchases) return;
    FuturePtr bought = purchases->makePlaylistPurchaseWithFuture(genre, "gameStart", "playlistSuggestion", "pickAPlaylist");
    // 4. The playlist is owned now: the card only plays it (selling it again would fail).
    std::weak_ptr<FourthSlotButton> weakSlot = slot;
    // A purchase can outlast the card, and weak pointers do not keep it alive for that. The card
    // and the tapped object are checked separately, so the card may receive null for the latter.
    std::weak_ptr<DisplayObject> weakTapped = tapped;
    bought->onSuccess([weakSlot, weakTapped] {
        if (auto card = weakSlot.lock()) card->becomePlayControl(weakTapped.lock());
    });
}

// --- The more-playlists button

void PickAPlaylistScreen::onClickShop() {
    // 1.
    Value count = Value();
    if (auto user = SessionProxy::instance().getUser()) count = user->getFlagValue(FLAG_NUM_GET_MORE_PLAYLISTS_CLICK);
    // A missing or non-numeric flag counts as 0, so the first click gives 1. Clicks 10, 20 and so
    // on bring a non-VIP player the interstitial instead of the shop. The test for n > 0 matters
    // for a stored -1: it gives 0, which is also divisible by 10.
    const int n = (count.isNumber() ? static_cast<int>(count.toInt()) : 0) + 1;
    UserFlagsController::instance().setFlag(FLAG_NUM_GET_MORE_PLAYLISTS_CLICK, Value(n));
    UserStatusService::setUserClickedOnGetMorePlaylists();
    // 2.
    if (!isVip() && n > 0 && n % VIP_VS_LIMITED_PLAYLISTS_EVERY == 0) {
        IInterstitialController* interstitials = IInterstitialController::installed();
        FuturePtr choice = interstitials ? interstitials->showVIPVsLimitedPlaylistsInterstitial() : nullptr;
        // Declined: the playlist shop after all.
        if (choice)
            choice->onError([] {
                if (IShopController* shop = IShopController::installed()) shop->openPlaylistShop(SHOP_REFERENCE);
            });
        return;
    }
    // 3.
    UIUtils::playClick();
    if (IShopController* shop = IShopController::installed()) shop->openPlaylistShop(SHOP_REFERENCE);
}

}  // namespace qx
