/*
 * Drives a display-list text field whose editing happens in a separate native input, replaced here
 * by a fake. A test builds a field, fires focus, key, change or keyboard events on its input, and
 * reads back the input's viewport, format and visibility or the field's callbacks. Several tests
 * also place the field in a labelled clip, whose frame and Enter action the field uses. The fake
 * factory hands out the newest input, so a test with several fields must take a reference before
 * it makes the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/FakeKeyboardManager.h"
#include "support/FakeNativeServices.h"
#include "support/FakeStageText.h"
#include "ui/EnterPressedAction.h"
#include "ui/NativeText.h"
#include "ui/helpers/ClipFixture.h"

namespace qx {
namespace {

using test::FakeStageText;

class NativeTextTest : public test::ClipFixture {
protected:
    // The factory has to be in place before the first NativeText is made, since the tests find
    // each field's input through it.
    NativeTextTest() {
        IStageTextFactory::install(&factory);
        registry = services.registry();
    }
    // A field made in the registry's order: 200 x 40 design units at (x, y), scale 1.5.
    std::shared_ptr<NativeText> field(const std::shared_ptr<DisplayObjectContainer>& parent, double x = 10,
                                      double y = 20, unsigned lines = 1) {
        // Size, scale and parent are set before the listeners. A null parent leaves the field
        // outside any display list, which the freeze tests use as the never-placed case.
        auto nt = std::make_shared<NativeText>();
        nt->init(lines);
        nt->setScaleRatio(1.5);
        nt->setX(x);
        nt->setY(y);
        nt->setWidth(200);
        nt->setHeight(40);
        if (parent) parent->addChild(nt);
        nt->setupEventListeners();
        return nt;
    }
    FakeStageText& input() { return factory.last(); }

    test::FakeStageTextFactory factory;
    test::FakeNativeServices services;
    NativeServiceRegistryPtr registry;
};

TEST_F(NativeTextTest, ViewportCornerFollowsTheAncestorsWhileItsSizeStaysDesignSizeTimesScale) {
    auto container = std::make_shared<Sprite>();
    container->setScaleX(2);
    container->setScaleY(2);
    container->setX(100);
    container->setY(100);
    stage->addChild(container);
    auto nt = field(container, 10.7, 20.2);
    // The corner is transformed and loses its fraction: 100 + 2 * 10.7 = 121.4 gives 121, and 100
    // + 2 * 20.2 = 140.4 gives 140. The size ignores the container's scale of 2: 200 * 1.5 = 300
    // and 40 * 1.5 = 60.
    EXPECT_EQ(input().port, (Rectangle{121, 140, 300, 60}));
    EXPECT_TRUE(input().shown());

    // Moving without render leaves the input where it was.
    nt->setX(50);
    EXPECT_EQ(input().port.x, 121);
    nt->render();
    // 100 + 2 * 50 = 200.
    EXPECT_EQ(input().port.x, 200);

    // Off the stage: hidden and detached; back: shown at the new place.
    stage->removeChild(container);
    // Only the container was removed, so the field must also react when an ancestor leaves the
    // stage.
    EXPECT_FALSE(input().shown());
    EXPECT_EQ(input().attached, nullptr);
    container->setX(0);
    stage->addChild(container);
    EXPECT_TRUE(input().shown());
    EXPECT_EQ(input().attached, stage.get());
    // With the container at 0, x is 0 + 2 * 50 = 100; y is unchanged.
    EXPECT_EQ(input().port, (Rectangle{100, 140, 300, 60}));
}

TEST_F(NativeTextTest, TextFormatAppliesScaledSizeAndLeavesZeroColourAndSize) {
    auto nt = field(stage);
    TextFormat format;
    format.font = "Museo Sans Rounded 500";
    format.size = 30;
    format.color = 0x625863;
    format.align = TextAlign::Center;
    nt->setTextFormat(format);
    EXPECT_EQ(input().family, "Museo Sans Rounded 500");
    // 30 design units at scale 1.5 give 45.
    EXPECT_EQ(input().size, 45);
    EXPECT_EQ(input().rgb, 0x625863u);
    EXPECT_EQ(input().align, "center");
    TextFormat zero;
    // Zero counts as "not given" for both values, so black cannot be applied through a format.
    zero.size = 0;
    zero.color = 0;
    nt->setTextFormat(zero);
    EXPECT_EQ(input().size, 45);
    EXPECT_EQ(input().rgb, 0x625863u);
}

TEST_F(NativeTextTest, OneUnfreezeUndoesTwoFreezesAndRemovesThePicture) {
    auto nt = field(stage);
    // Freezing is a state, not a count: the second call draws no new picture, and a single
    // unfreeze ends it.
    nt->freeze();
    nt->freeze();
    EXPECT_TRUE(nt->isFrozen());
    EXPECT_FALSE(input().shown());
    ASSERT_TRUE(nt->snapshot());
    EXPECT_EQ(input().draws, 1);
    EXPECT_NEAR(nt->snapshot()->width(), 200, 1e-9);  // the design size
    EXPECT_NEAR(nt->snapshot()->height(), 40, 1e-9);
    // The bitmap is taken at the input's 300 pixels and shown at 200 units, a factor of 1 / 1.5.
    EXPECT_EQ(nt->snapshot()->bitmapData()->width(), 300);
    nt->unfreeze();
    EXPECT_FALSE(nt->isFrozen());
    EXPECT_TRUE(input().shown());
    // The picture is a child of the field, so no children means it was taken away.
    EXPECT_EQ(nt->numChildren(), 0);
}

TEST_F(NativeTextTest, FreezeEdgeCases) {
    auto never = field(nullptr);
    never->freeze();
    EXPECT_FALSE(never->isFrozen());  // never placed: empty viewport

    auto off = field(stage);
    // Keeps hold of this input, because input() refers to another one as soon as the next field is
    // made.
    FakeStageText& offInput = input();
    stage->removeChild(off);
    off->freeze();
    EXPECT_TRUE(off->isFrozen());
    EXPECT_FALSE(off->snapshot());  // off the stage: no picture
    EXPECT_EQ(offInput.draws, 0);

    auto plain = field(stage);
    // Passing false skips the picture but still hides the input.
    plain->freeze(false);
    EXPECT_TRUE(plain->isFrozen());
    EXPECT_FALSE(plain->snapshot());
    EXPECT_FALSE(input().shown());

    // Added to the stage while frozen: attached but still hidden.
    stage->addChild(off);
    EXPECT_FALSE(offInput.shown());
    off->unfreeze();
    EXPECT_TRUE(offInput.shown());
}

TEST_F(NativeTextTest, UnfreezeAfterDisposeDoesNothingAndADisposedInputOnlyWarns) {
    auto nt = field(stage);
    nt->freeze();
    nt->dispose();
    EXPECT_TRUE(input().disposed);
    nt->unfreeze();
    // After dispose the call returns before it touches any state, so the frozen flag stays set.
    EXPECT_TRUE(nt->isFrozen());

    auto other = field(stage);
    other->freeze();
    input().dispose();  // released behind the field's back
    other->unfreeze();
    // Here the field itself is alive: the flag is cleared, and only showing the input is skipped,
    // with a warning that does not go to the client logs.
    EXPECT_FALSE(other->isFrozen());
    EXPECT_TRUE(logged("Couldn't set StageText visible on NativeText.unfreeze because the StageText was already disposed"));
    EXPECT_TRUE(clientLogs.entries.empty());
}

TEST_F(NativeTextTest, EnterCallsTheParentClipsActionElseTheCallbackAndIsPrevented) {
    auto outline = labelledClip();
    auto nt = field(outline);
    int clipCalls = 0, callbackCalls = 0;
    nt->setOnEnterPressedCallback([&] { ++callbackCalls; });
    // The clip has no action yet, so each of the three codes falls back to the callback. The
    // result of fireKeyDown is true when the key's default was prevented.
    for (int code : NativeText::ENTER_KEY_CODES) EXPECT_TRUE(input().fireKeyDown(code)) << code;
    EXPECT_EQ(callbackCalls, 3);
    EXPECT_FALSE(input().fireKeyDown('A'));

    // Set after the field was built, so the action must be looked up when the key arrives. It
    // replaces the callback, whose count stays at 3.
    EnterPressedAction::set(*outline, [&] { ++clipCalls; });
    EXPECT_TRUE(input().fireKeyDown(13));
    EXPECT_EQ(clipCalls, 1);
    EXPECT_EQ(callbackCalls, 3);

    nt->setOnEnterPressedCallback(nullptr);
    EnterPressedAction::set(*outline, nullptr);
    EXPECT_TRUE(input().fireKeyDown(13));  // prevented even with neither
}

TEST_F(NativeTextTest, EnterInAPlainContainerDoesNothingAndAMultilineInputTakesTheBreak) {
    auto container = box(0, 0);
    // Three lines make the input multiline, so the break becomes part of the text and does not
    // count as Enter.
    auto nt = field(container, 10, 20, 3);
    EXPECT_TRUE(input().isMultiline);
    int calls = 0;
    nt->setOnEnterPressedCallback([&] { ++calls; });
    input().type("a\nb");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(input().currentText, "a\nb");
}

TEST_F(NativeTextTest, ForceLowerCaseKeepsTheCaretAndTheChangeCallbackRuns) {
    auto nt = field(stage);
    int changes = 0;
    nt->setOnChangeCallback(INativeText::callback([&](INativeText& f) {
        EXPECT_EQ(&f, nt.get());
        ++changes;
    }));
    nt->setForceLowerCase(true);
    input().type("AbC");
    EXPECT_EQ(input().currentText, "abc");
    // Rewriting the text could move the caret; equal anchor and active positions at 3 mean it is
    // still at the end with nothing selected.
    EXPECT_EQ(input().anchor, 3);
    EXPECT_EQ(input().active, 3);
    // One change per typed character: the lower-case rewrite does not report a change of its own.
    EXPECT_EQ(changes, 3);
    nt->setForceLowerCase(false);
    input().type("D");
    EXPECT_EQ(input().currentText, "abcD");
}

TEST_F(NativeTextTest, BlurOnClickOutFalseKeepsTheFocusUntilDispose) {
    auto nt = field(stage);
    // True means the focus change was prevented, so the field keeps its focus.
    EXPECT_FALSE(input().fireMouseFocusChange());
    nt->setBlurOnClickOut(false);
    EXPECT_TRUE(input().fireMouseFocusChange());
    nt->setBlurOnClickOut(true);
    EXPECT_FALSE(input().fireMouseFocusChange());
    nt->setBlurOnClickOut(false);
    nt->dispose();
    // The setting is still false here, so only the listener's removal on dispose can explain the
    // result.
    EXPECT_FALSE(input().fireMouseFocusChange());
}

TEST_F(NativeTextTest, FocusDrivesTheParentClipAndColourUnlessDefaultBehaviourIsOff) {
    auto outline = labelledClip();
    auto nt = field(outline);
    int focuses = 0, outs = 0;
    nt->setOnFocus(INativeText::callback([&] { ++focuses; }));
    nt->setOnFocusOutCallback([&] { ++outs; });
    input().fireFocusIn();
    EXPECT_EQ(outline->currentFrame(), 2);
    EXPECT_EQ(input().rgb, NativeText::FOCUS_TEXT_COLOR);
    input().fireFocusOut();
    EXPECT_EQ(outline->currentFrame(), 1);
    // One focus in and out leave a single full-screen request.
    EXPECT_EQ(services.keyboard->modes, std::vector<std::string>{"fullScreen"});
    EXPECT_EQ(focuses, 1);
    EXPECT_EQ(outs, 1);

    // Clears the colour by hand so that any further write by the field would show.
    input().rgb = 0;
    nt->setDefaultEventBehavior(false);
    input().fireFocusIn();
    EXPECT_EQ(outline->currentFrame(), 1);
    EXPECT_EQ(input().rgb, 0u);
    // Switching the default behaviour off spares the clip and the colour, but the focus callback
    // still runs.
    EXPECT_EQ(focuses, 2);

    // Two frames without labels: the missing state is logged, and the colour is applied all the
    // same.
    auto bare = clip(2);
    auto other = field(bare);
    input().fireFocusIn();
    EXPECT_TRUE(logged("No symbol found for clicked state"));
    EXPECT_EQ(input().rgb, NativeText::FOCUS_TEXT_COLOR);
}

TEST_F(NativeTextTest, SoftKeyboardCallbacksGetTheEventAndTheFieldAfterTheFullScreenReset) {
    auto nt = field(stage);
    std::vector<std::string> seen;
    auto record = [&](Event& e, INativeText& f) {
        EXPECT_EQ(&f, nt.get());
        // Adds the number of full-screen requests made so far, so the 1 on deactivate shows that
        // the reset came before the callback.
        seen.push_back(e.type() + ":" + std::to_string(services.keyboard->modes.size()));
    };
    nt->setOnKeyboardActivating(record);
    nt->setOnKeyboardActivate(record);
    nt->setOnKeyboardDeactivate(record);
    input().fireSoftKeyboard(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATING);
    input().fireSoftKeyboard(SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE);
    input().fireSoftKeyboard(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE);
    EXPECT_EQ(seen, (std::vector<std::string>{"softKeyboardActivating:0", "softKeyboardActivate:0",
                                              "softKeyboardDeactivate:1"}));
}

TEST_F(NativeTextTest, ListenersSubscribeOnceAndPropertiesReachTheInput) {
    auto nt = field(stage);
    // field() has already subscribed; a second subscription would make the single change below
    // count twice.
    nt->setupEventListeners();
    int changes = 0;
    nt->setOnChangeCallback(INativeText::callback([&] { ++changes; }));
    input().fireChange();
    EXPECT_EQ(changes, 1);
    nt->setProperties(Value::object({{"softKeyboardType", "email"},
                                     {"returnKeyLabel", "next"},
                                     {"restrict", "^ \r\n,"},
                                     {"displayAsPassword", true}}));
    EXPECT_EQ(input().keyboardType, "email");
    EXPECT_EQ(input().returnKey, "next");
    EXPECT_EQ(input().restriction, "^ \r\n,");
    EXPECT_TRUE(input().password);
    nt->setProperties(Value());
    nt->setProperties(Value::object({{"noSuchProperty", 1}}));
    // The single entry belongs to the unknown property; the null value before it is ignored
    // without a report.
    EXPECT_EQ(clientLogs.entries.size(), 1u);
}

TEST_F(NativeTextTest, FieldGoneBeforeItsInputLeavesNoListenerBehind) {
    // Keeps the input alive after its field is gone, so that events can still be fired at it.
    std::shared_ptr<FakeStageText> kept;
    {
        auto nt = field(stage);
        kept = factory.made.back();
        nt->setOnChangeCallback(INativeText::callback([] { FAIL(); }));
        // The stage shares ownership of the field, so without this the field would outlive the
        // block.
        stage->removeChild(nt);
    }
    kept->fireChange();
    kept->fireFocusIn();
    // False because no listener is left to prevent the key.
    EXPECT_FALSE(kept->fireKeyDown(13));
}

}  // namespace
}  // namespace qx
