/*
 * Checks what the initializer makes of a new quiz screen: the state of its parts after init(),
 * what cleanUp() takes away, and whether the power-up button and the practice badge keep their
 * layout on several devices. A test builds the screen and then reads its fields, and one that
 * builds twice takes the first screen down before the second. The parameterised suites hand their
 * device name up to the fixture's constructor, so the stage has that device's size before a screen
 * exists. The power-up button is measured against an untouched clip from the library, in shares of
 * the background's height, which makes buttons of different scale comparable.
 */
#include "quiz/screen/QuizScreenInitializer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/FeedbackClip.h"
#include "quiz/screen/PieTimerGraphic.h"
#include "quiz/screen/PowerUpHelper.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreenFixture.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "support/TextLayoutCheck.h"
#include "ui/MobileUIUtils.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {
namespace {

class QuizScreenInitializerTest : public test::QuizScreenFixture {
protected:
    // The device is a constructor argument so that the parameterised suites can pass theirs
    // through to the fixture.
    explicit QuizScreenInitializerTest(const std::string& device = "iphone") : QuizScreenFixture(device) {}
};

TEST_F(QuizScreenInitializerTest, EveryFieldIsInItsStateAfterInit) {
    // The last argument marks the player's first game, without which turnItOn and guessSongToolTip
    // stay null and the assertions on them fail.
    build(true, false, "opp-1", true);
    EXPECT_EQ(screen->leaderIndicator->currentLabel(), "normal");
    EXPECT_FALSE(screen->leaderIndicator->visible());
    EXPECT_NEAR(screen->leaderIndicator->width(), UIUtils::stageWidth() / 2.0, 0.5);
    // The panels are hidden by their alpha, while parts such as vsGraphics are hidden by
    // visible(). Code that shows a part has to raise the one that hides it.
    EXPECT_EQ(screen->userPanel->alpha(), 0);
    EXPECT_EQ(screen->opponentPanel->alpha(), 0);
    EXPECT_GT(screen->userPanel->x(), screen->opponentPanel->x()) << "the player's panel stands on the right";
    EXPECT_FALSE(screen->userPanel->stars()->visible());
    EXPECT_FALSE(screen->opponentPanel->score()->visible());
    EXPECT_EQ(screen->vsGraphics->currentLabel(), "vs_mode");
    EXPECT_EQ(screen->vsGraphics->getDescendantAs<TextField>("vs_text")->text(), "VS");
    EXPECT_FALSE(screen->vsGraphics->getDescendantAs<TextField>("practice_text")->visible());
    EXPECT_FALSE(screen->vsGraphics->visible());
    EXPECT_TRUE(screen->vsGraphics->cacheAsBitmap());
    ASSERT_TRUE(screen->userScoreAnimator);
    EXPECT_EQ(screen->userScoreAnimator->value(), 0);
    EXPECT_FALSE(screen->sentAnimation->visible());
    EXPECT_FALSE(screen->sentAnimation->isPlaying());
    EXPECT_FALSE(screen->loadingWheel->visible());
    // at() throws when the clip has no such label, so a missing label fails the test instead of
    // being compared as some default frame.
    EXPECT_EQ(screen->loadingWheel->currentFrame(), initializer.wheelLabels().at("start"));
    EXPECT_TRUE(initializer.wheelLabels().count("slide_end") && initializer.wheelLabels().count("end"));
    EXPECT_TRUE(screen->retrievingGameAnimation->visible());
    EXPECT_EQ(screen->retrievingGameAnimation->getDescendantAs<TextField>("animatedTextfield.textfield")->text(),
              "Retrieving game...");
    ASSERT_TRUE(screen->turnItOn);
    ASSERT_TRUE(screen->guessSongToolTip);
    EXPECT_FALSE(screen->answerButtons->visible());
    ASSERT_EQ(screen->answerButtonsHelper->answerButtons().size(), 4u);
    EXPECT_FALSE(screen->getDetailsText->visible());
    EXPECT_FALSE(screen->progressBarIndicator->visible());
    ASSERT_TRUE(screen->songsLoader);
    ASSERT_TRUE(screen->pieGraphic);
    // The pie exists from the start but hangs nowhere; it gets its parent, the current record,
    // when a question is shown.
    EXPECT_FALSE(screen->pieGraphic->parent());
    EXPECT_FALSE(screen->powerUpButton->visible());
    EXPECT_GT(screen->gameButtonInitialWidth, 0);
    ASSERT_TRUE(screen->powerUpHelper);
    for (const auto& combo : screen->comboAnimations) {
        ASSERT_TRUE(combo);
        EXPECT_FALSE(combo->clip()->visible());
        EXPECT_EQ(combo->clip()->parent(), screen.get());
    }
    EXPECT_TRUE(screen->opponentProfilePhoto);
    // The picture waits without a parent until the opponent's pick puts it on an answer button.
    EXPECT_FALSE(screen->opponentProfilePhoto->parent());
    EXPECT_TRUE(screen->opponentProfilePhoto->cacheAsBitmap());
}

TEST_F(QuizScreenInitializerTest, APracticeGameShowsThePracticeFramesAndTheBotGetsItsPicture) {
    build(true, true, "bot-1");
    EXPECT_EQ(screen->leaderIndicator->currentLabel(), "practice_mode");
    EXPECT_EQ(screen->vsGraphics->currentLabel(), "practice_mode");
    auto practiceText = screen->vsGraphics->getDescendantAs<TextField>("practice_text");
    // Only a part of the text is compared, so whatever stands around the translated word is
    // accepted.
    EXPECT_NE(practiceText->text().find("Practice"), std::string::npos) << practiceText->text();
    EXPECT_FALSE(screen->vsGraphics->getDescendantAs<TextField>("vs_text")->visible());
    EXPECT_EQ(screen->userPanel->view()->currentLabel(), QuizProfilePanel::PRACTICE_MODE);
    EXPECT_EQ(screen->opponentPanel->view()->currentLabel(), QuizProfilePanel::PRACTICE_MODE);
    EXPECT_EQ(screen->opponentPanel->pictureClip()->currentLabel(), ProfilePicture::BOT_FRAME);
    // The field can hold a plain Sprite too, so the cast may give null; the label is read only
    // after the assertion has ruled that out.
    auto photo = std::dynamic_pointer_cast<MovieClip>(screen->opponentProfilePhoto);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->currentLabel(), ProfilePicture::BOT_FRAME);
}

TEST_F(QuizScreenInitializerTest, APlayerPastTheFirstGameGetsNoHintsAndAnExistingPhotoIsKept) {
    // build() would create the screen and initialise it in one go. Here the steps are written out,
    // because the photo has to be on the screen before init() runs for the test to show that it is
    // kept.
    auto model = std::make_shared<PvPModel>();
    model->opponentId = "opp-1";
    screen = std::make_shared<test::BareQuizScreen>(model, "Rock Classics", false, true, false);
    auto photo = std::make_shared<Sprite>();
    screen->opponentProfilePhoto = photo;
    stage->addChild(screen);
    initializer.init(screen, false);
    EXPECT_EQ(screen->opponentProfilePhoto, photo);
    EXPECT_FALSE(screen->turnItOn);
    EXPECT_FALSE(screen->guessSongToolTip);
}

TEST_F(QuizScreenInitializerTest, AfterCleanUpTheScreenHasNoChildrenAndNothingReacts) {
    build(true, false);
    int starts = 0;
    int ends = 0;
    screen->longClickStarted.add([&] { ++starts; });
    screen->longClickEnded.add([&] { ++ends; });
    // Held here by a pointer of its own, so events can still be sent to the button after the
    // screen has let go of it.
    auto button = screen->answerButtonsHelper->answerButtons().front();
    auto down = std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN);
    auto up = std::make_shared<MouseEvent>(MouseEvent::MOUSE_UP);
    button->dispatchEvent(down);
    // The press goes to the button but the release to the screen, which is where the end of a long
    // click is listened for.
    screen->dispatchEvent(up);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    initializer.cleanUp();
    EXPECT_EQ(screen->numChildren(), 0);
    EXPECT_FALSE(button->parent());
    // The same two events once more: both counters staying at 1 shows that the listeners on the
    // button and on the screen are gone.
    button->dispatchEvent(down);
    screen->dispatchEvent(up);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(QuizScreenInitializerTest, TheFiveComboClipsSkipTheirOwnRanges) {
    build(true, false);
    for (std::size_t i = 0; i < 5; ++i) {
        // Adds the clip's index to a failure's message, as the expectations read the same on every
        // turn.
        SCOPED_TRACE(i);
        EXPECT_EQ(screen->comboAnimations[i]->trimFrameBegin(), QuizScreenInitializer::COMBO_CLIPS[i].firstFrame);
        EXPECT_EQ(screen->comboAnimations[i]->trimFrameEnd(), QuizScreenInitializer::COMBO_CLIPS[i].lastFrame);
    }
}

class QuizScreenInitializerDeviceTest : public QuizScreenInitializerTest,
                                        public ::testing::WithParamInterface<const char*> {
protected:
    // Googletest makes the parameter available before it constructs the fixture, so GetParam() may
    // be used here and the device is known before the stage is made.
    QuizScreenInitializerDeviceTest() : QuizScreenInitializerTest(GetParam()) {}
};

TEST_P(QuizScreenInitializerDeviceTest, TheLowScreenLayoutIsDecidedOnceForBothPanelsAndNeverOnTablets) {
    build(true, false);
    // The test leaves open which layout a phone gets. It fixes only that the two panels agree and
    // that the tablet has the normal one.
    const bool low = screen->userPanel->isSetupForLowScreen();
    EXPECT_EQ(screen->opponentPanel->isSetupForLowScreen(), low);
    if (std::string(GetParam()) == "ipad") {
        EXPECT_FALSE(low);
    }
}

// The label's line and the icon over the button's height, in the button's units.
std::pair<double, double> powerUpShares(DisplayObjectContainer& button) {
    const auto label = button.getDescendantAs<TextField>("textfield");
    const auto icon = button.getChildByName("powerUp");
    // Child 0 serves as the background. Its height is the measure rather than the button's, whose
    // bounds would also take in parts that stick out of the background.
    const double height = button.getChildAt(0)->getBounds(&button).height;
    // Zeros stand for a missing part or a flat background. The caller asserts that the design's
    // label share is above zero before it compares anything.
    if (!label || !icon || height <= 0) return {0, 0};
    const auto line = label->getLineMetrics(0);
    return {(line ? line->height : 0) * label->scaleY() / height, icon->getBounds(&button).height / height};
}

TEST_P(QuizScreenInitializerDeviceTest, ThePowerUpButtonsLabelAndIconKeepTheirShareOfItsHeight) {
    // A second clip that never passes through the initializer supplies the proportions as drawn.
    const auto design = ClipLibrary::instance().create(QuizScreenInitializer::POWER_UP_BUTTON);
    ASSERT_TRUE(design);
    const auto [labelShare, iconShare] = powerUpShares(*design);
    ASSERT_GT(labelShare, 0);
    build(true, false);
    ASSERT_TRUE(screen->powerUpButton);
    const auto [label, icon] = powerUpShares(*screen->powerUpButton);
    // The tolerance is a tenth of the designed share, not a fixed amount: a share of 0.4 accepts
    // 0.36 to 0.44.
    EXPECT_NEAR(label, labelShare, labelShare * 0.1);
    EXPECT_NEAR(icon, iconShare, iconShare * 0.1);
    // The count's badge too, its middle as far from the background's top right corner, in
    // heights of the background, as drawn.
    const auto badgeOf = [](DisplayObjectContainer& button) {
        const Rectangle back = button.getChildAt(0)->getBounds(&button);
        const auto badge = QuizScreen::powerUpCountBadge(button);
        if (!badge || back.height <= 0) return std::array<double, 3>{0, 0, 0};
        const Rectangle b = badge->getBounds(&button);
        // For a background 50 high with its right edge at 200 and its top at 0, a badge of 20 by
        // 20 at x 185, y -5 gives 20/50 = 0.4, (195 - 200)/50 = -0.1 and (5 - 0)/50 = 0.1. A
        // negative second value lies inside the right edge, a positive third one below the top.
        return std::array<double, 3>{b.height / back.height, (b.x + b.width / 2 - back.right()) / back.height,
                                     (b.y + b.height / 2 - back.y) / back.height};
    };
    // Both buttons get the same count before either is measured, so a difference between the
    // badges can't come from different digits.
    for (DisplayObjectContainer* button : {design.get(), screen->powerUpButton.get()})
        PowerUpHelper::setCount(QuizScreen::powerUpCountField(*button), QuizScreen::powerUpCountBadge(*button), 3);
    const auto drawn = badgeOf(*design);
    const auto shown = badgeOf(*screen->powerUpButton);
    const auto roundness = [](DisplayObjectContainer& button) {
        const Rectangle b = QuizScreen::powerUpCountBadge(button)->getBounds(&button);
        return b.height > 0 ? b.width / b.height : 0;
    };
    EXPECT_NEAR(roundness(*screen->powerUpButton), roundness(*design), 0.05) << "the count's badge keeps its shape";
    // Its nine-slice ends are drawn as designed: the badge itself is never stretched upright.
    EXPECT_DOUBLE_EQ(QuizScreen::powerUpCountBadge(*screen->powerUpButton)->scaleY(),
                     QuizScreen::powerUpCountBadge(*design)->scaleY());
    // With a drawn height of zero the tolerance of the next check would be zero as well, and two
    // empty measurements would pass as equal.
    ASSERT_GT(drawn[0], 0);
    EXPECT_NEAR(shown[0], drawn[0], drawn[0] * 0.1) << "the count's badge keeps its share of the height";
    // A tablet's button, grown to the answers' height, keeps it as far in from its right end,
    // and its top on the button: the button's height is the grown background's.
    if (std::string(GetParam()) == "ipad") {
        EXPECT_NEAR(shown[1], drawn[1], 0.05) << "across from the corner";
        const Rectangle back = screen->powerUpButton->getChildAt(0)->getBounds(screen->powerUpButton.get());
        const Rectangle badge = QuizScreen::powerUpCountBadge(*screen->powerUpButton)->getBounds(screen->powerUpButton.get());
        EXPECT_GE(badge.y, back.y - 0.5) << "not above the button's top";
        EXPECT_LE(badge.y, back.y + back.height / 4) << "at its top";
        // The button's whole bounds are as high as its background, so nothing on it, the badge
        // included, adds to the height by more than half a unit.
        EXPECT_NEAR(screen->powerUpButton->getBounds(screen->powerUpButton.get()).height, back.height, 0.5);
    }
}

TEST_P(QuizScreenInitializerDeviceTest, ALongPowerUpLabelKeepsTheSizeOfAShortOneWhereTheButtonHasRoom) {
    build(true, false);
    ASSERT_TRUE(screen->powerUpButton);
    auto& button = *screen->powerUpButton;
    const auto label = button.getDescendantAs<TextField>("textfield");
    ASSERT_TRUE(label);
    // The size each label is drawn at once fitted to the box, as the translations fit it.
    const auto fittedSize = [&](const std::string& text) {
        label->setText(text);
        TranslationManager::adjustLocalizedTextfield(label, false);
        // The size is optional in a text format; an unset one counts as 0.
        return label->getTextFormat().size.value_or(0);
    };
    const double shortSize = fittedSize("Remove 2 artists");
    // The long text stays in the label after this call, so the bounds taken next are those of the
    // harder case.
    const double longSize = fittedSize("2 artiesten verwijderen");
    const Rectangle back = button.getChildAt(0)->getBounds(&button);
    const Rectangle box = label->getBounds(&button);
    const Rectangle icon = button.getChildByName("powerUp")->getBounds(&button);
    EXPECT_NEAR(box.x + box.width / 2, back.x + back.width / 2, 1) << "centred on the background";
    EXPECT_GE(box.x, icon.right()) << "clear of the icon";
    // init() leaves the button hidden, so it is shown before its layout is checked.
    button.setVisible(true);
    for (const std::string& fault : test::textLayoutFaults(button)) ADD_FAILURE() << fault;
    if (std::string(GetParam()) == "ipad") {
        // The widened button's room holds the long label at the short one's size.
        EXPECT_DOUBLE_EQ(longSize, shortSize);
        // A box kept at its design width on the button, its letters grown with the button's
        // height, shrinks it, which the layout check sees.
        const auto design = ClipLibrary::instance().create(QuizScreenInitializer::POWER_UP_BUTTON);
        const double narrow = design->getDescendantAs<TextField>("textfield")->width();
        // Moves the box by half of what it is about to lose, which keeps its centre. From x 100
        // and width 200 down to width 120, x becomes 140 and the centre stays at 200. It must come
        // before setWidth(), since it reads the old width.
        label->setX(label->x() + (label->width() - narrow) / 2);
        label->setWidth(narrow);
        EXPECT_LT(fittedSize("2 artiesten verwijderen"), shortSize);
        // One fault that names the shrinking is enough; other faults in the list don't matter
        // here.
        bool seen = false;
        for (const std::string& fault : test::textLayoutFaults(button))
            seen = seen || fault.find("shrunk beside room") != std::string::npos;
        EXPECT_TRUE(seen);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, QuizScreenInitializerDeviceTest, ::testing::Values("iphone", "ipad", "android"));

// Translations that fit their fields as the app's do.
class FittingTranslations : public test::FakeTranslationManager {
public:
    void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values, bool resize,
                 bool center, bool toUpperCase, bool useHtmlText) override {
        // The text goes in first, because the fitting that follows works on what the field already
        // holds.
        FakeTranslationManager::setText(field, key, values, resize, center, toUpperCase, useHtmlText);
        if (resize) TranslationManager::adjustLocalizedTextfield(field, center);
    }
};

class PracticeBadgeTest : public QuizScreenInitializerTest, public ::testing::WithParamInterface<const char*> {
protected:
    PracticeBadgeTest() : QuizScreenInitializerTest(GetParam()) {
        // A copy, so the label that buildWithLabel() changes leaves the fixture's own texts as
        // they were.
        fitting.texts = translations.texts;
        UIUtils::setTranslationManager(&fitting);
    }
    // fitting dies before the base destructor runs, and that one may still call cleanUp() on a
    // screen. Handing the slot back to the base's fake keeps UIUtils from pointing at a dead
    // object in between.
    ~PracticeBadgeTest() override { UIUtils::setTranslationManager(&translations); }
    // The badge of a practice game whose label reads label, as it rests on the screen.
    void buildWithLabel(const std::string& label) {
        // Has to precede build(), during which the badge takes its text from the translations.
        fitting.texts["VS_PRACTICE_MODE"] = label;
        build(true, true, "bot-1");
        screen->vsGraphics->setVisible(true);
    }
    FittingTranslations fitting;
};

TEST_P(PracticeBadgeTest, TheLabelKeepsAReadableSizeInsideTheBadgeInEveryLanguage) {
    // The languages' longest labels, and the shortest, upper case as the badge shows them.
    for (const char* label : {"PRACTICE", "ENTRAÎNEMENT", "ALLENAMENTO", "ТРЕНИРОВКА", "ANTRENMAN", "練習"}) {
        SCOPED_TRACE(label);
        buildWithLabel(label);
        const auto& badge = screen->vsGraphics;
        for (const std::string& fault : test::textLayoutFaults(*badge)) ADD_FAILURE() << fault;
        const auto text = badge->getDescendantAs<TextField>("practice_text");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), label);
        // Centred on the stage, within the room between the panels' places.
        const Rectangle shown = badge->getBounds(stage.get());
        EXPECT_NEAR(shown.x + shown.width / 2, UIUtils::stageWidth() / 2.0, 1);
        EXPECT_LT(shown.width, UIUtils::stageWidth() * 0.4);
        initializer.cleanUp();
        // The next turn builds another screen on the same stage, so this one is taken off. With
        // screen set to null, the fixture's destructor has nothing left to clean up after the last
        // turn.
        stage->removeChild(screen.get());
        screen = nullptr;
    }
}

TEST_P(PracticeBadgeTest, AShortLabelSitsOnThePillTooAndALongOneWidensIt) {
    buildWithLabel("VS");
    EXPECT_FALSE(screen->vsGraphics->getChildByName("background")->visible());
    EXPECT_TRUE(screen->vsGraphics->getChildByName("practice_background")->visible());
    // Kept as a number, because the next buildWithLabel() replaces the screen it was measured on.
    const double shortWidth = screen->vsGraphics->width();
    initializer.cleanUp();
    stage->removeChild(screen.get());

    buildWithLabel("ENTRAÎNEMENT");
    EXPECT_FALSE(screen->vsGraphics->getChildByName("background")->visible());
    EXPECT_TRUE(screen->vsGraphics->getChildByName("practice_background")->visible());
    EXPECT_GT(screen->vsGraphics->width(), shortWidth);
}

TEST_P(PracticeBadgeTest, ThePillKeepsClearOfThePanelsPicturesAndLightsAndItsLabelOfItsEnds) {
    for (const char* label : {"PRACTICE", "ENTRAÎNEMENT", "ALLENAMENTO", "ТРЕНИРОВКА", "TREINO", "練習"}) {
        SCOPED_TRACE(label);
        buildWithLabel(label);
        // The panels where the badge shows: at the top, grown to the width scale.
        const double w = UIUtils::widthScaleRatio;
        const double top = MobileUIUtils::getUserPanelTopPosition(screen->userPanel->isSetupForLowScreen());
        // The panels are placed by hand, as init() leaves them transparent and no intro runs here:
        // the player's at three quarters of the stage's width, the opponent's at one quarter.
        for (auto& [panel, x] : {std::pair{screen->userPanel, 0.75}, std::pair{screen->opponentPanel, 0.25}}) {
            panel->setScaleX(w);
            panel->setScaleY(w);
            panel->setX(UIUtils::stageWidth() * x);
            panel->setY(top);
        }
        const auto& badge = screen->vsGraphics;
        const Rectangle pill = badge->getChildByName("practice_background")->getBounds(stage.get());
        for (const auto& panel : {screen->userPanel, screen->opponentPanel}) {
            // The elements of a braced list need one common type, hence the casts to the base
            // class.
            for (const auto& part : {std::static_pointer_cast<DisplayObject>(panel->pictureClip()),
                                     std::static_pointer_cast<DisplayObject>(panel->onlineStatus())}) {
                if (!part || !part->visible()) continue;
                const Rectangle r = part->getBounds(stage.get());
                // Six scaled units are added on each side, so the pill has to keep a distance and
                // not merely avoid touching. At w = 2 a picture at x 50, 100 wide, becomes one at
                // 38, 124 wide.
                const Rectangle grown{r.x - 6 * w, r.y - 6 * w, r.width + 12 * w, r.height + 12 * w};
                EXPECT_FALSE(grown.intersects(pill)) << "pill " << pill.x << "," << pill.y << " " << pill.width << "x"
                                                     << pill.height << " near " << r.x << "," << r.y << " " << r.width
                                                     << "x" << r.height;
            }
        }
        const auto text = badge->getDescendantAs<TextField>("practice_text");
        const Rectangle box = text->getBounds(stage.get());
        // Measured from the text's box, not its letters, and scaled like the gap above: at w = 2
        // the box starts at least 20 stage units inside the pill.
        EXPECT_GE(box.x - pill.x, 10 * w) << "the label keeps off the pill's rounded ends";
        EXPECT_GE(pill.x + pill.width - box.x - box.width, 10 * w);
        // Its line stands about the pill's middle.
        EXPECT_NEAR(box.y + box.height / 2, pill.y + pill.height / 2, pill.height * 0.15);
        initializer.cleanUp();
        stage->removeChild(screen.get());
        screen = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, PracticeBadgeTest,
                         ::testing::Values("iphone", "iphone-notch", "ipad", "android", "desktop"));

}  // namespace
}  // namespace qx
