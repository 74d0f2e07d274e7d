/*
 * Shows the boost choice, a reward card and the songs recap through the screen manager on three
 * devices, saves their pictures and checks positions and single pixels. The fixture sets the sizes
 * and the shared managers before it makes the screen manager, then stocks the party and the user
 * with the prices and balances the tests count on. Each test sets a screen, runs frames until its
 * transition is over, renders, and taps by sending click events. Between two screens of one kind
 * an empty sprite is shown, so that the second comes in afresh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/hub/PartyHeaderView.h"
#include "party/logic/MyQuizAnswers.h"
#include "party/logic/PartyRewardResult.h"
#include "party/round/ChoosePowerupsScreen.h"
#include "party/round/ClaimRewardsScreen.h"
#include "party/round/PartySongsScreen.h"
#include "party/round/RoundViewsFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "support/ClassNameStandIns.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

// The boost choice, a reward card and the songs recap as each device shows them, through the
// real screen manager (with the party header bar), headless; with QX_SCREENSHOT_DIR set the
// pictures are also written there for review.
class PartyRewardScreensPictureTest : public test::RoundViewsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    PartyRewardScreensPictureTest() : profile(GetParam()) {
        useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
        // These managers are static pointers, and the sound manager belongs to this fixture; the
        // destructor has to clear them before the fixture's members go.
        UIUtils::setSoundManager(&sounds);
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        screens = std::make_unique<ScreenManager>(stage);
        // The header bar is made by class name; making one here links its file in.
        EXPECT_TRUE(std::make_shared<PartyHeaderView>(nullptr)->clip());
        // The boosts cost 2 and 3 power-ups and the user holds 7, the numbers behind the balance
        // checked after the tap. The playlist's base price of 200 lies above the sale price the
        // songs recap sets.
        rockParty->updateWithObject(Value::object(
            {{"name", "Rock Legends"},
             {"shop", Value::object({{"preGameDoubleDown", Value::object({{"cost", 2}, {"resource", "powerUps"}})},
                                     {"preGameXpBoost", Value::object({{"cost", 3}, {"resource", "powerUps"}})}})},
             {"playlists", Value::object({{"pl1", Value::object({{"name", "Classic Rock Anthems"}, {"basePrice", 200}})}})}}));
        user->updateWithObject(Value::object({{"cash", 1250}, {"powerups", 7}, {"tickets", 4}}), false);
    }
    ~PartyRewardScreensPictureTest() override {
        // The screen manager goes first, while the managers its screens may use are still set.
        screens.reset();
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }

    // Runs no frames of its own, so the picture shows the state of the last frame the test ran.
    BitmapDataPtr render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
        return picture;
    }
    // fx and fy are shares of the object's box: for a box at x 100 and 200 wide, fx 0.5 reads
    // column 200. The mask drops the alpha byte, so the result compares with a plain RGB colour.
    static std::uint32_t pixelAt(const BitmapDataPtr& picture, const DisplayObject& object, double fx, double fy) {
        const Rectangle r = object.getBounds(nullptr);
        return picture->getPixel(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy)) & 0xFFFFFFu;
    }
    // Asks for the whole box on the stage, not just its middle, with one unit of slack at each
    // edge.
    static void expectOnStage(const DisplayObject& object) {
        const Rectangle r = object.getBounds(nullptr);
        EXPECT_GE(r.x, -1) << object.name();
        EXPECT_GE(r.y, -1) << object.name();
        EXPECT_LE(r.x + r.width, UIUtils::stageWidth() + 1) << object.name();
        EXPECT_LE(r.y + r.height, UIUtils::stageHeight() + 1) << object.name();
    }
    // Sends the click straight to the target without a hit test, so it says nothing about whether
    // something covers the target. ASSERT_TRUE leaves only this helper; the calling test goes on.
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }

    DeviceProfileScope profile;
    std::unique_ptr<ScreenManager> screens;
};

TEST_P(PartyRewardScreensPictureTest, TheBoostChoicePlainAndWithTheTutorialWindow) {
    auto screen = std::make_shared<ChoosePowerupsScreen>(rockParty);
    screens->setCurrentScreen(screen);
    frames(40);
    auto picture = render("party-boost-choice");
    ASSERT_TRUE(picture);
    ASSERT_EQ(screen->rows().size(), 2u);
    for (const auto& row : screen->rows()) expectOnStage(*row->sprite());
    auto play = screen->clip()->getChildByName("playButton");
    expectOnStage(*play);
    // A button covered or pushed off the stage would give another colour at this point.
    EXPECT_EQ(pixelAt(picture, *play, 0.5, 0.15), 0x23DB93u) << "Play rests at the bottom, whole";

    tap(screen->rows()[0]->sprite());
    frames(10);
    render("party-boost-choice-chosen");
    // The chosen boost costs 2 of the 7 power-ups, which leaves 5.
    EXPECT_EQ(screen->provisionalBalance(), 5);

    // The first choice is replaced and given 40 frames to leave, so that the tutorial starts on a
    // new screen without the boost chosen above.
    screens->setCurrentScreen(std::make_shared<Sprite>());
    frames(40);
    auto tutorial = std::make_shared<ChoosePowerupsScreen>(rockParty);
    screens->setCurrentScreen(tutorial);
    frames(20);
    // The tutorial is asked for only after the screen has begun to come in; 30 frames later it has
    // to be waiting for the tap.
    tutorial->setParty(rockParty, true);
    frames(30);
    ASSERT_EQ(tutorial->tutorialStep(), ChoosePowerupsScreen::TutorialStep::WaitingForTap);
    tap(tutorial->tutorialClip()->getChildByName("greatButton"));
    // The steps from the tap to the open window run on timers, so the time is let pass in full: 2
    // s, 4.2 s and then 40 frames more.
    frames(120);
    seconds(4.2);
    frames(40);
    ASSERT_EQ(tutorial->tutorialStep(), ChoosePowerupsScreen::TutorialStep::WindowOpen);
    picture = render("party-boost-choice-tutorial");
    // The window shows the rows between the overlays.
    auto row = tutorial->rows()[0]->sprite()->getChildByName("selectButton");
    ASSERT_TRUE(row);
    EXPECT_EQ(pixelAt(picture, *row, 0.5, 0.2), 0x8E44D8u) << "the first row's button shows through the window";
}

TEST_P(PartyRewardScreensPictureTest, AClaimCardBeforeAndAfterTheClaim) {
    // With nothing to collect the screen heads for the party list, which a first-time player
    // reaches through the introduction; without it the card stays up for its pictures.
    test::ClassNameStandIns names;
    names.remove("PartyFTUEScreen");
    // The rank is set before the screen and the result are made, so that both find it in the
    // party.
    rockParty->updateWithObject(Value::object({{"myRank", 3}}));
    auto screen = std::make_shared<ClaimRewardsScreen>();
    screens->setCurrentScreen(screen);
    frames(60);
    auto result = std::make_shared<PartyRewardResult>(rockParty, 250, 0, 0, 0, 2);
    screen->setData(result, 1, service.getMyPartyData()->clone());
    frames(120);
    auto picture = render("party-claim-card");
    ASSERT_TRUE(picture);
    expectOnStage(*screen->card());
    auto claim = screen->card()->getChildByName("claimButton");
    ASSERT_TRUE(claim && claim->visible());
    EXPECT_EQ(pixelAt(picture, *claim, 0.5, 0.1), 0x23DB93u);

    tap(claim);
    // Three seconds for the claim to play out, after which the leaderboard button must be showing.
    frames(180);
    picture = render("party-claim-card-claimed");
    auto local = screen->card()->getChildByName("local");
    ASSERT_TRUE(local && local->visible());
    EXPECT_EQ(pixelAt(picture, *local, 0.5, 0.1), 0x20A7FCu) << "the leaderboard button shows after the claim";
}

TEST_P(PartyRewardScreensPictureTest, TheSongsRecapOwnedAndOnSale) {
    std::vector<PartyAnswer> answers;
    // The flag is false for answers 0, 3, 6 and 9 and true for the other six, so the recap has
    // rows of both kinds. The second value climbs from 900 to 4050, which gives the rows different
    // times.
    for (int i = 0; i < 10; ++i) answers.emplace_back(i % 3 != 0, 900 + i * 350, 80);
    auto play = std::make_shared<PartyQuizPlaythrough>(quiz({}, {}, 10));
    play->myQuizAnswers()->setAnswers(answers);

    // A sale needs both entries: the pack marked as on sale, and its price of 150.
    packSale.onSale.insert("pl1");
    packSale.prices["pl1"] = 150;
    auto screen = std::make_shared<PartySongsScreen>(play);
    screens->setCurrentScreen(screen);
    frames(30);
    // The intro may still be running after 30 frames; it is then finished at once, so that the
    // picture shows the screen at rest.
    if (!screen->introDone()) screen->prepareForTransitionAsComplete();
    frames(60);
    auto picture = render("party-songs-sale");
    ASSERT_TRUE(picture);
    auto sale = screen->clip()->getDescendant("rightSection.buyButtonSale");
    ASSERT_TRUE(sale && sale->visible());
    expectOnStage(*sale);
    // The footer's background runs past the stage edges; its buttons stay on it.
    for (const char* button : {"footer.homeButton", "footer.playButton"}) expectOnStage(*screen->clip()->getDescendant(button));
    for (const auto& row : screen->rows()) {
        // In each row the right edge of the time must not pass the left edge of the play indicator
        // by more than one unit.
        const Rectangle time = row->sprite()->getChildByName("answerTime")->getBounds(nullptr);
        const Rectangle play = row->sprite()->getChildByName("playMusicButton")->getBounds(nullptr);
        EXPECT_LE(time.x + time.width, play.x + 1) << "the time stands clear of the play indicator";
    }

    // An empty object under "pl1" is enough to make the playlist count as owned. The screen shown
    // is not asked to follow the change; a new one is made for it.
    user->updateWithObject(Value::object({{"genres", Value::object({{"pl1", Value::object()}})}}), false);
    screens->setCurrentScreen(std::make_shared<Sprite>());
    frames(40);
    auto owned = std::make_shared<PartySongsScreen>(play);
    screens->setCurrentScreen(owned);
    frames(30);
    if (!owned->introDone()) owned->prepareForTransitionAsComplete();
    frames(60);
    render("party-songs-owned");
    auto check = owned->clip()->getDescendant("rightSection.checkmark");
    ASSERT_TRUE(check && check->visible());
    // The pack is still marked as on sale at this point, so owning it has to win over the sale.
    EXPECT_FALSE(owned->clip()->getDescendant("rightSection.buyButtonSale")->visible());
}

// The device's name also ends the picture's file name, which keeps the pictures of the three
// devices apart.
INSTANTIATE_TEST_SUITE_P(Devices, PartyRewardScreensPictureTest, ::testing::Values("iphone", "iphone-notch", "ipad"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Hyphens are not allowed in a GoogleTest parameter name; the file
                             // names keep theirs.
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qx
