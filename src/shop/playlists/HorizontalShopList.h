#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "shop/playlists/HorizontalListItem.h"

namespace qx {

class ScrollController;
class TextField;
class TextFieldProperties;
class WebHScrollControl;

// One row of the shop home: a title, a sideways strip of playlist or category cells, a see-all
// button and, on the two release rows, a countdown to the next release. When the release is due
// the row fetches the shop home once (paused while it runs; after a failure again at most once a
// minute, without the overlay) and then shows the catalogue's new releases.
class HorizontalShopList : public Sprite {
public:
    static constexpr const char* HEADER_LINKAGE = "horizontalListHeader";
    static constexpr const char* RELEASE_HEADER_LINKAGE = "horizontalListHeaderNewReleases";
    static constexpr const char* NEW_RELEASES = "NewReleases";
    static constexpr const char* RE_RELEASES = "Rereleases";
    static constexpr const char* ON_SALE = "OnSale";
    static constexpr int DEFAULT_HOME_PAGE_COUNT = 10;
    static constexpr double HEADER_X = 30;
    static constexpr double HEADER_Y = 30;
    static constexpr double FIRST_CELL_X = 30;
    static constexpr double CELL_GAP = 20;
    static constexpr TimeMs COUNTDOWN_TICK_MS = 1000;
    static constexpr TimeMs RETRY_AFTER_FAILURE_MS = 60000;
    static constexpr double ONE_DAY_THRESHOLD = 86000;

    HorizontalShopList(Value definition, std::string source, bool tryForFree = false, double initialHScroll = 0);
    ~HorizontalShopList() override;

    const std::string& id() const { return _id; }
    double hScrollPosition() const;
    // Makes the row's scroller and the page's scroller partners of each other.
    void setParentScroller(const std::shared_ptr<ScrollController>& parent);

    const std::string& title() const { return _title; }
    const Value& definition() const { return _definition; }
    const Value& discoverySource() const { return _discoverySource; }
    const std::vector<HorizontalListItemPtr>& cells() const { return _cells; }
    const MovieClipPtr& header() const { return _header; }
    const std::shared_ptr<ScrollController>& scroller() const { return _scroller; }
    const std::shared_ptr<WebHScrollControl>& webControl() const { return _webControl; }
    bool countdownTicking() const { return _countdown.active(); }
    bool isSeeAllShown() const;
    // The see-all tap (after the click sound).
    void onSeeAll();
    // One per-frame pass over the cells (runs on every frame while on the stage).
    void updateVisibility();

private:
    bool isReleaseRow() const { return _id == NEW_RELEASES || _id == RE_RELEASES; }
    int homePageCount() const;
    void onAdded();
    void onRemoved();
    void buildCells();
    void setupScroller();
    void setupCountdown();
    void renderCountdown();
    void fetchReleases();
    void rebuildAfterRelease();
    void stopRow();
    double secondsToRelease() const;
    std::shared_ptr<TextField> countdownField() const;

    Value _definition;
    std::string _id;
    std::string _title;
    std::string _source;
    Value _discoverySource;
    bool _tryForFree = false;
    double _initialHScroll = 0;
    bool _built = false;
    MovieClipPtr _header;
    std::shared_ptr<Sprite> _strip;
    std::vector<HorizontalListItemPtr> _cells;
    std::shared_ptr<ScrollController> _scroller;
    std::weak_ptr<ScrollController> _parentScroller;
    std::shared_ptr<WebHScrollControl> _webControl;
    std::shared_ptr<TextFieldProperties> _countdownLayout;
    Timer _countdown;
    FuturePtr _releaseFetch;
    std::optional<TimeMs> _lastFailedFetch;
    bool _countdownOver = false;
    ScopedConnection _frame;
    ScopedConnection _releaseTime;
    Lifetime _life;
    Lifetime _stageLife;
};

using HorizontalShopListPtr = std::shared_ptr<HorizontalShopList>;

}  // namespace qx
