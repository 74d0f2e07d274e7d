#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/util/IPool.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "ui/navigation/scroll/ScrollList.h"

namespace qx {

// A list of items grouped under letter headers, as in a contact book: each item is filed under
// the first character of its index text (from the owner's index function), the groups follow the
// grouping list, and each group starts with a header row. Rows of both kinds come from the
// owner's pools and go back to them. A tap on a row is re-dispatched as a ScrollListEvent whose
// data is the row's descriptor: {"type": "anchor" or "element", "data": label or item}.
class AlphabetizedScrollList : public Sprite {
public:
    using Pool = IPool<DisplayObjectPtr>;
    // The group of index texts that no group of the grouping list holds; its header is blank.
    static constexpr const char* SYMBOLS = "AlphabetizedScrollList.SYMBOLS";
    static constexpr const char* ANCHOR = "anchor";
    static constexpr const char* ELEMENT = "element";

    // Fills an item row with an item; load is false when the row is only measured. Made from a
    // function of (row, item) or of (row, item, load).
    class ElementInitialiser {
    public:
        ElementInitialiser() = default;
        template <class F>
            requires(std::is_invocable_v<F&, const DisplayObjectPtr&, const Value&, bool> ||
                     std::is_invocable_v<F&, const DisplayObjectPtr&, const Value&>)
        ElementInitialiser(F f) {  // NOLINT: implicit by design
            if constexpr (std::is_invocable_v<F&, const DisplayObjectPtr&, const Value&, bool>)
                _fn = std::move(f);
            else
                _fn = [f = std::move(f)](const DisplayObjectPtr& row, const Value& item, bool) mutable { f(row, item); };
        }
        void operator()(const DisplayObjectPtr& row, const Value& item, bool load) const {
            if (_fn) _fn(row, item, load);
        }

    private:
        std::function<void(const DisplayObjectPtr&, const Value&, bool)> _fn;
    };
    // Fills a header row with its label.
    using AnchorInitialiser = std::function<void(const DisplayObjectPtr& row, const std::string& label)>;
    // The index text of an item.
    using IndexFunction = std::function<std::string(const Value& item)>;
    // A row's rectangle.
    using Measurer = std::function<Rectangle(const DisplayObjectPtr& row)>;

    // A list of dataProvider's items (a list value) in the window rect; the two pools may be the
    // same pool, and are referenced.
    AlphabetizedScrollList(const Value& dataProvider, const Rectangle& window, IndexFunction indexFunction,
                           std::shared_ptr<Pool> elementPool, ElementInitialiser elementInitialiser,
                           std::shared_ptr<Pool> anchorPool, AnchorInitialiser anchorInitialiser);
    ~AlphabetizedScrollList() override;

    // The items; setting them rebuilds the rows.
    const Value& dataProvider() const { return _dataProvider; }
    void setDataProvider(const Value& items);
    // Rebuilds the rows from the stored items.
    void refresh() { rebuild(); }
    // The grouping list: texts (the label and its characters) or {"label", "data"} objects. By
    // default "A" to "Z", then "1" holding the digits 1 to 9.
    const Value& groupBy() const { return _groupBy; }
    void setGroupBy(const Value& groups);
    // Replaces the row measurer (by default a row's own bounds) and rebuilds.
    void setListItemBounds(Measurer measurer);
    // The inner list; null after dispose.
    const ScrollListPtr& scrollList() const { return _list; }
    // Hands every row back to its pool and drops the inner list.
    void dispose();

    // The default grouping list.
    static Value defaultGroupBy();

private:
    void rebuild();
    DisplayObjectPtr createRow(const Value& descriptor, bool load);
    void releaseRow(const DisplayObjectPtr& row);

    Value _dataProvider;
    IndexFunction _indexFunction;
    std::shared_ptr<Pool> _elementPool;
    ElementInitialiser _elementInitialiser;
    std::shared_ptr<Pool> _anchorPool;
    AnchorInitialiser _anchorInitialiser;
    std::vector<DisplayObject*> _headerRows;
    Value _groupBy;
    Value _rows;
    Measurer _measurer;
    Lifetime _life;
    ScopedConnection _clickListener;
    ScrollListPtr _list;
};

}  // namespace qx
