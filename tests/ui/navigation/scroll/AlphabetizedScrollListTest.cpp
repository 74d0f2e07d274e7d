/*
 * Checks how items are sorted into letter groups, using two views of the result: the flat sequence
 * of header and item descriptors given to the inner scroll list, and the names that the row
 * callbacks put on the pooled display objects. The fixture owns the pools and the load counter and
 * passes them to each list it builds, so a test can still inspect them after the list is disposed.
 */
#include "ui/navigation/scroll/AlphabetizedScrollList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/DynamicPool.h"
#include "platform/display/TextField.h"
#include "ui/navigation/scroll/ScrollListEvent.h"
#include "ui/navigation/scroll/ScrollTestSupport.h"

namespace qx::test {
namespace {

class AlphabetizedScrollListTest : public ScrollFixture {
protected:
    using Pool = DynamicPool<DisplayObjectPtr>;

    static Value friends(const std::vector<std::string>& names) {
        Value items = Value::list();
        for (const auto& n : names) items.push(Value::object({{"name", n}}));
        return items;
    }
    // The viewport is 10000 high so that all rows fit at once: 28 headers of 30 and 5 items of 60
    // need only 1140. A smaller one could leave rows out of the check on shown elements.
    std::shared_ptr<AlphabetizedScrollList> makeList(const Value& items) {
        auto list = std::make_shared<AlphabetizedScrollList>(
            items, Rectangle{0, 0, 640, 10000}, [](const Value& item) { return item["name"].toText(); }, elements,
            [this](const DisplayObjectPtr& row, const Value& item, bool load) {
                row->setName(item["name"].toText());
                // The flag is false when a row is filled only to be measured, so the counter
                // records real loads alone.
                if (load) ++loads;
            },
            anchors, [](const DisplayObjectPtr& row, const std::string& label) { row->setName("[" + label + "]"); });
        stage->addChild(list);
        return list;
    }
    // The rows' descriptors as "[label]" for headers and the item's name for items.
    static std::vector<std::string> layout(const AlphabetizedScrollList& list) {
        // A descriptor holds "type" and "data". For a header the data is the label, for an item it
        // is the original item. This is the raw label, so the symbols group appears here even
        // though its row is drawn blank.
        std::vector<std::string> out;
        const Value& rows = list.scrollList()->dataProvider();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Value& d = rows[i];
            if (d["type"].toText() == AlphabetizedScrollList::ANCHOR) out.push_back("[" + d["data"].toText() + "]");
            else out.push_back(d["data"]["name"].toText());
        }
        return out;
    }
    // Both ends are included: 'C' to 'Z' gives 24 headers.
    static std::vector<std::string> headers(char from, char to) {
        std::vector<std::string> out;
        for (char c = from; c <= to; ++c) out.push_back(std::string("[") + c + "]");
        return out;
    }
    static std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }

    std::shared_ptr<Pool> elements = std::make_shared<Pool>([] { return std::static_pointer_cast<DisplayObject>(box(0, 0, 640, 60)); });
    // The row heights fix the tap positions used below: the first header covers 0 to 30 and the
    // first item 30 to 90.
    std::shared_ptr<Pool> anchors = std::make_shared<Pool>([] { return std::static_pointer_cast<DisplayObject>(box(0, 0, 640, 30)); });
    int loads = 0;
};

TEST_F(AlphabetizedScrollListTest, GroupsItemsUnderLetterHeaders) {
    auto list = makeList(friends({"bob", "Alice", "9 Lives", "0zone", "Émile"}));
    const std::string symbols = std::string("[") + AlphabetizedScrollList::SYMBOLS + "]";
    // Case does not matter for the group, so "bob" goes under B. "9 Lives" falls under "1", while
    // "0zone" and "Émile" match neither a letter nor that group and go to the symbols. Letters
    // without items keep their header.
    EXPECT_EQ(layout(*list), join({{"[A]", "Alice", "[B]", "bob"}, headers('C', 'Z'), {"[1]", "9 Lives"},
                                   {symbols, "0zone", "Émile"}}));
    // The rows shown: the symbols header has a blank label.
    std::vector<std::string> shown;
    for (const auto& row : list->scrollList()->elements())
        if (row) shown.push_back(row->name());
    EXPECT_EQ(shown, join({{"[A]", "Alice", "[B]", "bob"}, headers('C', 'Z'), {"[1]", "9 Lives", "[]", "0zone", "Émile"}}));
    EXPECT_EQ(loads, 5);  // measuring loads nothing

    list->setDataProvider(friends({"bob", "Alice", "9 Lives"}));
    // The symbols header exists only while something is in its group, unlike the letters and "1".
    EXPECT_EQ(layout(*list), join({{"[A]", "Alice", "[B]", "bob"}, headers('C', 'Z'), {"[1]", "9 Lives"}}));

    Value lettersOnly = Value::list();
    for (char c = 'A'; c <= 'Z'; ++c) lettersOnly.push(std::string(1, c));
    // With "1" no longer a group, its header disappears and "9 Lives" moves to the symbols.
    list->setGroupBy(lettersOnly);
    EXPECT_EQ(layout(*list), join({{"[A]", "Alice", "[B]", "bob"}, headers('C', 'Z'), {symbols, "9 Lives"}}));
}

TEST_F(AlphabetizedScrollListTest, ItemsWithEqualIndexTextsAreAllShownInDataOrder) {
    Value items = friends({"Sam Lee", "sam lee", "Sam Lee", "Sally"});
    Value first = items[0], third = items[2];  // copies share the objects
    // The ids tell apart items whose names are equal. The middle one gets none, so its id reads as
    // empty text.
    first.set("id", 1);
    third.set("id", 2);
    auto list = makeList(items);
    const Value& rows = list->scrollList()->dataProvider();
    // The S group: Sally, then the three Sam Lees in data order.
    std::vector<std::string> group;
    bool inS = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Value& d = rows[i];
        if (d["type"].toText() == AlphabetizedScrollList::ANCHOR) {
            // Each header switches the flag, so only the rows between S and T are collected.
            inS = d["data"].toText() == "S";
            continue;
        }
        if (inS) group.push_back(d["data"]["name"].toText() + d["data"]["id"].toText());
    }
    // The three names are equal once case is ignored, so they keep their data order, and none
    // replaces another. Sally comes first because "l" sorts before "m".
    EXPECT_EQ(group, (std::vector<std::string>{"Sally", "Sam Lee1", "sam lee", "Sam Lee2"}));
}

TEST_F(AlphabetizedScrollListTest, EmptyDataShowsEveryHeaderAndTapsCarryDescriptors) {
    auto list = makeList(friends({"Alice"}));
    std::vector<std::string> taps;
    list->addEventListener(ScrollListEvent::CLICK, [&](ScrollListEvent& e) { taps.push_back(e.data()["type"].toText()); });
    loop().advance(4);
    press(100, 10);  // the header "A"
    release(100, 10);
    press(100, 50);  // Alice
    release(100, 50);
    EXPECT_EQ(taps, (std::vector<std::string>{"anchor", "element"}));

    list->setDataProvider(Value::list());
    EXPECT_EQ(layout(*list), join({headers('A', 'Z'), {"[1]"}}));

    list->dispose();
    EXPECT_EQ(list->scrollList(), nullptr);
    // Equal counts mean that each row the pool ever created has been given back, so disposing
    // leaves none behind in the list.
    EXPECT_EQ(elements->allocated(), elements->stored());
    EXPECT_EQ(anchors->allocated(), anchors->stored());
}

}  // namespace
}  // namespace qx::test
