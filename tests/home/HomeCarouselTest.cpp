#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/GameConstants.h"
#include "core/log/Logger.h"
#include "home/CarouselDefinitions.h"
#include "home/HomeFixture.h"
#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselPackSale.h"
#include "home/carousel/CarouselVIPCountdown.h"
#include "server/ProfileService.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "support/FakeCarouselSlide.h"

namespace qx::test {
namespace {

// Makes the list of views public and names slides by the id of their record, which lets cases
// compare plain strings.
class ShownCarousel : public PvpListScreenCarousel {
public:
    using CarouselList::views;
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& v : views) out.push_back(infoOf(v)->id);
        return out;
    }
    // Gives an empty string when the current view has no record, as when nothing is shown.
    std::string current() const {
        auto info = infoOf(currentView());
        return info ? info->id : "";
    }
};

// The real pool with the slides not built here drawn by a stand-in; the sale slides are real.
class HomeCarouselTest : public HomeFixture {
protected:
    // The pool is changed before any carousel is built, since views are created from these
    // records. The interval of 7 s is what the waits of 7600 ms below are measured against.
    HomeCarouselTest() {
        FakeCarouselSlide::registerClass();
        GameConstants::carouselAutoScrollInterval = 7;
        for (const auto& record : controller.pool())
            if (record->id == "HighScoreView" || record->id == "NewPlaylistView" || record->id == "TimeRemainingView" ||
                record->id == "GenericCarouselView") {
                record->displayClass = "FakeCarouselSlide";
                // The real condition is replaced too, so these slides qualify whatever the state
                // of the player.
                record->precondition = [] { return true; };
            }
        Logger::init(LogLevel::WARN, LogLevel::CRITICAL);
        Logger::setConsole([this](const std::string& line) { lines.push_back(line); });
        fakes.application->initialized = true;
    }
    // The console callback holds a pointer to this fixture, so it must be dropped before the
    // captured lines are destroyed.
    ~HomeCarouselTest() override { Logger::reset(); }

    // Time passes frame by frame, so the slides' moves run.
    void pass(TimeMs ms) {
        for (TimeMs t = 0; t < ms; t += 50) loop().advance(50);
    }

    // Adds the four sale slides to the given views, so "[]" still leaves the sales as candidates.
    // Which of them appear depends on their conditions at that moment.
    void merge(const std::string& views) {
        Value config = Json::parse(R"({"views":)" + views + "}").value();
        Value list = config.get("views");
        for (const char* id : {"CoinsTicketsSaleView", "PowerUpSaleView", "TicketSaleView", "PlaylistSaleView"})
            list.push(Value::object({{"id", id}, {"priority", 1}}));
        controller.updateCarouselFromBackend(config);
    }
    std::shared_ptr<ShownCarousel> shown() {
        auto carousel = std::make_shared<ShownCarousel>();
        stage->addChild(carousel);
        return carousel;
    }
    // The three flags must change together: a running sale is started, on coins, and not ended.
    void coinSale(bool running) {
        packSale.saleStarted = running;
        packSale.coinSale = running;
        packSale.coinsEnded = !running;
    }
    bool warned(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; });
    }

    CarouselController controller{CarouselDefinitions::getPool()};
    std::vector<std::string> lines;
};

const char* THREE = R"([{"id":"HighScoreView"},{"id":"NewPlaylistView"},{"id":"TimeRemainingView"}])";

TEST_F(HomeCarouselTest, ASaleStartingAddsItsSlideAfterTheNextTransitionAndItsEndRemovesIt) {
    merge(THREE);
    auto carousel = shown();
    ASSERT_EQ(carousel->views.size(), 3u);
    coinSale(true);
    // 7 s until the carousel scrolls by itself and 0.6 s for the move, at whose end the list is
    // brought up to date.
    pass(7600);
    ASSERT_EQ(carousel->views.size(), 4u);
    EXPECT_EQ(carousel->ids().back(), "CoinsTicketsSaleView");
    EXPECT_TRUE(dynamic_cast<CarouselCoinPackSale*>(carousel->views.back().get()));
    // Brought round to the sale slide, then the sale ends: the carousel moves on first.
    while (carousel->current() != "CoinsTicketsSaleView") pass(7600);
    // The sale ends while its own slide is in view. The slide can go only once the carousel has
    // moved off it.
    coinSale(false);
    pass(7600);
    EXPECT_NE(carousel->current(), "CoinsTicketsSaleView");
    EXPECT_EQ(carousel->views.size(), 3u);
}

TEST_F(HomeCarouselTest, ARequestForAKindWhoseConditionJustBeganAddsAndShowsIt) {
    merge(THREE);
    auto carousel = shown();
    coinSale(true);
    // Requests name the display class, not the id. The slide is added and made current at once,
    // with no wait for the next transition.
    controller.carouselDisplayNext.dispatch(std::string("CarouselCoinPackSale"));
    EXPECT_EQ(carousel->current(), "CoinsTicketsSaleView");
    // Only the sliding move needs time; after 500 ms the view rests at x 0.
    pass(500);
    EXPECT_EQ(carousel->currentView()->x(), 0);
    // No slide of this class can be shown, so the carousel warns and keeps the present slide.
    controller.carouselDisplayNext.dispatch(std::string("CarouselGoldRush"));
    EXPECT_TRUE(warned("Failed to show a carousel of type CarouselGoldRush"));
    EXPECT_EQ(carousel->current(), "CoinsTicketsSaleView");
}

TEST_F(HomeCarouselTest, ARequestBeforeTheBuildIsIgnored) {
    auto carousel = shown();
    // Nothing has been merged, so there are no slides. Both a plain "next" and a named request
    // must pass silently, without the warning.
    controller.carouselDisplayNext.dispatch(std::nullopt);
    controller.carouselDisplayNext.dispatch(std::string("CarouselCoinPackSale"));
    EXPECT_FALSE(carousel->currentView());
    EXPECT_FALSE(warned("Failed to show"));
}

TEST_F(HomeCarouselTest, RemovingTheOnlySlideShowsNothing) {
    coinSale(true);
    merge("[]");
    auto carousel = shown();
    ASSERT_EQ(carousel->ids(), (std::vector<std::string>{"CoinsTicketsSaleView"}));
    // The request makes the carousel check conditions again. The ended sale loses its slide, and
    // with no other to move to the carousel must cope with an empty list.
    coinSale(false);
    controller.carouselDisplayNext.dispatch(std::string("CarouselCoinPackSale"));
    EXPECT_TRUE(carousel->views.empty());
    EXPECT_FALSE(carousel->currentView());
    EXPECT_EQ(carousel->numChildren(), 2);  // the touch area and the background
}

TEST_F(HomeCarouselTest, AKindNotRegisteredBuildsNoSlideAndWarnsOnce) {
    auto record = std::make_shared<CarouselViewInfo>("GoldRush", "CarouselNotBuiltHere", nullptr, 3);
    EXPECT_FALSE(record->createView());
    // The warning is not repeated for a copy of the record, so carousels built again and again do
    // not fill the log.
    EXPECT_FALSE(record->freshCopy()->createView());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l.find("CarouselNotBuiltHere") != std::string::npos; }),
              1);
}

TEST_F(HomeCarouselTest, TheSlideShownAtExitComesFirstNextRun) {
    const struct {
        std::string views;
        std::string stored;
    } cases[] = {
        {R"([{"id":"HighScoreView"},{"id":"GenericCarouselView","data":{"ref":"promo-7"}},{"id":"NewPlaylistView"}])", "promo-7"},
        {R"([{"id":"HighScoreView"},{"id":"GenericCarouselView"},{"id":"NewPlaylistView"}])", ""},
        {THREE, "NewPlaylistView"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.views);
        merge(c.views);
        auto carousel = shown();
        // One automatic scroll brings the second slide into view. For the first case what gets
        // stored is the slide's ref, "promo-7", and for the last it is the id, "NewPlaylistView".
        pass(7600);
        // The position is written on exit, so this must come while the carousel is still on the
        // stage; the next carousel then plays the part of a new run.
        fakes.application->exiting();
        EXPECT_EQ(fakes.storage->loadText(PvpListScreenCarousel::CURRENT_SLIDE_STORAGE_KEY), c.stored);
        stage->removeChild(carousel);
        auto next = shown();
        EXPECT_EQ(next->current(), c.views == THREE ? "NewPlaylistView" : "GenericCarouselView");
        stage->removeChild(next);
    }
}

TEST_F(HomeCarouselTest, AVipCountdownAtZeroMovesTheCarouselOnAndIsDroppedAtTheTransitionsEnd) {
    // The membership ends 3 s from now, well inside the 7 s interval, so the carousel can only
    // have moved because the countdown reached zero.
    ProfileService::instance().processProfileData(
        Json::parse(R"({"userId":"42","vip":{"isActive":true,"endDate":)" + std::to_string(static_cast<long long>(NOW + 3)) + "}}").value(),
        true);
    merge(THREE);
    auto carousel = shown();
    controller.carouselDisplayNext.dispatch(std::string("CarouselVIPCountdown"));
    ASSERT_EQ(carousel->current(), "VipCountdown");
    EXPECT_TRUE(dynamic_cast<CarouselVIPCountdown*>(carousel->currentView().get()));
    pass(3000);
    EXPECT_NE(carousel->current(), "VipCountdown");
    // The slide must stay until it has moved out of view; these 600 ms finish the transition, and
    // only the three merged slides are left.
    pass(600);
    const auto ids = carousel->ids();
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "VipCountdown"), 0);
}

}  // namespace
}  // namespace qx::test
