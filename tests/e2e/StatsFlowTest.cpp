/*
 * Plays one complete round between two players before the app starts, then signs in as one of them
 * and walks through the head-to-head stats to the music match. Each screen is waited for until its
 * data has arrived, and its labels are then compared with fixed results of that round or with the
 * model the app itself holds. The game status fetched first is kept to the end of the stats
 * checks, since it supplies an expected score.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chat/ChatController.h"
#include "e2e/LocalServerFixture.h"
#include "platform/display/TextField.h"
#include "profile/ProfileController.h"
#include "profile/screens/MusicCompatibilityDetailList.h"
#include "profile/screens/MusicCompatibilityScreen.h"
#include "profile/screens/StatsScreen.h"
#include "profile/screens/StatsScreenContent.h"
#include "pvp/PvPStatus.h"
#include "server/IPvPController.h"
#include "server/ProfileDetails.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// Ann and Bob have played a round; Ann opens their head-to-head stats, then her music match with Bob.
class StatsFlowTest : public LocalServerFixture {};

TEST_F(StatsFlowTest, TheStatsShowTheirGamesAndTheMusicMatchPlaysItsGauge) {
    const Player ann = createPlayer("ann@example.com", "ann");
    const Player bob = createPlayer("bob@example.com", "bob");
    // Bob's wrong answers against Ann's right ones make her the winner, hence the 1 to 0 expected
    // below. Both halves are needed: a round only Bob has played has no result yet.
    ASSERT_NO_FATAL_FAILURE(playRound(bob, ann, Answers::Wrong));
    ASSERT_NO_FATAL_FAILURE(playRound(ann, bob, Answers::Right));

    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    std::shared_ptr<PvPStatus> game;
    ASSERT_TRUE(until([&] {
        // A pass with no controller installed yet counts as "not there yet", so the wait can begin
        // while the app is still loading.
        IPvPController* pvp = IPvPController::installed();
        game = pvp ? pvp->getPvpStatus(bob.id) : nullptr;
        return game != nullptr;
    }));

    ChatController* chats = ChatController::instance();
    ASSERT_NE(chats, nullptr);
    chats->showStats(bob.id);
    std::shared_ptr<StatsScreen> stats;
    ASSERT_TRUE(until([&] {
        stats = std::dynamic_pointer_cast<StatsScreen>(currentScreenManager()->getCurrentScreen());
        // The order matters: content is tested before its history is read, and the dereference
        // after the wait relies on it.
        return stats && stats->content() && !stats->loadingOverlay() && !stats->content()->history().empty();
    })) << currentScreenName();
    const auto& content = *stats->content();
    // One week together: its two points, Ann's win in the all-time panel and the week's sums.
    EXPECT_EQ(content.history().size(), 1u);
    EXPECT_EQ(content.points().size(), 2u);
    EXPECT_EQ(content.weekLabels().size(), 1u);
    EXPECT_EQ(content.userScore(), 1);
    EXPECT_EQ(content.opponentScore(), 0);
    // The expected score comes from the game status, so this checks that panel and model agree,
    // whatever the total is.
    EXPECT_EQ(content.allTimePanel()->getDescendantAs<TextField>("userScore")->text(),
              std::to_string(game->getGlobalUserScore()));
    EXPECT_EQ(content.allTimePanel()->getDescendantAs<TextField>("opponentName")->text(), "bob");
    // Fails only when both sides are empty; rows on one side are enough.
    EXPECT_FALSE(content.userRows().empty() && content.opponentRows().empty()) << "the playlists each chose";

    ProfileController::instance()->showMusicCompatibility(bob.id);
    std::shared_ptr<MusicCompatibilityScreen> match;
    ASSERT_TRUE(until([&] {
        match = std::dynamic_pointer_cast<MusicCompatibilityScreen>(currentScreenManager()->getCurrentScreen());
        // The wait ends at the first non-empty amount, which must already be the final figure: the
        // comparison follows with no further run.
        return match && match->profileDetails() && match->view() &&
               !match->view()->getDescendantAs<TextField>("musicCompatibility.amount")->text().empty();
    })) << currentScreenName();
    EXPECT_EQ(match->view()->getDescendantAs<TextField>("musicCompatibility.amount")->text(),
              std::to_string(match->profileDetails()->getMusicCompatibilityNumber()));
    EXPECT_EQ(match->view()->getDescendantAs<TextField>("opponentName")->text(), "bob");
    ASSERT_TRUE(match->list());
    // No tab has been tapped, so this is the tab the list opens on.
    EXPECT_EQ(match->list()->state(), MusicCompatibilityDetailList::MASTERED_TAB);
}

}  // namespace
}  // namespace qx::test
