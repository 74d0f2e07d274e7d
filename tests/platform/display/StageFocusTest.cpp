/*
 * Drives a small tree of sprites through setFocus and checks who holds the stage's focus, which
 * events are heard and when the keyboard is taken. Listeners on the children and their parent
 * record the events, and a counter on focusAssigned() records the keyboard. Each test builds its
 * own stage, so the order of calls matters only within a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayEventType.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace qx {
namespace {

TEST(StageFocusTest, FocusMovesWithOutThenInEventsThatBubble) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto form = stage->addChild(std::make_shared<Sprite>());
    auto first = form->addChild(std::make_shared<Sprite>());
    auto second = form->addChild(std::make_shared<Sprite>());
    std::vector<std::string> log;
    // Each listener owns a copy of its name, but both objects write to one log, which is what
    // shows that the old holder's "out" comes before the new holder's "in".
    for (auto& [object, name] : {std::pair{first, "first"}, std::pair{second, "second"}}) {
        object->addEventListener(DisplayEventType::FOCUS_IN, [&log, n = std::string(name)] { log.push_back(n + " in"); });
        object->addEventListener(DisplayEventType::FOCUS_OUT, [&log, n = std::string(name)] { log.push_back(n + " out"); });
    }
    int bubbled = 0;
    form->addEventListener(DisplayEventType::FOCUS_IN, [&] { ++bubbled; });

    EXPECT_EQ(stage->focus(), nullptr);
    stage->setFocus(first);
    stage->setFocus(first);  // no change, no events
    stage->setFocus(second);
    EXPECT_EQ(stage->focus(), second);
    stage->setFocus(nullptr);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first in", "first out", "second in", "second out"}));
    // One for first and one for second, both heard on the parent. The repeated setFocus(first)
    // adds nothing.
    EXPECT_EQ(bubbled, 2);
}

// The stage takes the keyboard (focusAssigned) when the focus moves, or is cleared; giving the
// focus to the object that has it leaves the keyboard where it is.
TEST(StageFocusTest, TheKeyboardIsTakenWhenTheFocusMovesOrIsCleared) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto first = stage->addChild(std::make_shared<Sprite>());
    auto second = stage->addChild(std::make_shared<Sprite>());
    int taken = 0;
    stage->focusAssigned().add([&] { ++taken; });
    // taken is the running total after the step. Giving the focus again to its holder leaves it
    // (1, 1), while clearing counts even when the focus is already clear (3, then 4).
    const struct {
        std::shared_ptr<Sprite> object;
        int taken;
    } steps[] = {{first, 1}, {first, 1}, {second, 2}, {second, 2}, {nullptr, 3}, {nullptr, 4}, {first, 5}};
    for (const auto& step : steps) {
        stage->setFocus(step.object);
        EXPECT_EQ(stage->focus(), step.object);
        EXPECT_EQ(taken, step.taken);
    }
}

TEST(StageFocusTest, OnlyObjectsOnTheStageHaveIt) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto loose = std::make_shared<Sprite>();
    stage->setFocus(loose);
    EXPECT_EQ(stage->focus(), nullptr);

    auto field = stage->addChild(std::make_shared<Sprite>());
    stage->setFocus(field);
    // The focused child leaves without a setFocus call, so the stage has to drop the focus by
    // itself.
    stage->removeChild(field);
    EXPECT_EQ(stage->focus(), nullptr);
}

}  // namespace
}  // namespace qx
