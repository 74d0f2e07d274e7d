/*
 * Builds shop rows from small definitions, puts them on the stage and checks their cells, titles,
 * countdown and see-all link, and at the end the arrow control that scrolls a strip sideways.
 * show() gives a row one frame before it is inspected. Release rows also depend on what release()
 * has put into the catalogue, so that call comes before the row is built. Time is driven by hand
 * through the loop, which makes countdown ticks, retries and scroll steps exact.
 */
#include <gtest/gtest.h>

#include "core/util/TimeUtil.h"
#include "platform/TextCase.h"
#include "shop/playlists/CategoryListItem.h"
#include "shop/playlists/HorizontalShopList.h"
#include "shop/playlists/PlaylistListScreen.h"
#include "shop/playlists/WebHScrollControl.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "shop/playlists/PlaylistShopFixture.h"
#include "support/FakeHttpTransport.h"

namespace qx::test {
namespace {

// Rows over the real catalogue controller (installed in place of the session's fake).
class HorizontalShopListTest : public PlaylistShopFixture {
protected:
    static constexpr const char* SHOP_HOME = "api/v3/playlist/shop";

    HorizontalShopListTest() { MusicShopController::instance(); }

    static Value entries(int count) {
        Value list = Value::list();
        for (int i = 0; i < count; ++i)
            list.push(Value::object({{"genreId", "g" + std::to_string(i)}, {"genreName", "Row " + std::to_string(i)}}));
        return list;
    }
    HorizontalShopListPtr show(Value definition, bool tryForFree = false) {
        auto row = std::make_shared<HorizontalShopList>(std::move(definition), "home", tryForFree);
        stage->addChild(row);
        runFrames(1);
        return row;
    }
    // A missing field and an invisible one both give "<hidden>", so a test can tell them from a
    // visible field with an empty text.
    std::string countdown(const HorizontalShopList& row) const {
        auto field = row.header()->getDescendantAs<TextField>("countdown");
        return field && field->visible() ? field->text() : "<hidden>";
    }
    // A live new release in the catalogue.
    void release(const std::string& id) {
        MusicShopController::processPlaylistData(Value::object({{"genreId", id}, {"genreName", "New " + id}, {"international", true},
                                                               {"hasMasteryRace", true}, {"displayTimestamp", NOW - 100}}));
    }
    // Fails the shop home requests that are still open and passes over those already finished, so
    // it can be used after earlier answers. The frame afterwards lets the failure reach its
    // handlers.
    void failShopHome() {
        for (auto& connection : http.sent)
            if (connection->isOpen() && connection->request.url.find(SHOP_HOME) != std::string::npos)
                connection->failWithStatus(500, R"({"error":"DOWN"})");
        runFrames(1);
    }
};

TEST_F(HorizontalShopListTest, KeepsAtMostHomePageCountCellsAndShowsSeeAllWhenThereAreMore) {
    struct Case {
        Value definition;
        std::size_t cells;
        bool seeAll;
    };
    // Without homePageCount a row stops at 10 cells, so 12 entries leave two for see-all. With a
    // limit of 12 they fit and the link goes. A seeAllLink shows it even for 3 entries, and a type
    // such as "banner" builds no cells from its data.
    const Case cases[] = {
        {Value::object({{"id", "pop"}, {"type", "genres"}, {"data", entries(12)}}), 10, true},
        {Value::object({{"id", "pop"}, {"type", "genres"}, {"data", entries(12)}, {"homePageCount", 12}}), 12, false},
        {Value::object({{"id", "pop"}, {"type", "genres"}, {"data", entries(3)}, {"seeAllLink", "browseAll"}}), 3, true},
        {Value::object({{"id", "pop"}, {"type", "genres"}, {"data", Value::list()}}), 0, false},
        {Value::object({{"id", "pop"}, {"type", "banner"}, {"data", entries(3)}}), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Json::stringify(c.definition).substr(0, 80));
        auto row = show(c.definition);
        EXPECT_EQ(row->cells().size(), c.cells);
        EXPECT_EQ(row->isSeeAllShown(), c.seeAll);
        if (c.cells > 1) {
            // The first cell starts at 30 and a gap of 20 follows it, so with a width of 200 the
            // second would stand at 250.
            EXPECT_DOUBLE_EQ(row->cells()[1]->x(), 30 + row->cells()[0]->width() + 20);
        }
        stage->removeChild(row);
    }
}

TEST_F(HorizontalShopListTest, TitlesComeFromTheLabelElseTheId) {
    useEnglish();
    struct Case {
        Value definition;
        const char* title;
    };
    // The order is the player's language, then "template", then the id; a label in some other
    // language alone does not count. "OnSale" has an empty title even though it has a label.
    const Case cases[] = {
        {Value::object({{"id", "pop"}, {"label", Value::object({{"en", "Pop hits"}})}}), "Pop hits"},
        {Value::object({{"id", "pop"}, {"label", Value::object({{"template", "Template"}})}}), "Template"},
        {Value::object({{"id", "pop"}, {"label", Value::object({{"xx", "Other"}})}}), "pop"},
        {Value::object({{"id", "pop"}}), "pop"},
        {Value::object({{"id", "OnSale"}, {"label", Value::object({{"en", "Sale"}})}}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto row = show(c.definition);
        EXPECT_EQ(row->title(), c.title);
        // title() keeps the case of the label; the header shows it in capitals.
        EXPECT_EQ(textAt(*row->header(), "titleText"), TextCase::toUpper(c.title));
        stage->removeChild(row);
    }
}

TEST_F(HorizontalShopListTest, ReleaseCountdownTicksWithinADayAndCountsDaysBeyond) {
    useEnglish();
    struct Case {
        double seconds;
        const char* text;
        bool ticking;
    };
    // 86000 seconds are 23 h 53 min 20 s and still tick, while one second more already switches to
    // days, before a full day of 86400 is reached. Days are not cut off: 129600 seconds are 1.5
    // days and show as 2. A time in the past hides the field.
    for (const Case& c : {Case{86000, "New playlists in 23:53:20", true}, Case{86001, "New playlists in 1 day", false},
                          Case{129600, "New playlists in 2 days", false}, Case{-5, "<hidden>", false}}) {
        SCOPED_TRACE(c.seconds);
        auto row = show(Value::object({{"id", "NewReleases"}, {"type", "genres"}, {"nextTimestamp", TimeUtil::serverTime() + c.seconds}}));
        EXPECT_EQ(countdown(*row), c.text);
        EXPECT_EQ(row->countdownTicking(), c.ticking);
        EXPECT_TRUE(row->isSeeAllShown()) << "a release row always has see-all";
        stage->removeChild(row);
        EXPECT_FALSE(row->countdownTicking()) << "removal stops the timer";
    }
    auto row = show(Value::object({{"id", "NewReleases"}, {"type", "genres"}, {"nextTimestamp", TimeUtil::serverTime() + 3700}}));
    EXPECT_EQ(countdown(*row), "New playlists in 1:01:40");
    loop().advance(1000);
    EXPECT_EQ(countdown(*row), "New playlists in 1:01:39");
}

TEST_F(HorizontalShopListTest, ADueReleaseFetchesOnceAndRetriesAFailureAtMostOnceAMinute) {
    release("n1");
    // Due one second after the row appears, so the first tick triggers the fetch.
    auto row = show(Value::object({{"id", "NewReleases"}, {"type", "genres"}, {"nextTimestamp", TimeUtil::serverTime() + 1}}));
    EXPECT_EQ(requestsTo(SHOP_HOME), 0);
    loop().advance(1000);
    EXPECT_EQ(requestsTo(SHOP_HOME), 1);
    EXPECT_TRUE(manager->isLoadingScreenDisplayed());
    loop().advance(5000);
    EXPECT_EQ(requestsTo(SHOP_HOME), 1) << "paused while the fetch runs";

    failShopHome();
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());
    loop().advance(30000);
    EXPECT_EQ(requestsTo(SHOP_HOME), 1) << "not once a second after a failure";
    // Together with the 30 seconds before, 61 have passed since the failure, just over the minute.
    loop().advance(31000);
    EXPECT_EQ(requestsTo(SHOP_HOME), 2);
    EXPECT_FALSE(manager->isLoadingScreenDisplayed()) << "the retry goes without the overlay";

    // The answer is an empty list, so the cell for "n1" comes from the catalogue, filled by
    // release() above.
    ASSERT_TRUE(respond(SHOP_HOME, Value::list()));
    runFrames(1);
    EXPECT_FALSE(row->countdownTicking());
    ASSERT_EQ(row->cells().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<PlaylistListItem>(row->cells()[0])->getId(), "n1");
    // Two more minutes without a request show that success ends the retries.
    loop().advance(120000);
    EXPECT_EQ(requestsTo(SHOP_HOME), 2);
}

TEST_F(HorizontalShopListTest, SeeAllOfAReleaseRowOpensTheGridOnTheNewestTab) {
    release("n1");
    release("n2");
    auto row = show(Value::object({{"id", "NewReleases"}, {"type", "genres"}, {"data", entries(2)}}));
    ASSERT_EQ(row->definition().get("data").asList()->size(), 2u);
    row->onSeeAll();
    runFrames(2);
    auto grid = std::dynamic_pointer_cast<PlaylistListScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(grid);
    // The row's id travels along as the discovery source.
    EXPECT_EQ(grid->discoverySource().toText(), "NewReleases");
    EXPECT_EQ(grid->currentTab(), PlaylistListScreen::Tab::Newest);
}

TEST_F(HorizontalShopListTest, TryForFreeRowsForceTheFreeLookOnEveryCell) {
    release("n1");
    auto row = show(Value::object({{"id", "NewReleases"}, {"type", "genres"}}), true);
    ASSERT_EQ(row->cells().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<PlaylistListItem>(row->cells()[0])->look(), "tryFree");
    // The flag is set on the catalogue's own playlist, so the effect reaches beyond this row's
    // cells.
    EXPECT_TRUE(MusicShopController::instance().getPlaylistByIdIncludeHidden("n1")->tryForFree);
}

TEST_F(HorizontalShopListTest, ACategoryEntryTheCatalogueLacksGivesAnUnlabelledCellThatIgnoresTaps) {
    // Entries of type "sections" become category cells, where "genres" gives playlist cells. An
    // unknown id still takes up a cell, but one with a null category.
    auto row = show(Value::object({{"id", "decades"}, {"type", "sections"}, {"data", Value::list({Value::object({{"id", "nope"}})})}}));
    ASSERT_EQ(row->cells().size(), 1u);
    auto cell = std::dynamic_pointer_cast<CategoryListItem>(row->cells()[0]);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->category());
    EXPECT_EQ(textAt(*cell->art(), "text"), "");
    auto before = manager->getCurrentScreen();
    tap(cell);
    EXPECT_EQ(manager->getCurrentScreen(), before);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(HorizontalShopListTest, TheWebArrowScrollsThirtyEveryTenMsUntilTheEndThenHides) {
    auto container = std::make_shared<Sprite>();
    auto content = std::make_shared<Sprite>();
    // The sprite is filled so that it has a real extent of 1000 by 300.
    content->graphics().beginFill(0x000000, 1);
    content->graphics().drawRect(0, 0, 1000, 300);
    content->graphics().endFill();
    container->addChild(content);
    stage->addChild(container);
    auto scroller = std::make_shared<ScrollController>();
    scroller->setVerticalScrollingEnabled(false);
    // The window is 640 wide and the content 1000, so the furthest position is 1000 - 640 = 360.
    scroller->addScrollControll(content, container, Rectangle{0, 0, 640, 300}, Rectangle{0, 0, 1000, 300}, 1);
    auto control = std::make_shared<WebHScrollControl>(scroller);
    container->addChild(control);

    control->onStripOver();
    // At position 0 there is nothing to the left, so that arrow stays hidden.
    EXPECT_FALSE(control->leftArrow()->visible());
    ASSERT_TRUE(control->rightArrow()->visible());
    EXPECT_DOUBLE_EQ(control->rightArrow()->x(), 640 - WebHScrollControl::ARROW_WIDTH);
    control->rightArrow()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_OVER));
    loop().advance(10);
    EXPECT_DOUBLE_EQ(scroller->scrollPosition().x, 30);
    loop().advance(100);
    // Eleven steps of 30 since the pointer came over the arrow make 330, yet the position is
    // already 360: the last stretch is not walked step by step.
    EXPECT_DOUBLE_EQ(scroller->scrollPosition().x, 360) << "snapped to the end";
    EXPECT_TRUE(control->leftArrow()->visible());
    runFrames(40);
    EXPECT_FALSE(control->rightArrow()->visible());
    // Another 100 ms must not push the strip past its end.
    loop().advance(100);
    EXPECT_DOUBLE_EQ(scroller->scrollPosition().x, 360);
    control->destroy();
}

}  // namespace
}  // namespace qx::test
