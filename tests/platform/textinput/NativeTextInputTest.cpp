/*
 * Checks a native text field from the outside: keys, clicks and focus moves go in through
 * QtTextInputDriver, and the results are read back from the field's text, its signals and the
 * pixels it draws. Most tests take a field already on the fixture's stage from placed(), then set
 * only what they examine. The drawing tests compare whole pictures with one another instead of
 * with stored images, so they don't depend on exact glyph shapes. Their bitmaps are 200 x 40
 * because drawing succeeds only at the viewport's size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/textinput/NativeTextInput.h"
#include "platform/textinput/RestrictPattern.h"
#include "support/QtTextInputDriver.h"

namespace qx {
namespace {

using test::QtTextInputDriver;

// Each test runs on its own fixture object, so focus left on the stage by one test can't reach the
// next.
class NativeTextInputTest : public ::testing::Test {
protected:
    // Gives the field both things it needs to be shown and drawn, a stage and a viewport that
    // isn't empty. The 200 x 40 here must match the bitmaps of the drawing tests.
    std::unique_ptr<NativeTextInput> placed(bool multiline) {
        auto input = std::make_unique<NativeTextInput>(multiline);
        input->setStage(&stage);
        input->setViewPort({10, 20, 200, 40});
        return input;
    }
    // Handed to the fields by address. The fields are locals of the test bodies, so they are
    // destroyed before this member is.
    Stage stage{640, 1136};
};

TEST_F(NativeTextInputTest, TypedKeysReachTheTextAndEachOneIsAChange) {
    auto input = placed(false);
    int changes = 0;
    input->changed().add([&] { ++changes; });
    std::vector<int> codes;
    input->keyDown().add([&](NativeTextInput::KeyPress& k) { codes.push_back(k.keyCode); });
    QtTextInputDriver::type(*input, "Hi 1");
    EXPECT_EQ(input->text(), "Hi 1");
    EXPECT_EQ(changes, 4);
    // The codes name keys, not characters: the small "i" reports 'I', and the space reports 32.
    EXPECT_EQ(codes, (std::vector<int>{'H', 'I', 32, '1'}));
    input->setText("set");  // not the user's change
    EXPECT_EQ(changes, 4);
    QtTextInputDriver::pressBackspace(*input);
    EXPECT_EQ(input->text(), "se");
}

// A keyDown handler runs before the key takes effect and can refuse it by its code or by its text.
// The field is multiline because Enter, code 13, would otherwise add a line break and leave
// "ab\n".
TEST_F(NativeTextInputTest, PreventedKeyIsNotTyped) {
    auto input = placed(true);
    input->keyDown().add([](NativeTextInput::KeyPress& k) {
        if (k.keyCode == 13 || k.text == "x") k.preventDefault();
    });
    QtTextInputDriver::type(*input, "axb");
    QtTextInputDriver::pressEnter(*input);
    EXPECT_EQ(input->text(), "ab");
}

TEST_F(NativeTextInputTest, MultilineInputTakesTheLineBreakUnlessPrevented) {
    auto input = placed(true);
    EXPECT_TRUE(input->multiline());
    QtTextInputDriver::type(*input, "a");
    QtTextInputDriver::pressEnter(*input);
    QtTextInputDriver::type(*input, "b");
    EXPECT_EQ(input->text(), "a\nb");
}

// Both limits act on typing, in single-line and multiline fields alike. With a maximum of 3,
// "abcdef" stops at "abc". A refused character is dropped alone and typing goes on after it, so "a
// b,c@d" loses its space and comma but keeps what follows them.
TEST_F(NativeTextInputTest, MaxCharsAndRestrictLimitWhatIsTyped) {
    for (bool multiline : {false, true}) {
        auto input = placed(multiline);
        input->setMaxChars(3);
        QtTextInputDriver::type(*input, "abcdef");
        EXPECT_EQ(input->text(), "abc") << multiline;

        auto email = placed(multiline);
        // A leading caret turns the list into the characters to refuse; without one, as in the
        // name field below, the list holds the only ones accepted.
        email->setRestrict("^ \r\n,");
        QtTextInputDriver::type(*email, "a b,c@d");
        EXPECT_EQ(email->text(), "abc@d") << multiline;

        auto name = placed(multiline);
        name->setRestrict("a-zA-Z0-9_.");
        QtTextInputDriver::type(*name, "Me_1.é!");
        EXPECT_EQ(name->text(), "Me_1.") << multiline;
    }
}

TEST_F(NativeTextInputTest, RestrictPatternForms) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* kept;
    };
    // An empty pattern keeps everything. A caret in the middle starts exclusions from what came
    // before, so "a-z^q" takes the letters without q and "quiz" becomes "uiz". A backslash,
    // doubled here for C++, makes a hyphen or caret an ordinary character: "\-a" accepts just "-"
    // and "a", so "a-b" becomes "a-".
    const Case cases[] = {
        {"", "any thing", "any thing"},
        {"0-9", "a1b2", "12"},
        {"^0-9", "a1b2", "ab"},
        {"a-z^q", "quiz", "uiz"},
        {"\\-a", "a-b", "a-"},
        {"A-Z\\^", "A^b", "A^"},
    };
    for (const auto& c : cases) EXPECT_EQ(RestrictPattern(c.pattern).filter(c.text), c.kept) << c.pattern;
}

TEST_F(NativeTextInputTest, FocusInAndOutAndAPressElsewhere) {
    auto input = placed(false);
    std::vector<std::string> events;
    input->focusIn().add([&] { events.push_back("in"); });
    input->focusOut().add([&] { events.push_back("out"); });
    input->assignFocus();
    EXPECT_TRUE(input->hasFocus());

    // A press outside the field first asks through mouseFocusChange, and preventing that keeps the
    // focus. The handler has to be disconnected before the second press, or that one would be
    // refused too.
    auto keep = input->mouseFocusChange().add([](NativeTextInput::FocusChange& f) { f.preventDefault(); });
    QtTextInputDriver::pressElsewhere();
    EXPECT_TRUE(input->hasFocus());
    keep.disconnect();
    QtTextInputDriver::pressElsewhere();
    EXPECT_FALSE(input->hasFocus());
    // The refused press leaves no trace: no "out" followed by another "in".
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out"}));
}

// The driver's flag tells a click (true) from focus that the toolkit hands over by itself (false).
// The second kind must neither give the field focus nor fire focusIn, so the list holds a single
// "in" after both calls.
TEST_F(NativeTextInputTest, TheFocusComesFromAClickOrAssignFocusNotFromTheToolkitAlone) {
    auto input = placed(false);
    std::vector<std::string> events;
    input->focusIn().add([&] { events.push_back("in"); });
    QtTextInputDriver::focusIn(*input, false);
    EXPECT_FALSE(input->hasFocus()) << "a window shown or activated hands no focus over";
    QtTextInputDriver::focusIn(*input, true);
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(events, std::vector<std::string>{"in"});
}

// As on a device, the stage taking the keyboard (its focus set, to an object or to none) takes
// it from the input: the keys typed on then reach it no more.
TEST_F(NativeTextInputTest, TheStageTakingTheFocusTakesTheKeyboardFromTheInput) {
    auto input = placed(false);
    std::vector<std::string> events;
    input->focusOut().add([&] { events.push_back("out"); });
    input->assignFocus();
    QtTextInputDriver::typeOnKeyboard("ab");
    ASSERT_EQ(input->text(), "ab");
    // Setting the focus to none counts as the stage taking the keyboard, though no object receives
    // it.
    stage.setFocus(nullptr);
    EXPECT_FALSE(input->hasFocus());
    EXPECT_FALSE(QtTextInputDriver::hasKeyboardFocus(*input));
    QtTextInputDriver::typeOnKeyboard("cd", true);
    EXPECT_EQ(input->text(), "ab");
    // The field has already lost the focus here, so this second call must not fire focusOut again.
    stage.setFocus(nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"out"}) << "once";
    // A click gives it back.
    QtTextInputDriver::focusIn(*input, true);
    EXPECT_TRUE(input->hasFocus());
}

// Giving the stage's focus again to the object that has it changes nothing: the input keeps the
// keyboard and what is typed.
TEST_F(NativeTextInputTest, FocusGivenAgainToItsHolderLeavesTheKeyboardWithTheInput) {
    // The stage is declared before the field, so it outlives it: locals are destroyed in reverse
    // order, and the field was given a plain pointer.
    auto shown = std::make_shared<Stage>(640, 1136);
    auto holder = shown->addChild(std::make_shared<Sprite>());
    auto input = std::make_unique<NativeTextInput>(false);
    input->setStage(shown.get());
    input->setViewPort({10, 20, 200, 40});
    // The holder has to have the stage's focus before the field takes the keyboard. Only then is
    // the later setFocus(holder) a repeat that changes nothing, while setFocus(nullptr) at the end
    // is a real change and takes the focus away.
    shown->setFocus(holder);
    input->assignFocus();
    QtTextInputDriver::typeOnKeyboard("ab");
    shown->setFocus(holder);
    EXPECT_TRUE(input->hasFocus());
    EXPECT_TRUE(QtTextInputDriver::hasKeyboardFocus(*input));
    QtTextInputDriver::typeOnKeyboard("cd");
    EXPECT_EQ(input->text(), "abcd");
    shown->setFocus(nullptr);
    EXPECT_FALSE(input->hasFocus());
}

// The ends keep the order they were given in and aren't sorted: selectRange(4, 1) selects "bcd"
// backwards, with the anchor at 4 and the active end at 1. Equal ends make an empty selection, a
// bare caret.
TEST_F(NativeTextInputTest, SelectionKeepsItsAnchorAndActiveEnds) {
    for (bool multiline : {false, true}) {
        auto input = placed(multiline);
        input->setText("abcdef");
        input->selectRange(4, 1);
        EXPECT_EQ(input->selectionAnchorIndex(), 4) << multiline;
        EXPECT_EQ(input->selectionActiveIndex(), 1) << multiline;
        input->selectRange(2, 2);
        EXPECT_EQ(input->selectionAnchorIndex(), 2) << multiline;
        EXPECT_EQ(input->selectionActiveIndex(), 2) << multiline;
    }
}

// Removes one condition at a time: no viewport, then hidden, then no stage. The field is made
// visible again before it leaves the stage, so the last check depends on the stage alone. After
// dispose(), setVisible reports failure by returning false.
TEST_F(NativeTextInputTest, ShownOnlyWhileAttachedVisibleAndPlaced) {
    NativeTextInput input(false);
    EXPECT_EQ(input.viewPort().width, 0);
    EXPECT_EQ(input.viewPort().height, 0);
    input.setStage(&stage);
    EXPECT_FALSE(input.isShown());  // no viewport yet
    input.setViewPort({0, 0, 100, 30});
    EXPECT_TRUE(input.isShown());
    EXPECT_TRUE(input.setVisible(false));
    EXPECT_FALSE(input.isShown());
    input.setVisible(true);
    input.setStage(nullptr);
    EXPECT_FALSE(input.isShown());
    input.dispose();
    EXPECT_FALSE(input.setVisible(true));
}

// Both fields share font size and text, so the password echo is the one setting that can make the
// pictures differ. text() still returns the real characters.
TEST_F(NativeTextInputTest, PasswordEchoHidesTheCharactersInThePicture) {
    auto plain = placed(false);
    auto hidden = placed(false);
    plain->setFontSize(24);
    hidden->setFontSize(24);
    plain->setText("WWWW");
    hidden->setText("WWWW");
    hidden->setDisplayAsPassword(true);
    EXPECT_EQ(hidden->text(), "WWWW");
    BitmapData a(200, 40), b(200, 40);
    ASSERT_TRUE(plain->drawViewPortToBitmapData(a));
    ASSERT_TRUE(hidden->drawViewPortToBitmapData(b));
    EXPECT_NE(a.getPixels32(), b.getPixels32());
}

// Styles have to be remembered until there is something to apply them to. Comparing early with
// late alone would also pass if both lost their style, so a third field with the same colour and
// text but no size or weight must look different.
TEST_F(NativeTextInputTest, AStyleSetBeforeTheInputIsPlacedDrawsOnceItIsPlaced) {
    // One styled before it has a stage and a viewport, one after: the same picture.
    auto early = std::make_unique<NativeTextInput>(false);
    early->setColor(0x000000);
    early->setFontSize(30);
    early->setFontWeight("bold");
    early->setText("Hello");
    early->setStage(&stage);
    early->setViewPort({10, 20, 200, 40});
    auto late = placed(false);
    late->setColor(0x000000);
    late->setFontSize(30);
    late->setFontWeight("bold");
    late->setText("Hello");
    BitmapData a(200, 40), b(200, 40), plain(200, 40);
    ASSERT_TRUE(early->drawViewPortToBitmapData(a));
    ASSERT_TRUE(late->drawViewPortToBitmapData(b));
    EXPECT_EQ(a.getPixels32(), b.getPixels32());
    // ...and not the default style's.
    auto unstyled = placed(false);
    unstyled->setColor(0x000000);
    unstyled->setText("Hello");
    ASSERT_TRUE(unstyled->drawViewPortToBitmapData(plain));
    EXPECT_NE(a.getPixels32(), plain.getPixels32());
}

// The viewport is set once, in placed(), and drawing at 200 x 40 still works after the stage is
// taken away and given back. So the field keeps its viewport while detached, and takes up the size
// and weight set meanwhile.
TEST_F(NativeTextInputTest, AStyleSetWhileTheInputHasNoStageDrawsWhenItHasOneAgain) {
    auto moved = placed(false);
    moved->setColor(0x000000);
    moved->setText("Hello");
    moved->setStage(nullptr);
    moved->setFontSize(30);
    moved->setFontWeight("bold");
    moved->setStage(&stage);
    auto styled = placed(false);
    styled->setColor(0x000000);
    styled->setFontSize(30);
    styled->setFontWeight("bold");
    styled->setText("Hello");
    BitmapData a(200, 40), b(200, 40);
    ASSERT_TRUE(moved->drawViewPortToBitmapData(a));
    ASSERT_TRUE(styled->drawViewPortToBitmapData(b));
    EXPECT_EQ(a.getPixels32(), b.getPixels32());
}

// The table's face wins over the weight and posture asked for: "Airstream" with normal and normal
// matches the serif family with bold and italic. fontFamily() still returns the name that was set,
// not the one it was mapped to. The last comparison fails if the family is ignored altogether.
TEST_F(NativeTextInputTest, AnEmbeddedFontsNameDrawsWithTheFaceOfTheFontTable) {
    // "Airstream" is the table's bold italic serif face; a device family's name draws as given.
    const auto picture = [&](const std::string& family, const std::string& weight, const std::string& posture) {
        auto input = placed(false);
        input->setColor(0x000000);
        input->setFontSize(30);
        input->setFontFamily(family);
        input->setFontWeight(weight);
        input->setFontPosture(posture);
        input->setText("Hello");
        EXPECT_EQ(input->fontFamily(), family);
        BitmapData drawn(200, 40);
        EXPECT_TRUE(input->drawViewPortToBitmapData(drawn));
        return drawn.getPixels32();
    };
    const auto embedded = picture("Airstream", "normal", "normal");
    EXPECT_EQ(embedded, picture("DejaVu Serif", "bold", "italic"));
    EXPECT_NE(embedded, picture("DejaVu Sans", "normal", "normal"));
}

TEST_F(NativeTextInputTest, DrawingNeedsAnAttachedInputAndABitmapOfTheViewportSize) {
    auto input = placed(false);
    input->setColor(0x000000);
    input->setFontSize(30);
    input->setText("Hello");
    BitmapData wrong(100, 40);
    EXPECT_FALSE(input->drawViewPortToBitmapData(wrong));
    BitmapData picture(200, 40);
    ASSERT_TRUE(input->drawViewPortToBitmapData(picture));
    int opaque = 0;
    for (std::uint32_t p : picture.getPixels32())
        if ((p >> 24) > 0x80) ++opaque;
    // Counts pixels more than about half opaque. A painted background would count all 8000 pixels
    // and break the upper limit of 4000; a blank picture would break the lower one.
    EXPECT_GT(opaque, 20);  // the text's pixels on a transparent ground
    EXPECT_LT(opaque, 200 * 40 / 2);
    input->setStage(nullptr);
    EXPECT_FALSE(input->drawViewPortToBitmapData(picture));
}

}  // namespace
}  // namespace qx
