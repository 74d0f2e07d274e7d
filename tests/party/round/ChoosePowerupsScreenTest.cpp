/*
 * Plays through the screen on which a player picks boosts before a party round, by tapping its
 * clips and advancing the loop. Choosing a boost only lowers a provisional balance shown in the
 * header; Play hands the chosen ids to the round controller. For some players the screen runs a
 * tutorial, which counts up five power-ups of its own, waits for both boosts to be chosen and
 * plays them for free. The tests follow that tutorial step by step, through a rebuild of the
 * screen too, and also check the popup that describes the boosts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "party/logic/PartyQuizScreenController.h"
#include "party/logic/PartyRoundFixture.h"
#include "party/round/BoostDescriptionPopUp.h"
#include "party/round/ChoosePowerupsScreen.h"
#include "quiz/SoundBundler.h"
#include "core/util/TimeUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "support/RecordingScreen.h"

namespace qx::test {
namespace {

// The boost choice of party p1 opened by the real screen manager, with the real party manager
// behind Play and a recording header bar.
class ChoosePowerupsScreenTest : public PartyRoundFixture {
protected:
    ChoosePowerupsScreenTest() {
        UserFlagsController::instance().setFlag(UserFlagsController::PARTY_BUTTON_HIT);
    }

    // Opens the screen for a party with the speedster and the XP boost at those costs (a cost
    // below 0 leaves that boost out).
    std::shared_ptr<ChoosePowerupsScreen> open(int speedsterCost, int xpCost, int powerups, int roundsPlayed = 0) {
        // The party, the balance and the number of rounds played are all set before the screen is
        // shown, because the screen decides from the costs and the rounds whether to run the
        // tutorial.
        Value shop = Value::object();
        if (speedsterCost >= 0) shop.set("preGameDoubleDown", Value::object({{"cost", speedsterCost}, {"resource", "powerUps"}}));
        if (xpCost >= 0) shop.set("preGameXpBoost", Value::object({{"cost", xpCost}, {"resource", "powerUps"}}));
        loadParties({{"p1", party("p1", {{"shop", shop}})}});
        setPowerups(powerups);
        UserFlagsController::instance().setFlag(UserFlagsController::NUM_PARTY_QUIZZES_PLAYED, roundsPlayed);
        // The cast gives null if another kind of screen was shown, which a test should check
        // before it uses the result.
        auto shown = std::dynamic_pointer_cast<ChoosePowerupsScreen>(
            screens->showScreen("ChoosePowerupsScreen", {Value(stored("p1"))}, true));
        loop().advance(600);
        return shown;
    }
    // Goes through a user update, and an open screen's header follows it at once, as if power-ups
    // had been bought.
    void setPowerups(int count) { proxy().updateUser(Value::object({{"id", ME}, {"powerups", count}})); }
    static void tap(const DisplayObjectPtr& target) {
        // A failed ASSERT in a helper leaves the helper but not the test that called it; the test
        // is marked as failed and runs on.
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // The screen keeps ownership of the row. After a rebuild the row has to be looked up again, so
    // the tests call this afresh each time and hold no pointer.
    static ShopItemView* row(ChoosePowerupsScreen& screen, const std::string& id) {
        for (const auto& r : screen.rows())
            if (r->itemId() == id) return r.get();
        return nullptr;
    }
    static void tapRow(ChoosePowerupsScreen& screen, const std::string& id) {
        ShopItemView* view = row(screen, id);
        ASSERT_TRUE(view) << id;
        tap(view->sprite());
    }
    // The header bar's power-up counter as a number; -2 without one.
    static int headerCount(ChoosePowerupsScreen& screen) {
        auto bar = screen.headerView() ? std::dynamic_pointer_cast<DisplayObjectContainer>(screen.headerView()->clip()) : nullptr;
        auto field = bar ? bar->getDescendantAs<TextField>("powerupCounter.numPowerupsText") : nullptr;
        // The check for an empty text matters because std::stoi throws when it finds no number.
        return field && !field->text().empty() ? std::stoi(field->text()) : -2;
    }
    static std::string tutorialCounter(ChoosePowerupsScreen& screen) {
        auto field = screen.tutorialClip() ? screen.tutorialClip()->getDescendantAs<TextField>("powerupCounter.numPowerupsText")
                                           : nullptr;
        return field ? field->text() : "<none>";
    }
    // Advances frame by frame until the step is reached (at most seconds).
    void runUntil(ChoosePowerupsScreen& screen, ChoosePowerupsScreen::TutorialStep step, double seconds = 5) {
        // 5 seconds make 300 passes of 17 ms. Running out of passes is not reported, so the step
        // has to be checked afterwards where it matters.
        for (int i = 0; i < seconds * 60 && screen.tutorialStep() != step; ++i) loop().advance(17);
    }
    static std::shared_ptr<User> player() { return SessionProxy::instance().currentUser(); }

    static constexpr const char* SPEED = "preGameDoubleDown";
    static constexpr const char* XP = "preGameXpBoost";
};

TEST_F(ChoosePowerupsScreenTest, ChoicesKeepAProvisionalBalanceAndADearBoostOpensTheShop) {
    auto screen = open(2, 3, 7);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->rows().size(), 2u);
    EXPECT_FALSE(screen->isBoostTutorial());
    EXPECT_EQ(headerCount(*screen), 7);

    tapRow(*screen, SPEED);
    tapRow(*screen, XP);
    // 7 - 2 - 3 leaves 2. The player's own balance is still 7, since choosing a boost does not pay
    // for it yet.
    EXPECT_EQ(screen->provisionalBalance(), 2);
    EXPECT_EQ(headerCount(*screen), 2);
    EXPECT_EQ(screen->rows()[1]->sprite()->currentFrame(), 2) << "a chosen row shows its chosen frame";
    // One sound for each of the two boosts chosen.
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), SoundBundler::QX2_BoostUse), 2);

    // A purchase from the shop shows the new balance less both costs.
    setPowerups(10);
    // The choices are kept when the balance changes: 10 - 2 - 3 = 5.
    EXPECT_EQ(headerCount(*screen), 5);

    setPowerups(7);
    // Tapping a chosen row again cancels it. With 7 power-ups and only the boost of 2 still
    // chosen, 5 are left, and the row's button shows its cost again.
    tapRow(*screen, XP);
    EXPECT_EQ(headerCount(*screen), 5) << "cancelling the dearer boost gives its cost back";
    EXPECT_EQ(screen->rows()[1]->sprite()->currentFrame(), 1);
    auto cost = screen->rows()[1]->sprite()->getDescendantAs<TextField>("selectButton.text");
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->text(), "3");

    // 4 power-ups with the 3 chosen: the 2 cannot be paid.
    tapRow(*screen, SPEED);
    tapRow(*screen, XP);
    // 4 - 3 leaves 1 for a boost that costs 2, so the provisional balance decides, not the 4 that
    // the player owns.
    setPowerups(4);
    ASSERT_EQ(screen->chosenIds(), std::vector<std::string>{XP});
    ASSERT_TRUE(RecordingShopPopupController::last);
    // The counter may already have moved, so the test compares it before and after the tap.
    const int shopsBefore = RecordingShopPopupController::last->powerupPopups;
    tapRow(*screen, SPEED);
    EXPECT_EQ(RecordingShopPopupController::last->powerupPopups, shopsBefore + 1);
    EXPECT_EQ(screen->chosenIds(), std::vector<std::string>{XP}) << "nothing is chosen";
    EXPECT_EQ(headerCount(*screen), 1);
}

TEST_F(ChoosePowerupsScreenTest, PlayWithNothingChosenStartsTheRoundWithoutBoosts) {
    auto screen = open(2, 3, 7);
    // No boost has been tapped, so Play must start the round with an empty list. Without a
    // tutorial it must not set the flag that marks the tutorial as seen either.
    tap(screen->clip()->getChildByName("playButton"));
    loop().advance(100);
    ASSERT_TRUE(manager.roundController());
    EXPECT_TRUE(manager.roundController()->boosts().empty());
    EXPECT_FALSE(manager.roundController()->isBoostTutorial());
    EXPECT_FALSE(player()->hasFlag(ChoosePowerupsScreen::TUTORIAL_SEEN_FLAG));
}

// The tutorial needs both boosts on offer with costs that add up to exactly 5, two to four rounds
// played, a party level below the 5 tried here, and a flag not yet set. The case with the XP boost
// alone costs 5 as well and is still refused, so the sum is not enough.
TEST_F(ChoosePowerupsScreenTest, TheTutorialRunsOnlyForTwoBoostsOfFiveAndANewerPlayer) {
    struct Case {
        const char* name;
        int speedster, xp, rounds, level;
        bool flag;
        bool tutorial;
    };
    // The flagged case comes last: a flag once set stays.
    for (const Case& c : {Case{"costs 2 and 3, two rounds", 2, 3, 2, 3, false, true},
                          Case{"costs 2 and 3, four rounds", 2, 3, 4, 3, false, true},
                          Case{"costs add up to 4", 2, 2, 2, 3, false, false},
                          Case{"costs add up to 6", 3, 3, 2, 3, false, false},
                          Case{"one round played", 2, 3, 1, 3, false, false},
                          Case{"five rounds played", 2, 3, 5, 3, false, false},
                          Case{"party level 5", 2, 3, 2, 5, false, false},
                          Case{"only the XP boost", -1, 5, 2, 3, false, false},
                          Case{"flag seen", 2, 3, 2, 3, true, false}}) {
        SCOPED_TRACE(c.name);
        service().processLevelAndXP(Value::object({{"level", c.level}}));
        if (c.flag) player()->setFlag(ChoosePowerupsScreen::TUTORIAL_SEEN_FLAG, Value(1.0));
        // The balance is 0 in all the cases: the tutorial does not depend on owning power-ups.
        auto screen = open(c.speedster, c.xp, 0, c.rounds);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->isBoostTutorial(), c.tutorial);
        EXPECT_EQ(screen->tutorialClip() != nullptr, c.tutorial);
        // Replaces the screen with an empty sprite and gives the change time to finish, so that
        // the next case opens a new screen.
        screens->setCurrentScreen(std::make_shared<Sprite>());
        loop().advance(600);
    }
}

TEST_F(ChoosePowerupsScreenTest, TheTutorialCountsFivePowerupsOnItsFlashesAndPlaysBothBoostsForFree) {
    // The player owns nothing, so every power-up counted below belongs to the tutorial.
    auto screen = open(2, 3, 0, 2);
    ASSERT_TRUE(screen && screen->isBoostTutorial());
    EXPECT_EQ(tutorialCounter(*screen), "0");
    runUntil(*screen, ChoosePowerupsScreen::TutorialStep::WaitingForTap);
    ASSERT_EQ(screen->tutorialStep(), ChoosePowerupsScreen::TutorialStep::WaitingForTap);
    loop().advance(2000);
    EXPECT_EQ(screen->tutorialPowerups(), 0) << "the clip waits at its intro for the tap";

    // This tap starts the counting; without it the clip stays at its intro.
    tap(screen->tutorialClip()->getChildByName("greatButton"));
    // Both lists begin with the value on show and grow only when it changes. As the counters are
    // read on every frame, a skipped number or a step back would show up in the comparison. The
    // loop gives up after 300 frames if the step never ends.
    std::vector<std::string> counts{tutorialCounter(*screen)};
    std::vector<int> headerCounts{headerCount(*screen)};
    for (int i = 0; i < 300 && screen->tutorialStep() == ChoosePowerupsScreen::TutorialStep::Counting; ++i) {
        loop().advance(17);
        if (tutorialCounter(*screen) != counts.back()) counts.push_back(tutorialCounter(*screen));
        if (headerCount(*screen) != headerCounts.back()) headerCounts.push_back(headerCount(*screen));
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(headerCounts, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(screen->tutorialStep(), ChoosePowerupsScreen::TutorialStep::WaitingForWindow);

    // After the count there is a wait of about 4 seconds before the rows can be tried; then the
    // step changes and the screen pulses.
    loop().advance(4100);
    EXPECT_EQ(screen->tutorialStep(), ChoosePowerupsScreen::TutorialStep::WindowOpen);
    EXPECT_TRUE(screen->pulsing());

    tapRow(*screen, SPEED);
    // 5 - 2 = 3, taken from the tutorial's five. The second boost then takes the remaining 3,
    // which is why the costs have to add up to 5.
    EXPECT_EQ(headerCount(*screen), 3);
    auto close = row(*screen, SPEED)->sprite()->getChildByName("closeButton");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->visible()) << "a tutorial choice shows no close button";
    // Outside the tutorial a second tap would cancel the choice.
    tapRow(*screen, SPEED);
    EXPECT_TRUE(row(*screen, SPEED)->isSelected()) << "and cannot be cancelled";

    tap(screen->clip()->getChildByName("playButton"));
    loop().advance(100);
    EXPECT_FALSE(manager.roundController()) << "Play waits for both boosts";

    // The second choice completes the pair: the pulsing stops at once, and the tutorial's clip is
    // gone after a short fade.
    tapRow(*screen, XP);
    EXPECT_EQ(headerCount(*screen), 0);
    EXPECT_FALSE(screen->pulsing());
    loop().advance(300);
    EXPECT_FALSE(screen->tutorialClip()) << "the tutorial fades out and goes";

    // The flag that marks the tutorial as seen stores a server time. Setting the clock just before
    // Play gives the value a known moment to be compared with.
    TimeUtil::setServerTime(NOW + 50);
    tap(screen->clip()->getChildByName("playButton"));
    loop().advance(100);
    ASSERT_TRUE(manager.roundController());
    auto boosts = manager.roundController()->boosts();
    // Sorted because the order in which the boosts reach the round is not part of this check.
    std::sort(boosts.begin(), boosts.end());
    EXPECT_EQ(boosts, (std::vector<std::string>{SPEED, XP}));
    EXPECT_TRUE(manager.roundController()->isBoostTutorial());
    ASSERT_TRUE(player()->hasFlag(ChoosePowerupsScreen::TUTORIAL_SEEN_FLAG));
    EXPECT_NEAR(player()->getFlagValue(ChoosePowerupsScreen::TUTORIAL_SEEN_FLAG).toNumber(), NOW + 50, 1);
}

// A tablet turned mid-tutorial rebuilds the screen: the choice, the tutorial's power-ups and its
// step carry over, so the rows and the choice agree.
TEST_F(ChoosePowerupsScreenTest, ARebuildKeepsTheChoiceAndTheTutorialStep) {
    auto screen = open(2, 3, 0, 2);
    runUntil(*screen, ChoosePowerupsScreen::TutorialStep::WaitingForTap);
    tap(screen->tutorialClip()->getChildByName("greatButton"));
    runUntil(*screen, ChoosePowerupsScreen::TutorialStep::WaitingForWindow);
    // Gets past the wait for the window, so that the boost can be chosen before the rebuild.
    loop().advance(4100);
    tapRow(*screen, SPEED);

    // The rows are looked up again from here on, and each must show its state in both places:
    // isSelected() and the frame of its sprite.
    screen->rebuildForOrientation();
    loop().advance(100);
    ASSERT_EQ(screen->rows().size(), 2u);
    EXPECT_TRUE(row(*screen, SPEED)->isSelected());
    EXPECT_EQ(row(*screen, SPEED)->sprite()->currentFrame(), 2);
    EXPECT_FALSE(row(*screen, XP)->isSelected());
    EXPECT_EQ(screen->tutorialPowerups(), 5);
    EXPECT_EQ(screen->tutorialStep(), ChoosePowerupsScreen::TutorialStep::WindowOpen);
    // Still 5 - 2: the tutorial's five are not counted again and the chosen boost is not charged
    // twice. The header and the tutorial's own counter have to agree on 3.
    EXPECT_EQ(headerCount(*screen), 3);
    EXPECT_EQ(tutorialCounter(*screen), "3");
    // The second boost can still be chosen with the carried-over 3, so the tutorial can be
    // finished after the rebuild.
    tapRow(*screen, XP);
    EXPECT_EQ(headerCount(*screen), 0);
}

TEST_F(ChoosePowerupsScreenTest, OneBoostShowsOneCentredRowAndTheDescriptionsOneRow) {
    // Two rounds played would suit the tutorial, but a single boost does not, so the plain screen
    // opens.
    auto screen = open(-1, 3, 7, 2);
    ASSERT_EQ(screen->rows().size(), 1u);
    auto boost0 = screen->rows()[0]->sprite();
    // The middle of the row is its x plus half its width, and it has to lie at 320 with a
    // tolerance of 1.
    EXPECT_NEAR(boost0->x() + boost0->width() / 2, 320, 1);
    // The second row's clip is hidden, not removed, so it is still found by name.
    EXPECT_FALSE(screen->clip()->getChildByName("boost1")->visible());
    EXPECT_EQ(boost0->getDescendantAs<TextField>("boostName")->text(), "XP_BOOST_TITLE");
    // A row's clip holds the pictures of both boosts, and the one that does not belong to the row
    // is hidden.
    EXPECT_TRUE(boost0->getChildByName("xpBonus")->visible());
    EXPECT_FALSE(boost0->getChildByName("speedBoost")->visible());

    tap(screen->clip()->getChildByName("descriptions"));
    loop().advance(600);
    auto popup = std::dynamic_pointer_cast<BoostDescriptionPopUp>(screens->getCurrentPopUp());
    ASSERT_TRUE(popup);
    // The popup gets only the boosts that this party offers, so its second description is hidden
    // as well.
    EXPECT_EQ(popup->boosts(), std::vector<std::string>{XP});
    auto view = popup->clip();
    EXPECT_FALSE(view->getChildByName("description1")->visible());
    EXPECT_EQ(view->getDescendantAs<TextField>("description0.title")->text(), "XP_BOOST_TITLE");
    EXPECT_EQ(view->getDescendantAs<TextField>("description0.description")->text(), "GET_DOUBLE_XP");
    EXPECT_EQ(view->getDescendantAs<TextField>("button.text")->text(), "OK_BTN");
    tap(view->getChildByName("button"));
    loop().advance(600);
    EXPECT_FALSE(screens->getCurrentPopUp()) << "the button slides the popup out";
}

TEST_F(ChoosePowerupsScreenTest, ThreePregameIdsStillGiveTwoRowsInThePopup) {
    // The popup is built directly here, without a screen or a party. The first two ids fill the
    // two rows in their order, and the third gets no row.
    auto popup = std::make_shared<BoostDescriptionPopUp>(std::vector<std::string>{SPEED, XP, "preGameOther"});
    BoostDescriptionPopUp::setupText(popup->clip(), popup->boosts());
    EXPECT_TRUE(popup->clip()->getChildByName("description1")->visible());
    EXPECT_EQ(popup->clip()->getDescendantAs<TextField>("description0.title")->text(), "SPEEDSTER_BOOST_TITLE");
    EXPECT_EQ(popup->clip()->getDescendantAs<TextField>("description1.title")->text(), "XP_BOOST_TITLE");
    // The graphic at the top is a clip with several labelled frames and has to stand on the one
    // for boost descriptions.
    auto top = std::dynamic_pointer_cast<MovieClip>(popup->clip()->getChildByName("topGraphic"));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->currentFrameLabel(), "boostDescription");
}

}  // namespace
}  // namespace qx::test
