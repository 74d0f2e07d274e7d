/*
 * Checks two helpers around the power-up button: one that labels, bounces and dims the button, and
 * one that keeps a count field in step with PowerUpUIManager. The first group drives a real clip
 * on the stage and moves the clock by hand, so a bounce shows up as a drop in scaleX. The second
 * group moves a text field on and off the stage and watches whether it is registered with the
 * manager. The player's power-up count, the translation manager and the manager's amount are
 * shared state, so a test sets what it needs before the call that reads it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "quiz/Question.h"
#include "quiz/screen/PowerUpButtonHelper.h"
#include "quiz/screen/PowerUpHelper.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeTranslationManager.h"
#include "ui/PowerUpUIManager.h"
#include "ui/helpers/ClipFixture.h"
#include "ui/tween/TweenHelper.h"

namespace qx {
namespace {

// Writes the inherited type directly, so a test can pass any string, even one such as "Unknown"
// that has no label of its own.
class TypedQuestion : public Question {
public:
    explicit TypedQuestion(std::string_view type) { _type = std::string(type); }
};

class PowerUpHelpersTest : public test::ClipFixture {
protected:
    PowerUpHelpersTest() {
        TweenHelper::init();
        loop().setFrameRate(60);
        translations.texts = {{"DELETE_ARTISTS", "Remove two artists"}, {"DELETE_SONGS", "Remove two songs"}};
        UIUtils::setTranslationManager(&translations);
        SessionProxy::instance().setUser(user);
        button = clip(1, {}, 200, 900);
        label = std::make_shared<TextField>();
        label->setName("textfield");
        button->addChild(label);
        auto icon = std::make_shared<Sprite>();
        icon->setName("powerUp");
        button->addChild(icon);
    }
    // UIUtils holds the address of a member of this fixture. The destructor body runs before the
    // members are destroyed, so the pointer is withdrawn while its target still exists.
    ~PowerUpHelpersTest() override { UIUtils::setTranslationManager(nullptr); }

    // Advances in 10 ms steps, shorter than a 60 fps frame of about 16.7 ms.
    void run(TimeMs ms) {
        for (TimeMs t = 0; t < ms; t += 10) loop().advance(10);
    }
    // Whether the button squeezes within the next bounce period.
    bool bouncesWithinThreeSeconds() {
        // The loop returns at the first squeezed step, so after a true result the clock stands in
        // mid-bounce. The later checks that a click brings scaleX back to 1 depend on this.
        for (TimeMs t = 0; t < 3400; t += 10) {
            loop().advance(10);
            if (button->scaleX() < 0.999) return true;
        }
        return false;
    }

    test::FakeTranslationManager translations;
    std::shared_ptr<User> user = std::make_shared<User>();
    std::shared_ptr<MovieClip> button;
    std::shared_ptr<TextField> label;
};

TEST_F(PowerUpHelpersTest, TheLabelChangesOnlyWhenTheQuestionTypeChanges) {
    PowerUpButtonHelper helper(button, nullptr);
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"Artist", "Remove two artists"},  // first label
        {"Artist", "edited"},              // same type: not rewritten
        {"Song", "Remove two songs"},      // a change of type
        {"Unknown", "Remove two songs"},   // any type but "Artist" counts as songs
        {"Artist", "Remove two artists"},
    };
    for (const auto& [type, shown] : steps) {
        SCOPED_TRACE(type);
        // Overwriting the label before each call makes a missing rewrite visible: "edited"
        // survives only if the helper left the text alone.
        label->setText("edited");
        helper.setupPowerUpButtonForQuestion(TypedQuestion(type));
        EXPECT_EQ(label->text(), shown);
        EXPECT_EQ(helper.questionType(), type);
    }
}

TEST_F(PowerUpHelpersTest, BouncesOnlyWhileThePlayerOwnsPowerUpsAndStillForwardsClicks) {
    int clicks = 0;
    PowerUpButtonHelper helper(button, [&](Event&) { ++clicks; });
    user->setPowerups(0);
    helper.setQuestionType("Song");
    EXPECT_FALSE(bouncesWithinThreeSeconds());
    tap(210, 910);
    EXPECT_EQ(clicks, 1);

    user->setPowerups(3);
    // The type is still "Song", yet the call starts the bounce now that the count is 3. Unlike the
    // label, the bounce does not wait for a change of type.
    helper.setQuestionType("Song");
    EXPECT_TRUE(bouncesWithinThreeSeconds());
    tap(210, 910);  // a click stops the bounce until the next question
    EXPECT_EQ(clicks, 2);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_FALSE(bouncesWithinThreeSeconds());
    helper.setQuestionType("Artist");
    EXPECT_TRUE(bouncesWithinThreeSeconds());
}

TEST_F(PowerUpHelpersTest, DimsForTheSlideAndCleansUp) {
    int clicks = 0;
    user->setPowerups(2);
    PowerUpButtonHelper helper(button, [&](Event&) { ++clicks; });
    EXPECT_FALSE(button->mouseChildren()) << "the button takes touches as a whole";
    helper.setQuestionType("Song");
    helper.prepareForSlideAnimation();
    EXPECT_DOUBLE_EQ(button->alpha(), 0.1);
    EXPECT_FALSE(bouncesWithinThreeSeconds());
    // The next question ends the dimming, even with the type unchanged.
    helper.setQuestionType("Song");
    EXPECT_DOUBLE_EQ(button->alpha(), 1);
    // Lets the bounce run before it is stopped. Both scaleX and x are then checked, since stopping
    // must undo a shift as well as a squeeze.
    run(3250);
    helper.stopBounce();
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_NEAR(button->x(), 200, 1e-9);

    // The test's own reference keeps the clip usable after cleanUp has taken it off its parent.
    // The click is dispatched straight to the clip because a tap on the stage could no longer
    // reach it.
    auto kept = button;
    helper.cleanUp();
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(helper.button(), nullptr);
    kept->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(clicks, 0);
}

// Builds the holder without adding it to the stage, so each test decides when the field arrives.
class PowerUpCountTest : public PowerUpHelpersTest {
protected:
    PowerUpCountTest() {
        holder = std::make_shared<Sprite>();
        field = std::make_shared<TextField>();
        field->setText("0");
        background = std::make_shared<Sprite>();
        background->graphics().beginFill(0xED1C4A);
        background->graphics().drawRoundRect(-20, -36, 40, 36, 18);
        background->graphics().endFill();
        holder->addChild(background);
        holder->addChild(field);
    }
    std::shared_ptr<Sprite> holder;
    std::shared_ptr<TextField> field;
    std::shared_ptr<Sprite> background;
};

TEST_F(PowerUpCountTest, RegisteredExactlyWhileTheFieldIsOnTheStage) {
    PowerUpUIManager::setPowerupAmount(7);
    // The amount is already 7, but the field is off the stage and so keeps its "0".
    PowerUpHelper offStage(field, background);
    EXPECT_FALSE(offStage.registered());
    EXPECT_EQ(field->text(), "0");
    EXPECT_EQ(background->scale9Grid(), PowerUpHelper::NINE_SCALE_RECT);
    stage->addChild(holder);
    EXPECT_TRUE(offStage.registered());
    EXPECT_EQ(field->text(), "7") << "filled on arrival";
    // Going back to exactly 0 and 1 on each round shows that repeated arrivals neither leave an
    // old entry behind nor add a second one.
    for (int i = 0; i < 3; ++i) {
        stage->removeChild(holder);
        EXPECT_EQ(PowerUpUIManager::getCount(), 0);
        stage->addChild(holder);
        EXPECT_EQ(PowerUpUIManager::getCount(), 1);
    }
    PowerUpUIManager::setPowerupAmount(9);
    EXPECT_EQ(field->text(), "9");
    offStage.cleanUp();
    EXPECT_EQ(PowerUpUIManager::getCount(), 0);
    // The field is still on the stage, so its unchanged "9" comes from cleanUp having ended the
    // registration.
    PowerUpUIManager::setPowerupAmount(4);
    EXPECT_EQ(field->text(), "9");

    auto other = std::make_shared<TextField>();
    stage->addChild(other);
    // A null background is accepted, and the 4 that was set while nothing was registered is still
    // delivered.
    PowerUpHelper onStage(other, nullptr);
    EXPECT_EQ(other->text(), "4") << "filled at once";
}

TEST_F(PowerUpCountTest, TheBackgroundIsTheCountsWidthPlusFifteen) {
    stage->addChild(holder);
    PowerUpHelper helper(field, background);
    PowerUpUIManager::setPowerupAmount(125);
    EXPECT_EQ(field->text(), "125");
    const double wide = background->width();
    EXPECT_NEAR(wide, field->width() + 15, 1e-6);
    PowerUpUIManager::setPowerupAmount(5);
    EXPECT_NEAR(background->width(), field->width() + 15, 1e-6);
    EXPECT_LT(background->width(), wide);

    auto lone = std::make_shared<TextField>();
    auto disc = std::make_shared<Sprite>();
    // The static call needs neither a helper object nor a stage.
    PowerUpHelper::setCount(lone, disc, 12);
    EXPECT_EQ(lone->text(), "12");
    EXPECT_EQ(disc->scale9Grid(), PowerUpHelper::NINE_SCALE_RECT);
}

}  // namespace
}  // namespace qx
