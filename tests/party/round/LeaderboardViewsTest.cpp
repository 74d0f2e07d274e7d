/*
 * Checks the scrolling boards (live, final and results) and the reward table, on a stage built by
 * the fixture. A board turns a party's entries and reward bands into one list of items, in which
 * section rows stand between entry rows; the list makes row views for the items in view, and
 * scrolling moves a sticky header over them. The climb tests add a round score and let the
 * player's floating row rise past the rivals overtaken. Loop time and frames are advanced by hand,
 * so durations, scroll positions and taps can be compared with exact numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "party/PartyViewFixture.h"
#include "party/round/LeaderboardView.h"
#include "party/round/LeaderboardViewFinal.h"
#include "party/round/PartyRewardListItemView.h"
#include "party/round/PartyRewardListItemViewTopRank.h"
#include "party/round/PartyRewardListScreen.h"
#include "core/native/OrientationChangeListener.h"
#include "platform/DeviceProfile.h"
#include "party/round/ResultsLeaderboardView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "support/FakeSoundManager.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {
namespace {

class LeaderboardViewsTest : public test::PartyViewFixture {
protected:
    // The container and the header are siblings under one content sprite, which is how the views
    // receive them. The container sits at y 100, so a position in the list needs that offset
    // before it can be used as a stage position.
    LeaderboardViewsTest() {
        UIUtils::setSoundManager(&sounds);
        content = std::make_shared<Sprite>();
        stage->addChild(content);
        container = std::make_shared<Sprite>();
        container->setY(100);
        content->addChild(container);
        header = ClipLibrary::instance().create("PartyRewardTypeSectioner");
        content->addChild(header);
    }
    // The sound manager is registered by address and is a member here, so it is unregistered
    // before the members are destroyed.
    ~LeaderboardViewsTest() override { UIUtils::setSoundManager(nullptr); }

    static Value band(int from, int to, int coins = 100) {
        return Value::object({{"fromRank", from}, {"toRank", to}, {"coins", coins}});
    }
    // An empty list gives a party without bands, whose boards have no section rows.
    PartyPtr partyWith(std::initializer_list<Value> bands) {
        Value list = Value::list();
        for (const Value& b : bands) list.push(b);
        return party("p1", Value::object({{"name", "Rock party"}, {"rewards", list}}));
    }
    // Entries of these ranks, the scores falling with the rank.
    static std::vector<LeaderboardEntry> entries(const std::vector<int>& ranks, const std::string& meAt = {}) {
        // Ids follow the position and not the rank: ranks 1, 2, 2 give "u1", "u2", "u3", and both
        // entries of rank 2 score 99800. The id equal to meAt is swapped for ME; an empty meAt
        // leaves the player out.
        std::vector<LeaderboardEntry> out;
        for (std::size_t i = 0; i < ranks.size(); ++i) {
            const std::string id = "u" + std::to_string(i + 1);
            LeaderboardEntry e(id == meAt ? std::string(ME) : id, "Player " + id, "", 100000 - ranks[i] * 100, nullptr);
            e.setRank(ranks[i]);
            out.push_back(e);
        }
        return out;
    }
    // Both ends are included; the result is empty when first is greater than last.
    static std::vector<int> range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) out.push_back(i);
        return out;
    }
    // The items as "s<from>" for sections and the rank for entries.
    static std::vector<std::string> layout(const LeaderboardViewBase& view) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < view.items().size(); ++i) {
            const Value& item = view.items()[i];
            // The band is tried first, then the entry. An item that is neither reads "blank",
            // which keeps its place in the layout visible.
            if (auto b = LeaderboardViewBase::bandOf(item))
                out.push_back("s" + std::to_string(b->reward.fromRank()));
            else if (auto e = LeaderboardViewBase::entryOf(item))
                out.push_back(std::to_string(e->rank()));
            else
                out.push_back("blank");
        }
        return out;
    }
    // Writes each section together with the item right after it: "s4>4" is the section from 4
    // before the entry of rank 4, and "s4>s6" is one section directly before another. The last
    // item has no follower and is left out.
    static std::vector<std::string> sectionsBefore(const LeaderboardViewBase& view) {
        std::vector<std::string> out;
        const auto items = layout(view);
        for (std::size_t i = 0; i + 1 < items.size(); ++i)
            if (items[i][0] == 's') out.push_back(items[i] + ">" + items[i + 1]);
        return out;
    }
    // The loop counts in milliseconds, so 0.3 becomes 300.
    void seconds(double s) { loop().advance(static_cast<TimeMs>(s * 1000)); }

    test::FakeSoundManager sounds;
    std::shared_ptr<Sprite> content;
    std::shared_ptr<Sprite> container;
    MovieClipPtr header;
    // The boards get a pointer to this signal and report the tapped user's id through it.
    Signal<std::string> clicks;
    const Rectangle viewport{0, 0, 640, 900};
};

TEST_F(LeaderboardViewsTest, SectionRowsStandBeforeTheFirstEntryReachingTheirBand) {
    struct Case {
        std::vector<Value> bands;
        std::vector<int> ranks;
        std::vector<std::string> sections;
    };
    // In the first case the band from 1 to 3 gets no section, and the others stand before ranks 4,
    // 11 and 51. In the second nobody holds ranks 4 to 6, so rank 7 is the first entry to reach
    // all three bands and their sections stand in a row before it. In the third no entry gets as
    // far as rank 4, so there is no section.
    const std::vector<Case> cases = {
        {{band(1, 3), band(4, 10), band(11, 50), band(51, 100)}, range(1, 60), {"s4>4", "s11>11", "s51>51"}},
        {{band(4, 5), band(6, 6), band(7, 20)}, [] { auto r = range(1, 3); for (int i = 7; i <= 12; ++i) r.push_back(i); return r; }(),
         {"s4>s6", "s6>s7", "s7>7"}},
        {{band(4, 10)}, range(1, 3), {}},
    };
    for (const Case& c : cases) {
        Value list = Value::list();
        for (const Value& b : c.bands) list.push(b);
        PartyPtr p = party("p1", Value::object({{"rewards", list}}));
        LeaderboardView view(content, container, viewport, header, &clicks);
        view.setData(p, entries(c.ranks));
        EXPECT_EQ(sectionsBefore(view), c.sections);
    }
}

TEST_F(LeaderboardViewsTest, TheStickyHeaderIsHiddenThenPushedUpThenShowsTheBand) {
    PartyPtr p = partyWith({band(4, 10), band(11, 100)});
    LeaderboardView view(content, container, viewport, header, &clicks);
    view.setData(p, entries(range(1, 60)));
    ASSERT_EQ(view.rewardPositions().size(), 2u);
    // The scroll position at which the first section touches the top of the list; the three steps
    // below stand before, near and past it.
    const double sectionTop = view.rewardPositions()[0].positionY;
    // Read after the view is built and before any scrolling, as the place where the sticky header
    // rests.
    const double restY = header->y();
    auto scroller = view.list()->scrollController();

    scroller->scrollToXY(0, 0);
    // The position change is announced by hand, so the header is updated at once and without
    // running frames.
    scroller->dispatchEvent(std::make_shared<Event>(ScrollController::SCROLL_POSITION_CHANGE));
    EXPECT_FALSE(view.stickyBand());

    // The section is 30 units below the top, so the header's lower edge must lie 30 below its rest
    // position: a header 50 high would stand at restY - 20. No band sticks yet.
    scroller->scrollToXY(0, sectionTop - 30);
    scroller->dispatchEvent(std::make_shared<Event>(ScrollController::SCROLL_POSITION_CHANGE));
    EXPECT_FALSE(view.stickyBand());
    EXPECT_DOUBLE_EQ(view.stickyHeader()->sprite()->y(), restY + 30 - view.stickyHeader()->sprite()->height());

    // Five units past the section, its band takes over the header.
    scroller->scrollToXY(0, sectionTop + 5);
    scroller->dispatchEvent(std::make_shared<Event>(ScrollController::SCROLL_POSITION_CHANGE));
    ASSERT_TRUE(view.stickyBand());
    EXPECT_EQ(view.stickyBand()->fromRank(), 4);
    EXPECT_TRUE(view.stickyHeader()->sprite()->visible());
}

TEST_F(LeaderboardViewsTest, TheLiveBoardOpensCentredOnThePlayerClampedAtEitherEnd) {
    PartyPtr p = partyWith({band(4, 100)});
    struct Case {
        int meIndex;  // among 60 entries; -1: absent
        const char* where;
    };
    // Index 30 is "u31", far enough from both ends to be centred. Indexes 0 and 59 cannot be
    // centred without scrolling past an end, so the position is clamped, and an absent player
    // leaves the list at the top.
    for (const Case& c : {Case{30, "middle"}, Case{0, "top"}, Case{59, "end"}, Case{-1, "top"}}) {
        SCOPED_TRACE(c.where);
        LeaderboardView view(content, container, viewport, header, &clicks);
        view.setData(p, entries(range(1, 60), c.meIndex >= 0 ? "u" + std::to_string(c.meIndex + 1) : ""));
        const double y = view.list()->scrollController()->scrollPosition().y;
        // The furthest useful scroll: the last item's lower edge lies on the lower edge of the
        // viewport.
        const double end = view.list()->getElementBounds(view.items()[view.items().size() - 1])->bottom() - viewport.height;
        if (std::string(c.where) == "top") {
            EXPECT_EQ(y, 0);
        } else if (std::string(c.where) == "end") {
            EXPECT_DOUBLE_EQ(y, end);
        } else {
            auto r = view.list()->getElementBounds(Value(view.myEntry()));
            // The middle of the player's row falls on the middle of the viewport.
            EXPECT_DOUBLE_EQ(y, r->y + r->height / 2 - viewport.height / 2);
        }
    }
}

TEST_F(LeaderboardViewsTest, OrdinaryRowsArePooledAndOnlyRowsInViewExist) {
    PartyPtr p = partyWith({band(4, 5000)});
    LeaderboardView view(content, container, viewport, header, &clicks);
    view.setData(p, entries(range(1, 500)));
    const std::size_t shown = view.shownRowViews();
    // Of 500 entries fewer than 12 have a row view, because the viewport is 900 high.
    EXPECT_LT(shown, 12u);
    view.list()->scrollController()->scrollToXY(0, 20000);
    // Redrawn at once, so that the rows for the new position exist before they are counted.
    view.list()->redraw();
    // Allows one set of rows for each of the two positions and two spare: with 10 rows shown, at
    // most 22 may have been made.
    EXPECT_LE(view.rowsMade(), 2 * shown + 2) << "rows scrolled out are reused";
}

TEST_F(LeaderboardViewsTest, TheFinalBoardPutsTheFirstThreeOnThePodium) {
    PartyPtr p = partyWith({band(1, 3), band(4, 10)});
    LeaderboardViewFinal view(content, container, viewport, header, &clicks);
    // The tie at rank 2 fills places two and three, so slot 3 holds "u3" although no entry has
    // rank 3. The band from 1 to 3 gets no section here; the first section stands before rank 4.
    view.setData(p, entries({1, 2, 2, 4, 5}));
    EXPECT_EQ(layout(view), (std::vector<std::string>{"1", "2", "2", "s4", "4", "5"}));
    // The podium is one picture for three items. The first item takes no height and the third
    // takes the podium's, which keeps the rows below clear of it.
    EXPECT_EQ(view.list()->getElementBounds(view.items()[0])->height, 0);
    EXPECT_EQ(view.list()->getElementBounds(view.items()[2])->height, view.podiumRect().height);
    EXPECT_EQ(view.podium().slot(3).getUserId(), "u3");

    // Two entries stand on two slots; the third stays empty and the podium is drawn at the last.
    LeaderboardViewFinal two(content, container, viewport, header, &clicks);
    // With two entries the second item is the last one on the podium and carries its height
    // instead.
    two.setData(p, entries({1, 2}));
    EXPECT_EQ(two.podium().slot(1).getUserId(), "u1");
    EXPECT_EQ(two.podium().slot(2).getUserId(), "u2");
    EXPECT_FALSE(two.podium().slot(3).entry());
    EXPECT_EQ(two.list()->getElementBounds(two.items()[1])->height, two.podiumRect().height);
}

// A press and release on the stage, the finger moving dy between them.
TEST_F(LeaderboardViewsTest, AProfileOpensForATapInThePictureAreaOnly) {
    PartyPtr p = partyWith({band(4, 100)});
    LeaderboardView view(content, container, viewport, header, &clicks);
    view.setData(p, entries(range(1, 30)));
    std::vector<std::string> opened;
    clicks.add([&](const std::string& id) { opened.push_back(id); });
    // The row of rank 5 (index 5 among the items: three top rows, the section, rank 4).
    const auto bounds = view.list()->getElementBounds(view.items()[5]);
    ASSERT_TRUE(bounds);
    // From list to stage coordinates: add the container's offset, go to the middle of the row and
    // take off the scroll.
    const double y = container->y() + bounds->y + bounds->height / 2 - view.list()->scrollController()->scrollPosition().y;
    // The stage x of the press, the finger's vertical travel and whether a profile should open.
    struct Case {
        double x;
        double dy;
        bool opens;
    };
    // The pairs mark the limits: 51 and 199 open but 50 and 200 do not, so the picture area
    // excludes both edges. A travel of 9 either way is still a tap, while 10 counts as a drag.
    for (const Case& c : {Case{120, 0, true}, Case{51, 9, true}, Case{199, -9, true}, Case{50, 0, false}, Case{200, 0, false},
                          Case{30, 0, false}, Case{400, 0, false}, Case{120, 10, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.dy));
        opened.clear();
        // A case may have dragged the list, and y holds for a list at the top, so the scroll is
        // put back and given some frames to rest.
        view.list()->scrollController()->scrollToXY(0, 0);
        frames(10);
        stage->pointerDown({c.x, y});
        stage->pointerMove({c.x, y + c.dy});
        stage->pointerUp({c.x, y + c.dy});
        frames(2);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{"u5"} : std::vector<std::string>{});
    }
}

// Adds a board built around a known previous total, and a way to time the climb.
class ClimbTest : public LeaderboardViewsTest {
protected:
    // A board of `count` rivals around the player; the player's row holds the new total.
    PartyPtr climbParty(int rivalsAbove, int overtaken, int below, int roundScore) {
        // With 3 rivals above and a round score of 500, the rivals have 99990, 99980 and 99970 and
        // the player 99960, so the previous total is 99460. Three overtaken rivals then get 99462,
        // 99461 and 99460, and those below start at 99360.
        std::vector<LeaderboardEntry> rows;
        int score = 100000;
        auto add = [&](const std::string& id, int s) {
            LeaderboardEntry e(id, id, "", s, nullptr);
            rows.push_back(e);
        };
        for (int i = 0; i < rivalsAbove; ++i) add("a" + std::to_string(i), score -= 10);
        const int myTotal = score -= 10;
        add(ME, myTotal);
        const int previous = myTotal - roundScore;
        // The last overtaken rival equals the previous total exactly. The number overtaken must
        // stay below the round score, or the first of them would reach the player's new total and
        // the order would break.
        for (int i = 0; i < overtaken; ++i) add("o" + std::to_string(i), previous + (overtaken - i - 1));
        for (int i = 0; i < below; ++i) add("b" + std::to_string(i), previous - 100 - i);
        // Rows were added in falling order of score, so the place in the list gives the rank.
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].setRank(static_cast<int>(i) + 1);
        PartyPtr p = partyWith({});
        p->setLeaderboardEntries(rows);
        return p;
    }
    double climbTime(ResultsLeaderboardView& view) {
        auto done = view.doAnimation();
        double t = 0;
        // Steps of 10 ms until the future completes. The limit of 10 seconds ends the loop if it
        // never does, and the returned time then fails the caller's comparison.
        while (!done->isComplete() && t < 10) {
            loop().advance(10);
            t += 0.01;
        }
        return t;
    }
};

TEST_F(ClimbTest, TheClimbLastsByTheNumberOvertaken) {
    struct Case {
        int overtaken;
        int expectedItems;
        double seconds;
    };
    // More rivals make a longer climb, but 15 and 40 both take 4.3 seconds, and of 40 overtaken no
    // more than 25 are animated.
    for (const Case& c : {Case{0, 0, 1.05}, Case{3, 3, 1.9}, Case{15, 15, 4.3}, Case{40, 25, 4.3}}) {
        SCOPED_TRACE(c.overtaken);
        PartyPtr p = climbParty(3, c.overtaken, 5, 500);
        ResultsLeaderboardView view(content, container, viewport, header, 200, &clicks);
        // The round score must be the one given to climbParty(), since it decides which rivals
        // count as overtaken. The point is the place on the stage where the floating row starts,
        // here in the lower half.
        view.initForAnimation(p, 500, Point{320, 800});
        EXPECT_EQ(static_cast<int>(view.itemsToAnimate().size()), c.expectedItems);
        // The tolerance covers three steps of the timing loop.
        EXPECT_NEAR(climbTime(view), c.seconds, 0.03);
        EXPECT_TRUE(view.animationDone());
    }
}

// Starting in the upper half of the screen, the floating row waits 0.1 s before it rises.
TEST_F(ClimbTest, AClimbStartingHighLastsATenthLonger) {
    struct Case {
        int overtaken;
        double avatarY;
        double seconds;
    };
    // Compare the same counts started low: 15 overtaken take 4.3 seconds from y 800 and 4.4 from y
    // 200, and 3 take 2.0 instead of 1.9.
    for (const Case& c : {Case{15, 200, 4.4}, Case{30, 150, 4.4}, Case{3, 150, 2.0}, Case{15, 800, 4.3}}) {
        SCOPED_TRACE(std::to_string(c.overtaken) + " from " + std::to_string(c.avatarY));
        PartyPtr p = climbParty(60, c.overtaken, 5, 500);
        ResultsLeaderboardView view(content, container, viewport, header, 200, &clicks);
        view.initForAnimation(p, 500, Point{320, c.avatarY});
        // Measured on the stage before the animation starts, to confirm that the case begins in
        // the half it is meant for.
        const bool high = view.floatingRow()->clip()->localToGlobal(Point{0, 0}).y < UIUtils::stageHeight() / 2.0;
        EXPECT_EQ(high, c.avatarY < 568);
        EXPECT_NEAR(climbTime(view), c.seconds, 0.03);
    }
}

TEST_F(ClimbTest, AnEqualScoreCountsAsOvertaken) {
    // One rival exactly at the previous total, the next below it.
    PartyPtr p = climbParty(0, 1, 3, 500);
    // The player has 99990 and had 99490; the rival has 99490 too, and the next one 99390. One row
    // is therefore animated.
    ResultsLeaderboardView view(content, container, viewport, header, 200, &clicks);
    view.initForAnimation(p, 500, std::nullopt);
    ASSERT_EQ(view.itemsToAnimate().size(), 1u);
    EXPECT_EQ(LeaderboardViewBase::entryOf(view.itemsToAnimate()[0])->score(), view.myEntry()->score() - 500);
    // The overtaken row starts one row height above its final place, which is where it stood
    // before the player passed it.
    EXPECT_EQ(view.offsetOf(0), -LeaderboardViewBase::rowRects().ordinary.height);
}

TEST_F(ClimbTest, SkippingShowsEveryRowRemovesTheFloaterAndCompletes) {
    PartyPtr p = climbParty(2, 6, 4, 500);
    ResultsLeaderboardView view(content, container, viewport, header, 200, &clicks);
    view.initForAnimation(p, 500, Point{320, 600});
    auto done = view.doAnimation();
    // Far enough in for the climb to be under way but not over, as the next line makes sure.
    seconds(0.3);
    ASSERT_FALSE(done->isComplete());
    // No loop time passes after this call, so the future must complete within it and the rows must
    // already be at offset 0.
    view.skipToEnd();
    EXPECT_TRUE(done->isComplete());
    EXPECT_FALSE(view.floatingRow()->clip()->parent());
    for (std::size_t k = 0; k < view.itemsToAnimate().size(); ++k) EXPECT_EQ(view.offsetOf(k), 0);
    // Items without a row view have a null element here, so those are passed over.
    for (const auto& row : view.list()->elements())
        if (row) { EXPECT_TRUE(row->visible()); }
    // A second fill after the climb changes nothing.
    view.initForAnimation(p, 900, std::nullopt);
    // The 900 given to the second call must not replace the first score.
    EXPECT_EQ(view.roundScore(), 500);
}

TEST_F(LeaderboardViewsTest, RewardTableRowsReadTheirRanks) {
    // Ranks 2 and 3 lie in no band on purpose, so the top rows are also tried without a prize.
    PartyPtr p = partyWith({band(1, 1, 500), band(4, 10, 50), band(11, 11, 5)});
    struct Case {
        int rank;
        std::uint32_t colour;
        int frame;
    };
    for (const Case& c : {Case{1, 0xFECE37, 1}, Case{2, 0xB0ABB1, 2}, Case{3, 0xF68443, 3}}) {
        PartyRewardListItemViewTopRank row;
        // Colour and bar frame depend on the rank alone; a rank without a band still gets its row.
        row.setRankAndReward(c.rank, p->getRewardResultForRank(c.rank));
        EXPECT_EQ(row.sprite()->getDescendantAs<TextField>("nameText")->textColor(), c.colour);
        EXPECT_EQ(row.sprite()->getDescendantAs<MovieClip>("colorBar")->currentFrame(), c.frame);
    }
    EXPECT_EQ(p->getRewardResultForRank(2).coins(), 0) << "a rank no band covers wins nothing";
    // Holds the bands from 4 to 10 and 11 to 11 in that order, without the one for rank 1. It is
    // kept in a local because the rows are handed pointers into it.
    const auto bands = p->rewardsBelowTopThree();
    PartyRewardListItemView wide, single;
    wide.setReward(&bands[0]);
    single.setReward(&bands[1]);
    EXPECT_EQ(wide.sprite()->getDescendantAs<TextField>("nameText")->text(), "4th - 10th");
    EXPECT_EQ(single.sprite()->getDescendantAs<TextField>("nameText")->text(), "11th");
    PartyRewardListItemView none;
    // Null hides the row instead of leaving it with empty texts.
    none.setReward(nullptr);
    EXPECT_FALSE(none.sprite()->visible());
}

// On a tablet that turns, the table is built again in place: a new clip centred for the new
// width, the three top rows and one row per band, each once, and the scroll over the new rows.
TEST_F(LeaderboardViewsTest, TheRewardTableIsRebuiltInPlaceWhenATabletTurns) {
    DeviceProfileScope ipad("ipad");
    useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
    PartyPtr p = partyWith({band(1, 3, 500), band(4, 10, 50), band(11, 50, 5)});
    auto screen = std::make_shared<PartyRewardListScreen>(p);
    screen->prepareForTransitionIn();
    stage->addChild(screen);
    // Held by the test, so the old clip can still be compared and checked for a parent after the
    // rebuild.
    const MovieClipPtr first = screen->clip();
    // Asks the screen anew at each call, so after the turn it reads the rebuilt rows.
    auto rowsShown = [&] {
        std::vector<std::string> out;
        for (const auto& row : screen->topRows()) out.push_back(row->sprite()->getDescendantAs<TextField>("nameText")->text());
        for (const auto& row : screen->bandRows()) out.push_back(row->sprite()->getDescendantAs<TextField>("nameText")->text());
        return out;
    };
    // The band from 1 to 3 shows as three rows, one per rank, and the two lower bands as one row
    // each, which gives the five children counted below.
    const std::vector<std::string> expected{"1st", "2nd", "3rd", "4th - 10th", "11th - 50th"};
    ASSERT_EQ(rowsShown(), expected);
    EXPECT_EQ(screen->scrollContainer()->numChildren(), 5u);
    // The middle of the first row must lie within one unit of the middle of the stage, whatever
    // its current width.
    auto centred = [&] {
        const Rectangle r = screen->topRows()[0]->sprite()->getBounds(nullptr);
        return std::abs((r.x + r.width / 2) - UIUtils::stageWidth() / 2.0) < 1;
    };
    EXPECT_TRUE(centred());

    useStage(DeviceProfile::current().screenHeight, DeviceProfile::current().screenWidth);
    // The stage is set up with width and height swapped and holds the screen before the turn is
    // announced, so the rebuild measures the new width.
    stage->addChild(screen);
    OrientationChangeListener::orientationChanged().dispatch();
    EXPECT_NE(screen->clip(), first) << "a new clip";
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(screen->clip()->parent(), screen.get());
    EXPECT_EQ(rowsShown(), expected);
    EXPECT_EQ(screen->scrollContainer()->numChildren(), 5u) << "each row once";
    EXPECT_TRUE(centred()) << "centred for the landscape width";
    ASSERT_TRUE(screen->scrollController());

    screen->prepareForTransitionOut();
    const MovieClipPtr second = screen->clip();
    // After the transition out, a turn must leave the clip alone; a screen still subscribed would
    // build a third one.
    OrientationChangeListener::orientationChanged().dispatch();
    EXPECT_EQ(screen->clip(), second) << "no longer listening";
    screen->destroy();
}

}  // namespace
}  // namespace qx
