/*
 * Checks that badge data stored on the server reaches both the badge catalogue and the art drawn
 * during a quiz. The setup edits the server's state before the app starts, and the test then signs
 * in, so the sign-in already finds the badge. Drawn badges are found by walking the display tree
 * under a panel, and the checks poll with until because the art arrives later than the panel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/BadgeFactory.h"
#include "platform/display/MovieClip.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreen.h"
#include "ui/IPartyBadgeViewFactory.h"

namespace qx::test {
namespace {

// The badges of a signed-in player against the local server: the catalogue takes the server's
// badge list, and the quiz panel draws the player's displayed badge at its highest level from
// the packaged art.
class BadgeFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        userId = createAccount();
        editServerState([&](localserver::Json& state) {
            // The levels leave a gap on purpose: two badges are held and three were earned, so the
            // "lvl6" checked later can come neither from a count nor from timesEarned, just from
            // the highest key.
            state["players"][userId]["badges"]["rock"] = {{"levels", {{"1", 1}, {"6", 1}}}, {"timesEarned", 3}};
            state["players"][userId]["displayBadgeId"] = "rock";
        });
    }

    // The badge clips (those with the frame of the id) drawn under an object.
    static std::vector<MovieClipPtr> badgeClips(const DisplayObjectPtr& under, const std::string& id) {
        std::vector<MovieClipPtr> out;
        // A std::function, since the lambda has to call itself by name for the children.
        std::function<void(const DisplayObjectPtr&)> visit = [&](const DisplayObjectPtr& o) {
            auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(o);
            // Ends the walk at leaves and also at a null object, for which the cast gives null.
            if (!container) return;
            // A match does not stop the descent, so a badge drawn twice, even one inside the
            // other, gives two entries and fails the size check of 1.
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(container); clip && clip->frameOfLabel(id)) out.push_back(clip);
            for (const auto& child : container->children()) visit(child);
        };
        visit(under);
        return out;
    }

    std::string userId;
};

TEST_F(BadgeFlowTest, TheQuizPanelShowsThePlayersBadgeFromThePackagedArt) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(std::dynamic_pointer_cast<BadgeFactory>(BadgeConfig::badgeFactory())) << "installed by the entry";
    ASSERT_TRUE(IPartyBadgeViewFactory::installed());
    EXPECT_TRUE(BadgeConfig::processedMetadata()->isComplete());
    EXPECT_TRUE(BadgeConfig::isRareBadge("vip-gold")) << "the server's badge list";
    EXPECT_EQ(BadgeConfig::getTranslatedName("vip-gold"), "VIP Gold");
    standIns().screen("ResultScreen");
    SongPlayerManager::install(songs.get());

    QuizController::instance()->playPracticeMode("102");
    ASSERT_TRUE(until([&] { return current<QuizScreen>() && current<QuizScreen>()->userPanel; })) << currentScreenName();
    const auto panel = current<QuizScreen>()->userPanel;
    ASSERT_TRUE(until([&] { return !badgeClips(panel, "rock").empty(); })) << "the art loads";
    const auto badges = badgeClips(panel, "rock");
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_EQ(badges[0]->currentFrameLabel(), "rock");
    // The level is a frame of the badge clip's first child, separate from the badge's own frame.
    auto level = std::dynamic_pointer_cast<MovieClip>(badges[0]->getChildAt(0));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->currentFrameLabel(), "lvl6") << "the highest level held";
    EXPECT_TRUE(badges[0]->visible());
    EXPECT_TRUE(badgeClips(current<QuizScreen>()->opponentPanel, "rock").empty()) << "the practice bot has none";
    const auto factory = std::dynamic_pointer_cast<BadgeFactory>(BadgeConfig::badgeFactory());
    EXPECT_EQ(factory->recordedAddressOf("vip-gold"), BadgeFactory::RARE_LIBRARY) << "both packaged libraries read at start-up";
    EXPECT_EQ(factory->recordedAddressOf("rock"), BadgeFactory::STANDARD_LIBRARY);
}

}  // namespace
}  // namespace qx::test
