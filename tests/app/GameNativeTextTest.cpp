/*
 * Exercises how the game swaps a designed text field for a native input, hands that input out
 * again by id and disposes of it. Fields are placed on a sprite inside a stage and replaced
 * through Game's static calls. The checks then look at the returned input and at the fake stage
 * text that the installed factory made last. Inputs are remembered by id, so a test that wants a
 * fresh one must use a new id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "core/log/Logger.h"
#include "support/CoreFixture.h"
#include "support/FakeNativeServices.h"
#include "support/FakeStageText.h"
#include "ui/INativeTextRegistry.h"
#include "ui/NativeText.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

class GameNativeTextTest : public test::CoreFixture {
protected:
    // Members are built before this body runs, so the factory and the stage can be installed here,
    // ahead of the first replacement. The ratio of 1.5 makes scaled sizes differ from designed
    // ones, so a test can tell whether scaling took place.
    GameNativeTextTest() {
        Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
        IStageTextFactory::install(&factory);
        UIUtils::setStage(stage);
        UIUtils::scaleRatio = 1.5;
        stage->addChild(screen);
        registry = services.registry();
    }
    // The field must sit on the screen, because the input that replaces it is expected under the
    // same parent.
    std::shared_ptr<TextField> field(const std::string& text = "abc") {
        auto f = std::make_shared<TextField>();
        f->setX(12);
        f->setY(34);
        f->setWidth(200);
        f->setHeight(40);
        f->setText(text);
        screen->addChild(f);
        return f;
    }
    // Matches any part of a console line, so callers need not know what the logger puts around the
    // message.
    bool warned(const std::string& text) const {
        return std::any_of(console.begin(), console.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Sprite> screen = std::make_shared<Sprite>();
    test::FakeStageTextFactory factory;
    test::FakeNativeServices services;
    NativeServiceRegistryPtr registry;
};

TEST_F(GameNativeTextTest, ReplacesAFieldOnceAndGivesTheSameInputBack) {
    auto designed = field();
    auto input = Game::replaceTextFieldInstance(designed, "EditProfileScreen.locationTextField");
    ASSERT_TRUE(input);
    EXPECT_FALSE(designed->visible());
    EXPECT_EQ(input->text(), "abc");
    EXPECT_EQ(input->x(), 12);
    EXPECT_EQ(input->y(), 34);
    EXPECT_EQ(input->scaleRatio(), 1.5);
    auto display = std::dynamic_pointer_cast<DisplayObject>(input);
    EXPECT_EQ(display->parent(), screen.get());

    // A second request, even from a new field, returns the input and leaves the field alone.
    auto other = field("other");
    EXPECT_EQ(Game::replaceTextFieldInstance(other, "EditProfileScreen.locationTextField"), input);
    EXPECT_TRUE(other->visible());
    EXPECT_EQ(Game::getNativeTextById("EditProfileScreen.locationTextField"), input);
}

TEST_F(GameNativeTextTest, AnEmptyFieldGivesAnEmptyInputWithTheFieldsFormat) {
    auto designed = field("");
    TextFormat format;
    format.size = 31;
    designed->setDefaultTextFormat(format);
    auto input = Game::replaceTextFieldInstance(designed, "ChatTextInput");
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(designed->text(), "");
    // The designed size is scaled and then cut to a whole number: 31 * 1.5 is 46.5, which gives
    // 46.
    EXPECT_EQ(factory.last().size, static_cast<int>(31 * 1.5));
}

TEST_F(GameNativeTextTest, RetrievesTheInputsOfAScreenClass) {
    EXPECT_TRUE(Game::retrieveNativeTextByScreen().empty());
    EXPECT_EQ(Game::getNativeTextById("ChatTextInput"), nullptr);

    auto location = Game::replaceTextFieldInstance(field(), "EditProfileScreen.locationTextField");
    auto description = Game::replaceTextFieldInstance(field(), "EditProfileScreen.descriptionTextField");
    auto chat = Game::replaceTextFieldInstance(field(), "ChatTextInput");
    // This id is the class name alone, with no dot and field name after it. The search by class
    // must leave it out, while the search without a name counts it as the fourth input.
    auto bare = Game::replaceTextFieldInstance(field(), "EditProfileScreen");

    // The package part before the last dot must not matter: "profile.EditProfileScreen" finds the
    // ids that begin with "EditProfileScreen.".
    auto found = Game::retrieveNativeTextByScreen(std::string("profile.EditProfileScreen"));
    // Both lists are sorted by pointer, so the test does not depend on the order in which the
    // registry returns its inputs.
    std::sort(found.begin(), found.end());
    std::vector<std::shared_ptr<INativeText>> expected{location, description};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(Game::retrieveNativeTextByScreen().size(), 4u);

    // The screen manager reaches the same registry through the installed interface.
    EXPECT_EQ(INativeTextRegistry::installed(), nullptr);
    Game::installNativeTextRegistry();
    ASSERT_NE(INativeTextRegistry::installed(), nullptr);
    EXPECT_EQ(INativeTextRegistry::installed()->retrieveNativeTextByScreen(std::string("EditProfileScreen")).size(), 2u);
    EXPECT_EQ(INativeTextRegistry::installed()->retrieveNativeTextByScreen(std::string("ChatTextInput")).size(), 0u);
}

TEST_F(GameNativeTextTest, DisposesOnceAndWarnsAboutAnOrphan) {
    auto input = Game::replaceTextFieldInstance(field(), "ChangeEmailTextfield");
    auto native = std::dynamic_pointer_cast<NativeText>(input);
    Game::disposeNativeText("ChangeEmailTextfield");
    EXPECT_TRUE(native->isDisposed());
    EXPECT_EQ(native->parent(), nullptr);
    EXPECT_EQ(Game::getNativeTextById("ChangeEmailTextfield"), nullptr);
    EXPECT_FALSE(warned("was orphaned"));
    // The id is no longer registered, so a second disposal has to pass quietly.
    Game::disposeNativeText("ChangeEmailTextfield");

    auto orphan = Game::replaceTextFieldInstance(field(), "Orphan");
    // Taking the input off the screen while its id is still registered makes it an orphan.
    // Disposal must then warn, yet still dispose of it.
    screen->removeChild(std::dynamic_pointer_cast<DisplayObject>(orphan).get());
    Game::disposeNativeText("Orphan");
    EXPECT_TRUE(warned("NativeText instance (Orphan) was orphaned."));
    EXPECT_TRUE(std::dynamic_pointer_cast<NativeText>(orphan)->isDisposed());
}

TEST_F(GameNativeTextTest, EmailFieldsAreRestrictedOnlyWhereInputsBehave) {
    struct Case {
        std::string osVersion, model;
        bool restricted;
    };
    const Case cases[] = {
        {"12.4.1", "iPhone", true}, {"10", "Pixel", true},         {"13", "iPhone", true},
        {"14", "Pixel", false},     {"9.3.5", "iPhone", false},     {"12", "Amazon KFTT", false},
        {"28", "Pixel", false},     {"13.3.1", "iPhone", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The restriction depends on both the model and the version flag, so both are set before
        // the input is made. For example, version 12 on "Amazon KFTT" stays unrestricted although
        // 12.4.1 on an iPhone is restricted.
        services.deviceCapabilities->model = c.model;
        Game::setIceCreamSandwich(Game::isIceCreamSandwichVersion(c.osVersion));
        // Each case needs its own id. A repeated one would return the earlier input, and
        // factory.last() would still describe the previous case.
        Game::replaceEmailTextFieldInstance(field(), "Email" + std::to_string(n++));
        EXPECT_EQ(factory.last().restriction, c.restricted ? "^ \r\n," : "") << c.osVersion << " " << c.model;
        EXPECT_EQ(factory.last().keyboardType, "email");
        EXPECT_EQ(factory.last().returnKey, "next");
    }
}

TEST_F(GameNativeTextTest, ListenersFollowTheFieldUnlessForced) {
    auto designed = field();
    designed->addEventListener(FocusEvent::FOCUS_IN, [] {});
    Game::replaceTextFieldInstance(designed, "Plain");
    // Checked before the next replacement, because last() moves on to the newest stage text.
    auto& plain = factory.last();
    EXPECT_TRUE(plain.hasEventListener(FocusEvent::FOCUS_IN));
    EXPECT_FALSE(plain.hasEventListener(FocusEvent::FOCUS_OUT));

    // This field has no listeners of its own, so only the final true argument can account for the
    // focus-out listener.
    Game::replaceTextFieldInstance(field(), "Forced", nullptr, {}, std::nullopt, 1, true);
    EXPECT_TRUE(factory.last().hasEventListener(FocusEvent::FOCUS_OUT));
}

}  // namespace
}  // namespace qx
