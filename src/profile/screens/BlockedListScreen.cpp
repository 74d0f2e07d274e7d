/*
 * Shows the locally stored block list in a scrolling list and extends it page by page. The first
 * page's future comes in through the constructor, and onScroll asks for later ones; both end in
 * onPage or onPageFailed, which lower the loading overlay. The rows are read from BlockListProxy
 * and not from the future's result, so a page must be in the store before its future succeeds.
 * _fetching allows one request at a time, and _overlayShown pairs each overlay raised with one
 * removal.
 */
#include "profile/screens/BlockedListScreen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "profile/screens/BlockedUserRow.h"
#include "server/BlockListProxy.h"
#include "server/IGameHost.h"
#include "ui/IProfileController.h"
#include "ui/ISettingsController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(BlockedListScreen, "profile", [](const std::vector<qx::Value>& a) {
    // Without an argument the future is null: the screen starts from the stored players and waits
    // for nothing.
    qx::FuturePtr future = a.empty() ? nullptr : a[0].as<qx::Future>();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BlockedListScreen>(std::move(future)));
});
QX_REGISTER_INTERFACE(BlockedListScreen, ITransitionScreen);

namespace qx {

namespace {

Value storeList() {
    Value items = Value::list();
    for (const OpponentDetailsPtr& player : BlockListProxy::instance().getBlockList()) items.push(Value(player));
    return items;
}

}  // namespace

BlockedListScreen::BlockedListScreen(FuturePtr blockedListFuture) : _pageFuture(std::move(blockedListFuture)) {
    ITranslationManager* translations = UIUtils::translationManager();
    _headerText = translations ? translations->getText("BLOCKED_USERS_TITLE") : std::string("BLOCKED_USERS_TITLE");
    if (!_pageFuture) return;
    _fetching = true;
    // The future can outlive the screen, so each callback checks the guard before it touches a
    // member.
    const Guard alive = _life.guard();
    _pageFuture->onSuccess([this, alive] {
        if (!alive.expired()) onPage();
    });
    _pageFuture->onError([this, alive] {
        if (!alive.expired()) onPageFailed();
    });
}

// Once the screen is gone its guard has expired and onPage no longer runs, so an overlay still up
// has to be taken down here.
BlockedListScreen::~BlockedListScreen() {
    if (_overlayShown)
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
    if (_list) _list->dispose();
}

void BlockedListScreen::setup() {
    // Ends the listeners of an earlier setup, so that a repeated setup doesn't handle a tap or
    // scroll twice.
    _stageLife.end();
    const double top = MobileDeviceUtil::getPossibleTopOffset() + _header->height();
    const double scale = UIUtils::widthScaleRatio;
    // The list is scaled after it is created, so its height is given in unscaled units: a stage of
    // 1136, a top of 136 and a scale of 2 give 500. The maximum keeps the height from going
    // negative.
    const double height = std::max(0.0, (UIUtils::stageHeight() - top) / scale);
    _list = ScrollList::create(
        ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL, storeList(),
        Rectangle{0, 0, BlockedUserRow::ROW_WIDTH, height},
        [](const Value&) { return Rectangle{0, 0, BlockedUserRow::ROW_WIDTH, BlockedUserRow::ROW_HEIGHT}; },
        [](const Value& item) -> DisplayObjectPtr { return std::make_shared<BlockedUserRow>(item.as<OpponentDetails>()); },
        [](const DisplayObjectPtr& row) {
            // The row forgets its player and picture before it leaves the display list.
            if (auto blocked = std::dynamic_pointer_cast<BlockedUserRow>(row)) blocked->release();
            UIUtils::removeFromParent(row);
        });
    if (!_list) return;
    _list->setScaleX(scale);
    _list->setScaleY(scale);
    _list->setY(top);
    layoutList();
    addChild(_list);
    _list->addEventListener(
        ScrollListEvent::CLICK,
        [](ScrollListEvent& e) {
            auto player = e.data().as<OpponentDetails>();
            if (!player) return;
            if (IProfileController* profiles = IProfileController::installed())
                profiles->showProfileFromId(player->getOpponentId().value_or(""), e.data());
        },
        _stageLife);
    if (const auto& scroller = _list->scrollController())
        _scrollListener =
            scroller->addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [this] { onScroll(); }, _stageLife);
    _orientationListener = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); });
}

void BlockedListScreen::layoutList() {
    if (!_list) return;
    // On tablets the list lines up with the header.
    _list->setX(DeviceUtil::isTablet() && _header ? _header->x() : 0);
}

// Raises the overlay only if the first page is still pending when the transition ends; a page that
// came earlier never shows one.
void BlockedListScreen::prepareForTransitionAsComplete() {
    if (!_pageFuture || _pageFuture->isComplete() || _overlayShown) return;
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
    _overlayShown = true;
}

void BlockedListScreen::onPage() {
    _fetching = false;
    if (_overlayShown)
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
    _overlayShown = false;
    // Off stage there is nothing to refresh: setup reads the store afresh when it builds the list.
    if (stage()) showStoreList();
}

// The rows already listed stay. With _fetching cleared, a later scroll past the end asks for the
// page again.
void BlockedListScreen::onPageFailed() {
    _fetching = false;
    if (_overlayShown)
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
    _overlayShown = false;
    Logger::warn("[BlockedListScreen]", "a page of blocked players could not be had");
    if (stage())
        if (IGameHost* host = IGameHost::installed()) host->showServerErrorPopup("");
}

void BlockedListScreen::showStoreList() {
    if (_list) _list->setDataProvider(storeList());
}

void BlockedListScreen::onScroll() {
    // Scroll changes keep coming while a page loads; without this test each one could start
    // another request.
    if (!_list || _fetching) return;
    const auto& scroller = _list->scrollController();
    if (!scroller) return;
    const BlockListProxy& store = BlockListProxy::instance();
    const int listed = static_cast<int>(store.getBlockList().size());
    // Every player the server counts and the list lacks is still to come.
    if (store.totalCount() <= listed) return;
    const double contentHeight = listed * BlockedUserRow::ROW_HEIGHT;
    const auto bounds = _list->bounds();
    const double viewport = bounds ? bounds->height : 0;
    // The page is asked for only beyond the last row: 20 rows of 112 make 2240, so with a viewport
    // of 900 the position must exceed 1340.
    if (scroller->scrollPosition().y <= contentHeight - viewport) return;
    ISettingsController* settings = UIUtils::settingsController();
    if (!settings) return;
    // The flags are set before the callbacks are attached, so that onPage finds them set however
    // soon it runs.
    _fetching = true;
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
    _overlayShown = true;
    // The number of players already listed tells the request how far the list has come.
    _pageFuture = settings->fetchBlockedUsers(listed);
    const Guard alive = _life.guard();
    _pageFuture->onSuccess([this, alive] {
        if (!alive.expired()) onPage();
    });
    _pageFuture->onError([this, alive] {
        if (!alive.expired()) onPageFailed();
    });
}

// The header is made anew, and the list is aligned after it because layoutList reads the new
// header's x.
void BlockedListScreen::onOrientationChanged() {
    if (_header) UIUtils::removeFromParent(_header);
    _header.reset();
    makeHeader();
    if (_header) addChild(_header);
    layoutList();
}

// Drops all that belongs to the stay on stage. _life goes on, so a page that lands after the
// removal still clears _fetching and lowers the overlay.
void BlockedListScreen::onRemovedFromStage(Event& event) {
    GenericScreen::onRemovedFromStage(event);
    _orientationListener = ScopedConnection();
    _scrollListener = ScopedConnection();
    _stageLife.end();
    if (_list) {
        _list->dispose();
        UIUtils::removeFromParent(_list);
    }
    _list.reset();
    removeChildren();
}

}  // namespace qx
