// The home screen's page: drawing it, laying it out after data changes, and following the
// page scroller with the carousel, the top bar, the refresh banner and the visible rows.
#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "home/HomePullToRefresh.h"
#include "home/HomeScreen.h"
#include "home/HomeScreenTransition.h"
#include "home/NewPvpListElement.h"
#include "home/PvpDownStatus.h"
#include "home/PvpList.h"
#include "home/PvpListContainer.h"
#include "home/PvpListNotification.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "opponents/FriendsHomeList.h"
#include "opponents/PlayingFacebookFriendElement.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/UserFlagsController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

// The two touchable ends of the top bar.
constexpr double TOP_BAR_HIT_WIDTH = 100;
constexpr double TOP_BAR_HIT_HEIGHT = 80;
// The right area covers x 540 to 640, inside the profile end that starts at TOP_BAR_PROFILE_MIN_X
// (530); the left one covers 0 to 100, up to TOP_BAR_COINS_MAX_X.
constexpr double TOP_BAR_RIGHT_HIT_X = 540;
constexpr const char* TOP_BAR_HIT_LEFT = "hitAreaLeft";
constexpr const char* TOP_BAR_HIT_RIGHT = "hitAreaRight";
constexpr std::uint32_t SAFE_AREA_COLOR = 0x20A7FC;

// The fill has alpha 0, so nothing is seen, yet the shape still has an area that can take touches.
std::shared_ptr<Shape> transparentRect(const char* name, double x) {
    auto shape = std::make_shared<Shape>();
    shape->setName(name);
    shape->graphics().beginFill(0xFFFFFF, 0);
    shape->graphics().drawRect(x, 0, TOP_BAR_HIT_WIDTH, TOP_BAR_HIT_HEIGHT);
    shape->graphics().endFill();
    return shape;
}

// Stops the clip and every clip inside it.
void stopEveryClip(MovieClip& clip) {
    clip.stop();
    for (const DisplayObjectPtr& child : clip.children())
        if (auto inner = std::dynamic_pointer_cast<MovieClip>(child)) stopEveryClip(*inner);
}

// The screen manager showing this screen: the game's, else the one installed.
ScreenManager* screenManager() {
    // The cast gives null when the installed manager is of another type, so callers test the
    // result and then act as if there were no ad banner.
    Game* game = Game::current();
    if (game && game->screenManager()) return game->screenManager().get();
    return dynamic_cast<ScreenManager*>(IScreenManager::installed());
}

}  // namespace

// --- Drawing

void HomeScreen::drawScreen() {
    // 1.
    removeChildren();
    // Only the empty list is made here; its containers are created by updateLayout, which returns
    // early as long as no list exists.
    _pvpList = std::make_unique<PvpList>([](bool) { return std::make_shared<PvpListContainer>(); });
    // 2.
    _carousel->setScaleX(_scale);
    _carousel->setScaleY(_scale);
    // removeChildren only detaches the bar from the screen, so the bar keeps its own children. The
    // look-up by name stops a second drawScreen from adding the areas twice.
    if (!_topAnchor->getChildByName(TOP_BAR_HIT_LEFT)) {
        _topAnchor->addChild(transparentRect(TOP_BAR_HIT_LEFT, 0));
        _topAnchor->addChild(transparentRect(TOP_BAR_HIT_RIGHT, TOP_BAR_RIGHT_HIT_X));
    }
    _topAnchor->setScaleX(_scale);
    _topAnchor->setScaleY(_scale);
    // 3.
    _homePullToRefresh->init(*this);
    // 4.
    addChild(_carousel);
    addChild(_topAnchor);
    // The whole screen moves down by the safe area, so y 0 in here is the lower edge of that area
    // and anything drawn over it needs a negative y.
    setY(MobileDeviceUtil::getPossibleTopOffset());
    _topAnchor->setMouseChildren(false);
    _topAnchor->setCacheAsBitmap(true);
    if (const auto& banner = _homePullToRefresh->refreshBanner()) banner->setY(bannerRaisedY());
    // 5.
    _scrollableContent->setScaleX(_scale);
    _scrollableContent->setScaleY(_scale);
    _scrollableContent->addChild(_topButtons);
    addChild(_scrollableContent);
    // 6.
    prepareTopButtons();
    // 7.
    _scrollController->removeScrollControll();
    _scrollController->setHorizontalScrollingEnabled(false);
    // The scrollable content keeps its children across redraws, so this shape is made and added
    // once.
    if (!_shapeTop) {
        _shapeTop = UIUtils::createPaddingShape(0);
        _scrollableContent->addChild(_shapeTop);
    }
    _scrollController->addScrollControll(
        _scrollableContent, UIUtils::stage(),
        Rectangle{0, 0, static_cast<double>(UIUtils::stageWidth()), static_cast<double>(UIUtils::stageHeight())},
        std::nullopt);
    // The stop event runs the same handler as a scroll. That last pass sees the page at rest, when
    // the rows and the reward button's sparkles may leave their moving state.
    attachScrollListeners(true);
    // 8.
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        const double top = MobileDeviceUtil::getPossibleTopOffset();
        _iphoneXPadding = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), -top, SAFE_AREA_COLOR);
        _iphoneXPadding->setVisible(false);
        addChild(_iphoneXPadding);
        // Runs once, for the first finished slide change. After that the colour is taken anew each
        // time the strip goes from hidden to visible.
        _carouselTransition = _carousel->transitionComplete.addOnce([this] { recolourSafeAreaStrip(); }, _life);
    }
}

void HomeScreen::attachScrollListeners(bool withMotionStopped) {
    _scrollChange = _scrollController->addEventListener(ScrollController::SCROLL_POSITION_CHANGE,
                                                        [this] { onScrollPositionChange(); }, _life);
    _motionStopped.disconnect();
    if (withMotionStopped)
        _motionStopped = _scrollController->addEventListener(ScrollController::MOTION_STOPPED,
                                                             [this] { onScrollPositionChange(); }, _life);
}

// Fills the strip with the colour of one pixel near the top left corner of the current slide.
// SAFE_AREA_COLOR stays when there is no slide or its size cannot make a bitmap.
void HomeScreen::recolourSafeAreaStrip() {
    if (!_iphoneXPadding) return;
    std::uint32_t colour = SAFE_AREA_COLOR;
    if (DisplayObjectPtr slide = _carousel->currentView()) {
        const Rectangle bounds = slide->getBounds(slide.get());
        const int w = static_cast<int>(std::ceil(bounds.width)), h = static_cast<int>(std::ceil(bounds.height));
        // Pixel (1, 1) is the second one in each direction, so the bitmap must be at least 2 by 2.
        if (BitmapData::isValidSize(w, h) && w > 1 && h > 1) {
            BitmapData pixels(w, h, false);
            pixels.draw(*slide);
            colour = pixels.getPixel(1, 1);
        }
    }
    Graphics& g = _iphoneXPadding->graphics();
    g.clear();
    g.beginFill(colour);
    // The negative height draws upwards from y 0: with a top offset of 44 the strip covers -44 to
    // 0, just above the screen's shifted origin.
    g.drawRect(0, 0, UIUtils::stageWidth(), -MobileDeviceUtil::getPossibleTopOffset());
    g.endFill();
}

// --- Tablets

void HomeScreen::centreOnTablets(DisplayObject& object) const {
    // Dividing by the ratio turns the stage width into layout units, and half of what exceeds the
    // default width becomes the left margin. A stage of 1536 at ratio 2 is 768 units; with a
    // default width of 640 the margin is 64.
    object.setX((UIUtils::stageWidth() / UIUtils::widthScaleRatio - UIUtils::DEFAULT_WIDTH) / 2);
}

// --- Laying out

void HomeScreen::updateLayout() {
    ++_layoutCount;
    // 1.
    _needUpdate = false;
    // Reset before the banner is placed, because bannerLoweredY adds the bar's y and a scrolled
    // bar would shift the banner. The scroll is applied to the bar again in step 3.
    _topAnchor->setY(0);
    // 2.
    _topButtons->setY(_isLoadingInBackground ? TOP_BUTTONS_Y + TOP_BUTTONS_OFFSET_FOR_REFRESH : TOP_BUTTONS_Y);
    // During a background load the buttons sit at 340 instead of 230, and the lowered banner uses
    // the room this opens under the carousel.
    if (_isLoadingInBackground) {
        if (auto banner = _homePullToRefresh->makeRefreshBannerVisible(*this)) banner->setY(bannerLoweredY());
    } else if (auto banner = _homePullToRefresh->makeRefreshBannerInvisible(*this)) {
        banner->setY(bannerRaisedY());
    }
    // 3.
    const double scrollY = _scrollController->scrollPosition().y;
    // The scroll position is in the content's unscaled units, so it is scaled for the bar. A
    // pulled page (negative position) leaves the bar at 0.
    if (scrollY > 0) _topAnchor->setY(-scrollY * _scale);
    // 4.
    UIUtils::removeFromParent(_yourTurnContainer);
    UIUtils::removeFromParent(_theirTurnContainer);
    if (!_pvpList) return;
    // Old rows go through releaseRow before new ones are made. _rowHandlers is keyed by raw row
    // address, so a leftover entry could be taken for that of a new row at the same address.
    _pvpList->clean([this](const std::shared_ptr<NewPvpListElement>& row) { releaseRow(row); });
    // 5.
    const bool tablet = DeviceUtil::isTablet();
    _yourTurnContainer = _pvpList->createPvPListYourTurn();
    // With the buttons at 230 the list starts at 230 + 230 + 50 = 510; during a background load it
    // starts at 620.
    _yourTurnContainer->setY(_topButtons->y() + VISIBLE_TOP_BUTTON_HEIGHT + 50);
    // Index 0 puts the list behind everything else on the page, the top buttons included.
    _scrollableContent->addChildAt(_yourTurnContainer, 0);
    if (tablet) centreOnTablets(*_yourTurnContainer);
    // 6.
    _theirTurnContainer = _pvpList->createPvPListTheirTurn();
    _scrollableContent->addChild(_theirTurnContainer);
    // 7.
    const auto yourTurn = std::dynamic_pointer_cast<PvpListContainer>(_yourTurnContainer);
    // The container's type tells whether the player has games to play. It also decides below
    // whether suggestedHeight or the measured height gives the end of this list.
    const bool hasPlayablePvps = yourTurn != nullptr;
    // 8.
    _friendsArea = _friendsHomeList->createFacebookArea(
        hasPlayablePvps, *_scrollableContent, *_scrollController, [this](const DisplayObjectPtr& element) {
            auto* friendElement = dynamic_cast<PlayingFacebookFriendElement*>(element.get());
            if (!friendElement) return;
            // The listener lives on the element, so the raw pointer outlives every call.
            element->addEventListener(
                MouseEvent::CLICK, [this, friendElement] { onSuggestedFriendTap(friendElement->model()); }, _life);
        });
    wireFriendsArea();
    // Over the list above it, whose last row's background reaches into the area's top (its
    // divider, a taller line of its title); a tablet adds the area anew under the list.
    if (_friendsArea && _friendsArea->parent() == _scrollableContent.get()) {
        const int list = _scrollableContent->getChildIndex(_yourTurnContainer);
        // Taking the list's index moves the list down by one, so the area ends directly above it:
        // with the area at 0 and the list at 3, the list becomes 2 and the area 3.
        if (_scrollableContent->getChildIndex(_friendsArea) < list) _scrollableContent->setChildIndex(_friendsArea, list);
    }
    // 9.
    const double areaHeight = _friendsArea ? _friendsArea->height() : 0;
    // The area is placed by its middle. With the list at 510, 400 high, and an area 200 high, y is
    // 910 + 100 - 10 = 1000 and the their-turn list starts at 1000 + 100 + 20 = 1120. Without an
    // area the two results are 900 and 920.
    double y = _yourTurnContainer->y() + (hasPlayablePvps ? yourTurn->suggestedHeight : _yourTurnContainer->height());
    y += areaHeight / 2 - 10;
    if (_friendsArea) _friendsArea->setY(y);
    // 10.
    _theirTurnContainer->setY(y + areaHeight / 2 + 20);
    if (tablet) centreOnTablets(*_theirTurnContainer);
    // 11.
    if (const auto theirTurn = std::dynamic_pointer_cast<PvpListContainer>(_theirTurnContainer)) {
        // Rebuilt in each layout because the end of the their-turn list moves with the number of
        // games; it adds 10 units below that list.
        UIUtils::removeFromParent(_shapeBottom);
        _shapeBottom = UIUtils::createPaddingShape(_theirTurnContainer->y() + theirTurn->suggestedHeight + 10);
        _scrollableContent->addChild(_shapeBottom);
    }
    // 12.
    hideHeadingsUnderBadges();
    // 13.
    updateVisibleCells();
    updateScrollingContentRect();
    // 14. A failed request sets the badge up from the flags already held.
    if (!_userFlagsFetched) {
        // Set before the answer arrives, so a layout that runs meanwhile does not send a second
        // request and sets up the badge directly.
        _userFlagsFetched = true;
        // The result may come after the screen is gone; the guard has then expired and the
        // captured this is not touched.
        UserFlagsController::instance().getFlags()->onResult([this, alive = _life.guard()] {
            if (!alive.expired()) setupNewPartyBadge();
        });
    } else {
        setupNewPartyBadge();
    }
    // 15.
    updateShopButton();
    updateShopNotification();
    // 16.
    _homePullToRefresh->checkRefreshState(*_scrollController);
    // 17.
    onScrollPositionChange();
    // 18.
    cacheAsBitmapTopButtonIfNothingIsPlaying();
    // 19.
    if (_tipNeedsUpdateLayout) _tipNeedsUpdateLayout->dispatch();
    // 20.
    if (!_transition->isTransitionPending()) checkPartyTip();
    // 21.
    _scrollController->invalidateContentCache();
    // Measured at the end, when the lists, the Facebook area and the bottom padding have their
    // final places.
    _scrollController->setContentRect(_scrollController->contentBounds(), true);
}

// --- Scrolling

double HomeScreen::bannerLoweredY() const { return CAROUSEL_HEIGHT * _carousel->scaleY() + _topAnchor->y(); }

// Raised, the banner's bottom edge lies where its top edge lies when lowered. At scale 1 with the
// bar at 0 and a banner 80 high, lowered is 260 and raised is 180. Without a banner both values
// are equal.
double HomeScreen::bannerRaisedY() const {
    const auto& banner = _homePullToRefresh->refreshBanner();
    return bannerLoweredY() - (banner ? banner->height() : 0);
}

// Either condition is enough, so a page still coasting at a speed of 0.05 already counts as
// stopped.
bool HomeScreen::isPageStopped() const {
    return _scrollController->movementStopped() || std::abs(_scrollController->speed().y) < STOPPED_SPEED;
}

// Fits the viewport between the safe area and the ad banner. On a phone with a stage height of
// 1136, offsets of 44 and 34 and scale 1, the height is 1136 - 44 - 34 - 96 = 962; without an ad
// banner it is 1092.
void HomeScreen::updateScrollingContentRect() {
    _scrollController->invalidateContentCache();
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    ScreenManager* screens = screenManager();
    const bool banner = screens && screens->shouldDisplayBanner();
    double height = UIUtils::stageHeight() - top - (banner ? MobileDeviceUtil::getPossibleBottomOffset() : 0);
    if (banner) height -= ADS_BANNER_HEIGHT() * _scale;
    const Rectangle viewport{0, top, static_cast<double>(UIUtils::stageWidth()), height};
    const std::optional<Rectangle> current = _scrollController->containerViewport();
    // Only the height is compared. An unchanged viewport is left alone, so that an ordinary layout
    // does not disturb a scroll in progress.
    if (current && current->height == viewport.height) return;
    const Point position = _scrollController->scrollPosition();
    _scrollController->setContainerViewport(viewport);
    // Puts the page back where it was before the viewport changed.
    if (position.y != 0) _scrollController->scrollTo(position);
}

void HomeScreen::updateVisibleCells() {
    if (!_pvpList) return;
    // The scroll position is in content units and the content's y in screen units, so the first is
    // scaled before they are added.
    const double base = _scale * _scrollController->scrollPosition().y + _scrollableContent->y();
    _pvpList->updateVisibleCell(
        base, isPageStopped(), [this](const std::shared_ptr<NewPvpListElement>& row) { addRowHandlers(row); },
        [this](const std::shared_ptr<NewPvpListElement>& row) { releaseRow(row); });
}

void HomeScreen::onScrollPositionChange() {
    // Positive when scrolled down, negative when pulled past the top. Step 6 shifts this copy, so
    // the steps before it see the real position and those after it the shifted one.
    double y = _scrollController->scrollPosition().y;
    const double r = UIUtils::widthScaleRatio;
    const bool ready = !_homePullToRefresh->isLoading();
    const MovieClipPtr& banner = _homePullToRefresh->refreshBanner();
    // 1. Nothing animates while the page moves (Android).
    if (USE_BITMAP_OPTIMIZATION()) stopAnimationsWhileMoving();
    // 2. The carousel follows the page up, never below its place.
    _carousel->setY(ready ? std::min(0.0, -y * r) : std::min(0.0, SCROLL_OFFSET_FOR_REFRESH - y * r));
    // 3.
    if (banner) {
        // While a refresh loads, the banner hangs on the carousel's bottom edge. With both scales
        // 1 and y -50, the carousel is at -60 and the banner at 200; at y -110 they are back at 0
        // and 260.
        double anchor = bannerLoweredY();
        double target = _carousel->y() + CAROUSEL_HEIGHT * _carousel->scaleY();
        if (ready && !_isLoadingInBackground) {
            anchor = bannerRaisedY();
            target = anchor - y * r;
            banner->setVisible(y < 0);
        }
        // The smaller value lets the banner move up with the page but never below its anchor. For
        // a pull, runPullGesture then places it again.
        banner->setY(std::min(anchor, target));
    }
    // 4.
    if (!_isLoadingInBackground && ready) runPullGesture(y);
    // 5. The button stays as it is while its own scroll runs.
    if (_forcingScroll && y == 0) _forcingScroll = false;
    // On its way to the top the page still passes positions above the threshold, which would bring
    // back the button that the tap has just hidden.
    if (!_forcingScroll) {
        if (y >= SCROLL_TO_TOP_BTN_THRESHOLD)
            showScrollToTopButton();
        else
            hideScrollToTopButton();
    }
    // 6.
    if (!ready) y += LOADING_OFFSET;
    // 7.
    if (y >= 0)
        _topAnchor->setY(-y * _scale);
    else if (_topAnchor->y() < 0)
        _topAnchor->setY(0);
    // 8.
    if (_isLoadingInBackground && banner) {
        // Has to follow step 7, since bannerLoweredY depends on the bar's y. It replaces the place
        // given in step 3.
        banner->setY(bannerLoweredY());
        banner->setVisible(true);
    }
    // 9.
    ScreenManager* screens = screenManager();
    const bool adBanner = screens && screens->bannerIsDisplayed();
    // The carousel is hidden once it has also left the safe area above the screen's origin: at
    // ratio 1 with a top offset of 44 the limit is -304.
    const double hiddenAt = -CAROUSEL_HEIGHT * r - MobileDeviceUtil::getPossibleTopOffset() -
                            (adBanner ? MobileDeviceUtil::getPossibleBottomOffset() : 0);
    _carousel->setVisible(_carousel->y() > hiddenAt);
    // 10. Scrolling ends a row's press highlight.
    updateVisibleCells();
    _pvpDownStatus->cancelTimer();
    // 11. The notch takes the colour of the slide that scrolls under it.
    if (_iphoneXPadding) {
        // While a refresh loads, y already includes LOADING_OFFSET, so a page resting at -100
        // counts as being at the top.
        if (y > 0) {
            // The slide is drawn into a bitmap only when the strip appears, not on every scroll
            // event. Autoscroll is stopped below, so the slide does not change by itself and the
            // colour still fits.
            if (!_iphoneXPadding->visible()) recolourSafeAreaStrip();
            _iphoneXPadding->setVisible(true);
            _carousel->stopAutoscroll();
        } else {
            _iphoneXPadding->setVisible(false);
            if (!_carousel->isAutoScrolling()) _carousel->startAutoscroll();
        }
    }
}

void HomeScreen::stopAnimationsWhileMoving() {
    // Stricter than isPageStopped: a page coasting at 0.05 counts as stopped there but as moving
    // here. Animations start again only when the movement has ended and the speed is low.
    const bool moving = !_scrollController->movementStopped() || std::abs(_scrollController->speed().y) >= STOPPED_SPEED;
    auto reward = std::dynamic_pointer_cast<MovieClip>(_topButtons->getDescendant("partyRewardBtn"));
    const bool rewardShown = reward && reward->visible();
    auto sparkle = [&](const char* name) {
        return reward ? std::dynamic_pointer_cast<MovieClip>(reward->getChildByName(name)) : nullptr;
    };
    if (moving) {
        auto first = sparkle("sparkle0");
        // A playing first sparkle marks a button that is not frozen yet, so the caching is done
        // once per movement.
        if (rewardShown && first && first->isPlaying()) {
            stopEveryClip(*reward);
            reward->setCacheAsBitmap(true);
        }
        // Catches what the step above leaves running: a hidden reward button, or one whose own
        // timeline plays while its first sparkle does not.
        if (reward && (reward->isPlaying() || (first && first->isPlaying()))) {
            stopEveryClip(*reward);
        }
        // Cleared badges are not played again when the page stops; the else branch restarts the
        // sparkles alone.
        for (PvpListNotification* badge : {_partyNotification.get(), _shopNotification.get(), _newNotification.get()})
            if (badge->isPlaying()) badge->clear();
    } else if (rewardShown) {
        for (const char* name : {"sparkle0", "sparkle1"})
            if (auto s = sparkle(name)) s->play();
        reward->setCacheAsBitmap(false);
    }
}

void HomeScreen::runPullGesture(double y) {
    if (y >= 0) return;
    const MovieClipPtr& banner = _homePullToRefresh->refreshBanner();
    if (!banner) return;
    // 1.
    if (y > PULL_START) releaseTopButtonPress();
    // 2. The banner's unscaled height, and 45 more.
    const double scaleY = banner->scaleY() > 0 ? banner->scaleY() : 1;
    // Both sides are in content units, hence the unscaled height; a scale of 0 or less is read as
    // 1 to keep the division valid. A banner 120 high at scale 1.5 gives -80 - 45 = -125, so a
    // pull to -100 asks for more and one to -130 can be released.
    const double threshold = -(banner->height() / scaleY) - PULL_RELEASE_MARGIN;
    if (y > threshold) {
        // 3.
        _homePullToRefresh->setText("PULL_TO_REFRESH");
        // The banner comes down slower than the page: from a raised place of 180, a pull of 50
        // puts it at 210.
        banner->setY(bannerRaisedY() + std::abs(y) * REFRESH_BANNER_PARALLAX_RATIO);
    } else {
        // 4. Only once the finger has left the screen.
        _homePullToRefresh->setText("RELEASE_TO_REFRESH");
        banner->setY(bannerLoweredY());
        if (!_scrollController->touchingScreen()) startRefresh();
    }
}

void HomeScreen::startRefresh() {
    _homePullToRefresh->initiateRefresh([this](const MovieClipPtr& banner) {
        _scrollController->invalidateContentCache();
        if (std::optional<Rectangle> bounds = _scrollController->contentBounds()) {
            // The offset is negative, so the bounds grow upwards and the bottom edge stays: y 0
            // and height 2000 become -110 and 2110. This lets the page rest below its normal top
            // while the banner shows.
            bounds->y += SCROLL_OFFSET_FOR_REFRESH;
            bounds->height -= SCROLL_OFFSET_FOR_REFRESH;
            _scrollController->setContentRect(bounds, true);
        }
        if (banner) banner->setY(bannerLoweredY());
        cacheAsBitmapTopButtonIfNothingIsPlaying();
    });
}

// --- The scroll-to-top button

void HomeScreen::showScrollToTopButton() {
    // Made on first use and kept after hiding, so later calls only slide the same clip in again.
    if (!_scrollToTopBtn) {
        _scrollToTopBtn = ClipLibrary::instance().create(SCROLL_TO_TOP_LINKAGE_NAME);
        _scrollToTopBtn->setScaleX(UIUtils::scaleRatio);
        _scrollToTopBtn->setScaleY(UIUtils::scaleRatio);
        _scrollToTopBtn->setX(UIUtils::stageWidth() / 2.0);
        _scrollToTopBtn->setMouseChildren(false);
        if (ITranslationManager* translations = UIUtils::translationManager())
            if (auto label = _scrollToTopBtn->getDescendantAs<TextField>("topOfScreen"))
                translations->setText(label, "TOP_OF_SCREEN");
        _scrollToTopBtn->setCacheAsBitmap(true);
    }
    // Mouse input is switched off only by hideScrollToTopButton, so a child of this screen without
    // it is a button sliding out. One that is shown or sliding in returns here, as this runs on
    // every scroll event past the threshold.
    const bool leaving = _scrollToTopBtn->parent() == this && !_scrollToTopBtn->mouseEnabled();
    if (_scrollToTopBtn->parent() == this && !leaving) return;
    // Ends a running hide, whose completion would take the button off the screen.
    _scrollToTopSlide.kill();
    _scrollToTopBtn->setMouseEnabled(true);
    // A button on its way out turns back from where it is.
    if (!leaving) {
        // Starts fully above the safe area: a height of 60 and a top offset of 44 give -104.
        _scrollToTopBtn->setY(-_scrollToTopBtn->height() - MobileDeviceUtil::getPossibleTopOffset());
        addChild(_scrollToTopBtn);
    }
    _scrollToTopSlide = Tween::to(_scrollToTopBtn, SCROLL_TO_TOP_DURATION, {{"y", SCROLL_TO_TOP_REST / UIUtils::widthScaleRatio}});
    _scrollToTopTap = _scrollToTopBtn->addEventListener(MouseEvent::CLICK, [this] { onScrollToTopTap(); }, _life);
    ButtonHelper::setupButton(_scrollToTopBtn);
}

void HomeScreen::hideScrollToTopButton() {
    if (!_scrollToTopBtn) return;
    // Disconnected before the slide begins, so a button on its way out no longer reacts to taps.
    _scrollToTopTap.disconnect();
    if (_scrollToTopBtn->parent() != this) return;
    // Once: a hide that runs already is left to finish.
    if (_scrollToTopSlide.isActive() && _scrollToTopBtn->mouseEnabled() == false) return;
    ButtonHelper::removeExistingHandlers(_scrollToTopBtn.get());
    _scrollToTopBtn->setMouseEnabled(false);
    _scrollToTopSlide.kill();
    // The callback holds the button weakly, so a pending slide does not keep it alive.
    std::weak_ptr<MovieClip> button = _scrollToTopBtn;
    _scrollToTopSlide = Tween::to(_scrollToTopBtn, SCROLL_TO_TOP_DURATION,
                                  {{"y", -_scrollToTopBtn->height() - MobileDeviceUtil::getPossibleTopOffset()}},
                                  {.onComplete = [button] {
                                      if (auto b = button.lock()) {
                                          UIUtils::removeFromParent(b);
                                          b->setMouseEnabled(true);
                                      }
                                  }});
}

void HomeScreen::onScrollToTopTap() {
    // Set before the scroll starts, because its position events reach onScrollPositionChange,
    // which clears the flag when y is exactly 0.
    _forcingScroll = true;
    if (DeviceUtil::isAndroid())
        if (const auto& s = UIUtils::stage()) s->setFrameRate(SCROLL_TO_TOP_FRAME_RATE);
    _scrollController->scrollToTop(true);
    hideScrollToTopButton();
}

}  // namespace qx
