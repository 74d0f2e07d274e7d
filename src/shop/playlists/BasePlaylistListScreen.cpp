/*
 * Builds the screen afresh on each addition to the stage and takes its stage-bound parts down on
 * removal. init() runs a fixed sequence: clear the children, scale, header, the subclass's
 * createScreen(), scroller, restored position, back key, tablet layout. Two lifetimes hold the
 * listeners: _life those on the screen itself, _buildLife those on the current header and its
 * buttons. The coin field is registered with CashAmountUIManager as the header enters the stage
 * and released as it leaves.
 */
#include "shop/playlists/BasePlaylistListScreen.h"

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "server/IShopController.h"
#include "ui/CashAmountUIManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/ClickBlockTimer.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

// Stage units per design unit. A ratio that is not positive counts as 1, so the divisions by it
// below stay finite; with a ratio of 2, a stage 640 wide is laid out as 320.
double scale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

}  // namespace

BasePlaylistListScreen::BasePlaylistListScreen(std::string source)
    : _scrollContent(std::make_shared<Sprite>()), _source(std::move(source)) {
    // The target check limits the build to the screen's own addition, so an event that names a
    // child as its target does not start another one.
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) init();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemovedFromStage();
    }, _life);
}

// Covers a screen destroyed while still set up. The removal handlers null these members, so
// nothing is released a second time here.
BasePlaylistListScreen::~BasePlaylistListScreen() {
    if (_boundCash) CashAmountUIManager::removeInstance(_boundCash);
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroller) _scroller->removeScrollControll();
}

void BasePlaylistListScreen::resetVerticalScrollPosition() {
    _lastScrollPosition = 0;
    if (_scroller) _scroller->scrollToTop(false);
}

// Needs the live scroller, so it has to run before the removal from the stage drops it; without
// one the earlier value stays.
void BasePlaylistListScreen::rememberVerticalScrollPosition() {
    if (_scroller && _scroller->scrollRect()) _lastScrollPosition = _scroller->scrollPosition().y;
}

void BasePlaylistListScreen::init() {
    if (!_touchesBlocked) {
        // The block needs the screen's shared pointer, so it starts on the first build, which
        // follows the construction within the same turn of the loop.
        _touchesBlocked = true;
        ClickBlockTimer::block(std::static_pointer_cast<DisplayObjectContainer>(sharedSelf()));
    }
    // Ended before removeChildren(), so the old header's listeners are gone by the time it leaves
    // the stage; makeHeader() releases its coin field with a direct call instead.
    _buildLife.end();
    removeChildren();
    setScaleX(scale());
    setScaleY(scale());
    addChild(_scrollContent);
    makeHeader();
    createScreen();
    setupScrollController();
    // Comes after the scroller is attached to the finished content, as there is nothing to move
    // before that.
    if (_lastScrollPosition != 0 && _scroller) _scroller->scrollToXY(0, _lastScrollPosition, false);
    // Added after the content and the header, so it lies on top of both. The sizes are divided by
    // the scale because the screen scales its children up again.
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth() / scale(),
                                                    MobileDeviceUtil::getPossibleTopOffset() / scale(), SAFE_AREA_COLOR));
    // An init() without a removal in between would otherwise leave two callbacks registered, both
    // leading to onBack().
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { onBack(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    if (DeviceUtil::isTablet()) layoutHeaderForTablet();
}

void BasePlaylistListScreen::makeHeader() {
    if (_header) {
        onRemoveHeader();
        UIUtils::removeFromParent(_header);
    }
    _header = ClipLibrary::instance().create(HEADER_LINKAGE);
    if (!_header) _header = std::make_shared<MovieClip>();
    _header->gotoAndStop(1);
    for (const char* hidden : {"search", "flags"})
        if (auto part = _header->getChildByName(hidden)) part->setVisible(false);
    if (auto back = _header->getChildByName("back")) {
        ButtonHelper::setupButton(back);
        back->addEventListener(MouseEvent::CLICK, [this] { onBack(); }, _buildLife);
    }
    if (auto coins = _header->getChildByName("coins")) {
        ButtonHelper::setupButton(coins);
        coins->addEventListener(MouseEvent::CLICK, [this] { onClickCash(); }, _buildLife);
    }
    // Both listeners are in place before addChild(_header) below, since on a screen already on the
    // stage that call is what brings the header there.
    _header->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == _header.get()) onAddHeader();
    }, _buildLife);
    _header->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == _header.get()) onRemoveHeader();
    }, _buildLife);
    _header->setY(MobileDeviceUtil::getPossibleTopOffset() / scale());
    addChild(_header);
    _scrollContent->setY(_header->y() + _header->height());
}

// With a layout 1000 wide and a header of 640, the header moves to x 180, while the background
// (taken to be child 0) and the back button go to -180, the stage's left edge. The header's x is
// set before the background is stretched, because the stretch changes the header's own width.
void BasePlaylistListScreen::layoutHeaderForTablet() {
    if (!_header) return;
    const double width = UIUtils::stageWidth() / scale();
    _header->setX((width - _header->width()) / 2);
    if (_header->numChildren() > 0) {
        auto background = _header->getChildAt(0);
        background->setX(-_header->x());
        background->setWidth(width);
    }
    if (auto back = _header->getChildByName("back")) back->setX(-_header->x());
}

double BasePlaylistListScreen::headerBottom() const {
    return _header ? (_header->y() + _header->height()) * scale() : 0;
}

void BasePlaylistListScreen::onClickCash() {
    UIUtils::playClick();
    if (IShopController* shop = IShopController::installed()) shop->openCashShop(_source);
}

// A field that is already bound is not registered again, and a different one replaces the old, so
// this screen holds at most one registration.
void BasePlaylistListScreen::onAddHeader() {
    auto cash = _header ? _header->getDescendantAs<TextField>("coins.cashValue") : nullptr;
    if (!cash || cash == _boundCash) return;
    if (_boundCash) CashAmountUIManager::removeInstance(_boundCash);
    _boundCash = cash;
    CashAmountUIManager::addInstance(cash);
}

void BasePlaylistListScreen::onRemoveHeader() {
    if (!_boundCash) return;
    CashAmountUIManager::removeInstance(_boundCash);
    _boundCash = nullptr;
}

void BasePlaylistListScreen::onBack() {
    UIUtils::playClick();
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

// The previous scroller lets go first, so that two never drive the same content.
void BasePlaylistListScreen::createScroller() {
    if (_scroller) _scroller->removeScrollControll();
    _scroller = std::make_shared<ScrollController>();
    _scroller->setHorizontalScrollingEnabled(false);
}

// The viewport is the area below the header, in design units. On a stage 1280 high at scale 2 with
// the header ending at 200 stage units, top is 100 and the height 640 - 100 = 540.
void BasePlaylistListScreen::setupScrollController() {
    createScroller();
    const double top = headerBottom() / scale();
    const double width = UIUtils::stageWidth() / scale();
    const double height = UIUtils::stageHeight() / scale() - top;
    _scroller->addScrollControll(_scrollContent, std::static_pointer_cast<DisplayObjectContainer>(sharedSelf()),
                                 Rectangle{0, top, width, height}, std::nullopt);
}

// _lastScrollPosition is left alone, so the next init() can scroll back to it.
void BasePlaylistListScreen::onRemovedFromStage() {
    if (_scroller) _scroller->removeScrollControll();
    _scroller = nullptr;
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = nullptr;
}

}  // namespace qx
