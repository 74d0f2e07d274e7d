/*
 * Checks a list that builds row objects only for the items near its window and hands them back
 * when they leave it. The fixture creates lists whose rows come from a pool, and counts rows built
 * and released, so a test can tell which rows exist and whether one was lost. Tests scroll through
 * the list's own controller, by jump or by finger, and compare the existing rows with the window.
 * Others cover replacing the data, taps, scrolling to an item, scaling and refused arguments.
 */
#include "ui/navigation/scroll/ScrollList.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/util/DynamicPool.h"
#include "ui/navigation/scroll/ScrollListEvent.h"
#include "ui/navigation/scroll/ScrollTestSupport.h"

namespace qx::test {
namespace {

class ScrollListTest : public ScrollFixture {
protected:
    // A list of count rows of rowSize along the axis, 640 across, in a window of 500 along it.
    ScrollListPtr makeList(int count, double rowSize = 100, const char* orientation = ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL,
                           int policy = 0) {
        // Compares the text and not the pointers, so an orientation passed from elsewhere works as
        // well.
        const bool vertical = std::string(orientation) == ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL;
        Value items = Value::list();
        for (int i = 0; i < count; ++i) items.push(Value::object({{"index", i}}));
        auto list = ScrollList::create(
            orientation, items, vertical ? Rectangle{0, 0, 640, 500} : Rectangle{0, 0, 500, 640},
            [=](const Value&) { return vertical ? Rectangle{0, 0, 640, rowSize} : Rectangle{0, 0, rowSize, 640}; },
            [this](const Value& item) {
                auto row = pool.pop();
                // The name carries the item's index, which lets the tap test check that the event
                // holds the right row. A pooled row is renamed each time it is used again.
                row->setName(item["index"].toText());
                ++created;
                return row;
            },
            [this](const DisplayObjectPtr& row) {
                pool.push(row);
                ++released;
            },
            nullptr, policy);
        // Creation gives null when the arguments are refused, and there is nothing to add then.
        if (list) stage->addChild(list);
        return list;
    }
    // The indexes of the rows that exist.
    static std::vector<int> rows(const ScrollList& list) {
        std::vector<int> out;
        // The list has a slot for each item, and a slot is null while its row does not exist.
        for (std::size_t i = 0; i < list.elements().size(); ++i)
            if (list.elements()[i]) out.push_back(static_cast<int>(i));
        return out;
    }
    static std::vector<int> range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) out.push_back(i);
        return out;
    }

    DynamicPool<DisplayObjectPtr> pool{[] { return std::static_pointer_cast<DisplayObject>(box(0, 0, 640, 100)); }};
    // Counts the calls to the row builder, including those served by a reused row; created -
    // released is therefore the number of rows alive.
    int created = 0;
    int released = 0;
};

TEST_F(ScrollListTest, OnlyRowsMeetingTheWindowExist) {
    auto list = makeList(100);
    EXPECT_EQ(rows(*list), range(0, 5));  // 500 touches the sixth row
    list->scrollController()->scrollToXY(0, 2000);
    // A jump dispatches no position change, so the list has to be told to redraw.
    list->redraw();
    // Touching counts as meeting: row 19 ends at 2000 and row 25 starts at 2500, which makes seven
    // rows.
    EXPECT_EQ(rows(*list), range(19, 25));
    EXPECT_EQ(list->elements()[19]->y(), 1900);
    list->scrollController()->scrollToXY(0, 0);
    list->redraw();
    EXPECT_EQ(rows(*list), range(0, 5));
    EXPECT_EQ(created - released, 6);
    // Seven is the most that existed at once. Rows leaving the window go back before new ones are
    // taken; otherwise the jump from six rows to seven others would have needed 13.
    EXPECT_EQ(pool.allocated(), 7);  // rows are reused from the pool

    // Scrolling by finger redraws on every position change.
    loop().advance(4);
    press(320, 400);
    frames(1);
    moveTo(320, 340);
    frames(1);
    moveTo(320, 280);
    frames(1);
    EXPECT_EQ(list->scrollController()->scrollPosition().y, 120);
    // The window covers 120 to 620, from within row 1 to within row 6. No redraw() was called
    // here.
    EXPECT_EQ(rows(*list), range(1, 6));

    list->dispose();
    EXPECT_EQ(created, released);
    EXPECT_EQ(list->parent(), nullptr);
    // Redrawing after dispose() must build no rows, as nobody would release them.
    list->redraw();
    EXPECT_EQ(created, released);
}

TEST_F(ScrollListTest, NewDataKeepsThePositionInsideTheNewContent) {
    struct Case {
        const char* orientation;
        int policy;
        double scrolledTo, expected;
    };
    const char* V = ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL;
    const char* H = ScrollList::SCROLL_LIST_ORIENTATION_HORIZONTAL;
    // Ten rows make 1000 units, so a window of 500 can go no further than 500. 800 is still inside
    // the content and is pulled back to 500, or to 0 with the top policy, which has no effect on a
    // horizontal list. 2000 is past the end of the content and goes to 0 whatever the policy.
    for (const Case& c : {Case{V, 0, 800, 500}, Case{V, ScrollList::OUT_OF_BOUND_SCROLL_TOP, 800, 0}, Case{V, 0, 2000, 0},
                          Case{V, ScrollList::OUT_OF_BOUND_SCROLL_TOP, 2000, 0}, Case{V, 0, 300, 300},
                          Case{H, ScrollList::OUT_OF_BOUND_SCROLL_TOP, 800, 500}, Case{H, 0, 2000, 0}}) {
        SCOPED_TRACE(std::string(c.orientation) + " " + std::to_string(c.policy) + " " + std::to_string(c.scrolledTo));
        auto list = makeList(100, 100, c.orientation, c.policy);
        const bool vertical = std::string(c.orientation) == V;
        auto& engine = *list->scrollController();
        engine.scrollToXY(vertical ? 0 : c.scrolledTo, vertical ? c.scrolledTo : 0);
        Value fewer = Value::list();
        for (int i = 0; i < 10; ++i) fewer.push(list->dataProvider()[i]);
        list->setDataProvider(fewer);
        EXPECT_EQ(vertical ? engine.scrollPosition().y : engine.scrollPosition().x, c.expected);
        EXPECT_FALSE(rows(*list).empty());
        list->dispose();
    }
}

TEST_F(ScrollListTest, ATapIsAReleaseUnderTenUnitsAlongTheAxis) {
    auto list = makeList(20);
    std::vector<std::string> taps;
    list->addEventListener(ScrollListEvent::CLICK, [&](ScrollListEvent& e) {
        taps.push_back(e.data()["index"].toText() + "@" + e.listElement()->name());
    });
    struct Case {
        double dx, dy;
        bool tap;
    };
    // Only travel along the axis counts: 9 units either way is a tap and 10 is not, while 30
    // sideways still is. From 250 the finger stays within row 2, which covers 200 to 300.
    for (const Case& c : {Case{0, 9, true}, Case{0, 10, false}, Case{30, 0, true}, Case{0, -9, true}}) {
        taps.clear();
        list->scrollController()->scrollToXY(0, 0);
        // Lets the previous case's motion end, since a press on moving content would stop it and
        // not count as a tap.
        frames(10);
        loop().advance(4);
        press(100, 250);
        moveTo(100 + c.dx, 250 - c.dy);
        release(100 + c.dx, 250 - c.dy);
        EXPECT_EQ(taps, c.tap ? std::vector<std::string>{"2@2"} : std::vector<std::string>{}) << c.dx << "," << c.dy;
    }
}

TEST_F(ScrollListTest, ScrollToAnItemAndItsBounds) {
    auto list = makeList(30);
    const Value item = list->dataProvider()[10];
    EXPECT_EQ(*list->getScrollToPosition(item), (Point{0, 1000}));
    // Centred, the row has (500 - 100) / 2 = 200 above it, so 1000 becomes 800.
    EXPECT_EQ(*list->getScrollToPosition(item, true), (Point{0, 800}));
    // Row 29 starts at 2900, but the window can go no further than 3000 - 500 = 2500.
    EXPECT_EQ(*list->getScrollToPosition(list->dataProvider()[29]), (Point{0, 2500}));
    // The offset is where the item should appear inside the window: 300 below its top gives 1000 -
    // 300.
    EXPECT_EQ(*list->getScrollToPosition(item, false, Point{0, 300}), (Point{0, 700}));
    EXPECT_FALSE(list->getScrollToPosition(Value::object({{"index", 10}})));  // found by identity only
    list->scrollTo(item);
    EXPECT_EQ(list->scrollController()->scrollPosition().y, 1000);
    // The rows are up to date without a redraw(), so scrollTo() does that itself.
    EXPECT_EQ(rows(*list), range(9, 15));

    auto bounds = list->getElementBounds(item);
    ASSERT_TRUE(bounds);
    // Changing the returned bounds must not reach the list's own layout, which the next call
    // confirms.
    bounds->y = 0;
    EXPECT_EQ(list->getElementBounds(item)->y, 1000);
    EXPECT_EQ(*list->getElementPosition(item), (Point{0, 1000}));

    // A list shorter than its window: its end at the window's end, or 0 when centred.
    auto shortList = makeList(3);
    // Three rows are 300 long, so lining up the ends gives 300 - 500 = -200.
    EXPECT_EQ(shortList->getScrollToPosition(shortList->dataProvider()[0])->y, -200);
    EXPECT_EQ(shortList->getScrollToPosition(shortList->dataProvider()[0], true)->y, 0);
}

TEST_F(ScrollListTest, ListAddedToAScaledParentFollowsTheFingerAtItsScale) {
    auto list = makeList(100);
    auto parent = std::make_shared<Sprite>();
    parent->setScaleX(0.5);
    parent->setScaleY(0.5);
    stage->addChild(parent);
    // The list leaves the stage for the scaled parent here, after its controller was registered at
    // full size.
    parent->addChild(list);  // the engine re-measures its scale on arrival
    loop().advance(4);
    // At half scale the window is 250 pixels high, so a press at 200 is still inside it.
    press(100, 200);
    frames(1);
    moveTo(100, 170);
    frames(1);
    EXPECT_EQ(list->scrollController()->scrollPosition().y, 60);  // 30 pixels at half scale
    EXPECT_EQ(rows(*list), range(0, 5));
}

TEST_F(ScrollListTest, EmptyDataGivesWindowSizedContentAndNoRows) {
    auto list = makeList(0);
    EXPECT_TRUE(list->elements().empty());
    EXPECT_EQ(created, 0);
    // There are no rows to measure, so the area takes the size of the window and leaves nothing to
    // scroll.
    EXPECT_EQ(*list->scrollController()->contentRect(), (Rectangle{0, 0, 640, 500}));
}

TEST_F(ScrollListTest, BadArgumentsAreRefusedWithTheirMessages) {
    auto noop = [](const Value&) { return Rectangle{}; };
    auto none = [](const Value&) { return DisplayObjectPtr(); };
    auto drop = [](const DisplayObjectPtr&) {};
    EXPECT_FALSE(ScrollList::create("diagonal", Value::list(), {0, 0, 10, 10}, noop, none, drop));
    // An empty list is valid data, as the test above shows; a Value that holds no list is refused.
    EXPECT_FALSE(ScrollList::create(ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL, Value(), {0, 0, 10, 10}, noop, none, drop));
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[0].message,
              "Orientation should be one of refered Strings SCROLL_LIST_ORIENTATION_HORIZONTAL or "
              "SCROLL_LIST_ORIENTATION_VERTICAL");
    EXPECT_EQ(clientLogs.entries[1].message, "You should provide a dataProvider even if it is empty");
}

}  // namespace
}  // namespace qx::test
