/*
 * Shows a window onto a long list by keeping, per item, a rectangle measured in advance and a row
 * slot that stays null until a row is made for it. setDataProvider rebuilds both, and redraw then
 * matches the slots to the engine's scroll position; it runs again on a position change, new
 * bounds, scrollTo and arrival on the stage. The owner's callbacks run inside these calls, so they
 * may re-enter the list. Taps take a separate path: a press on the rows layer stores a point, and
 * the release compares itself with it before a click is dispatched.
 */
#include "ui/navigation/scroll/ScrollList.h"

#include <algorithm>

#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

namespace qx {

namespace {

// Logs an ArgumentError and returns normally, so the caller has to leave by itself after refusing.
void refuse(const std::string& message) { Logger::caughtError(Error(message, 0, "ArgumentError")); }

}  // namespace

std::shared_ptr<ScrollList> ScrollList::create(const std::string& orientation, const Value& dataProvider,
                                               const Rectangle& boundsRect, Measure measure, Create create,
                                               Release release, const DisplayObjectContainerPtr& scrollBarContainer,
                                               int outOfBoundPolicy) {
    if (orientation != SCROLL_LIST_ORIENTATION_HORIZONTAL && orientation != SCROLL_LIST_ORIENTATION_VERTICAL) {
        refuse("Orientation should be one of refered Strings SCROLL_LIST_ORIENTATION_HORIZONTAL or "
               "SCROLL_LIST_ORIENTATION_VERTICAL");
        return nullptr;
    }
    if (!dataProvider.isList()) {
        refuse("You should provide a dataProvider even if it is empty");
        return nullptr;
    }
    auto list = std::make_shared<ScrollList>(Key{}, orientation);
    // The callbacks and the policy must be in place before setDataProvider below, which already
    // measures the items and creates the first rows. The owner's callbacks therefore run before
    // create returns.
    list->_measure = std::move(measure);
    list->_create = std::move(create);
    list->_release = std::move(release);
    list->_outOfBoundPolicy = outOfBoundPolicy;

    auto& engine = *list->_engine;
    engine.setHorizontalScrollingEnabled(!list->vertical());
    engine.setVerticalScrollingEnabled(list->vertical());
    engine.setDisplayVerticalScrollbar(true);
    engine.setCheckClickOutsideViewport(false);
    engine.addScrollControll(list->_content, list, boundsRect, std::nullopt, 1, false,
                             scrollBarContainer ? scrollBarContainer : list);
    // The position listener is connected only after this call, so a scroll correction made while
    // the first data goes in does not redraw through it; setDataProvider ends with its own redraw.
    list->setDataProvider(dataProvider);

    ScrollList* self = list.get();
    list->_positionListener =
        engine.addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [self] { self->redraw(); }, list->_life);
    list->_stageListener = list->addEventListener(
        DisplayEventType::ADDED_TO_STAGE,
        [self](Event& e) {
            // Only the list's own arrival counts, not that of an object inside it, and a disposed
            // list has no engine left to ask.
            if (e.target() != self || !self->_engine) return;
            self->_engine->recalculateScrollAreaIfNeeded();
            self->redraw();
        },
        list->_life);
    return list;
}

// The extra layer is added after the rows layer, so it is drawn above it, and both move together
// inside the content sprite that the engine scrolls.
ScrollList::ScrollList(Key, std::string orientation)
    : _orientation(std::move(orientation)),
      _content(std::make_shared<Sprite>()),
      _rows(std::make_shared<Sprite>()),
      _extra(std::make_shared<Sprite>()),
      _engine(std::make_shared<ScrollController>()) {
    addChild(_content);
    _content->addChild(_rows);
    _content->addChild(_extra);
    // Rows are found from the pointer's target, so rows carry no listeners of their own.
    _pressListener = _rows->addEventListener(MouseEvent::MOUSE_DOWN, [this](MouseEvent& e) { onRowPress(e); }, _life);
    _releaseListener = _rows->addEventListener(MouseEvent::MOUSE_UP, [this](MouseEvent& e) { onRowRelease(e); }, _life);
}

ScrollList::~ScrollList() {
    // A disposed list has already detached and dropped its engine, so this covers only a list
    // destroyed without dispose.
    if (_engine) _engine->removeScrollControll();
}

void ScrollList::setDataProvider(const Value& items) {
    if (_disposed) return;
    if (!items.isList()) {
        refuse("You should provide a dataProvider even if it is empty");
        return;
    }
    // The old rows go back first, while the old items and slots still match them. The slots are
    // then sized to the new data, so a slot's index is also its item's index.
    releaseAll();
    _dataProvider = items;
    _currentRows.assign(_dataProvider.size(), nullptr);
    measure();
    _engine->setContentRect(_contentBounds);
    const auto area = _engine->contentRect();
    const auto window = _engine->scrollRect();
    if (area && window) {
        // The old scroll position can lie past the end of shorter data. With a content height of
        // 1000 and a window of 300, a position above 700 is moved to the end, or to the top under
        // the policy. A horizontal list does not consult the policy and goes to its right end.
        const Point position = _engine->scrollPosition();
        if (vertical()) {
            if (position.y > area->height - window->height) {
                if (_outOfBoundPolicy == OUT_OF_BOUND_SCROLL_TOP) _engine->scrollToTop();
                else _engine->scrollToBottom();
            }
        } else if (position.x > area->width - window->width) {
            _engine->scrollToRight();
        }
    }
    redraw();
}

// Lays the items end to end: each rectangle is shifted by the total length so far, and the cross
// size is the largest seen. Heights of 100, 100 and 50 give y values of 0, 100 and 200 and a
// content height of 250. An offset returned by the callback is kept on top of that shift, and
// without a callback the rectangles have no size.
void ScrollList::measure() {
    _contentBounds = {};
    _cachedBounds.clear();
    _cachedBounds.reserve(_dataProvider.size());
    for (std::size_t i = 0; i < _dataProvider.size(); ++i) {
        Rectangle r = _measure ? _measure(_dataProvider[i], false) : Rectangle{};
        if (vertical()) {
            _contentBounds.width = std::max(_contentBounds.width, r.width);
            r.y += _contentBounds.height;
            _contentBounds.height += r.height;
        } else {
            _contentBounds.height = std::max(_contentBounds.height, r.height);
            r.x += _contentBounds.width;
            _contentBounds.width += r.width;
        }
        _cachedBounds.push_back(r);
    }
}

void ScrollList::releaseRow(std::size_t index) {
    // The slot is emptied before the callback runs, so a callback that re-enters the list finds no
    // row here and cannot release it twice.
    DisplayObjectPtr row = std::move(_currentRows[index]);
    _currentRows[index] = nullptr;
    if (!row) return;
    UIUtils::removeFromParent(row);
    if (_release) _release(row);
}

void ScrollList::releaseAll() {
    for (std::size_t i = 0; i < _currentRows.size(); ++i) releaseRow(i);
}

void ScrollList::redraw() {
    if (_disposed) return;
    // The engine's rectangle gives the window's size, and the scroll position replaces its start
    // along the list's axis, which puts the window in content coordinates.
    Rectangle window = _engine->scrollRect().value_or(Rectangle{});
    const Point position = _engine->scrollPosition();
    if (vertical()) window.y = position.y;
    else window.x = position.x;
    // Both tests are strict, so a row that just touches the window's edge still counts as visible.
    // With rows 100 high and a window from 250 to 550, rows 2 to 5 are shown: row 1 ends at 200
    // and row 6 starts at 600.
    auto before = [&](const Rectangle& r) { return r.bottom() < window.top() || r.right() < window.left(); };
    auto after = [&](const Rectangle& r) { return r.top() > window.bottom() || r.left() > window.right(); };
    // Leaving rows are released before new ones are created, so a pool can hand the same objects
    // out again in this pass. They are judged by their live bounds, not by the cached rectangles.
    for (std::size_t i = 0; i < _currentRows.size(); ++i) {
        if (!_currentRows[i]) continue;
        const Rectangle r = _currentRows[i]->getBounds(_rows.get());
        if (before(r) || after(r)) releaseRow(i);
    }
    for (std::size_t i = 0; i < _currentRows.size() && i < _cachedBounds.size(); ++i) {
        if (_currentRows[i]) continue;
        const Rectangle& r = _cachedBounds[i];
        if (before(r)) continue;
        // The rectangles follow one another along the axis, so the first one past the window ends
        // the search.
        if (after(r)) break;
        if (!_create) break;
        DisplayObjectPtr row = _create(_dataProvider[i]);
        // A callback may have replaced the data or disposed of the list.
        if (_disposed || i >= _currentRows.size()) return;
        // The slot stays null, so the callback is asked for this item again at the next redraw.
        if (!row) continue;
        row->setX(r.x);
        row->setY(r.y);
        _rows->addChild(row);
        _currentRows[i] = std::move(row);
    }
}

// Returns the first match, so an item that occurs twice in the data is always found at its earlier
// place.
int ScrollList::indexOf(const Value& item) const {
    for (std::size_t i = 0; i < _dataProvider.size(); ++i)
        if (_dataProvider[i].sameAs(item)) return static_cast<int>(i);
    return -1;
}

std::optional<Point> ScrollList::getScrollToPosition(const Value& item, bool center,
                                                     const std::optional<Point>& stageLocation) const {
    const int index = indexOf(item);
    if (index < 0 || static_cast<std::size_t>(index) >= _cachedBounds.size()) return std::nullopt;
    const Rectangle& r = _cachedBounds[index];
    const auto window = bounds().value_or(Rectangle{});
    const bool v = vertical();
    const double p = v ? r.y : r.x;
    const double h = v ? r.height : r.width;
    const double W = v ? window.height : window.width;
    const double C = v ? _contentBounds.height : _contentBounds.width;
    // The furthest position is content length minus window length; content shorter than the window
    // gives 0.
    auto clamp = [&](double value) { return std::max(0.0, std::min(value, C - W)); };
    double position;
    // For an item at 500 with length 100, a window of 300 and content of 1000, the start position
    // is 500 and the centred one is 500 - 100 = 400.
    if (!stageLocation) {
        position = center ? clamp(p - (W - h) / 2) : std::min(p, C - W);
    } else {
        const Point local = globalToLocal(*stageLocation);
        // The distance of the stage point from the window's start is kept between that start and
        // the item. With the same item and a point 120 into the window, the position is 380, or
        // 330 when the item's middle should lie under the point.
        const double d = v ? local.y - window.y : local.x - window.x;
        position = center ? clamp(p - d - h / 2) : clamp(p - d);
    }
    return v ? Point{r.x, position} : Point{position, r.y};
}

void ScrollList::scrollTo(const Value& item, bool animated, bool center, const std::optional<Point>& stageLocation) {
    if (_disposed) return;
    auto position = getScrollToPosition(item, center, stageLocation);
    if (!position) return;
    _engine->scrollTo(*position, animated);
    redraw();
}

std::optional<Rectangle> ScrollList::getElementBounds(const Value& item) const {
    const int index = indexOf(item);
    if (index < 0 || static_cast<std::size_t>(index) >= _cachedBounds.size()) return std::nullopt;
    return _cachedBounds[index];
}

std::optional<Point> ScrollList::getElementPosition(const Value& item) const {
    auto r = getElementBounds(item);
    if (!r) return std::nullopt;
    return r->topLeft();
}

std::optional<Rectangle> ScrollList::bounds() const {
    if (!_engine) return std::nullopt;
    return _engine->containerViewport();
}

void ScrollList::setBounds(const Rectangle& rect) {
    if (_disposed) return;
    _engine->setContainerViewport(rect);
    redraw();
}

Point ScrollList::speed() const { return _engine ? _engine->speed() : Point{}; }

void ScrollList::addExtraContent(const DisplayObjectPtr& object) {
    if (object) _extra->addChild(object);
}

void ScrollList::setListMask(const DisplayObjectPtr& mask) {
    if (!mask) return;
    _extra->addChild(mask);
    _rows->setMask(mask);
}

// Returns the row's index, -1 when the target is not inside the rows layer, and -2 when its row is
// there but fills no slot.
int ScrollList::rowIndexOf(const DisplayObject* target) const {
    // The row is the target's ancestor that sits in the rows layer.
    const DisplayObject* row = target;
    while (row && row->parent() != _rows.get()) row = row->parent();
    if (!row) return -1;
    for (std::size_t i = 0; i < _currentRows.size(); ++i)
        if (_currentRows[i].get() == row) return static_cast<int>(i);
    return -2;
}

void ScrollList::onRowPress(MouseEvent& e) {
    const auto* target = dynamic_cast<const DisplayObject*>(e.target());
    if (!target || target == _rows.get()) return;
    // Stored in the list's own coordinates, which do not move with the content, so the release
    // measures the pointer's travel even if the rows scrolled in between.
    _pressPosition = globalToLocal(e.stagePoint());
}

void ScrollList::onRowRelease(MouseEvent& e) {
    const auto* target = dynamic_cast<const DisplayObject*>(e.target());
    if (!target || target == _rows.get()) return;
    const Point p = globalToLocal(e.stagePoint());
    const double moved = vertical() ? p.y - _pressPosition.y : p.x - _pressPosition.x;
    // Only travel along the list's axis counts: 9 units is a tap, 10 is not.
    if (std::abs(moved) >= TAP_DISTANCE) return;
    const int index = rowIndexOf(target);
    if (index == -1) return;
    DisplayObjectPtr row;
    Value data;
    if (index >= 0) {
        row = _currentRows[index];
        data = _dataProvider[index];
    } else {
        // The index is -2 here, so the walk is sure to end at a row; the event carries that row
        // with a null item.
        const DisplayObject* r = target;
        while (r && r->parent() != _rows.get()) r = r->parent();
        row = const_cast<DisplayObject*>(r)->sharedSelf();
    }
    dispatchEvent(std::make_shared<ScrollListEvent>(ScrollListEvent::CLICK, row, data, e.localX()));
}

void ScrollList::dispose() {
    if (_disposed) return;
    if (_engine) _engine->removeScrollControll();
    _positionListener.disconnect();
    _engine.reset();
    _stageListener.disconnect();
    _disposed = true;
    // Removal from the parent may drop the last outside reference, so this one keeps the list
    // alive until the rows are handed back. The disposed flag is already set, so calls made from
    // the release callbacks return early instead of reaching for the missing engine.
    auto keep = sharedSelf();
    UIUtils::removeFromParent(keep);
    for (std::size_t i = 0; i < _currentRows.size(); ++i) {
        DisplayObjectPtr row = std::move(_currentRows[i]);
        if (!row) continue;
        UIUtils::removeFromParent(row);
        if (_release) _release(row);
    }
    _currentRows.clear();
    // Dropping the callbacks also frees whatever they captured.
    _measure = Measure();
    _create = nullptr;
    _release = nullptr;
}

}  // namespace qx
