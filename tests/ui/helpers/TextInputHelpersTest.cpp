/*
 * Drives the native-input helper, the outline helper and the shared input formats, with a fake
 * stage text in place of a real one. The fixture installs its fakes and puts an editor field on
 * the stage; a test then builds a helper over that field and, where it needs native input, lays a
 * native field over it with wire(). Focus changes and typing are fired at the fake input, travel
 * through the wired callbacks to the helper, and show up in the editor field's text, alpha and
 * visibility. The outline tests read their result from the clip's current frame instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/FocusEvent.h"
#include "platform/display/TextEvent.h"
#include "platform/display/TextField.h"
#include "support/FakeStageText.h"
#include "support/FakeTranslationManager.h"
#include "ui/EnterPressedAction.h"
#include "ui/NativeText.h"
#include "ui/generic/InputTextFieldFormats.h"
#include "ui/helpers/ClipFixture.h"
#include "ui/helpers/NativeTextInputHelper.h"
#include "ui/helpers/StateTextInputHelper.h"

namespace qx {
namespace {

class TextInputHelpersTest : public test::ClipFixture {
protected:
    // The members exist before this body runs, so the installed pointers refer to live fakes. The
    // field starts with real text so that the first test can show the helper's constructor
    // replacing it.
    TextInputHelpersTest() {
        IStageTextFactory::install(&factory);
        UIUtils::setTranslationManager(&translations);
        translations.texts["REPORT_HINT"] = "Tell us more";
        translations.texts["USRNAME_RESTRICTION"] = "Letters and digits only";
        field->setText("editor text");
        stage->addChild(field);
    }
    // A native field over the editor field, wired as the owners do.
    std::shared_ptr<NativeText> wire(NativeTextInputHelper& helper) {
        auto nt = std::make_shared<NativeText>();
        nt->init(3);
        nt->setWidth(200);
        nt->setHeight(80);
        field->setVisible(false);  // the registry hides the editor field
        stage->addChild(nt);
        nt->setupEventListeners();
        // Both callbacks hold the helper by reference, so it must be alive whenever a focus event
        // is fired at the input.
        nt->setOnFocus(INativeText::callback([&helper] { helper.onFocusIn(); }));
        nt->setOnFocusOutCallback([&helper] { helper.onFocusOut(); });
        // The field was hidden a few steps earlier; once this has run the first test expects it
        // visible again, with the hint at the dimmed alpha.
        helper.setNativeText(nt);
        return nt;
    }
    test::FakeStageText& input() { return factory.last(); }

    test::FakeStageTextFactory factory;
    test::FakeTranslationManager translations;
    std::shared_ptr<TextField> field = std::make_shared<TextField>();
};

TEST_F(TextInputHelpersTest, HintComesBackDimmedWhenFocusLeavesAnEmptyInput) {
    NativeTextInputHelper helper(field, "REPORT_HINT");
    EXPECT_EQ(field->text(), "Tell us more");
    auto nt = wire(helper);
    EXPECT_TRUE(field->visible());
    EXPECT_DOUBLE_EQ(field->alpha(), 0.5);
    // The hint lives in the editor field alone. The native input stays empty, so the hint cannot
    // be mistaken for something the user typed.
    EXPECT_EQ(input().currentText, "");

    input().fireFocusIn();
    EXPECT_EQ(field->text(), "");
    EXPECT_DOUBLE_EQ(field->alpha(), 1);
    input().fireFocusOut();
    EXPECT_EQ(field->text(), "Tell us more");
    EXPECT_DOUBLE_EQ(field->alpha(), 0.5);
    input().fireFocusIn();  // cleared again
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextInputHelpersTest, TypedTextStaysAndTheFieldStaysEmpty) {
    NativeTextInputHelper helper(field, "REPORT_HINT");
    auto nt = wire(helper);
    input().fireFocusIn();
    input().type("spam");
    // With "spam" in the native input, losing focus brings no hint back, unlike in the test above.
    // The field underneath stays empty at full alpha, so nothing shows through the typed text.
    input().fireFocusOut();
    input().fireFocusIn();
    EXPECT_EQ(input().currentText, "spam");
    EXPECT_EQ(field->text(), "");
    EXPECT_DOUBLE_EQ(field->alpha(), 1);
}

TEST_F(TextInputHelpersTest, CustomAlphaServesBothPlacesAndWithoutANativeFieldTheHintReturns) {
    NativeTextInputHelper helper(field, "REPORT_HINT", 0.3);
    helper.onFocusIn();
    field->setText("whatever");
    // The field's own "whatever" does not count as typed input: with no native field to ask, the
    // hint replaces it.
    helper.onFocusOut();  // no native field yet
    EXPECT_EQ(field->text(), "Tell us more");
    EXPECT_DOUBLE_EQ(field->alpha(), 0.3);
    auto nt = wire(helper);
    EXPECT_DOUBLE_EQ(field->alpha(), 0.3);
    input().fireFocusIn();
    input().type("x");
    // The input still holds "x", which would normally keep the hint away. After destroy() the
    // helper no longer goes by the native field and behaves as it did before one was wired.
    helper.destroy();
    helper.onFocusOut();
    EXPECT_EQ(field->text(), "Tell us more");
    EXPECT_DOUBLE_EQ(field->alpha(), 0.3);
}

TEST_F(TextInputHelpersTest, EditorFieldRefusesALineFeed) {
    NativeTextInputHelper helper(field, "REPORT_HINT");
    // dispatchEvent returns false when a listener has cancelled the event, so false is the
    // refusal. The "a" that follows shows that ordinary text still passes.
    EXPECT_FALSE(field->dispatchEvent(std::make_shared<TextEvent>(TextEvent::TEXT_INPUT, "\n")));
    EXPECT_TRUE(field->dispatchEvent(std::make_shared<TextEvent>(TextEvent::TEXT_INPUT, "a")));
}

TEST_F(TextInputHelpersTest, OutlineLooksAndTheRedHeader) {
    auto outline = clip(3);
    auto header = std::make_shared<TextField>();
    header->setText("User name");
    StateTextInputHelper::setup(outline, header);
    EXPECT_TRUE(StateTextInputHelper::isSetUp(outline.get()));
    // The looks are frames of the clip (1 normal, 2 clicked, 3 wrong), so it has to stand still
    // after setup.
    EXPECT_FALSE(outline->isPlaying());
    EXPECT_EQ(StateTextInputHelper::defaultText(outline.get()), "User name");

    StateTextInputHelper::setWrongState(outline, "USRNAME_RESTRICTION");
    EXPECT_EQ(outline->currentFrame(), 3);
    // The translation "Letters and digits only" is shown in capitals, while the header's own text
    // comes back later in its original case.
    EXPECT_EQ(header->text(), "LETTERS AND DIGITS ONLY");
    EXPECT_EQ(header->textColor(), StateTextInputHelper::WRONG_HEADER_COLOR);
    // Leaving the wrong look has to undo the header too: the text remembered at setup and the
    // normal colour both return, or the error would stay above a field being edited.
    StateTextInputHelper::setClickedState(outline);
    EXPECT_EQ(outline->currentFrame(), 2);
    EXPECT_EQ(header->text(), "User name");
    EXPECT_EQ(header->textColor(), 0x625863u);
    StateTextInputHelper::setNormalState(outline);
    EXPECT_EQ(outline->currentFrame(), 1);

    // A null header is allowed; the frame still changes and there is simply no text to recolour.
    auto bare = clip(3);
    StateTextInputHelper::setup(bare, nullptr);
    StateTextInputHelper::setWrongState(bare, "USRNAME_RESTRICTION");
    EXPECT_EQ(bare->currentFrame(), 3);
    // A clip that never went through setup() is left alone: it stays on frame 1 instead of going
    // to 3.
    auto never = clip(3);
    EXPECT_FALSE(StateTextInputHelper::isSetUp(never.get()));
    StateTextInputHelper::setWrongState(never, "USRNAME_RESTRICTION");
    EXPECT_EQ(never->currentFrame(), 1);
}

TEST_F(TextInputHelpersTest, LineFeedInTheOutlineFieldRunsItsEnterActionAndIsRefused) {
    auto outline = clip(3);
    auto text = std::make_shared<TextField>();
    text->setName("text");
    outline->addChild(text);
    // The text child is already in place here, and setup() receives the outline alone, so the
    // refusal below has to reach the field through its clip.
    StateTextInputHelper::setup(outline, nullptr);
    auto typeLineFeed = [&] { return text->dispatchEvent(std::make_shared<TextEvent>(TextEvent::TEXT_INPUT, "\n")); };
    EXPECT_FALSE(typeLineFeed());  // no action: nothing happens, still refused
    int enters = 0;
    // The action is set after setup() and still runs, so it is looked up when the line feed
    // arrives. Running it does not let the character in.
    EnterPressedAction::set(*outline, [&] { ++enters; });
    EXPECT_FALSE(typeLineFeed());
    EXPECT_EQ(enters, 1);
}

TEST_F(TextInputHelpersTest, FocusEventsSwitchTheOutlineLooks) {
    auto outline = clip(3);
    StateTextInputHelper::setup(outline, nullptr);
    // The field is not a child of the outline; this call is what ties its focus to the clip's
    // frames.
    StateTextInputHelper::addFocusEvents(outline, field);
    field->dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_IN));
    EXPECT_EQ(outline->currentFrame(), 2);
    field->dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT));
    EXPECT_EQ(outline->currentFrame(), 1);
}

TEST_F(TextInputHelpersTest, InputFormats) {
    for (const TextFormat* f : {&InputTextFieldFormats::inputFormatCenter(), &InputTextFieldFormats::inputFormatLeft()}) {
        EXPECT_EQ(f->font, "Museo Sans Rounded 500");
        EXPECT_EQ(f->size, 30);
        EXPECT_EQ(f->color, 0x625863u);
        // Unset is not the same as false: the format leaves the weight unstated.
        EXPECT_FALSE(f->bold.has_value());
    }
    EXPECT_EQ(InputTextFieldFormats::inputFormatCenter().align, TextAlign::Center);
    EXPECT_EQ(InputTextFieldFormats::inputFormatLeft().align, TextAlign::Left);
}

}  // namespace
}  // namespace qx
