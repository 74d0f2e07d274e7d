#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "party/logic/LeaderboardEntry.h"
#include "party/logic/Party.h"
#include "party/logic/PartyReward.h"
#include "party/round/LeaderboardEntryView.h"
#include "party/round/LeaderboardRewardSectionView.h"
#include "platform/Connection.h"
#include "platform/Object.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "ui/navigation/scroll/ScrollList.h"

namespace qx {

class Event;
class ScrollListEvent;

// The list logic shared by the party leaderboards: the entries cut into reward bands by section
// rows (a band's row stands just before the first entry of rank 4 or more that reaches it), the
// virtual list over them with pooled ordinary rows, the sticky band header and the taps on the
// rows' pictures. Not a display object: it builds its list into the container it is given.
class LeaderboardViewBase {
public:
    // A band's section item in the list.
    class BandItem : public Object {
    public:
        explicit BandItem(PartyReward band) : reward(std::move(band)) {}
        PartyReward reward;
    };
    // One section item placed in the list: its band and its top in the list content.
    struct RewardPosition {
        PartyReward reward;
        double positionY = 0;
    };
    // The row heights of every view, measured from fresh clips at each view's construction.
    struct RowRects {
        Rectangle ordinary;
        Rectangle section;
        Rectangle top3;
    };
    // Taps left of this or right of the next (in row units) do not open a profile.
    static constexpr double PICTURE_AREA_LEFT = 50;
    static constexpr double PICTURE_AREA_RIGHT = 200;

    // The list goes into container with the viewport rect (design units); stickyHeader is a
    // section clip the caller owns; profileClick (may be null) gets the tapped player's id.
    LeaderboardViewBase(std::shared_ptr<Sprite> parent, std::shared_ptr<Sprite> container, const Rectangle& rect,
                        MovieClipPtr stickyHeader, Signal<std::string>* profileClick);
    virtual ~LeaderboardViewBase();
    LeaderboardViewBase(const LeaderboardViewBase&) = delete;
    LeaderboardViewBase& operator=(const LeaderboardViewBase&) = delete;

    // Fills the list with the entries (in ranking order) and the party's bands.
    virtual void setData(const PartyPtr& party, const std::vector<LeaderboardEntry>& entries,
                         const std::optional<Point>& stageLoc = std::nullopt);
    // Gives the viewport to the list (which redraws).
    void setupScrollController();
    // Scrolls the list to its top, animated.
    void scrollToTop();

    const Rectangle& viewport() const { return _viewport; }
    void setViewport(const Rectangle& rect) { _viewport = rect; }
    const std::shared_ptr<Sprite>& parentSprite() const { return _parent; }
    // Releases the shown rows, detaches the list and destroys every ordinary row view.
    virtual void dispose();

    // --- For callers and tests ---
    const ScrollListPtr& list() const { return _list; }
    const Value& items() const { return _items; }
    const std::vector<RewardPosition>& rewardPositions() const { return _rewardPositions; }
    const std::shared_ptr<LeaderboardEntry>& myEntry() const { return _myEntry; }
    // The sticky header's section view.
    LeaderboardRewardSectionView* stickyHeader() const { return _stickyHeader.get(); }
    // The band the sticky header shows; none when hidden.
    const std::optional<PartyReward>& stickyBand() const { return _stickyBand; }
    // The ordinary row views shown and pooled, and the ordinary rows made so far.
    std::size_t shownRowViews() const { return _entryViews.size(); }
    std::size_t pooledRowViews() const { return _pool.size(); }
    std::size_t rowsMade() const { return _rowsMade; }
    static const RowRects& rowRects() { return _rowRects; }

    // The entry or band of an item, or null.
    static std::shared_ptr<LeaderboardEntry> entryOf(const Value& item) { return item.as<LeaderboardEntry>(); }
    static std::shared_ptr<BandItem> bandOf(const Value& item) { return item.as<BandItem>(); }

protected:
    // The item's rectangle, from which the list takes its height.
    virtual Rectangle getElementBounds(const Value& item);
    // The display object of an item.
    virtual DisplayObjectPtr createElement(const Value& item);
    // Takes a row back.
    virtual void releaseElement(const DisplayObjectPtr& row);
    // Hands the items to the list.
    virtual void updateDataProvider();
    // The sticky header follows the list's position.
    virtual void onScrollChanged();
    // A tap on a row.
    virtual void onItemClicked(const ScrollListEvent& event);
    // Stretches a row clip across a tablet's stage.
    virtual void resizeIfNecessary(MovieClip& clip);

    // The ordinary row of an entry, from the pool when it has one.
    DisplayObjectPtr createEntryRow(const LeaderboardEntry& entry);
    // The section row of a band.
    DisplayObjectPtr createSectionRow(const PartyReward& band, bool isFirst);
    // Whether the row was one of this view's ordinary or section rows (and is now released).
    bool releaseOwnRow(const DisplayObjectPtr& row);
    // The ordinary row view shown in that clip, or null.
    LeaderboardEntryView* entryViewOf(const DisplayObject* clip) const;
    const std::map<const DisplayObject*, std::unique_ptr<LeaderboardEntryView>>& entryViews() const { return _entryViews; }
    // A point relative to the viewport's top left, on the stage.
    Point viewportPointOnStage(const Point& location) const;
    // Dispatches the profile click for that player when something listens.
    void dispatchProfileClick(const std::string& userId);
    // Switches off the touches of a row's children, so that taps reach the list.
    static void disableChildTouches(const DisplayObjectPtr& row);

    PartyPtr _party;
    std::shared_ptr<Sprite> _parent;
    std::shared_ptr<Sprite> _container;
    Rectangle _viewport;
    Signal<std::string>* _profileClick;
    Value _items = Value::list();
    std::vector<std::shared_ptr<LeaderboardEntry>> _entries;
    std::vector<RewardPosition> _rewardPositions;
    std::shared_ptr<LeaderboardEntry> _myEntry;
    std::optional<PartyReward> _firstReward;
    std::optional<PartyReward> _stickyBand;
    std::unique_ptr<LeaderboardRewardSectionView> _stickyHeader;
    double _rewardHeaderY = 0;
    ScrollListPtr _list;
    std::shared_ptr<Sprite> _scrollBarLayer;

private:
    static bool sameBand(const std::optional<PartyReward>& a, const std::optional<PartyReward>& b);
    void measureRows();

    std::map<const DisplayObject*, std::unique_ptr<LeaderboardEntryView>> _entryViews;
    std::vector<std::unique_ptr<LeaderboardEntryView>> _pool;
    std::map<const DisplayObject*, std::unique_ptr<LeaderboardRewardSectionView>> _sectionViews;
    std::size_t _rowsMade = 0;
    ScopedConnection _clickListener;
    ScopedConnection _scrollListener;
    bool _disposed = false;

    static RowRects _rowRects;
};

}  // namespace qx
