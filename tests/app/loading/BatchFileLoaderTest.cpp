/*
 * Tests the batch loader, which shares a fixed number of buffers among many loads, and its mobile
 * variant, which can also read device files through a registered stream class. A load takes a
 * buffer and starts, or waits in a queue; when a load ends, its buffer goes back and the waiting
 * load with the highest priority follows. HTTP requests are recorded by a fake transport, and the
 * test answers them by hand, so the order of the answers drives the order of the starts. The
 * mobile tests move the loop instead, because synchronous file loads wait for a Scheduler turn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loading/BatchFileLoader.h"
#include "app/loading/FileInputStream.h"
#include "app/loading/LoadingFixture.h"
#include "app/loading/MobileBatchFileLoader.h"
#include "core/async/Scheduler.h"
#include "support/FakeHttpTransport.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

class BatchFileLoaderTest : public test::LoadingFixture {
protected:
    static std::string url(const std::string& name) { return "https://cdn/" + name; }
    FileLoaderPtr load(BatchFileLoader& batch, const std::string& name, int priority = FileLoader::DEFAULT_PRIORITY) {
        return batch.loadBinaryFile(url(name), FileLoader::URLSTREAM, priority);
    }
    // The names of the requests sent so far, in order.
    std::vector<std::string> sentNames() const {
        std::vector<std::string> out;
        for (const auto& c : transport.sent) out.push_back(c->request.url.substr(url("").size()));
        return out;
    }
    // Returns the first request with this address, so a name loaded twice must be reached by its
    // index in the transport. Throwing gives a clear message when a load is still queued and has
    // sent nothing.
    FakeHttpTransport::Connection& connectionFor(const std::string& name) {
        for (auto& c : transport.sent)
            if (c->request.url == url(name)) return *c;
        throw std::runtime_error("no request for " + name);
    }

    FakeHttpTransport transport;
};

TEST_F(BatchFileLoaderTest, LoadsWaitForAFreeStreamAndStartByPriority) {
    BatchFileLoader batch(2);
    auto a = load(batch, "a");
    auto b = load(batch, "b");
    auto c = load(batch, "c");
    auto urgent = load(batch, "urgent", 5);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(batch.numQueued(), 2u);
    // The freed stream goes to "urgent" although "c" was queued before it, because of its priority
    // 5.
    connectionFor("a").respond("A");
    EXPECT_EQ(outcome(a), "bytes:A");
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"a", "b", "urgent"}));
    // A failed load frees its stream just as a successful one does; otherwise "c" would wait for
    // good.
    connectionFor("b").ioError("down");
    EXPECT_EQ(outcome(b), "error:down");
    EXPECT_EQ(sentNames().back(), "c");

    // The limit belongs to one batch: "urgent" and "c" still occupy both streams of the first
    // batch, yet "x" starts at once.
    BatchFileLoader single(1);
    auto x = load(single, "x");
    auto y = load(single, "y");
    EXPECT_EQ(sentNames().back(), "x");
    connectionFor("x").respond("X");
    EXPECT_EQ(sentNames().back(), "y");
}

TEST_F(BatchFileLoaderTest, OnePathAndKindShareOneLoaderAndAnotherKindTakesThePathsEntry) {
    BatchFileLoader batch;
    auto first = load(batch, "p.png");
    auto second = load(batch, "p.png");
    EXPECT_EQ(first, second);
    int successes = 0;
    first->onSuccess([&] { ++successes; });
    second->onSuccess([&] { ++successes; });

    // The same address is asked for as text, so the loader for bytes cannot be shared. The new
    // loader takes over the path's entry while the first goes on loading.
    auto text = batch.loadTextFile(url("p.png"), FileLoader::URLSTREAM);
    EXPECT_NE(text, first);
    EXPECT_EQ(batch.getLoaderForPath(url("p.png")), text);
    // Three calls led to two requests, since the second binary load joined the first. Both
    // callbacks above therefore hang on one loader and run on one answer.
    EXPECT_EQ(transport.sent.size(), 2u);
    transport.at(0).respond("png");
    EXPECT_EQ(successes, 2);
    // Either loader ending removes the path's entry, though the other still loads.
    EXPECT_EQ(batch.getLoaderForPath(url("p.png")), nullptr);
    EXPECT_EQ(outcome(text), "pending");
    transport.at(1).respond("text");
    EXPECT_EQ(outcome(text), "text:text");
    // A failed path is not remembered.
    auto again = load(batch, "p.png");
    EXPECT_NE(again, first);
}

TEST_F(BatchFileLoaderTest, TheLastObserverLeavingAQueuedLoadCancelsItAndTheNextStarts) {
    BatchFileLoader batch(1);
    auto view = std::make_shared<int>(0);
    auto running = load(batch, "running");
    auto dropped = load(batch, "dropped");
    auto next = load(batch, "next");
    // The load is still queued here, since the batch has a single stream and "running" holds it.
    // Leaving after its start would not cancel it.
    dropped->addObserver(view);
    dropped->removeObserver(view);
    EXPECT_EQ(batch.getLoaderForPath(url("dropped")), nullptr);
    EXPECT_EQ(batch.numQueued(), 1u);
    transport.at(0).respond("R");
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"running", "next"}));
    transport.at(1).respond("N");
    EXPECT_EQ(outcome(next), "bytes:N");
    // A cancelled load reports neither success nor failure, so code waiting for its outcome hears
    // nothing more.
    EXPECT_EQ(outcome(dropped), "pending");
    // The one buffer is back exactly once: the cancelled load never held it and must not return
    // it.
    EXPECT_EQ(batch.numIdleBuffers(), 1u);
}

TEST_F(BatchFileLoaderTest, CompletionCallbacksRunAfterTheBookkeepingAndMayAskForNewLoads) {
    BatchFileLoader batch(1);
    auto first = load(batch, "first");
    auto queued = load(batch, "queued");
    FileLoaderPtr followUp;
    std::vector<std::string> seen;
    first->onSuccess([&] {
        // The next queued load took the buffer before these callbacks.
        seen.push_back("queued started:" + std::to_string(transport.sent.size() == 2));
        seen.push_back("entry gone:" + std::to_string(batch.getLoaderForPath(url("first")) == nullptr));
        // Asking for a load inside a callback must not upset the batch. The stream already belongs
        // to "queued", so this one waits until request 1 is answered.
        followUp = load(batch, "follow-up");
    });
    transport.at(0).respond("1");
    EXPECT_EQ(seen, (std::vector<std::string>{"queued started:1", "entry gone:1"}));
    ASSERT_TRUE(followUp);
    EXPECT_EQ(outcome(followUp), "pending");
    transport.at(1).respond("2");
    EXPECT_EQ(sentNames().back(), "follow-up");
    connectionFor("follow-up").respond("3");
    EXPECT_EQ(outcome(followUp), "bytes:3");
    EXPECT_FALSE(batch.hasLoaders());
}

TEST_F(BatchFileLoaderTest, ActivitySignalsAndTheStallTimerFollowThePresenceOfLoaders) {
    BatchFileLoader batch;
    std::vector<std::string> events;
    batch.onActivityStart.add([&] { events.push_back("start"); });
    batch.onActivityStop.add([&] { events.push_back("stop"); });
    EXPECT_FALSE(batch.stallTimerRunning());
    auto a = load(batch, "a");
    auto b = load(batch, "b");
    EXPECT_TRUE(batch.active());
    EXPECT_TRUE(batch.stallTimerRunning());
    transport.at(0).respond("a");
    transport.at(1).respond("b");
    // Two overlapping loads give one start and one stop: the signals mark the change between no
    // loader and some loader, not single loads.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "stop"}));
    EXPECT_FALSE(batch.stallTimerRunning());
    auto c = load(batch, "c");
    EXPECT_EQ(events.back(), "start");
    EXPECT_TRUE(batch.stallTimerRunning());
    // The timer repeats while a loader is present, so three intervals without any data do not end
    // it.
    loop().advance(BatchFileLoader::STALL_INTERVAL_MS * 3);
    EXPECT_TRUE(batch.stallTimerRunning());
}

TEST_F(BatchFileLoaderTest, ABufferGrownPastTheLimitIsReplacedByAnEmptyOne) {
    // The limit is inclusive: a buffer of exactly MAX_BYTEARRAY_SIZE is used again, and one byte
    // more gets it replaced, so a single huge file does not tie up its memory.
    for (std::size_t size : {BatchFileLoader::MAX_BYTEARRAY_SIZE, BatchFileLoader::MAX_BYTEARRAY_SIZE + 1}) {
        SCOPED_TRACE(size);
        BatchFileLoader batch(1);
        // With one buffer in the batch, the idle one seen here is the one the next load borrows.
        // Only its address is kept, to tell later whether the same object came back.
        const ByteArray* lent = batch.idleBuffers().back().get();
        auto big = load(batch, "big" + std::to_string(size));
        transport.last().respond(std::string(size, 'z'));
        ASSERT_TRUE(big->isComplete());
        ASSERT_EQ(batch.numIdleBuffers(), 1u);
        const bool kept = batch.idleBuffers().back().get() == lent;
        EXPECT_EQ(kept, size == BatchFileLoader::MAX_BYTEARRAY_SIZE);
        if (!kept) {
            EXPECT_EQ(batch.idleBuffers().back()->length(), 0u);
        }
    }
}

class MobileBatchFileLoaderTest : public test::LoadingFixture {};

TEST_F(MobileBatchFileLoaderTest, SyncLoadsRunOnTheSchedulerThroughTheNativeStreamClass) {
    MobileBatchFileLoader::setNativeStreamClass<FileInputStream>();
    writeFile("f", "on disk");
    MobileBatchFileLoader batch(1);
    auto loader = batch.loadBinaryFile(dir / "f", FileLoader::FILESTREAM_SYNC);
    // Even with a free buffer, a synchronous load only queues a Scheduler task; reading at once
    // would block the caller. The cast is needed to reach started() on the loader class.
    EXPECT_FALSE(static_cast<FileLoader&>(*loader).started());
    EXPECT_EQ(Scheduler::instance().size(), 1u);
    loop().advance(1000);
    EXPECT_EQ(outcome(loader), "bytes:on disk");
    EXPECT_EQ(batch.numIdleBuffers(), 1u);
}

TEST_F(MobileBatchFileLoaderTest, ASyncLoadCancelledBeforeItsTurnGivesItsBufferBack) {
    MobileBatchFileLoader::setNativeStreamClass<FileInputStream>();
    writeFile("f", "x");
    MobileBatchFileLoader batch(1);
    auto view = std::make_shared<int>(0);
    auto loader = batch.loadBinaryFile(dir / "f", FileLoader::FILESTREAM_SYNC);
    // Waits behind the first load because the batch has one buffer. That it gets its turn shows
    // that the cancelled load gave the buffer back.
    auto next = batch.loadBinaryFile(dir / "f2", FileLoader::FILESTREAM_ASYNC);
    loader->addObserver(view);
    loader->removeObserver(view);
    EXPECT_TRUE(static_cast<FileLoader&>(*loader).cancelled());
    loop().advance(1000);
    EXPECT_EQ(outcome(loader), "pending");
    EXPECT_EQ(outcome(next).rfind("error:", 0), 0u);  // f2 is missing, but it ran
    EXPECT_EQ(batch.numIdleBuffers(), 1u);
}

TEST_F(MobileBatchFileLoaderTest, AddressesGoOverHttpAndFilesNeedARegisteredStreamClass) {
    FakeHttpTransport transport;
    MobileBatchFileLoader batch;
    auto remote = batch.loadBinaryFile("https://cdn/a", FileLoader::URLSTREAM, 3, {{"X-Key", "v"}});
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.last().request.method, "GET");
    EXPECT_EQ(transport.last().request.headers, (HttpRequest::Fields{{"X-Key", "v"}}));

    // The registration is static and shared by all batches, so this holds only if no class set by
    // an earlier test is still in place.
    EXPECT_FALSE(MobileBatchFileLoader::hasNativeStreamClass());
    auto local = batch.loadBinaryFile(dir / "f");
    // Without a stream class the load still returns a loader, which has already failed; the caller
    // learns of it through the outcome, and the client log gets an entry with error 30000.
    EXPECT_EQ(outcome(local), std::string("error:") + FileLoader::NO_STREAM);
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30000);
    EXPECT_EQ(clientLogs.entries[0].message.rfind(BatchFileLoader::STREAM_FAILURE_TITLE, 0), 0u);
}

}  // namespace
}  // namespace qx
