#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "platform/display/DisplayEventType.h"

namespace qx {
namespace {

using test::DisplayFixture;
using Log = std::vector<std::string>;

class DisplayTreeTest : public DisplayFixture {
protected:
    // Records every tree event that reaches o (at target and while bubbling) as
    // "type:target@heard-by".
    void record(const DisplayObjectPtr& o, Log& log) {
        for (const char* type : {DisplayEventType::ADDED, DisplayEventType::REMOVED, DisplayEventType::ADDED_TO_STAGE,
                                 DisplayEventType::REMOVED_FROM_STAGE})
            o->addEventListener(type, [&log, o = o.get()](Event& e) {
                auto* t = dynamic_cast<DisplayObject*>(e.target());
                log.push_back(e.type() + ":" + (t ? t->name() : "?") + "@" + o->name());
            });
    }
};

TEST_F(DisplayTreeTest, ArrivalAndDepartureEventsComeInTreeOrder) {
    stage->setName("stage");
    auto a = box("a", 0, 0, 10, 10), b = box("b", 0, 0, 10, 10);
    stage->addChild(a);
    stage->addChild(b);
    auto p = std::make_shared<Sprite>();
    p->setName("p");
    auto q = std::make_shared<Shape>();
    q->setName("q");
    p->addChild(q);
    Log log;
    for (const DisplayObjectPtr& o : std::vector<DisplayObjectPtr>{stage, a, b, p, q}) record(o, log);

    struct Step {
        std::function<void()> act;
        Log expected;
    };
    const std::vector<Step> steps{
        {[&] { a->addChild(p); },
         {"added:p@p", "added:p@a", "added:p@stage", "addedToStage:p@p", "addedToStage:q@q"}},
        // Moving p leaves a first (while p still sits in it), then arrives in b.
        {[&] { b->addChild(p); },
         {"removed:p@p", "removed:p@a", "removed:p@stage", "removedFromStage:p@p", "removedFromStage:q@q", "added:p@p",
          "added:p@b", "added:p@stage", "addedToStage:p@p", "addedToStage:q@q"}},
        {[&] { stage->removeChild(b); },
         {"removed:b@b", "removed:b@stage", "removedFromStage:b@b", "removedFromStage:p@p", "removedFromStage:q@q"}},
        // Off the stage there is no stage event.
        {[&] { b->removeChild(p); }, {"removed:p@p", "removed:p@b"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        log.clear();
        steps[i].act();
        EXPECT_EQ(log, steps[i].expected) << "step " << i;
    }
}

// Stage events go only where a listener may hear them: whoever would hear them in a walk of
// every object still hears them, in the same order, with the same target and phase, also when
// listeners change the tree or add listeners while the events go out.
class StageEventTest : public DisplayTreeTest {
protected:
    // stage > host > (p > (q > (r), s)), other; p is taken off and put back by each case.
    StageEventTest() {
        stage->setName("stage");
        for (const char* name : {"host", "other", "p", "q", "r", "s"}) {
            auto o = std::make_shared<Sprite>();
            o->setName(name);
            nodes[name] = o;
        }
        stage->addChild(nodes["host"]);
        stage->addChild(nodes["other"]);
        nodes["p"]->addChild(nodes["q"]);
        nodes["q"]->addChild(nodes["r"]);
        nodes["p"]->addChild(nodes["s"]);
    }
    DisplayObject& at(const std::string& name) {
        if (name == "stage") return *stage;
        return *nodes.at(name);
    }
    // A listener of both stage events on o that logs "type:target@o/phase".
    void listen(const std::string& o, bool capture) {
        for (const char* type : {DisplayEventType::ADDED_TO_STAGE, DisplayEventType::REMOVED_FROM_STAGE})
            connections.push_back(at(o).addEventListener(type, [this, o](Event& e) { note(e, o); }, capture));
    }
    void note(const Event& e, const std::string& heardBy) {
        static const char* phases[] = {"none", "capture", "target", "bubble"};
        auto* t = dynamic_cast<DisplayObject*>(e.target());
        log.push_back(e.type() + ":" + (t ? t->name() : "?") + "@" + heardBy + "/" +
                      phases[static_cast<int>(e.eventPhase())]);
    }
    Log arriveAndLeave() {
        log.clear();
        nodes["host"]->addChild(nodes["p"]);
        nodes["host"]->removeChild(nodes["p"]);
        return log;
    }

    std::map<std::string, SpritePtr> nodes;
    std::vector<Connection> connections;
    Log log;
};

TEST_F(StageEventTest, EveryListenerThatMayHearAStageEventHearsIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> listeners;  // object, capture
        Log expected;
    };
    const std::vector<Case> cases{
        {"nobody listens", {}, {}},
        {"a listener outside the subtree", {{"other", false}, {"host", false}}, {}},
        {"a leaf", {{"r", false}}, {"addedToStage:r@r/target", "removedFromStage:r@r/target"}},
        {"the subtree's root and a leaf",
         {{"s", false}, {"p", false}},
         {"addedToStage:p@p/target", "addedToStage:s@s/target", "removedFromStage:p@p/target",
          "removedFromStage:s@s/target"}},
        {"capture above the subtree",
         {{"stage", true}},
         {"addedToStage:p@stage/capture", "addedToStage:q@stage/capture", "addedToStage:r@stage/capture",
          "addedToStage:s@stage/capture", "removedFromStage:p@stage/capture", "removedFromStage:q@stage/capture",
          "removedFromStage:r@stage/capture", "removedFromStage:s@stage/capture"}},
        {"capture inside the subtree, with a listener at its target",
         {{"q", true}, {"r", false}},
         {"addedToStage:r@q/capture", "addedToStage:r@r/target", "removedFromStage:r@q/capture",
          "removedFromStage:r@r/target"}},
        {"capture on the subtree's root hears its descendants only",
         {{"p", true}},
         {"addedToStage:q@p/capture", "addedToStage:r@p/capture", "addedToStage:s@p/capture",
          "removedFromStage:q@p/capture", "removedFromStage:r@p/capture", "removedFromStage:s@p/capture"}},
        {"capture above and in, and at target",
         {{"host", true}, {"q", true}, {"r", false}},
         {"addedToStage:p@host/capture", "addedToStage:q@host/capture", "addedToStage:r@host/capture",
          "addedToStage:r@q/capture", "addedToStage:r@r/target", "addedToStage:s@host/capture",
          "removedFromStage:p@host/capture", "removedFromStage:q@host/capture", "removedFromStage:r@host/capture",
          "removedFromStage:r@q/capture", "removedFromStage:r@r/target", "removedFromStage:s@host/capture"}},
    };
    for (const Case& c : cases) {
        for (auto& [name, o] : nodes) o->removeAllEventListeners();
        stage->removeAllEventListeners();
        for (const auto& [o, capture] : c.listeners) listen(o, capture);
        EXPECT_EQ(arriveAndLeave(), c.expected) << c.name;
    }
}

TEST_F(StageEventTest, ListenersAddedOrMovedWhileTheEventGoesOutStillHearIt) {
    // p's own arrival listener gives r a listener and q a capture listener: both hear it.
    nodes["p"]->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        note(e, "p");
        if (nodes["r"]->hasEventListener(DisplayEventType::ADDED_TO_STAGE)) return;
        nodes["r"]->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& ev) { note(ev, "r"); });
        nodes["q"]->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& ev) { note(ev, "q"); }, true);
    });
    nodes["host"]->addChild(nodes["p"]);
    EXPECT_EQ(log, (Log{"addedToStage:p@p/target", "addedToStage:r@q/capture", "addedToStage:r@r/target"}));

    // Moved under a capturing object elsewhere on the stage while the event goes out, s
    // is heard there; r, taken off the stage, is not.
    nodes["host"]->removeChild(nodes["p"]);
    log.clear();
    nodes["other"]->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) { note(e, "other"); }, true);
    nodes["q"]->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] {
        if (nodes["s"]->parent() == nodes["p"].get()) nodes["other"]->addChild(nodes["s"]);
        if (nodes["r"]->parent()) nodes["q"]->removeChild(nodes["r"]);
    });
    nodes["host"]->addChild(nodes["p"]);
    EXPECT_EQ(log, (Log{"addedToStage:p@p/target", "addedToStage:s@other/capture", "addedToStage:s@other/capture"}));
}

TEST_F(StageEventTest, ListenersAreFoundWhereverTheirObjectsGo) {
    listen("r", false);
    // r with its listener moves from p's subtree to s's: s's arrivals reach it, p's no others.
    nodes["s"]->addChild(nodes["r"]);
    EXPECT_EQ(arriveAndLeave(), (Log{"addedToStage:r@r/target", "removedFromStage:r@r/target"}));
    nodes["other"]->addChild(nodes["r"]);
    EXPECT_EQ(arriveAndLeave(), Log{});
    log.clear();
    stage->removeChild(nodes["other"]);
    stage->addChild(nodes["other"]);
    EXPECT_EQ(log, (Log{"removedFromStage:r@r/target", "addedToStage:r@r/target"}));

    // Listeners removed one by one or all at once, then added again.
    nodes["p"]->addChild(nodes["r"]);
    for (Connection& c : connections) c.disconnect();
    EXPECT_EQ(arriveAndLeave(), Log{});
    nodes["r"]->removeAllEventListeners();
    EXPECT_EQ(arriveAndLeave(), Log{});
    listen("r", true);
    listen("r", false);
    EXPECT_EQ(arriveAndLeave(), (Log{"addedToStage:r@r/target", "removedFromStage:r@r/target"}));
}

TEST_F(DisplayTreeTest, ParentAndStageAreStillSetWhileDepartureIsAnnounced) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    stage->addChild(parent);
    parent->addChild(child);
    DisplayObjectContainer* parentSeen = nullptr;
    Stage* stageSeen = nullptr;
    child->addEventListener(DisplayEventType::REMOVED, [&] { parentSeen = child->parent(); });
    child->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [&] { stageSeen = child->stage(); });
    parent->removeChild(child);
    EXPECT_EQ(parentSeen, parent.get());
    EXPECT_EQ(stageSeen, stage.get());
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
}

TEST_F(DisplayTreeTest, ChildMovedByARemovalListenerStaysWhereTheListenerPutIt) {
    auto first = std::make_shared<Sprite>(), second = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    stage->addChild(first);
    stage->addChild(second);
    first->addChild(child);
    child->addEventListener(DisplayEventType::REMOVED, [&] {
        if (child->parent() == first.get()) second->addChild(child);
    });
    first->removeChild(child);
    EXPECT_EQ(child->parent(), second.get());
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(second->getChildIndex(child), 0);
}

TEST_F(DisplayTreeTest, ChildOperationsKeepOrderAndRefuseBadInput) {
    auto c = std::make_shared<Sprite>();
    auto a = box("a", 0, 0, 1, 1), b = box("b", 0, 0, 1, 1), d = box("d", 0, 0, 1, 1);
    c->addChild(a);
    c->addChild(b);
    c->addChildAt(d, 0);  // d a b
    EXPECT_EQ(c->getChildByName("a"), a);
    EXPECT_EQ(c->getChildIndex(d), 0);
    c->setChildIndex(d, 2);  // a b d
    c->swapChildren(a, b);   // b a d
    EXPECT_EQ(c->getChildAt(0), b);
    EXPECT_EQ(c->getChildAt(2), d);
    c->addChild(b);  // already a child: moves to the top without leaving (a d b)
    EXPECT_EQ(c->getChildAt(2), b);
    EXPECT_TRUE(c->contains(b));
    EXPECT_TRUE(c->contains(c.get()));

    // Every refusal leaves the tree as it was and says why.
    EXPECT_EQ(c->addChild(c), nullptr);
    EXPECT_EQ(a->addChild(c), nullptr);  // c is a's ancestor
    EXPECT_EQ(c->addChild(std::make_shared<Stage>()), nullptr);
    EXPECT_EQ(c->addChild(std::shared_ptr<Sprite>()), nullptr);
    EXPECT_EQ(c->addChildAt(box("e", 0, 0, 1, 1), 9), nullptr);
    EXPECT_EQ(c->removeChild(stage), nullptr);
    EXPECT_EQ(c->removeChildAt(-1), nullptr);
    EXPECT_EQ(c->getChildAt(3), nullptr);
    EXPECT_FALSE(c->setChildIndex(a, 3));
    EXPECT_EQ(c->numChildren(), 3);
    EXPECT_EQ(warnings.messages.size(), 9u);

    c->removeChildren(1);  // a d b -> a
    EXPECT_EQ(c->numChildren(), 1);
    EXPECT_EQ(c->getChildAt(0), a);
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(DisplayTreeTest, NoLinkOutlivesTheObjectItPointsTo) {
    auto child = std::make_shared<Sprite>();
    auto mask = std::make_shared<Shape>();
    {
        auto parent = std::make_shared<Sprite>();
        stage->addChild(parent);
        parent->addChild(child);
        parent->setMask(mask);
        EXPECT_TRUE(mask->isMask());
        stage->removeChild(parent);
        EXPECT_EQ(child->stage(), nullptr);
    }
    // The parent is gone: the child and the mask no longer point at it.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_FALSE(mask->isMask());
    EXPECT_EQ(&child->root(), child.get());
}

TEST_F(DisplayTreeTest, ListenersOwnedByAnObjectEndWithIt) {
    int heard = 0;
    auto speaker = std::make_shared<Sprite>();
    {
        auto owner = std::make_shared<Sprite>();
        speaker->addEventListener("ping", [&] { ++heard; }, owner->guard());
        speaker->dispatchEvent("ping");
    }
    speaker->dispatchEvent("ping");
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(speaker->hasEventListener("ping"));
}

TEST_F(DisplayTreeTest, FrameEventsFollowTheLoopAndEndWithTheirObject) {
    loop().setFrameRate(10);
    int frames = 0;
    auto ticker = std::make_shared<Sprite>();
    Connection c = ticker->addEventListener(DisplayEventType::ENTER_FRAME, [&](Event& e) {
        ++frames;
        EXPECT_EQ(e.target(), ticker.get());
    });
    loop().advance(1000);
    EXPECT_EQ(frames, 10);  // off the stage too

    c.disconnect();
    loop().advance(1000);
    EXPECT_EQ(frames, 10);

    ticker->addEventListener(DisplayEventType::ENTER_FRAME, [&] { ++frames; });
    loop().advance(200);
    EXPECT_EQ(frames, 12);
    ticker.reset();
    loop().advance(1000);
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(loop().enterFrame().numListeners(), 0u);
}

TEST_F(DisplayTreeTest, AnObjectCannotMaskItselfOrAnAncestor) {
    auto parent = std::make_shared<Sprite>(), child = std::make_shared<Sprite>();
    parent->addChild(child);
    child->setMask(parent);
    child->setMask(child);
    EXPECT_EQ(child->mask(), nullptr);
    EXPECT_EQ(warnings.messages.size(), 2u);
    // A mask serves one object: giving it to another takes it from the first.
    auto other = std::make_shared<Sprite>();
    auto m = std::make_shared<Shape>();
    child->setMask(m);
    other->setMask(m);
    EXPECT_EQ(child->mask(), nullptr);
    EXPECT_EQ(other->mask(), m);
}

}  // namespace
}  // namespace qx
