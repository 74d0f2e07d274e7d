/*
 * Drives StateMachine with small states that write their enter and exit calls to a shared log.
 * TestMachine wires A to B on "go" and B to C on "next", and appends a line to the same log when
 * stateChanged fires, so comparing one vector shows the order of exits, entries and announcements.
 * handleTrigger follows the wired transitions, while start and moveTo call doTransition directly.
 */
#include "core/StateMachine.h"

#include <gtest/gtest.h>

#include "core/util/VonoEnvironment.h"
#include "support/CoreFixture.h"

namespace qx {

// Named like the game's own states, so their class names can be checked.
class TestStateA : public State {
public:
    TestStateA(StateMachine& m, std::vector<std::string>& log) : State(m), log(log) {}
    void onEnter(const Value& d) override { log.push_back("enter A " + d.toText()); }
    void onExit(const Value& d) override { log.push_back("exit A " + d.toText()); }
    std::vector<std::string>& log;
};

class TestStateB : public State {
public:
    TestStateB(StateMachine& m, std::vector<std::string>& log) : State(m), log(log) {}
    void onEnter(const Value& d) override;
    void onExit(const Value& d) override { log.push_back("exit B " + d.toText()); }
    std::vector<std::string>& log;
    // When set, entering B begins a second move before the first one has returned.
    State* jumpTo = nullptr;
};

class TestStateC : public State {
public:
    TestStateC(StateMachine& m, std::vector<std::string>& log) : State(m), log(log) {}
    void onEnter(const Value& d) override { log.push_back("enter C " + d.toText()); }
    std::vector<std::string>& log;
};

class TestMachine : public StateMachine {
public:
    // The parameter hides the member of the same name. The lambda below outlives the constructor,
    // so it captures this and reaches the vector through this->log.
    explicit TestMachine(std::vector<std::string>& log) : log(log) {
        a = createState<TestStateA>(*this, log);
        b = createState<TestStateB>(*this, log);
        c = createState<TestStateC>(*this, log);
        a->addTransition("go", b);
        b->addTransition("next", c);
        stateChanged.add([this](State* from, State* to) {
            // from is null on the first move, which gives "changed none>TestStateA".
            this->log.push_back("changed " + (from ? from->getStateName() : std::string("none")) + ">" + to->getStateName());
        });
    }
    void start() { doTransition(a, "start"); }
    void moveTo(State* s, const Value& d) { doTransition(s, d); }
    std::vector<std::string>& log;
    TestStateA* a;
    TestStateB* b;
    TestStateC* c;
};

// Defined after TestMachine because the cast and the moveTo call need the complete type. The cast
// is unchecked and holds because B is created by a TestMachine.
void TestStateB::onEnter(const Value& d) {
    log.push_back("enter B " + d.toText());
    if (jumpTo) static_cast<TestMachine&>(machine).moveTo(jumpTo, "inner");
}

namespace {

class StateMachineTest : public test::CoreFixture {
protected:
    std::vector<std::string> log;
    // Declared after log, so the vector exists before the machine takes its reference and is
    // destroyed after the machine.
    TestMachine m{log};
};

TEST_F(StateMachineTest, FirstTransitionAndOrderOfAMove) {
    m.start();
    m.handleTrigger("go", "d");
    EXPECT_EQ(log, (std::vector<std::string>{"enter A start", "changed none>TestStateA", "exit A d", "enter B d",
                                             "changed TestStateA>TestStateB"}));
}

TEST_F(StateMachineTest, TransitionToTheCurrentStateOrUnknownTriggerDoesNothing) {
    m.start();
    log.clear();
    m.moveTo(m.a, {});
    m.handleTrigger("unknown");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(console.empty());
    EXPECT_TRUE(clientLogs.entries.empty());
    TestMachine fresh(log);
    fresh.handleTrigger("go");  // no current state yet
    EXPECT_TRUE(log.empty());
}

TEST_F(StateMachineTest, TransitionInsideOnEnterIsAnnouncedFirst) {
    m.b->jumpTo = m.c;
    m.start();
    log.clear();
    m.handleTrigger("go", "d");
    // The inner move runs from start to end inside B's onEnter, so B>C is announced before A>B. A
    // listener that trusted the last announcement would believe in B, while currentState() is
    // already C.
    EXPECT_EQ(log, (std::vector<std::string>{"exit A d", "enter B d", "exit B inner", "enter C inner",
                                             "changed TestStateB>TestStateC", "changed TestStateA>TestStateB"}));
    EXPECT_EQ(m.currentState(), m.c);
}

TEST_F(StateMachineTest, IllegalTransitionsAreReportedAndSkipped) {
    // An empty trigger and a null target are each refused with one sent entry, hence two entries
    // and no transition stored.
    m.a->addTransition("", m.b);
    m.a->addTransition("x", nullptr);
    EXPECT_FALSE(m.a->hasTransition(""));
    EXPECT_FALSE(m.a->hasTransition("x"));
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30000);
    EXPECT_EQ(clientLogs.entries[0].message, "State :: Illegal Transition");
}

TEST_F(StateMachineTest, SecondTransitionForATriggerReplacesTheFirst) {
    // The constructor already wired "go" to B; this call must win over it.
    m.a->addTransition("go", m.c);
    m.start();
    m.handleTrigger("go");
    EXPECT_EQ(m.currentState(), m.c);
}

TEST_F(StateMachineTest, NamesAreShortClassNames) {
    EXPECT_EQ(m.getMachineName(), "TestMachine");
    EXPECT_EQ(m.b->getStateName(), "TestStateB");
}

TEST_F(StateMachineTest, OutsideProdEachMoveIsLoggedAsAWarning) {
    Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
    VonoEnvironment::set("dev");
    m.start();
    // The environment counts at the time of each move: the first, under "dev", is logged, and the
    // second, under "prod", adds no line.
    VonoEnvironment::set("prod");
    m.handleTrigger("go");
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], "[Warn] - [TestMachine] Exiting State: [none] - Entering State: [TestStateA]");
}

TEST_F(StateMachineTest, DestroyAnnouncesTheEnd) {
    int finished = 0;
    m.machineFinished.add([&] { ++finished; });
    m.destroy();
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace qx
