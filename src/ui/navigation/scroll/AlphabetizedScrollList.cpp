/*
 * Turns a flat list of items into rows for an inner vertical ScrollList: a header for each group,
 * followed by the group's items in sorted order. rebuild() does the grouping and sorting and
 * yields plain descriptors; display rows are made from them when the inner list calls createRow(),
 * and return through releaseRow(). Changes to the items, the grouping or the measurer all run
 * through rebuild(). The list of descriptors is kept in _rows, so that a tapped row can be traced
 * back to its item.
 */
#include "ui/navigation/scroll/AlphabetizedScrollList.h"

#include <algorithm>
#include <utility>

#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "platform/TextCase.h"
#include "ui/UIUtils.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

namespace qx {

namespace {

// The first character of a UTF-8 text (a whole code point); empty for an empty text.
std::string firstCharacter(const std::string& text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte tells the length: "É" starts with 0xC3, whose top three bits are 110, so two
    // bytes are taken. A byte that is no valid lead counts as one character, and the min() below
    // covers a text cut short.
    std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    return text.substr(0, std::min(n, text.size()));
}

Value descriptor(const char* type, const Value& data) { return Value::object({{"type", type}, {"data", data}}); }

}  // namespace

Value AlphabetizedScrollList::defaultGroupBy() {
    Value groups = Value::list();
    for (char c = 'A'; c <= 'Z'; ++c) groups.push(std::string(1, c));
    // The digit 0 is not among these characters, so "007" is filed under the symbols group.
    groups.push(Value::object({{"label", "1"}, {"data", "123456789"}}));
    return groups;
}

AlphabetizedScrollList::AlphabetizedScrollList(const Value& dataProvider, const Rectangle& window,
                                               IndexFunction indexFunction, std::shared_ptr<Pool> elementPool,
                                               ElementInitialiser elementInitialiser, std::shared_ptr<Pool> anchorPool,
                                               AnchorInitialiser anchorInitialiser)
    : _indexFunction(std::move(indexFunction)),
      _elementPool(std::move(elementPool)),
      _elementInitialiser(std::move(elementInitialiser)),
      _anchorPool(std::move(anchorPool)),
      _anchorInitialiser(std::move(anchorInitialiser)),
      _groupBy(defaultGroupBy()),
      _rows(Value::list()),
      _measurer([](const DisplayObjectPtr& row) { return row->getBounds(row.get()); }) {
    // Created empty, since the rows are built at the end of the constructor. To measure, a row is
    // borrowed from its pool, filled, measured and given back at once; a row that cannot be made
    // measures as an empty rectangle.
    _list = ScrollList::create(
        ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL, Value::list(), window,
        [this](const Value& d, bool load) {
            auto row = createRow(d, load);
            if (!row) return Rectangle{};
            const Rectangle r = _measurer(row);
            releaseRow(row);
            return r;
        },
        [this](const Value& d) { return createRow(d, true); }, [this](const DisplayObjectPtr& row) { releaseRow(row); });
    _clickListener = _list->addEventListener(
        ScrollListEvent::CLICK,
        [this](ScrollListEvent& e) {
            Value d;
            const auto& rows = _list->elements();
            // The inner list's elements and _rows run in parallel, so the index of the tapped
            // element finds its descriptor. Without a match the event carries a null value.
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i] == e.listElement()) d = _rows[i];
            dispatchEvent(std::make_shared<ScrollListEvent>(ScrollListEvent::CLICK, e.listElement(), d, 0));
        },
        _life);
    addChild(_list);
    // Must come after _list is set, as rebuild() does nothing without it.
    setDataProvider(dataProvider);
}

AlphabetizedScrollList::~AlphabetizedScrollList() = default;

void AlphabetizedScrollList::setDataProvider(const Value& items) {
    _dataProvider = items.isList() ? items : Value::list();
    rebuild();
}

void AlphabetizedScrollList::setGroupBy(const Value& groups) {
    // With an empty grouping list every item lands in the symbols group.
    _groupBy = groups.isList() ? groups : Value::list();
    rebuild();
}

void AlphabetizedScrollList::setListItemBounds(Measurer measurer) {
    // An empty function keeps the present measurer; the rows are rebuilt either way.
    if (measurer) _measurer = std::move(measurer);
    rebuild();
}

void AlphabetizedScrollList::rebuild() {
    // After dispose() the setters still store their values but build no rows.
    if (!_list) return;
    struct Group {
        std::string label;
        std::string characters;  // upper-cased
        std::vector<std::pair<std::string, Value>> items;  // index text, item; in data order
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < _groupBy.size(); ++i) {
        // A text entry is label and characters in one: "ABC" makes a single group headed "ABC" for
        // items starting with A, B or C.
        const Value& entry = _groupBy[i];
        if (entry.isObject())
            groups.push_back({entry["label"].toText(), TextCase::toUpper(entry["data"].toText()), {}});
        else
            groups.push_back({entry.toText(), TextCase::toUpper(entry.toText()), {}});
    }
    Group symbols{SYMBOLS, "", {}};
    for (std::size_t i = 0; i < _dataProvider.size(); ++i) {
        const Value& item = _dataProvider[i];
        const std::string text = _indexFunction ? _indexFunction(item) : std::string();
        const std::string first = TextCase::toUpper(firstCharacter(text));
        Group* group = nullptr;
        // An item without index text, or any item when there is no index function, goes to the
        // first group.
        if (first.empty()) {
            group = groups.empty() ? &symbols : &groups.front();
        } else {
            // When a character appears in several groups, the first of them takes the item.
            for (auto& g : groups)
                if (g.characters.find(first) != std::string::npos) {
                    group = &g;
                    break;
                }
        }
        if (!group) group = &symbols;
        // Items with equal index texts are all kept, in data order.
        group->items.emplace_back(text, item);
    }
    Value rows = Value::list();
    auto append = [&](Group& g, const Value& label) {
        rows.push(descriptor(ANCHOR, label));
        std::vector<std::pair<std::string, std::size_t>> keys;
        keys.reserve(g.items.size());
        // Lower-cased keys make the order ignore case: "Bob", "ben" becomes "ben", "Bob". Each key
        // carries its item's index, which leads back to the item after sorting.
        for (std::size_t i = 0; i < g.items.size(); ++i) keys.emplace_back(TextCase::toLower(g.items[i].first), i);
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& k : keys) rows.push(descriptor(ELEMENT, g.items[k.second].second));
    };
    // Listed groups keep their header even when empty, so the default grouping with no items gives
    // 27 header rows. The symbols group shows only when it holds something.
    for (auto& g : groups) append(g, g.label);
    if (!symbols.items.empty()) append(symbols, SYMBOLS);
    _rows = rows;
    _list->setDataProvider(_rows);
}

DisplayObjectPtr AlphabetizedScrollList::createRow(const Value& d, bool load) {
    if (!d.isObject() || !d.has("type")) {
        Logger::caughtError(Error("unexpected data"));
        return nullptr;
    }
    if (d["type"].toText() == ANCHOR) {
        if (!_anchorPool) return nullptr;
        DisplayObjectPtr row = _anchorPool->pop();
        if (!row) return nullptr;
        // Remembers the row as a header, since releaseRow() receives only the row and must choose
        // its pool. The raw pointer is just compared, never followed.
        _headerRows.push_back(row.get());
        // The SYMBOLS marker is internal, so its header gets a blank label.
        const std::string label = d["data"].toText() == SYMBOLS ? std::string() : d["data"].toText();
        if (_anchorInitialiser) _anchorInitialiser(row, label);
        return row;
    }
    if (!_elementPool) return nullptr;
    DisplayObjectPtr row = _elementPool->pop();
    // The pool may have no row to give; null is then passed on to the caller.
    if (row) _elementInitialiser(row, d["data"], load);
    return row;
}

void AlphabetizedScrollList::releaseRow(const DisplayObjectPtr& row) {
    auto it = std::find(_headerRows.begin(), _headerRows.end(), row.get());
    if (it != _headerRows.end()) {
        // The mark must go with the row: when both pools are one, the same object may come back
        // later as an item row.
        _headerRows.erase(it);
        if (_anchorPool) _anchorPool->push(row);
    } else if (_elementPool) {
        _elementPool->push(row);
    }
}

void AlphabetizedScrollList::dispose() {
    if (!_list) return;
    _clickListener.disconnect();
    // _list is null before the inner list is torn down, so a rebuild() called meanwhile returns at
    // once, as does a second dispose(). The local pointer keeps the list alive to the end.
    auto list = std::move(_list);
    UIUtils::removeFromParent(list);
    list->dispose();
}

}  // namespace qx
