#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

// A long one-dimensional list (vertical or horizontal) shown through a scroll controller, in
// which only the rows that meet the window exist. The owner measures items, creates rows (most
// often from a pool) and takes them back through three callbacks; every item is measured once
// per data change. A tap on a row is reported as a ScrollListEvent CLICK.
//
//   auto list = ScrollList::create(ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL, items, {0, 0, 640, 900},
//                                  [](const Value&) { return Rectangle{0, 0, 640, 100}; },
//                                  [&](const Value& item) { return rowPool.pop(); },
//                                  [&](const DisplayObjectPtr& row) { rowPool.push(row); });
class ScrollList : public Sprite {
    struct Key {};

public:
    static constexpr const char* SCROLL_LIST_ORIENTATION_HORIZONTAL = "horizontal";
    static constexpr const char* SCROLL_LIST_ORIENTATION_VERTICAL = "vertical";
    // Out-of-bound policy: after new data, jump to the top instead of the end.
    static constexpr int OUT_OF_BOUND_SCROLL_TOP = 1;
    // A release less than this far from the press along the list's axis is a tap.
    static constexpr double TAP_DISTANCE = 10;

    // An item's rectangle; load is false when the row is built only to be measured (no picture
    // loads). Made from a function of the item alone or of the item and the load flag.
    class Measure {
    public:
        Measure() = default;
        template <class F>
            requires(std::is_invocable_r_v<Rectangle, F&, const Value&, bool> ||
                     std::is_invocable_r_v<Rectangle, F&, const Value&>)
        Measure(F f) {  // NOLINT: implicit by design
            if constexpr (std::is_invocable_r_v<Rectangle, F&, const Value&, bool>)
                _fn = std::move(f);
            else
                _fn = [f = std::move(f)](const Value& item, bool) mutable { return f(item); };
        }
        explicit operator bool() const { return static_cast<bool>(_fn); }
        Rectangle operator()(const Value& item, bool load) const { return _fn(item, load); }

    private:
        std::function<Rectangle(const Value&, bool)> _fn;
    };
    // The row of an item (null: none is shown).
    using Create = std::function<DisplayObjectPtr(const Value& item)>;
    // Takes a row back.
    using Release = std::function<void(const DisplayObjectPtr& row)>;

    // A list of the items of dataProvider (a list value, shared with the caller, never copied)
    // with the window boundsRect in the list's coordinates; the bar goes into scrollBarContainer
    // (the list itself when none). A bad orientation or a missing data provider is refused: null,
    // with the reason logged.
    static std::shared_ptr<ScrollList> create(const std::string& orientation, const Value& dataProvider,
                                              const Rectangle& boundsRect, Measure measure, Create create,
                                              Release release,
                                              const DisplayObjectContainerPtr& scrollBarContainer = nullptr,
                                              int outOfBoundPolicy = 0);
    ScrollList(Key, std::string orientation);
    ~ScrollList() override;

    // The items; setting them releases every row, measures the new items and redraws.
    const Value& dataProvider() const { return _dataProvider; }
    void setDataProvider(const Value& items);
    // The window, in the list's coordinates.
    std::optional<Rectangle> bounds() const;
    void setBounds(const Rectangle& rect);
    // Releases the rows that left the window and creates the missing rows that meet it.
    void redraw();
    // Scrolls so that the item's row is at the window's start, its centre, or under a stage point.
    void scrollTo(const Value& item, bool animated = false, bool center = false,
                  const std::optional<Point>& stageLocation = std::nullopt);
    // The scroll position that scrollTo would go to; none for an item not in the data.
    std::optional<Point> getScrollToPosition(const Value& item, bool center = false,
                                             const std::optional<Point>& stageLocation = std::nullopt) const;
    // A copy of the item's rectangle within the list content; none for an item not in the data.
    std::optional<Rectangle> getElementBounds(const Value& item) const;
    // The top-left of the item's rectangle; none for an item not in the data.
    std::optional<Point> getElementPosition(const Value& item) const;
    // The current rows, indexed like the data, null where an item has none.
    const std::vector<DisplayObjectPtr>& elements() const { return _currentRows; }
    // The engine's current speed.
    Point speed() const;
    // The engine, for callers that scroll it or listen to it; null after dispose.
    const ScrollControllerPtr& scrollController() const { return _engine; }
    // Adds an object that scrolls with the rows, drawn over them.
    void addExtraContent(const DisplayObjectPtr& object);
    // Masks the rows with an object (added over them, scrolling with them).
    void setListMask(const DisplayObjectPtr& mask);
    // Detaches the engine and hands every row back; the list is not used afterwards.
    void dispose();

private:
    bool vertical() const { return _orientation == SCROLL_LIST_ORIENTATION_VERTICAL; }
    int indexOf(const Value& item) const;
    void measure();
    void releaseRow(std::size_t index);
    void releaseAll();
    int rowIndexOf(const DisplayObject* target) const;
    void onRowPress(MouseEvent& e);
    void onRowRelease(MouseEvent& e);

    std::string _orientation;
    Value _dataProvider;
    Measure _measure;
    Create _create;
    Release _release;
    std::vector<Rectangle> _cachedBounds;
    Rectangle _contentBounds;
    std::vector<DisplayObjectPtr> _currentRows;
    int _outOfBoundPolicy = 0;
    Point _pressPosition;
    bool _disposed = false;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<Sprite> _rows;
    std::shared_ptr<Sprite> _extra;
    Lifetime _life;
    ScopedConnection _positionListener;
    ScopedConnection _stageListener;
    ScopedConnection _pressListener;
    ScopedConnection _releaseListener;
    // Last, so that it goes first.
    ScrollControllerPtr _engine;
};

using ScrollListPtr = std::shared_ptr<ScrollList>;

}  // namespace qx
