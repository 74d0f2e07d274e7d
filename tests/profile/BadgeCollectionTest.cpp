/*
 * Tests how badges are sorted into special, collectible and rare sections, and how the screen
 * around that list behaves for the player and for someone else. The collection tests build a
 * BadgeListView on a bare container clip, give it earned badges and read back the cells' positions
 * and the section titles. The screen tests store profiles in the shared proxy first, then open the
 * badge screen through the screen manager and tap a cell. Texts are compared as keys with their
 * parameters, not as translated words.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "party/badges/BadgeScreensFixture.h"
#include "party/badges/PartyBadgeCraftingScreen.h"
#include "platform/clips/ClipLibrary.h"
#include "profile/BadgeListView.h"
#include "profile/screens/CurrentBadgesScreen.h"
#include "server/ProfileDetails.h"
#include "server/ProfileProxy.h"
#include "ui/helpers/MoreHeader.h"

namespace qx::test {
namespace {

// A badge collection over the party world: the catalogue's built-in badges plus the server's
// "banjo" and "Zydeco" (subgenres, so collectible), "anniversary" (permanent, so special) and
// "rock" described as rare as well (so in both sections).
class BadgeCollectionTest : public BadgeScreensFixture {
protected:
    BadgeCollectionTest() {
        // "Zydeco" has a capital on purpose for the ordering test: a plain character comparison
        // would put it before "banjo".
        BadgeConfig::processBadgeMetadata(Value::list({named("banjo", "banjo"), named("zydeco", "Zydeco"),
                                                       Value::object({{"token", "rock"}, {"vip", true}}),
                                                       Value::object({{"token", "anniversary"}, {"permanent", true}})}));
    }
    static Value named(const std::string& id, const std::string& name) {
        return Value::object({{"token", id},
                              {"translations", Value::list({Value::object({{"language", "en"}, {"translation", name}})})}});
    }
    static PartyBadgePtr badge(const std::string& id, int times, int level = 1) {
        return std::make_shared<PartyBadge>(id, times, 0, level);
    }
    // Each call makes a new container and keeps it in the member, so yOf and the title checks read
    // the clip of the latest view only. Tests that build several views destroy each one before the
    // next.
    std::shared_ptr<BadgeListView> list(bool isMe = true) {
        container = ClipLibrary::instance().create(CurrentBadgesScreen::CONTAINER_LINKAGE);
        return std::make_shared<BadgeListView>(container, isMe);
    }
    // The cells showing a badge, in the order they are placed (top to bottom, left to right).
    static std::vector<std::shared_ptr<PartyBadgeViewExtended>> cellsOf(const BadgeListView& view, const std::string& id) {
        std::vector<std::shared_ptr<PartyBadgeViewExtended>> out;
        for (const auto& cell : view.cells())
            if (cell->badge() && cell->badge()->genreId() == id) out.push_back(cell);
        // Sorting by y is enough to tell sections apart: for a badge in two sections the
        // collectible cell comes first and the rare one second.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->sprite()->y() < b->sprite()->y(); });
        return out;
    }
    double yOf(const char* name) const { return container->getChildByName(name)->y(); }
    // The ids of the cells of one row, left to right.
    static std::vector<std::string> row(const BadgeListView& view, double y) {
        // The y is compared exactly, so it has to be taken from a cell of that row. Each cell in
        // the row must hold a badge, as its id is read without a check.
        std::vector<std::shared_ptr<PartyBadgeViewExtended>> cells;
        for (const auto& cell : view.cells())
            if (cell->sprite()->y() == y) cells.push_back(cell);
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a->sprite()->x() < b->sprite()->x(); });
        std::vector<std::string> ids;
        for (const auto& cell : cells) ids.push_back(cell->badge()->genreId());
        return ids;
    }

    MovieClipPtr container;
};

TEST_F(BadgeCollectionTest, TheSpecialSectionDecidesTheTopAndItsHeader) {
    struct Case {
        const char* name;
        std::vector<PartyBadgePtr> earned;
        bool specialShown;
        double firstCollectibleTop;
    };
    // "secret" is an event badge: hidden unless earned, and then special.
    const Case cases[] = {{"no special badge", {badge("jazz", 1)}, false, 30},
                          {"an earned event badge", {badge("secret", 2)}, true, 140}};
    // Describes "anniversary" as an event badge, which is hidden while unearned, so the first case
    // expects no special section at all.
    BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "anniversary"}, {"event", true}})}));
    for (const Case& c : cases) {
        auto view = list();
        view->setBadges(c.earned);
        EXPECT_EQ(container->getChildByName("specialHeader")->visible(), c.specialShown) << c.name;
        EXPECT_EQ(container->getChildByName("specialDescription")->visible(), c.specialShown) << c.name;
        if (c.specialShown) {
            ASSERT_EQ(cellsOf(*view, "secret").size(), 1u) << c.name;
            EXPECT_EQ(cellsOf(*view, "secret")[0]->sprite()->y(), 140) << c.name << ": the special cells start at 140";
            EXPECT_EQ(textOf(container, "specialHeader.title"), "SPECIAL_BADGES{numCollected=1}") << c.name;
        } else {
            EXPECT_EQ(yOf("normalTitle"), c.firstCollectibleTop) << c.name;
        }
        view->destroy();
    }
}

TEST_F(BadgeCollectionTest, SectionsOrderOwnedFirstByNameAndARareCollectibleTakesACellInEach) {
    auto view = list();
    // Given in an order other than the expected one, so the row checked below can't come from the
    // input order.
    view->setBadges({badge("zydeco", 1), badge("banjo", 2), badge("rock", 3)});
    const auto rock = cellsOf(*view, "rock");
    ASSERT_EQ(rock.size(), 2u) << "collectible and rare";
    EXPECT_NE(rock[0], rock[1]) << "each placement has a cell of its own";
    EXPECT_GT(rock[1]->sprite()->y(), yOf("rareTitle"));
    EXPECT_LT(rock[0]->sprite()->y(), yOf("rareTitle"));
    EXPECT_TRUE(container->getChildByName("rareTitle")->visible());

    // The first collectible row: the three owned ones, "banjo" before "rock" before "Zydeco".
    EXPECT_EQ(row(*view, rock[0]->sprite()->y()), (std::vector<std::string>{"banjo", "rock", "zydeco"}));
    // rfind with position 0 tests for a prefix. The total is left open because it depends on the
    // built-in badges.
    EXPECT_EQ(textOf(container, "normalTitle").rfind("COLLECTIBLE_BADGES{numCollected=3,numTotal=", 0), 0u);
    EXPECT_EQ(textOf(container, "rareTitle"), "RARE_BADGES{numCollected=1,numTotal=1}");

    // An earned event badge adds a special cell; without it again the surplus cell leaves.
    view->setBadges({badge("secret", 1)});
    const std::size_t withSpecial = view->cells().size();
    // With nothing earned the other badges keep their cells as unowned ones, and just the cell of
    // the event badge goes. The same view is refilled here, so this checks that cells are taken
    // out again and not only added.
    view->setBadges({});
    ASSERT_EQ(view->cells().size(), withSpecial - 1);
    EXPECT_EQ(static_cast<std::size_t>(container->numChildren()), view->cells().size() + 7) << "the seven named parts stay";
}

TEST_F(BadgeCollectionTest, ARowIsAsHighAsItsHighestLevelAsks) {
    struct Case {
        int level;
        double extra;
    };
    // Levels 6 and 7 sit on either side of the step: a row whose highest level is 7 gets 70 below
    // its cells, lower ones 55. With a cell height of 100 the next row would start 170 or 155
    // further down.
    for (const Case c : {Case{7, 70}, Case{6, 55}, Case{1, 55}}) {
        auto view = list();
        // "banjo" sorts first: it fills the first collectible row with two built-in badges.
        view->setBadges({badge("banjo", 1, c.level), badge("jazz", 1), badge("pop", 1)});
        const auto banjo = cellsOf(*view, "banjo");
        ASSERT_EQ(banjo.size(), 1u);
        const double top = banjo[0]->sprite()->y();
        // Starts far beyond any real position, so the loop ends with the nearest row below; if
        // there were no such row, the distance check would fail.
        double next = 1e9;
        for (const auto& cell : view->cells())
            if (cell->sprite()->y() > top) next = std::min(next, cell->sprite()->y());
        EXPECT_DOUBLE_EQ(next - top, banjo[0]->getHeight() + c.extra) << "level " << c.level;
        view->destroy();
    }
}

class CurrentBadgesScreenTest : public BadgeCollectionTest {
protected:
    CurrentBadgesScreenTest() {
        holdRock(Value::object({{"1", 2}}), 2);
        auto mine = std::make_shared<ProfileDetails>(Value::object(
            {{"id", ME}, {"name", "Me"}, {"badges", Value::object({{"rock", rockRecord(1)}})}}));
        auto rita = std::make_shared<ProfileDetails>(Value::object(
            {{"id", "7"}, {"name", "Rita"}, {"badges", Value::object({{"rock", rockRecord(1)}})}}));
        // Both profiles have to be in the proxy before a screen is opened; the title of the other
        // player's list shows the name stored here.
        ProfileProxy::instance().setProfileDetails(mine);
        ProfileProxy::instance().setProfileDetails(rita);
    }
    // Puts all the badges at level 1, with the same number as times earned.
    static Value rockRecord(int count) {
        return Value::object({{"levels", Value::object({{"1", count}})}, {"timesEarned", count}});
    }
    // The frames after each change let the transition end before the screen is read. The result is
    // null when another class of screen is up, which callers have to check.
    std::shared_ptr<CurrentBadgesScreen> open(const std::string& id) {
        // Another screen first: the screen manager ignores a screen of the current one's class.
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(30);
        screens->showBadgeScreen(Value::object({{"profileId", id}}));
        frames(60);
        return std::dynamic_pointer_cast<CurrentBadgesScreen>(screens->getCurrentScreen());
    }
    static bool upgradeShown(const std::shared_ptr<PartyBadgeViewExtended>& cell) {
        return cell->sprite()->getChildByName("upgrade")->visible();
    }
};

TEST_F(CurrentBadgesScreenTest, TheOwnListMarksAndOpensCraftingAnotherPlayersNeither) {
    struct Case {
        const char* id;
        bool isMe;
        const char* title;
    };
    for (const Case c : {Case{ME, true, "CURRENT_BADGES"}, Case{"7", false, "PLAYER_BADGES{player=Rita}"}}) {
        auto screen = open(c.id);
        ASSERT_TRUE(screen) << c.id;
        EXPECT_EQ(screen->isMe(), c.isMe);
        EXPECT_EQ(screen->getTrackingName(), "profile badges");
        EXPECT_EQ(textOf(screen->header(), "headerText"), c.title);
        // The same rock badge has a collectible and a rare cell; the first one is used for the
        // mark and the tap.
        const auto rock = cellsOf(*screen->badgeList(), "rock");
        ASSERT_EQ(rock.size(), 2u);
        EXPECT_EQ(upgradeShown(rock[0]), c.isMe) << c.id << ": two rock badges of level 1 can be upgraded";
        // Drops the sounds of opening the screen, so that any sound found later comes from the
        // tap.
        sounds.played.clear();
        tap(rock[0]->sprite());
        frames(60);
        auto crafting = std::dynamic_pointer_cast<PartyBadgeCraftingScreen>(screens->getCurrentScreen());
        EXPECT_EQ(crafting != nullptr, c.isMe) << c.id;
        if (!crafting) {
            EXPECT_TRUE(sounds.played.empty()) << "a tap on another player's badge does nothing";
            continue;
        }
        EXPECT_EQ(crafting->badge()->genreId(), "rock");
        // Crafted meanwhile: back on the list the new level shows.
        ProfileProxy::instance().getProfileDetails(ME)->updateBadges(
            Value::object({{"rock", Value::object({{"levels", Value::object({{"7", 1}})}, {"timesEarned", 2}})}}));
        screens->showPreviousScreen();
        frames(60);
        ASSERT_EQ(screens->getCurrentScreen(), screen);
        EXPECT_EQ(cellsOf(*screen->badgeList(), "rock")[0]->badge()->badgeLevel(), 7);
    }
}

}  // namespace
}  // namespace qx::test
