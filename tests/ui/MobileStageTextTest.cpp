#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/KeyboardManager.h"
#include "core/native/desktop/DesktopKeyboardBridge.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/SoftKeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "platform/textinput/NativeTextInput.h"
#include "support/CoreFixture.h"
#include "support/FakeNativeServices.h"
#include "support/QtTextInputDriver.h"
#include "ui/MobileStageText.h"

namespace qx {
namespace {

using test::QtTextInputDriver;

// The phone's keyboard as the desktop simulates it, behind the keyboard service.
class MobileStageTextTest : public test::CoreFixture {
protected:
    MobileStageTextTest() {
        auto s = services.services();
        // The service must share the bridge that the focus hook drives; with a bridge of its own
        // it would not notice the focus changes.
        s.keyboardManager = std::make_shared<KeyboardManager>(bridge);
        registry = NativeServiceRegistry::create(s);
        // The hook is static and captures this, so it is set anew for each test's fixture.
        MobileStageText::setFocusHook([this](bool focused) {
            if (focused)
                bridge->textInputFocused();
            else
                bridge->textInputBlurred();
        });
    }
    // The init call has to come first, since the setters do nothing before it.
    std::shared_ptr<MobileStageText> made(bool multiline) {
        auto st = std::make_shared<MobileStageText>();
        st->init(multiline);
        st->setStage(&stage);
        st->setViewPort({0, 0, 200, 40});
        return st;
    }
    // Only the pointer to the type name is captured, which suits the event constants passed here.
    // The listener is tied to the fixture's life.
    void record(MobileStageText& st, const char* type) {
        st.addEventListener(type, [this, type] { events.push_back(type); }, life);
    }

    test::FakeNativeServices services;
    std::shared_ptr<DesktopKeyboardBridge> bridge = std::make_shared<DesktopKeyboardBridge>();
    NativeServiceRegistryPtr registry;
    Stage stage{640, 1136};
    Lifetime life;
    std::vector<std::string> events;
};

TEST_F(MobileStageTextTest, MultilineAndAFreshViewportAreAsInitLeftThem) {
    for (bool multiline : {false, true}) {
        MobileStageText st;
        st.init(multiline);
        // The text is chosen against the mode, so a mode taken from the content instead of from
        // init would be found out.
        st.setText(multiline ? "one line" : "two\nlines");
        EXPECT_EQ(st.multiline(), multiline);
        EXPECT_EQ(st.viewPort().width, 0);
        EXPECT_EQ(st.viewPort().height, 0);
    }
    MobileStageText before;  // before init every member is inert
    before.setText("x");
    EXPECT_EQ(before.text(), "");
    // No error comes back before init, in contrast to the same call after dispose.
    EXPECT_FALSE(before.setVisible(true).has_value());
}

TEST_F(MobileStageTextTest, GuardedListenersHearTypingAndPreventingAKeyKeepsItOut) {
    auto st = made(false);
    record(*st, TextEvent::CHANGE);
    std::vector<int> codes;
    st->addEventListener(
        KeyboardEvent::KEY_DOWN,
        [&](KeyboardEvent& e) {
            codes.push_back(e.keyCode());
            // Key codes are those of the capital letters, so a typed "x" arrives as 'X'.
            // Preventing it keeps the letter out of the text: three keys are heard, but only two
            // changes follow.
            if (e.keyCode() == 'X') e.preventDefault();
        },
        life);
    QtTextInputDriver::type(*st->nativeInput(), "axb");
    EXPECT_EQ(st->text(), "ab");
    EXPECT_EQ(codes, (std::vector<int>{'A', 'X', 'B'}));
    EXPECT_EQ(events, (std::vector<std::string>{"change", "change"}));
    // Ending the lifetime silences the listeners, so the "c" typed next adds no third change.
    life.end();
    QtTextInputDriver::type(*st->nativeInput(), "c");
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(MobileStageTextTest, FocusBringsTheSoftKeyboardEventsFromTheKeyboardService) {
    auto st = made(false);
    for (const char* type : {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT, SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATING,
                             SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE, SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE})
        record(*st, type);
    st->assignFocus();
    EXPECT_TRUE(bridge->isKeyboardUp());
    // The press takes the focus away, and focusOut comes before the keyboard's deactivate event,
    // just as focusIn came before the two activation events.
    QtTextInputDriver::pressElsewhere();
    EXPECT_FALSE(bridge->isKeyboardUp());
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "softKeyboardActivating", "softKeyboardActivate", "focusOut",
                                                "softKeyboardDeactivate"}));
}

TEST_F(MobileStageTextTest, PreventingTheMouseFocusChangeKeepsTheFocus) {
    auto st = made(true);
    record(*st, FocusEvent::FOCUS_OUT);
    // The mouse focus change can be prevented before the focus is lost, so the press elsewhere
    // brings no focusOut and leaves the keyboard up.
    st->addEventListener(FocusEvent::MOUSE_FOCUS_CHANGE, [](Event& e) { e.preventDefault(); }, life);
    st->assignFocus();
    QtTextInputDriver::pressElsewhere();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(bridge->isKeyboardUp());
    st->dispose();  // a focused input released lets the keyboard go
    EXPECT_FALSE(bridge->isKeyboardUp());
}

TEST_F(MobileStageTextTest, VisibleAfterDisposeIsError3694AsAValue) {
    auto st = made(false);
    EXPECT_FALSE(st->setVisible(false).has_value());
    st->dispose();
    // The error is returned and not thrown, so a caller has to look at the result; before dispose
    // the same call returns none.
    auto error = st->setVisible(true);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->errorID(), 3694);
}

TEST_F(MobileStageTextTest, PassesPropertiesAndDrawingThrough) {
    auto st = made(false);
    st->setMaxChars(4);
    st->setRestrict("a-z");
    st->setDisplayAsPassword(true);
    st->setReturnKeyLabel("go");
    // The restriction drops the "1" and the limit of 4 drops the "e", which leaves "abcd". The
    // rejected "1" doesn't use up a place, or the text would end at "abc".
    QtTextInputDriver::type(*st->nativeInput(), "ab1cde");
    EXPECT_EQ(st->text(), "abcd");
    EXPECT_TRUE(st->displayAsPassword());
    EXPECT_EQ(st->returnKeyLabel(), "go");
    st->selectRange(1, 3);
    EXPECT_EQ(st->selectionAnchorIndex(), 1);
    EXPECT_EQ(st->selectionActiveIndex(), 3);
    // As large as the viewport that made() sets.
    BitmapData picture(200, 40);
    EXPECT_TRUE(st->drawViewPortToBitmapData(picture));
    // Off the stage there is nothing to draw, and the call reports false.
    st->setStage(nullptr);
    EXPECT_FALSE(st->drawViewPortToBitmapData(picture));
}

}  // namespace
}  // namespace qx
