/*
 * Runs the playlist shuffles of ShufflePlaylistService for a made-up player, then similar draws
 * through QuizController. The tests write the player's records and the catalogue with own(), call
 * a shuffle and compare ids, as a set where the draw is random and by position where the order is
 * fixed. State matters between calls: the service keeps the best-outcome order, and the controller
 * remembers its last offers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "pvp/QuizController.h"
#include "pvp/ShufflePlaylistService.h"
#include "server/SessionProxy.h"
#include "shop/MusicShopController.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using Ids = std::vector<std::string>;
using IdSet = std::set<std::string>;

// The shuffles over the signed-in player's playlist records and a catalogue (the seeded Random).
class ShufflePlaylistServiceTest : public test::SessionFixture {
protected:
    // One playlist record in short form: xp is written as the record's level, and inCatalogue =
    // false gives a playlist the player has but the catalogue lacks.
    struct Own {
        std::string id;
        int xp = 0;
        bool activated = true;
        std::vector<std::string> categories = {};
        bool inCatalogue = true;
    };
    // The player's records in this order; the catalogue holds those marked so.
    void own(const std::vector<Own>& playlists) {
        // The records are handed over in one object, whereas catalogue entries are only added or
        // overwritten, so those of an earlier call stay until the catalogue is cleared.
        Value genres = Value::object();
        for (const Own& p : playlists) {
            genres.set(p.id, Value::object({{"level", p.xp}, {"activated", p.activated}}));
            if (!p.inCatalogue) continue;
            Value categories = Value::list();
            for (const auto& c : p.categories) categories.push(c);
            catalogue.playlists[p.id] = MusicShopController::processPlaylistData(
                Value::object({{"genreId", p.id}, {"genreName", "name-" + p.id}, {"categories", categories}}));
        }
        proxy().updateUser(Value::object({{"id", ME}, {"genres", genres}}));
    }
    static std::vector<Own> activated(const Ids& ids) {
        std::vector<Own> out;
        for (const auto& id : ids) out.push_back({id});
        return out;
    }
    // Fresh Genre objects built from the id alone, so the service has to recognise an earlier
    // offer by id, not by pointer.
    static std::vector<GenrePtr> offered(const Ids& ids) {
        std::vector<GenrePtr> out;
        for (const auto& id : ids) out.push_back(std::make_shared<Genre>(id));
        return out;
    }
    static Ids ids(const std::vector<GenrePtr>& genres) {
        Ids out;
        for (const auto& g : genres) out.push_back(g->getId());
        return out;
    }
    static Ids ids(const std::vector<PlaylistPtr>& playlists) {
        Ids out;
        for (const auto& p : playlists) out.push_back(p->getId());
        return out;
    }
    static IdSet asSet(const Ids& ids) { return IdSet(ids.begin(), ids.end()); }

    ShufflePlaylistService service;
};

TEST_F(ShufflePlaylistServiceTest, TheOrdinaryShuffleTakesOutWhatWasOfferedWhileMoreThanThreeRemain) {
    struct Case {
        std::string name;
        std::vector<Own> playlists;
        Ids previous;
        IdSet expected;
    };
    // Earlier offers are taken out from the last to the first while more than three records
    // remain. With A to E and A, B, C offered, C goes (four left), then B (three left), and A
    // stays, giving A, D, E. With D and E deactivated the same steps leave A, D, E, of which only
    // A can be drawn.
    const std::vector<Case> cases = {
        {"five, three offered before", activated({"A", "B", "C", "D", "E"}), {"A", "B", "C"}, {"A", "D", "E"}},
        {"exactly three", activated({"A", "B", "C"}), {"A", "B", "C"}, {"A", "B", "C"}},
        {"deactivated ones count towards the bound",
         {{"A"}, {"B"}, {"C"}, {"D", 0, false}, {"E", 0, false}},
         {"A", "B", "C"},
         {"A"}},
        {"one missing from the catalogue", {{"A"}, {"B"}, {"C", 0, true, {}, false}, {"D"}}, {}, {"A", "B", "D"}},
        {"two", activated({"A", "B"}), {"A"}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.playlists.clear();
        own(c.playlists);
        const Ids drawn = ids(service.getShuffledPlaylists(offered(c.previous)));
        EXPECT_EQ(asSet(drawn), c.expected);
        EXPECT_EQ(drawn.size(), c.expected.size()) << "each once";
    }
}

TEST_F(ShufflePlaylistServiceTest, TheBestOutcomeOrderLeadsWithTheTopOfTheMostMasteredCategory) {
    // The levels of rock1 to rock10 sum to 5500 against 3500 for pop, although pop1 and pop2 each
    // beat every rock playlist. So rock9 and rock10 can lead only through their category; the rest
    // follow by falling level.
    std::vector<Own> playlists = {{"pop1", 2000, true, {"pop"}}, {"pop2", 1500, true, {"pop", "artist"}}};
    for (int i = 1; i <= 10; ++i) playlists.push_back({"rock" + std::to_string(i), i * 100, true, {"rock", "decades-80"}});
    own(playlists);
    const Ids picked = ids(service.getShuffleForBestOutcome({}));
    // All twelve are still there after the draw: a call doesn't take its own picks out of the kept
    // order.
    EXPECT_EQ(ids(service.bestOutcomeOrder()),
              (Ids{"rock9", "rock10", "pop1", "pop2", "rock8", "rock7", "rock6", "rock5", "rock4", "rock3", "rock2", "rock1"}))
        << "the two most experienced of the category lead, the second first";
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked[0], "rock9");
    EXPECT_EQ(picked[1], "pop1") << "position 1 once the first pick is out";

    // The order is kept; what was offered is taken out of it while more than three remain.
    service.getShuffleForBestOutcome(offered(picked));
    EXPECT_EQ(ids(service.bestOutcomeOrder()).size(), 9u);
    service.getShuffledPlaylists({});
    EXPECT_TRUE(service.bestOutcomeOrder().empty()) << "an ordinary shuffle drops it";
}

TEST_F(ShufflePlaylistServiceTest, EqualExperienceKeepsThePlayersRecordOrder) {
    own({{"b", 500}, {"a", 500}, {"c", 900}, {"d", 500}});
    // Sorted, the order is c, b, a, d; c is picked first, and position 1 of the remaining b, a, d
    // is a. A sort that isn't stable could put another id there.
    const Ids picked = ids(service.getShuffleForBestOutcome({}));
    EXPECT_EQ(picked.at(0), "c");
    EXPECT_EQ(picked.at(1), "a") << "b, a, d keep their order behind c";
}

TEST_F(ShufflePlaylistServiceTest, TheBestOutcomeFallsBackToTheOrdinaryShuffleWithTooFewPlaylists) {
    own({{"A", 100}, {"B", 200}, {"C", 300, false}});
    EXPECT_EQ(asSet(ids(service.getShuffleForBestOutcome({}))), (IdSet{"A", "B"}));
    EXPECT_TRUE(service.bestOutcomeOrder().empty());
}

TEST_F(ShufflePlaylistServiceTest, TheVipShuffleAvoidsThePreviousDrawUnlessTooFewRemain) {
    own(activated({"A", "B", "C", "D", "E", "F"}));
    Value excluded = Value::object();
    const Ids five = ids(service.getShuffledPlaylistsForVip(5, {"A", "B"}, excluded));
    EXPECT_EQ(five.size(), 5u) << "four are not enough: all six are candidates again";
    EXPECT_EQ(asSet(five).size(), 5u);
    EXPECT_EQ(excluded.keys().size(), 6u) << "the ids considered become keys";

    // Six less A and B leaves four, enough for a draw of two, so the previous ones stay out. A
    // null Value stands for no exclusions.
    const Ids two = ids(service.getShuffledPlaylistsForVip(2, {"A", "B"}, Value()));
    EXPECT_EQ(two.size(), 2u);
    for (const auto& id : two) EXPECT_TRUE(id != "A" && id != "B") << id;
}

TEST_F(ShufflePlaylistServiceTest, TheCallersExclusionsHoldEvenWhenThePreviousComeBack) {
    own({{"A"}, {"B"}, {"C"}, {"D"}, {"E", 0, false}, {"F", 0, true, {}, false}});
    const Value excluded = Value::object({{"A", 1}, {"B", 1}, {"C", 1}});
    // Only D can be drawn: A to C are excluded, E is deactivated and F has no catalogue entry.
    // That is too few for three, yet the excluded ones don't come back.
    EXPECT_EQ(ids(service.getShuffledPlaylistsForVip(3, {}, excluded)), Ids{"D"});
    // A playlist missing from the catalogue uses up its draw.
    EXPECT_LE(service.getShuffledPlaylistsForVip(1, {}, Value::object({{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}})).size(), 1u);
}

TEST_F(ShufflePlaylistServiceTest, TheControllerKeepsTheLastOfferAndTheLastVipDraw) {
    own(activated({"A", "B", "C", "D", "E"}));
    QuizController controller;
    controller.shuffleGenres();
    const Ids first = ids(controller.getShuffledGenres());
    ASSERT_EQ(first.size(), 3u);
    controller.shuffleGenres();
    const IdSet second = asSet(ids(controller.getShuffledGenres()));
    // Five records less first[2] and first[1] makes three, where the removal stops, so first[0] is
    // certain to be drawn again.
    EXPECT_TRUE(second.count(first[0])) << "only the last two offered were taken out";
    EXPECT_FALSE(second.count(first[1]));
    EXPECT_FALSE(second.count(first[2]));

    // Four records less the two just drawn still cover a draw of two, so the previous ones aren't
    // brought back.
    own(activated({"A", "B", "C", "D"}));
    const Ids vip = ids(controller.shufflePlaylistsForVip(2));
    const Ids next = ids(controller.shufflePlaylistsForVip(2));
    EXPECT_EQ(asSet(vip).size() + asSet(next).size(), 4u);
    EXPECT_EQ(asSet(Ids{vip[0], vip[1], next[0], next[1]}).size(), 4u) << "the second draw avoids the first";
}

}  // namespace
}  // namespace qx
