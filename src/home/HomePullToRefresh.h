#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"

namespace qx {

class ScrollController;

// The home screen's refresh of its games: the state, the banner under the carousel (art
// RefreshBanner with refBg, text and the loading wheel icon) and the rate limit. The screen
// measures the pull and drives it; the banner also tells that stored data is shown while a
// refresh runs in the background.
class HomePullToRefresh {
public:
    static constexpr const char* REFRESH_READY = "ReadyToRefresh";
    static constexpr const char* REFRESH_LOADING = "RefreshLoading";
    static constexpr const char* LINKAGE_NAME = "RefreshBanner";
    // The least time between two refreshes, ms.
    static constexpr double MIN_INTERVAL_MS = 2000;

    HomePullToRefresh();
    ~HomePullToRefresh();
    HomePullToRefresh(const HomePullToRefresh&) = delete;
    HomePullToRefresh& operator=(const HomePullToRefresh&) = delete;

    const std::string& refreshState() const { return _refreshState; }
    const MovieClipPtr& refreshBanner() const { return _refreshBanner; }
    bool isLoading() const { return _refreshState == REFRESH_LOADING; }

    // Makes the banner (hidden, stretched to the stage width) and adds it to the container.
    void init(DisplayObjectContainer& container);
    // "REFRESHING_GAMES", shown, bottom-most, the wheel turning.
    MovieClipPtr makeRefreshBannerVisible(DisplayObjectContainer& container);
    // Hidden, bottom-most, the wheel still.
    MovieClipPtr makeRefreshBannerInvisible(DisplayObjectContainer& container);
    // Starts a refresh: the callback gets the banner, then the player and the client
    // configuration are fetched again. False when refused (too soon, or one runs).
    bool initiateRefresh(const std::function<void(const MovieClipPtr& banner)>& callback);
    // Ends a running refresh: the wheel stops and the page goes back to its measured bounds.
    void checkRefreshState(ScrollController& scrollController);
    // Back to ready, the banner hidden with "PULL_TO_REFRESH".
    void resetPullToRefreshLoadingWheel(DisplayObjectContainer& container);
    // Writes a message key into the banner when it shows another text.
    void setText(const std::string& key);

private:
    void spinWheel();
    void stopWheel();
    void putAtBottom(DisplayObjectContainer& container);

    std::string _refreshState = REFRESH_READY;
    MovieClipPtr _refreshBanner;
    std::string _textKey;
    double _lastTimeRefresh = 0;
    Tween _wheel;
};

}  // namespace qx
