/*
 * Runs the carousel list on a stage with fake slides and checks its ring order, timed advance,
 * swipes and taps. LetterList overrides the list's hooks to supply records, a saved position and a
 * ready signal, and counts the view checks. Records and position must be set before the list joins
 * the stage, because it builds itself on arrival, or on the first ready signal if it had no data.
 * Touches and waiting both run on the loop's simulated time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/GameConstants.h"
#include "home/carousel/CarouselList.h"
#include "home/carousel/CarouselViewInfo.h"
#include "support/FakeCarouselSlide.h"
#include "home/HomeFixture.h"

namespace qx::test {
namespace {

// A list over records named by letters, with a saved position and a data signal of its own.
class LetterList : public CarouselList {
public:
    LetterList() : CarouselList(true) {}
    // No value means the data has not arrived, and the list then waits for the ready signal.
    std::optional<Views> records;
    // -1 means that no slide was saved.
    int saved = -1;
    Signal<> ready;
    int checks = 0;

    std::string current() const {
        // Gives an empty string when the current view has no record, for instance before the list
        // is built.
        auto info = infoOf(currentView());
        return info ? info->id : "";
    }
    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (const auto& v : views) out.push_back(infoOf(v)->id);
        return out;
    }
    // A borrowed pointer, null if the current view is not a fake slide; it must not be used after
    // the list drops the view.
    FakeCarouselSlide* currentSlide() const { return dynamic_cast<FakeCarouselSlide*>(currentView().get()); }

protected:
    std::optional<Views> getDataViews() override { return records; }
    Signal<>* getDataReadySignal() override { return &ready; }
    int getSavedSlideIndex(const std::vector<DisplayObjectPtr>&, int) override { return saved; }
    void checkFrontendCarouselViews() override { ++checks; }
};

CarouselList::Views letters(const std::string& ids) {
    CarouselList::Views out;
    // "AB" gives records A and B, both without a condition. The list creates their slides by class
    // name, so the fake class must be registered first.
    for (char c : ids) out.push_back(std::make_shared<CarouselViewInfo>(std::string(1, c), "FakeCarouselSlide", nullptr, 1));
    return out;
}

class CarouselListTest : public HomeFixture {
protected:
    CarouselListTest() {
        FakeCarouselSlide::registerClass();
        // 7 seconds, which the tests below spell out as 7000 ms.
        GameConstants::carouselAutoScrollInterval = 7;
    }
    std::shared_ptr<LetterList> shown(const std::string& ids, int saved = -1) {
        auto list = std::make_shared<LetterList>();
        list->records = letters(ids);
        list->saved = saved;
        // Must come last, as joining the stage makes the list read its records and saved position.
        stage->addChild(list);
        return list;
    }
    // A touch at (320, 130) moved by (dx, dy) over the given time, then released.
    void swipe(double dx, double dy, TimeMs ms) {
        stage->pointerDown({320, 130});
        loop().advance(17);
        stage->pointerMove({320 + dx, 130 + dy});
        // Time moves in steps of 17 ms, so the release falls on the first step at or past the
        // given time: 300 becomes 306 and 700 becomes 714.
        for (TimeMs t = 17; t < ms; t += 17) loop().advance(17);
        stage->pointerUp({320 + dx, 130 + dy});
    }
};

TEST_F(CarouselListTest, ThreeSlidesShowTheFirstWithTheLastBeforeItAndAdvanceInOrder) {
    auto list = shown("ABC");
    EXPECT_EQ(list->order(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(list->current(), "A");
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        loop().advance(7000);
        seen.push_back(list->current());
        // Lets the slide change finish before the next wait. The new slide already counts as
        // current when the change begins.
        loop().advance(600);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(CarouselListTest, TheSavedSlideOrdersTheRingWithThreeOrMore) {
    const struct {
        std::string ids;
        int saved;
        std::vector<std::string> order;
        std::string first;
    } cases[] = {
        {"AB", 0, {"A", "B"}, "B"},
        {"ABCDE", 3, {"C", "D", "E", "A", "B"}, "D"},
        {"ABC", 1, {"A", "B", "C"}, "B"},
        {"A", -1, {"A"}, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids);
        auto list = shown(c.ids, c.saved);
        EXPECT_EQ(list->order(), c.order);
        EXPECT_EQ(list->current(), c.first);
        stage->removeChild(list);
    }
}

TEST_F(CarouselListTest, ASwipeChangesTheSlideByFlickOrByDistance) {
    const struct {
        double dx;
        TimeMs ms;
        std::string after;
    } cases[] = {{-30, 300, "B"}, {-30, 700, "A"}, {-170, 700, "B"}, {30, 300, "C"}, {170, 700, "C"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + " in " + std::to_string(c.ms));
        auto list = shown("ABC");
        swipe(c.dx, 0, c.ms);
        // Time for the slide to settle, so its position can be compared with exactly 0.
        loop().advance(300);
        EXPECT_EQ(list->current(), c.after);
        EXPECT_EQ(list->currentView()->x(), 0);
        EXPECT_GE(list->checks, 1);
        stage->removeChild(list);
    }
}

TEST_F(CarouselListTest, AShortTouchTapsTheCurrentSlideAtItsDownPoint) {
    const struct {
        double dy;
        bool taps;
    } cases[] = {{19, true}, {20, false}, {-19, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dy);
        auto list = shown("ABC");
        swipe(0, c.dy, 100);
        ASSERT_TRUE(list->currentSlide());
        EXPECT_EQ(list->currentSlide()->taps.size(), c.taps ? 1u : 0u);
        if (c.taps) {
            // The release was at (320, 149) or (320, 111), so this shows that the point of the
            // press is the one passed on.
            EXPECT_EQ(list->currentSlide()->taps[0], (std::pair<double, double>{320, 130}));
        }
        stage->removeChild(list);
    }
    // One slide follows no swipe: a sideways touch is still a tap.
    auto single = shown("A");
    swipe(25, 5, 100);
    EXPECT_EQ(single->currentSlide()->taps.size(), 1u);
}

TEST_F(CarouselListTest, OneSlideNeverAdvances) {
    auto list = shown("A");
    EXPECT_FALSE(list->isAutoScrolling());
    // More than four intervals pass without a change or a check.
    loop().advance(30000);
    EXPECT_EQ(list->current(), "A");
    EXPECT_EQ(list->checks, 0);
}

TEST_F(CarouselListTest, AListWithoutDataBuildsOnTheFirstReadySignalOnly) {
    auto list = std::make_shared<LetterList>();
    stage->addChild(list);
    EXPECT_FALSE(list->isBuilt());
    list->records = letters("ABC");
    list->ready.dispatch();
    EXPECT_EQ(list->current(), "A");
    list->records = letters("XYZW");
    // The new records are in place, but a list that is already built ignores a second signal, so
    // the running ring is not rebuilt.
    list->ready.dispatch();
    EXPECT_EQ(list->order(), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(CarouselListTest, LeavingTheStageStopsTheAdvanceAndReturningRechecks) {
    auto list = shown("ABC");
    EXPECT_TRUE(list->isAutoScrolling());
    stage->removeChild(list);
    EXPECT_FALSE(list->isAutoScrolling());
    // Longer than one interval, so a timer still running would have changed the slide.
    loop().advance(8000);
    EXPECT_EQ(list->current(), "A");
    stage->addChild(list);
    // Exactly one check, made on the return; the first showing does not make one.
    EXPECT_EQ(list->checks, 1);
}

TEST_F(CarouselListTest, LocalizeReachesEverySlide) {
    auto list = shown("ABC");
    list->localize();
    // One call on the list must localize the slide once, not repeatedly.
    EXPECT_EQ(list->currentSlide()->localized, 1);
}

}  // namespace
}  // namespace qx::test
