/*
 * Puts a quiz screen on the stage of a chosen device profile, so that tests can drive it without
 * the app around it. The fixture's constructor fills the shared state of UIUtils, TweenHelper and
 * SessionProxy, build() then creates a screen and hands it to the initializer, and seconds() moves
 * the loop's clock so that timed steps run. UIUtils is given pointers to fakes that are members of
 * the fixture, so the destructor takes them out again before those members die.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/DeviceProfile.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "pvp/PvPModel.h"
#include "quiz/screen/QuizScreen.h"
#include "quiz/screen/QuizScreenInitializer.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/CoreFixture.h"
#include "support/FakeBotService.h"
#include "server/IMasteryManager.h"
#include "support/FakeSoundManager.h"
#include "support/FakeTranslationManager.h"
#include "support/StagePicture.h"
#include "ui/UIUtils.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {

// A quiz screen that does not set itself up on the stage: the tests build its parts themselves.
class BareQuizScreen : public QuizScreen {
public:
    using QuizScreen::QuizScreen;

private:
    // build() adds the screen to the stage before it calls the initializer; the empty override
    // keeps that addChild from starting a setup of the screen's own.
    void onAddedToStage() override {}
    void onRemovedFromStage() override {}
};

// Answers one settable mastery for every experience; installed while it lives.
class FixedMasteryManager : public IMasteryManager {
public:
    FixedMasteryManager() { IMasteryManager::install(this); }
    ~FixedMasteryManager() override {
        // Empties the slot only while it still holds this object, so a manager installed later is
        // not removed by the end of an earlier one.
        if (IMasteryManager::installed() == this) IMasteryManager::install(nullptr);
    }
    FixedMasteryManager(const FixedMasteryManager&) = delete;
    FixedMasteryManager& operator=(const FixedMasteryManager&) = delete;
    bool hasMasteredGenre(int xp) const override { return xp >= 2000; }
    int getGlobalMasteryXp(const User&) override { return 0; }
    MasteryItem getMasteryFromXp(int) const override { return item; }
    // The bonus is handed out whole, not in proportion: with bonusNotes at 5, both 1 and 54 base
    // notes give 5, and 0 gives 0.
    int getBonusMasteryNotes(int numBaseNotes) const override { return numBaseNotes > 0 ? bonusNotes : 0; }

    MasteryItem item{2, 40, 12, 2.5};
    int bonusNotes = 0;
};

// A quiz screen on the stage of a device profile, built by its initializer, with translations
// that read like the app's, sounds recorded and the practice bot "bot-1".
class QuizScreenFixture : public CoreFixture {
protected:
    explicit QuizScreenFixture(const std::string& deviceName = "iphone") : profile(deviceName) {
        // Members are built before this body runs and profile is the first of them, so the
        // device's scope is already in place when the current profile is read.
        const DeviceProfile& p = DeviceProfile::current();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        UIUtils::computeScaleRatios();
        TweenHelper::init();
        loop().setFrameRate(60);
        translations.texts = {{"VS_MAIN", "VS"},
                              {"VS_PRACTICE_MODE", "Practice"},
                              {"RETRIEVING_GAMES_LABEL", "Retrieving game..."},
                              {"GETTING_GAME_DETAILS", "Getting game details..."},
                              {"FTUE_QUIZ_TURN_UP_SOUND_LOADING", "Turn up your sound!"},
                              {"FTUE_QUIZ_GUESS_TOOLTIP", "Guess the song as fast as you can!"},
                              {"SHARED_VIP_PERK", "SHARED VIP PERK"},
                              {"VIP_LONGER_CLIPS_HIGHER_QUALITY", "Longer clips, higher quality"},
                              {"MASTERED_IT", "Mastered it!"},
                              {"UNLOCKED_MORE_SONGS", "Unlocked more songs!"},
                              {"ME", "ME"},
                              {"VIP_GUEST", "VIP GUEST"}};
        UIUtils::setTranslationManager(&translations);
        UIUtils::setSoundManager(&sounds);
        SessionProxy::instance().setUser(std::make_shared<User>());
        // Added before a screen is, so it lies behind: children are drawn in the order of the
        // display list.
        auto background = std::make_shared<Sprite>();
        background->graphics().beginFill(QuizScreen::BG_COLOR);
        background->graphics().drawRect(0, 0, p.screenWidth, p.screenHeight);
        background->graphics().endFill();
        stage->addChild(background);
    }
    ~QuizScreenFixture() override {
        // Also runs after a test that called cleanUp() itself and left screen set, so cleanUp()
        // has to bear a second call.
        if (screen) initializer.cleanUp();
        UIUtils::setTranslationManager(nullptr);
        UIUtils::setSoundManager(nullptr);
    }

    // A screen for a round against opponentId, added to the stage and built.
    void build(bool isNew, bool practice, const std::string& opponentId = "opp-1", bool isInFTUE = false,
               bool opponentVip = false) {
        auto model = std::make_shared<PvPModel>();
        model->opponentId = opponentId;
        // The same id is given to the fake bot service below, so the two literals have to change
        // together.
        model->opponentName = opponentId == "bot-1" ? "Practice bot" : "Alexandra";
        model->setIsPractice(practice);
        screen = std::make_shared<BareQuizScreen>(model, "Rock Classics", opponentVip, isNew, practice);
        stage->addChild(screen);
        initializer.init(screen, isInFTUE);
        if (auto field = screen->playlistTextfield->getDescendantAs<TextField>("textfield"))
            field->setText(screen->playlistName());
        // Centred by the width the clip has with the name in it, so the text must go in first. On
        // a stage 320 wide, a clip 200 wide stands at 60.
        screen->playlistTextfield->setX((UIUtils::stageWidth() - screen->playlistTextfield->width()) / 2);
        screen->playlistTextfield->setVisible(false);
    }
    // The loop counts in milliseconds: seconds(0.1) advances it by 100.
    void seconds(double s) { loop().advance(s * 1000); }
    // Renders the stage; with QX_SCREENSHOT_DIR set, also as a PNG file there.
    void render(const std::string& name) {
        const DeviceProfile& p = DeviceProfile::current();
        auto bitmap = DisplayRenderer::renderToBitmap(*stage, p.screenWidth, p.screenHeight);
        ASSERT_TRUE(bitmap);
        test::savePicture(*bitmap, name + ".png");
    }

    DeviceProfileScope profile;
    std::shared_ptr<Stage> stage;
    FakeTranslationManager translations;
    FakeSoundManager sounds;
    FakeBotService bots{{"bot-1"}};
    // Installs itself when built and outlives the destructor's body, so it is still there while
    // cleanUp() runs.
    FixedMasteryManager mastery;
    QuizScreenInitializer initializer;
    QuizScreenPtr screen;
};

}  // namespace qx::test
