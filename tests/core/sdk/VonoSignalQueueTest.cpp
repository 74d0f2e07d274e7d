/*
 * Checks the queue that collects pairs of signal and value and dispatches them on release. A
 * release takes the waiting pairs as a batch, tells preQueue which classes of value are in it,
 * dispatches the pairs grouped by value, then tells postQueue. Pairs queued meanwhile form a
 * further pass within the same release. The queue is shared through Vono, and the fixture writes
 * all it hears into one list, so the expected lists show the order across signals.
 */
#include "core/sdk/VonoSignalQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <string>
#include <typeindex>
#include <vector>

#include "core/sdk/TestModels.h"
#include "core/sdk/Vono.h"
#include "support/SdkFixture.h"

namespace qx {
namespace {

using Heard = std::vector<std::string>;

class VonoSignalQueueTest : public test::SdkFixture {
protected:
    VonoSignalQueueTest() {
        queue.preQueue.add([this](const VonoSignalQueue::Classes& c) { heard.push_back("pre" + names(c)); }, owner);
        queue.postQueue.add([this](const VonoSignalQueue::Classes& c) { heard.push_back("post" + names(c)); }, owner);
        s.add([this](const Value& v) { heard.push_back("s:" + v.toText()); }, owner);
        t.add([this](const Value& v) { heard.push_back("t:" + v.toText()); }, owner);
    }
    // Gives the classes in the order they are handed over, so the tests also pin that order: the
    // class of the value queued first comes first.
    static std::string names(const VonoSignalQueue::Classes& classes) {
        std::string out;
        for (const auto& c : classes) {
            if (c == typeid(std::string)) out += " text";
            else if (c == typeid(double)) out += " number";
            else if (c == typeid(test::TestSong)) out += " TestSong";
            else out += " other";
        }
        return out;
    }

    VonoSignalQueue& queue = Vono::signalQueue();
    Signal<const Value&> s;
    Signal<const Value&> t;
    Lifetime owner;
    Heard heard;
};

// The result tells whether the pair was already waiting. Values go in the order they were first
// queued, and their signals follow under them: t with "a" was queued after s with 1, but is heard
// before it because "a" came first.
TEST_F(VonoSignalQueueTest, EachQueuedPairIsDispatchedOnceInQueueOrderPerValue) {
    EXPECT_FALSE(queue.queueSignalWithValue(s, "a"));
    EXPECT_TRUE(queue.queueSignalWithValue(s, "a"));
    EXPECT_FALSE(queue.queueSignalWithValue(s, 1));
    EXPECT_FALSE(queue.queueSignalWithValue(t, "a"));
    EXPECT_TRUE(queue.queueSignalWithValue(s, 1.0));  // numbers by value
    EXPECT_TRUE(queue.signalIsQueued(t, "a"));
    EXPECT_FALSE(queue.signalIsQueued(t, 1));
    queue.releaseSignalDispatchQueue();
    EXPECT_EQ(heard, (Heard{"pre text number", "s:a", "t:a", "s:1", "post text number"}));
    EXPECT_FALSE(queue.signalIsQueued(s, "a"));
}

// Two songs with the same id are two values, so both are dispatched; queueing the first one again
// is a duplicate.
TEST_F(VonoSignalQueueTest, ObjectsAreToldApartByIdentity) {
    auto one = std::make_shared<test::TestSong>("same");
    auto two = std::make_shared<test::TestSong>("same");
    ModelSignal m;
    m.add([this](const VonoModelPtr& x) { heard.push_back("m:" + x->id()); }, owner);
    EXPECT_FALSE(queue.queueSignalWithValue(m, one));
    EXPECT_FALSE(queue.queueSignalWithValue(m, two));
    EXPECT_TRUE(queue.queueSignalWithValue(m, one));
    queue.releaseSignalDispatchQueue();
    EXPECT_EQ(heard, (Heard{"pre TestSong", "m:same", "m:same", "post TestSong"}));
}

// The signal with a parameter hears the null as an empty text. With no class in the batch, neither
// preQueue nor postQueue is dispatched, which is why no "pre" or "post" appears.
TEST_F(VonoSignalQueueTest, NullValueIsDispatchedWithoutAValueAndAddsNoClass) {
    Signal<> bare;
    bare.add([this] { heard.push_back("bare"); }, owner);
    queue.queueSignalWithValue(bare, Value());
    queue.queueSignalWithValue(s, Value());
    queue.releaseSignalDispatchQueue();
    EXPECT_EQ(heard, (Heard{"bare", "s:"}));
}

TEST_F(VonoSignalQueueTest, EmptyReleaseAndPurgeDispatchNothing) {
    queue.releaseSignalDispatchQueue();
    queue.queueSignalWithValue(s, "a");
    queue.purgeSignalDispatchQueue(vono_sdk);
    queue.releaseSignalDispatchQueue();
    EXPECT_TRUE(heard.empty());
}

TEST_F(VonoSignalQueueTest, AForgottenValueIsLetGoAndTheOthersKeepTheirOrder) {
    auto song = std::make_shared<test::TestSong>("gone");
    ModelSignal m;
    m.add([this](const VonoModelPtr& x) { heard.push_back("m:" + x->id()); }, owner);
    queue.queueSignalWithValue(s, "a");
    queue.queueSignalWithValue(m, song);
    queue.queueSignalWithValue(t, "b");
    queue.queueSignalWithValue(s, 1);
    const std::weak_ptr<test::TestSong> held = song;
    // The test drops its own pointer first, so the queue holds the last lasting one. The pointer
    // given to forget is a temporary that ends with that statement, so the check for expiry below
    // depends on the queue alone.
    song.reset();
    queue.forget(vono_sdk, held.lock());
    EXPECT_TRUE(held.expired()) << "the queue holds the model no more";
    // Values queued after it are still found where they stand.
    EXPECT_TRUE(queue.signalIsQueued(t, "b"));
    EXPECT_TRUE(queue.queueSignalWithValue(s, 1));
    // Forgetting a value that is not queued changes nothing.
    queue.forget(vono_sdk, "never queued");
    queue.releaseSignalDispatchQueue();
    EXPECT_EQ(heard, (Heard{"pre text number", "s:a", "t:b", "s:1", "post text number"}));
}

// Nothing would take a signal without listeners: it is not queued, so it keeps no value alive
// and adds no class, whether or not a release ever comes.
TEST_F(VonoSignalQueueTest, ASignalNobodyListensToIsNotQueuedAndHoldsNothing) {
    auto song = std::make_shared<test::TestSong>("unheard");
    const std::weak_ptr<test::TestSong> held = song;
    ModelSignal unheard;
    EXPECT_FALSE(queue.queueSignalWithValue(unheard, song));
    EXPECT_FALSE(queue.signalIsQueued(unheard, song));
    // The rule holds for a null value and a signal without parameters too.
    Signal<> bare;
    EXPECT_FALSE(queue.queueSignalWithValue(bare, Value()));
    song.reset();
    EXPECT_TRUE(held.expired());
    queue.releaseSignalDispatchQueue();
    EXPECT_TRUE(heard.empty());
}

// A value's class leaves the changed classes with the last queued value of that class.
TEST_F(VonoSignalQueueTest, AClassStaysWhileAnyValueOfItIsQueued) {
    auto one = std::make_shared<test::TestSong>("one");
    auto two = std::make_shared<test::TestSong>("two");
    ModelSignal m;
    m.add([this](const VonoModelPtr& x) { heard.push_back("m:" + x->id()); }, owner);
    queue.queueSignalWithValue(m, one);
    queue.queueSignalWithValue(s, "a");
    queue.queueSignalWithValue(m, two);
    queue.forget(vono_sdk, one);
    // Forgetting the same model twice must not count twice against its class: two is still queued,
    // so TestSong has to stay in the first release.
    queue.forget(vono_sdk, one);
    queue.releaseSignalDispatchQueue();
    queue.queueSignalWithValue(m, one);
    queue.queueSignalWithValue(s, "b");
    // This time it was the last queued model, so its class is gone and the release names text
    // alone.
    queue.forget(vono_sdk, one);
    queue.releaseSignalDispatchQueue();
    EXPECT_EQ(heard, (Heard{"pre TestSong text", "s:a", "m:two", "post TestSong text", "pre text", "s:b", "post text"}));
}

TEST_F(VonoSignalQueueTest, SignalsQueuedDuringAReleaseAreDeliveredInIt) {
    // Once only, since the listener queues its own pair again and would otherwise keep the release
    // going without end.
    s.addOnce([this] {
        queue.queueSignalWithValue(t, "from s");
        queue.queueSignalWithValue(s, "a");  // the pair was taken already: queued anew
    }, owner);
    // The first batch was already taken when preQueue is dispatched, so the 7 waits for the second
    // pass. It was queued before "from s", hence number stands before text there.
    queue.preQueue.addOnce([this] { queue.queueSignalWithValue(t, 7); }, owner);
    queue.queueSignalWithValue(s, "a");
    queue.releaseSignalDispatchQueue();
    EXPECT_EQ(heard, (Heard{"pre text", "s:a", "post text",  // the first pass
                            "pre number text", "t:7", "t:from s", "s:a", "post number text"}));
    heard.clear();
    queue.releaseSignalDispatchQueue();
    EXPECT_TRUE(heard.empty());
}

TEST_F(VonoSignalQueueTest, ReleaseInsideAListenerDispatchesEachPairOnce) {
    // The inner release runs a full pass of its own with z and y, while the outer batch still
    // holds its y. So "s:y" is heard twice, once for each time it was queued, and the outer pass
    // ends with its own "post text".
    t.add([this] {
        queue.queueSignalWithValue(s, "z");
        queue.queueSignalWithValue(s, "y");  // y of the running pass was taken already
        queue.releaseSignalDispatchQueue();
    }, owner);
    queue.queueSignalWithValue(t, "x");
    queue.queueSignalWithValue(s, "y");
    queue.releaseSignalDispatchQueue();
    EXPECT_EQ(heard, (Heard{"pre text", "t:x", "pre text", "s:z", "s:y", "post text", "s:y", "post text"}));
}

TEST_F(VonoSignalQueueTest, ListenerRemovingItselfSkipsNoOther) {
    Signal<const Value&> u;
    Connection self;
    self = u.add([&] {
        heard.push_back("once");
        // Disconnecting during the dispatch must not shift the listeners behind it: "next" is
        // still heard in the first round, and alone in the second.
        self.disconnect();
    });
    u.add([this] { heard.push_back("next"); }, owner);
    for (int i = 0; i < 2; ++i) {
        // A null value adds no class, so the record is free of "pre" and "post" entries.
        queue.queueSignalWithValue(u, Value());
        queue.releaseSignalDispatchQueue();
    }
    EXPECT_EQ(heard, (Heard{"once", "next", "next"}));
}

TEST_F(VonoSignalQueueTest, AThrowingListenerIsReportedAndTheBatchGoesOn) {
    Signal<const Value&> failing;
    // Shares the value "a" with s and t, so the exception falls in the middle of one value's
    // signals. The rest of that value, the next value and postQueue must all still follow.
    failing.add([](const Value&) { throw std::runtime_error("boom"); }, owner);
    queue.queueSignalWithValue(s, "a");
    queue.queueSignalWithValue(failing, "a");
    queue.queueSignalWithValue(t, "a");
    queue.queueSignalWithValue(s, "b");
    queue.releaseSignalDispatchQueue();
    EXPECT_EQ(heard, (Heard{"pre text", "s:a", "t:a", "s:b", "post text"}));
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].level, 4);  // caught, not critical
    EXPECT_NE(clientLogs.entries[0].message.find("boom"), std::string::npos);

    // Nothing of the batch is left over for the next release.
    heard.clear();
    queue.releaseSignalDispatchQueue();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace qx
