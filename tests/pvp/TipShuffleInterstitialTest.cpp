/*
 * Shows the shuffle tip through a ScreenManager on a stage of the device's size, then checks its
 * layout, its texts and what its two ways out report. The fixture's constructor sets up stage,
 * fonts and texts, showTip() puts the tip up and runs frames, and the fakes write their calls into
 * one shared list that the tests compare. A smaller suite checks that the globe of
 * ShuffleLoadingElement restarts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/ShuffleLoadingElement.h"
#include "pvp/TipShuffleInterstitial.h"
#include "support/FakeInterstitialManager.h"
#include "support/FakeNativeServices.h"
#include "support/FakeQuizController.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

const Value TIP_RECORD = Value::object({{"id", "tipShuffle"}, {"displayClass", "TipShuffleInterstitial"}});

// The tip as the interstitial slot shows it, on the device of the parameter ("iphone" or
// "ipad"), with the English texts; with QX_SCREENSHOT_DIR set its pictures are written there.
class TipShuffleInterstitialTest : public test::WelcomeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    TipShuffleInterstitialTest() {
        registry = fakes.registry();
        const DeviceProfile& p = DeviceProfile::current();
        // The old manager is dropped before the stage is replaced, and the new one is made only
        // once size, fonts and texts are in place for the screens it will show.
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        resize(p.screenWidth, p.screenHeight);
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        manager = std::make_unique<ScreenManager>(stage);
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        runFrames(40);
        // The back key as Android has it, on these profiles too.
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    }
    void resize(int width, int height) {
        stage->setSize(width, height);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(width);
        UIUtils::setStageHeight(height);
        // With NaN here no ratio from the earlier size is left when computeScaleRatios runs, which
        // comes after the new stage, width and height are set.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
    }
    std::shared_ptr<TipShuffleInterstitial> showTip() {
        // The result is null if the manager shows a screen of another class, so the tests assert
        // it before use.
        auto tip = std::dynamic_pointer_cast<TipShuffleInterstitial>(manager->showInterstitial(TIP_RECORD));
        runFrames(30);
        return tip;
    }
    Strings promoActions() {
        // Flushes the loop first so that queued tracking records are in. The list covers the whole
        // test so far: a click followed later by the back key gives both entries.
        loop().flush();
        Strings out;
        for (const Value& r : records("promoAction")) out.push_back(r["promoName"].text() + "/" + r["promoInteraction"].text());
        return out;
    }
    // The content inside the stage, every label written and fitting; the picture drawn.
    void checkAndPicture(const TipShuffleInterstitial& tip, const std::string& name) {
        auto bitmap = test::stageSizedPicture(*stage);
        const auto box = tip.content()->getBounds(stage.get());
        EXPECT_GE(box.x, -1);
        EXPECT_GE(box.y, -1);
        EXPECT_LE(box.x + box.width, stage->stageWidth() + 1);
        EXPECT_LE(box.y + box.height, stage->stageHeight() + 1);
        EXPECT_NEAR(box.x + box.width / 2, stage->stageWidth() / 2.0, 1) << "centred";
        EXPECT_NEAR(box.y + box.height / 2, stage->stageHeight() / 2.0, 1);
        const auto close = tip.getChildByName("closeButton");
        // A failure here ends only this helper: the remaining checks and the saved picture are
        // skipped, and the calling test goes on.
        ASSERT_TRUE(close);
        const auto closeBox = close->getBounds(stage.get());
        EXPECT_NEAR(closeBox.x + closeBox.width, stage->stageWidth(), 1) << "at the top right";
        EXPECT_LT(closeBox.y, stage->stageHeight() * 0.1);
        EXPECT_GT(test::countColours(*bitmap, 8, box), 10u) << name << " shows little";
        test::savePicture(*bitmap, std::string("pvp_tipShuffle_") + name + ".png");
    }

    // Declared first so that the profile is in force before the other members and the constructor
    // body, which reads DeviceProfile::current(), and is given up after them.
    DeviceProfileScope device{GetParam()};
    test::FakeNativeServices fakes;
    NativeServiceRegistryPtr registry;
    // Declared before the two fakes that are given its address; one shared list also shows the
    // order of calls between them.
    std::vector<std::string> calls;
    test::FakeQuizController quiz{&calls};
    test::FakeInterstitialManager interstitials{&calls};
};

TEST_P(TipShuffleInterstitialTest, TheTipFitsTheScreenInBothOrientations) {
    auto tip = showTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(stage->color(), InterstitialScreen::STAGE_COLOR);
    // Pairs a path within the content with the text key expected there; button.text reaches the
    // label inside the button.
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"title", "TIP_SHUFFLE_INTERSTITIAL_TITLE"}, {"description", "TIP_SHUFFLE_INTERSTITIAL_DESCRIPTION"},
        {"button.text", "OK_BTN"},                  {"pickAPlaylist", "PLAYLIST_TITLE"},
        {"morePlaylist", "MORE_PLAYLISTS"},         {"shufflePlaylists", "SHUFFLE_PLAYLIST"}};
    for (const auto& [path, key] : labels) {
        auto field = tip->content()->getDescendantAs<TextField>(path);
        ASSERT_TRUE(field) << path;
        EXPECT_EQ(field->text(), TranslationManager::instance().getText(key)) << path;
    }
    EXPECT_EQ(tip->content()->getDescendantAs<TextField>("title")->numLines(), 1);
    EXPECT_LE(tip->content()->getDescendantAs<TextField>("description")->numLines(), 2);
    const std::string device = GetParam();
    checkAndPicture(*tip, device + "_portrait");

    // Both lengths are read before the call, so a 768 by 1024 stage becomes 1024 by 768. The size
    // has to change before the orientation signal, so that a layout set off by it finds the new
    // one.
    resize(static_cast<int>(stage->stageHeight()), static_cast<int>(stage->stageWidth()));
    OrientationChangeListener::orientationChanged().dispatch();
    runFrames(2);
    checkAndPicture(*tip, device + "_landscape");
}

TEST_P(TipShuffleInterstitialTest, OkTracksAClickAndClosesTowardsTheGameAndBackTracksClose) {
    auto tip = showTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(calls, Strings{"InterstitialManager.onDisplayed:tipShuffle"});
    calls.clear();
    auto button = tip->content()->getChildByName("button");
    button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    EXPECT_EQ(promoActions(), Strings{"tipShuffle/click"});

    // The flow's next screen replaces the tip; the tip comes again after a later round.
    manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
    runFrames(30);
    EXPECT_EQ(stage->color(), 0xFFFFFFu) << "the colour found on arrival is back";
    ASSERT_TRUE(showTip());
    calls.clear();
    auto key = std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK);
    // The key goes through the native application's signal, not the stage. A single call and a
    // single close record also show that the first tip no longer reacts.
    fakes.application->onKeyDown().dispatch(key);
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    EXPECT_EQ(promoActions(), (Strings{"tipShuffle/click", "tipShuffle/close"}));
}

INSTANTIATE_TEST_SUITE_P(Devices, TipShuffleInterstitialTest, ::testing::Values("iphone", "ipad"));

// The searching picture of a best-match panel.
class ShuffleLoadingElementTest : public test::WelcomeFixture {};

TEST_F(ShuffleLoadingElementTest, ShowingTheFirstFrameTurnsTheGlobeFromItsStart) {
    ShuffleLoadingElement element;
    auto globe = element.clip()->getDescendantAs<MovieClip>("globe");
    ASSERT_TRUE(globe);
    EXPECT_GT(globe->totalFrames(), 1);
    ASSERT_TRUE(element.clip()->getDescendantAs<TextField>("textfield"));
    globe->gotoAndStop(7);
    // Being added to the stage is enough to send the globe from frame 7 back to 1 and set it
    // playing; the test runs no frame in between.
    stage->addChild(element.clip());
    EXPECT_EQ(globe->currentFrame(), 1);
    EXPECT_TRUE(globe->isPlaying());
    globe->gotoAndStop(5);
    element.restartGlobe();
    EXPECT_EQ(globe->currentFrame(), 1);
}

}  // namespace
}  // namespace qx
