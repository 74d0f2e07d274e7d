/*
 * Checks how the home screen's games are split into two sections, which cells get a row while the
 * list scrolls, and how rows are pooled and taken again. A test sets the session's games, calls
 * build to make the cell definitions, then calls updateVisibleCell with a scroll offset to give
 * cells their rows. Sections and cell positions can be read after build alone, but elementSprite
 * needs updateVisibleCell first. Scroll offsets are in stage units, while cell edges and section
 * positions are in design units and are multiplied by UIUtils::widthScaleRatio before the two are
 * compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "home/HomeFixture.h"
#include "home/PvpList.h"
#include "home/PvpListContainer.h"
#include "server/UserStatusService.h"

namespace qx {
namespace {

class PvpListTest : public test::HomeFixture {
protected:
    PvpListTest() : list([](bool) { return std::make_shared<PvpListContainer>(); }) {}

    // Builds both sections as the home screen does, the their-turn one placed at theirY.
    void build(double yourY = 0, double theirY = 0) {
        // Drops the cells of an earlier build, so a test may build again after changing its games.
        list.clean({});
        // The your-turn section is made first, so its cells come first in listDefinitions; tests
        // that index cells rely on this order.
        your = list.createPvPListYourTurn();
        their = list.createPvPListTheirTurn();
        your->setY(yourY);
        their->setY(theirY);
    }
    std::vector<std::string> idsIn(bool yours) const {
        std::vector<std::string> out;
        for (const auto& cell : list.listDefinitions())
            if (cell.pvpStatus->getIsUserTurn() == yours) out.push_back(cell.pvpStatus->getPvpId());
        return out;
    }
    // Counts the cells that hold a row now, on the stage or not, so it also exposes rows that were
    // not given back.
    int realised() const {
        int n = 0;
        for (const auto& cell : list.listDefinitions()) n += cell.elementSprite ? 1 : 0;
        return n;
    }
    // Can only move the tip from incomplete to complete. Passing false sets nothing and merely
    // asserts that the tip is still to come, so incomplete cases must run before complete ones.
    static void markHomeTip(bool complete) {
        if (complete) UserStatusService::setHomeTipComplete();
        ASSERT_EQ(UserStatusService::isHomeTipComplete(), complete);
    }

    PvpList list;
    DisplayObjectContainerPtr your;
    DisplayObjectContainerPtr their;
};

TEST_F(PvpListTest, SectionsKeepTheSessionsOrderWithAHeaderAndFixedCells) {
    setGames({game({.pvpId = "a", .opponent = "1", .kind = Kind::TheirTurn}), game({.pvpId = "b", .opponent = "2"}),
              game({.pvpId = "c", .opponent = "3", .kind = Kind::EndedByOpponent}),
              game({.pvpId = "d", .opponent = "4", .kind = Kind::NewChallenge}),
              game({.pvpId = "e", .opponent = "5", .kind = Kind::TheirTurn})});
    build();
    EXPECT_EQ(idsIn(true), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(idsIn(false), (std::vector<std::string>{"a", "c", "e"})) << "never sorted; ended games are theirs";
    for (const auto& [section, n, title] : {std::tuple{your, 2, "YOUR TURN"}, std::tuple{their, 3, "THEIR TURN"}}) {
        auto container = std::dynamic_pointer_cast<PvpListContainer>(section);
        ASSERT_TRUE(container);
        // The height is the header, a gap of 10 and 131 for each cell: header + 272 for two games,
        // header + 403 for three.
        EXPECT_DOUBLE_EQ(container->suggestedHeight, container->getHeaderHeight() + 10 + 131.0 * n);
        EXPECT_EQ(container->title()->text(), title);
        EXPECT_EQ(container->gamesAmount()->text(), "Games: " + std::to_string(n));
    }
    const auto& cells = list.listDefinitions();
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_DOUBLE_EQ(cells[1].top, cells[0].bottom);
    EXPECT_DOUBLE_EQ(cells[0].bottom - cells[0].top, 131);
    // Cells 0 and 1 are the your-turn games b and d, cells 2 to 4 the others, so the last cells of
    // the sections are 1 and 4.
    EXPECT_FALSE(cells[0].isLast);
    EXPECT_TRUE(cells[1].isLast);
    EXPECT_TRUE(cells[4].isLast);
    // The first element is the first cell shown, not the session's first game: a precedes b in the
    // session but stands in the second section.
    EXPECT_EQ(list.getFirstElement()->pvpStatus->getPvpId(), "b");
}

TEST_F(PvpListTest, WithoutGamesOfATurnItsSectionIsAnEmptyObject) {
    setGames({game({.pvpId = "a", .opponent = "1", .kind = Kind::TheirTurn})});
    build();
    // The cast fails because an empty section is a plain display object without header or title;
    // callers can still place it and read its height.
    EXPECT_FALSE(std::dynamic_pointer_cast<PvpListContainer>(your));
    EXPECT_EQ(your->numChildren(), 0);
    EXPECT_DOUBLE_EQ(your->height(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<PvpListContainer>(their));
    setGames({});
    build();
    EXPECT_EQ(list.getFirstElement(), nullptr);
}

TEST_F(PvpListTest, ANewPlayersChallengeBotGameWaitsWhileOtherGamesOfTheirTurnAreListed) {
    const auto botGame = game({.pvpId = "bot", .opponent = CHALLENGE_BOT});
    const auto other = game({.pvpId = "other", .opponent = "1"});
    const auto waitingForBot = game({.pvpId = "waiting", .opponent = CHALLENGE_BOT, .kind = Kind::TheirTurn});
    struct Case {
        const char* what;
        bool tipComplete;
        std::vector<PvPStatusPtr> games;
        std::vector<std::string> yours;
        std::vector<std::string> theirs;
    };
    // The case with the tip complete stays last, since markHomeTip cannot take completion back.
    const std::vector<Case> cases = {
        {"tip to come, with another game", false, {botGame, other}, {"other"}, {}},
        {"tip to come, alone", false, {botGame}, {"bot"}, {}},
        {"waiting for the bot", false, {other, waitingForBot}, {"other"}, {"waiting"}},
        {"tip complete", true, {botGame, other}, {"bot", "other"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        markHomeTip(c.tipComplete);
        setGames(c.games);
        build();
        EXPECT_EQ(idsIn(true), c.yours);
        EXPECT_EQ(idsIn(false), c.theirs);
        // The header must count the listed games only: while the bot's game is held back, two
        // games of the player's turn read "Games: 1".
        if (auto container = std::dynamic_pointer_cast<PvpListContainer>(your)) {
            EXPECT_EQ(container->gamesAmount()->text(), "Games: " + std::to_string(c.yours.size()));
        }
    }
}

TEST_F(PvpListTest, OnlyCellsOnTheStageHaveRowsAndEdgeTouchesCount) {
    setGames(games(300, 150));
    // 150 cells of 131 end the first section near 19650 plus its header, so placing the second at
    // 30000 keeps the two apart.
    build(0, 30000);
    const double r = UIUtils::widthScaleRatio;
    const double h = UIUtils::stageHeight();
    // Works out the expected cells independently of the list. Both comparisons include equality:
    // with a ratio of 0.5 and a base of 100, a cell whose bottom is at 200 lands on 0 and still
    // counts.
    const auto onStage = [&](double base) {
        std::set<std::string> ids;
        for (const auto& cell : list.listDefinitions()) {
            const double sectionY = cell.container->y();
            if (-base + r * (cell.bottom + sectionY) >= 0 && -base + r * (cell.top + sectionY) <= h)
                ids.insert(cell.pvpStatus->getPvpId());
        }
        return ids;
    };
    // Takes the id from the row's own game rather than from the cell, so a reused row still
    // showing its former game makes the sets differ.
    const auto shownIds = [&] {
        std::set<std::string> ids;
        for (const auto& cell : list.listDefinitions())
            if (cell.elementSprite) ids.insert(cell.elementSprite->pvpStatus()->getPvpId());
        return ids;
    };
    std::vector<NewPvpListElementPtr> made;
    std::vector<NewPvpListElementPtr> released;
    const auto create = [&](const NewPvpListElementPtr& row) { made.push_back(row); };
    int releasedInUse = 0;
    // Looks at the row at the moment of the callback, when it must already have left its parent
    // and lost its game.
    const auto remove = [&](const NewPvpListElementPtr& row) {
        released.push_back(row);
        if (row->parent() || row->pvpStatus()) ++releasedInUse;
    };

    list.updateVisibleCell(0, true, create, remove);
    EXPECT_EQ(shownIds(), onStage(0));
    const std::size_t firstScreen = made.size();
    EXPECT_GT(firstScreen, 5u);

    // The second cell's bottom exactly at the stage's top: it stays; the first goes.
    const auto& cells = list.listDefinitions();
    // The same product is subtracted and added in the edge test, so the second cell's bottom lands
    // on exactly 0, and the first cell's falls below it.
    const double base = r * cells[1].bottom;
    list.updateVisibleCell(base, true, create, remove);
    EXPECT_TRUE(cells[1].elementSprite) << "a bottom edge on the top of the stage counts";
    EXPECT_FALSE(cells[0].elementSprite);
    EXPECT_EQ(shownIds(), onStage(base));
    // A glide to the end and back: rows come from the pool; those released went back to it.
    for (double y = 0; y < 40000 * r; y += 400 * r) list.updateVisibleCell(y, false, create, remove);
    EXPECT_LE(static_cast<int>(made.size() - released.size()), realised());
    // The glide's last step is 39600, one step of 400 short of its limit, so that is the offset to
    // compare with.
    EXPECT_EQ(realised(), static_cast<int>(onStage(39600 * r).size()));
    // One row may appear in made several times, hence the set. The shared pointers in made keep
    // the rows alive, so no address can be used again by another row.
    std::set<NewPvpListElement*> distinct;
    for (const auto& row : made) distinct.insert(row.get());
    EXPECT_LE(distinct.size(), firstScreen + 2) << "scrolling makes no new rows after the first screen";
    EXPECT_EQ(releasedInUse, 0) << "a released row is off the display, without its game, in the pool";

    // A top edge exactly on the stage's bottom counts too: a cell of the first section
    // between one and two stage heights down, so that the edge sum is exact.
    std::size_t k = 0;
    while (k < cells.size() && r * cells[k].top < 1.5 * h) ++k;
    ASSERT_LT(k, cells.size());
    // The offset below leaves out the section's y, which is right only for a cell whose section is
    // at 0.
    ASSERT_EQ(cells[k].container->y(), 0);
    // With a stage height of 1000 and a scaled top of 1510, the base is 510 and the top lands on
    // 1000, the bottom edge itself.
    const double edgeBase = r * cells[k].top - h;
    ASSERT_EQ(-edgeBase + r * cells[k].top, h);
    list.updateVisibleCell(edgeBase, true, create, remove);
    EXPECT_TRUE(cells[k].elementSprite) << "a top edge on the bottom of the stage counts";
    EXPECT_FALSE(cells[k + 1].elementSprite);
    EXPECT_EQ(shownIds(), onStage(edgeBase));

    list.updateVisibleCell(0, true, create, remove);
    for (const auto& cell : list.listDefinitions())
        if (cell.elementSprite) {
            EXPECT_EQ(cell.elementSprite->pvpStatus(), cell.pvpStatus) << "a reused row shows its own game";
            EXPECT_EQ(cell.elementSprite->field("userName")->text(), cell.pvpStatus->getOpponentName());
        }
}

TEST_F(PvpListTest, ARebuildOfTheSameCellsGivesEachItsRowBack) {
    setGames(games(20, 10));
    build(0, 1400);
    list.updateVisibleCell(0, true, {}, {});
    std::map<std::string, NewPvpListElementPtr> rows;
    for (const auto& cell : list.listDefinitions())
        if (cell.elementSprite) rows[cell.pvpStatus->getPvpId()] = cell.elementSprite;
    ASSERT_GT(rows.size(), 2u);
    // The games are not set again, so the new cells carry the same ids, and the rows given back by
    // the first build can be matched to them.
    build(0, 1400);
    list.updateVisibleCell(0, true, {}, {});
    std::size_t same = 0;
    for (const auto& cell : list.listDefinitions()) {
        if (!cell.elementSprite) continue;
        // An id that had no row before yields a null entry here, so the comparison fails instead
        // of passing unnoticed.
        EXPECT_EQ(cell.elementSprite, rows[cell.pvpStatus->getPvpId()]) << cell.pvpStatus->getPvpId();
        EXPECT_EQ(cell.elementSprite->pvpStatus(), cell.pvpStatus);
        ++same;
    }
    // Cells without a row are skipped above, so this count is what catches a row missing after the
    // rebuild.
    EXPECT_EQ(same, rows.size());
}

TEST_F(PvpListTest, EachSectionsLastRowIsWhiteAndAReusedRowGetsTheDrawnBackgroundBack) {
    setGames(games(4, 2));
    build(0, 600);
    list.updateVisibleCell(0, true, {}, {});
    const auto& cells = list.listDefinitions();
    ASSERT_EQ(cells.size(), 4u);
    for (const auto& cell : cells) {
        ASSERT_TRUE(cell.elementSprite);
        const BitmapDataPtr& expected = cell.isLast ? list.lastBackgroundBitmapData() : list.backgroundBitmapData();
        EXPECT_EQ(cell.elementSprite->backgroundBitmapData(), expected);
    }
    EXPECT_EQ(list.lastBackgroundBitmapData()->getPixel(320, 130), 0xFFFFFFu);
    EXPECT_NE(list.backgroundBitmapData()->getPixel(320, 130), 0xFFFFFFu) << "the drawn divider";
    // Read before the next build replaces the cells, and used only to compare identity, never
    // dereferenced.
    const NewPvpListElement* lastRow = cells[1].elementSprite.get();
    // Pooled and taken again for a cell that is not last.
    setGames(games(6, 6));
    // All six games now stand in one section, so only the sixth cell is last and the former last
    // row can turn up in one of the others.
    build(0, 600);
    list.updateVisibleCell(0, true, {}, {});
    bool reused = false;
    for (const auto& cell : list.listDefinitions())
        if (cell.elementSprite.get() == lastRow && !cell.isLast) {
            reused = true;
            EXPECT_EQ(cell.elementSprite->backgroundBitmapData(), list.backgroundBitmapData());
        }
    EXPECT_TRUE(reused) << "the former last row shows a cell that is not last";
}

TEST_F(PvpListTest, SnapshotModeShowsPicturesWhileMovingAndRowsAtRest) {
    NewPvpListElement::USE_BITMAP_OPTIMIZATION = true;
    setGames(games(2, 2));
    build();
    list.updateVisibleCell(0, false, {}, {});
    // A reference, not a copy, so the checks after the second update see the cell's new state.
    const auto& cell = list.listDefinitions().front();
    ASSERT_TRUE(cell.elementSprite);
    ASSERT_NE(cell.elementDisplayed, cell.elementSprite);
    EXPECT_TRUE(cell.elementDisplayed->visible());
    EXPECT_FALSE(cell.elementSprite->visible());
    EXPECT_DOUBLE_EQ(cell.elementDisplayed->y(), cell.top - PvpList::SNAPSHOT_OFFSET);
    // The same offset with true instead of false means the list has come to rest: the snapshot is
    // hidden and the live row takes its place.
    list.updateVisibleCell(0, true, {}, {});
    EXPECT_FALSE(cell.elementDisplayed->visible());
    EXPECT_TRUE(cell.elementSprite->visible());
    EXPECT_TRUE(cell.elementSprite->cacheAsBitmap());
}

}  // namespace
}  // namespace qx
