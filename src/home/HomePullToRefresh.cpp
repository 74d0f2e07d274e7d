/*
 * Keeps the state of a refresh, limits how often one can start and shows its progress in a banner
 * with a turning wheel. init() has to come first for the banner to appear; the other methods do
 * without it when it is missing. A refresh goes from ready to loading in initiateRefresh() and
 * returns to ready through checkRefreshState() when it ends or through
 * resetPullToRefreshLoadingWheel() when the page is put back.
 */
#include "home/HomePullToRefresh.h"

#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "server/SessionController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

double nowMs() { return static_cast<double>(Loop::current().now()); }

}  // namespace

// The clock starts at construction, so a refresh is also refused during the first 2000 ms.
HomePullToRefresh::HomePullToRefresh() : _lastTimeRefresh(nowMs()) {}

// The wheel's tween repeats without end, so it has to be killed here.
HomePullToRefresh::~HomePullToRefresh() { _wheel.kill(); }

void HomePullToRefresh::init(DisplayObjectContainer& container) {
    // The banner is made once; a later call only hides it and adds it to the given container.
    if (!_refreshBanner) {
        _refreshBanner = ClipLibrary::instance().create(LINKAGE_NAME);
        const double r = UIUtils::widthScaleRatio;
        _refreshBanner->setScaleX(r);
        _refreshBanner->setScaleY(r);
        if (auto background = _refreshBanner->getChildByName("refBg")) {
            // Widths inside the banner are in its own scaled units. With a stage of 1000, a scale
            // of 2 and a background of 400, the background grows to 500 and the other children
            // move right by 50, which keeps them centred.
            const double added = UIUtils::stageWidth() / r - background->width();
            background->setWidth(UIUtils::stageWidth() / r);
            for (const DisplayObjectPtr& child : _refreshBanner->children())
                if (child != background) child->setX(child->x() + added / 2);
        }
    }
    _refreshBanner->setVisible(false);
    container.addChild(_refreshBanner);
}

void HomePullToRefresh::setText(const std::string& key) {
    // The key is not stored while there is no banner, so the first one after init() is still
    // written.
    if (!_refreshBanner || key == _textKey) return;
    _textKey = key;
    auto field = _refreshBanner->getDescendantAs<TextField>("text");
    if (ITranslationManager* translations = UIUtils::translationManager(); translations && field)
        translations->setText(field, key);
}

void HomePullToRefresh::putAtBottom(DisplayObjectContainer& container) {
    if (!_refreshBanner) return;
    if (_refreshBanner->parent() != &container)
        container.addChildAt(_refreshBanner, 0);
    else
        container.setChildIndex(_refreshBanner, 0);
}

MovieClipPtr HomePullToRefresh::makeRefreshBannerVisible(DisplayObjectContainer& container) {
    if (!_refreshBanner) return nullptr;
    setText("REFRESHING_GAMES");
    _refreshBanner->setVisible(true);
    putAtBottom(container);
    spinWheel();
    return _refreshBanner;
}

MovieClipPtr HomePullToRefresh::makeRefreshBannerInvisible(DisplayObjectContainer& container) {
    if (!_refreshBanner) return nullptr;
    _refreshBanner->setVisible(false);
    putAtBottom(container);
    stopWheel();
    return _refreshBanner;
}

bool HomePullToRefresh::initiateRefresh(const std::function<void(const MovieClipPtr& banner)>& callback) {
    // With the last time at 10000, a call at 11500 is refused and one at 12000 may pass, unless a
    // refresh is still running.
    if (nowMs() - _lastTimeRefresh < MIN_INTERVAL_MS || isLoading()) return false;
    _lastTimeRefresh = nowMs();
    // Set before the callback and the requests, so both already see a running refresh and a nested
    // call is refused.
    _refreshState = REFRESH_LOADING;
    setText("REFRESHING_GAMES");
    spinWheel();
    if (callback) callback(_refreshBanner);
    SessionController::instance().getFullAuthenticatedUser();
    SessionController::instance().getClientConfig(true);
    return true;
}

void HomePullToRefresh::checkRefreshState(ScrollController& scrollController) {
    if (!isLoading()) return;
    stopWheel();
    _refreshState = REFRESH_READY;
    // The interval counts again from the end: a refresh that ends at 15000 blocks the next one
    // until 17000.
    _lastTimeRefresh = nowMs();
    // The cache is dropped first, so that contentBounds() measures the page as it is now.
    scrollController.invalidateContentCache();
    scrollController.setContentRect(scrollController.contentBounds(), true);
}

void HomePullToRefresh::resetPullToRefreshLoadingWheel(DisplayObjectContainer& container) {
    _refreshState = REFRESH_READY;
    putAtBottom(container);
    setText("PULL_TO_REFRESH");
    if (_refreshBanner) _refreshBanner->setVisible(false);
}

void HomePullToRefresh::spinWheel() {
    // The old tween goes first, or two would turn the same icon.
    stopWheel();
    auto icon = _refreshBanner ? _refreshBanner->getChildByName("icon") : nullptr;
    if (!icon) return;
    // Starting from 0 makes each repeat a full turn, so the jump from 360 back to 0 cannot be
    // seen.
    icon->setRotation(0);
    _wheel = Tween::to(icon, 1, {{"rotation", 360}}, {.ease = "linear", .repeat = -1});
}

void HomePullToRefresh::stopWheel() { _wheel.kill(); }

}  // namespace qx
