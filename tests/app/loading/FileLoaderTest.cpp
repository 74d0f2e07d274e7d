/*
 * Tests a single file loader: its checks on status, declared length, content type and arriving
 * bytes, its observers, its errors and its end. Most tests put a fake stream under the loader and
 * fire the stream's signals by hand; a few use a loopback HTTP server or real files. A loader
 * takes one load() call, collects bytes, signals that it is ready, and is finished by its owner,
 * which settles the outcome. It is disposed before its success callbacks run, yet its content can
 * still be read. An empty return from load() means only that the call was accepted; later failures
 * show in the outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loading/BatchFileLoader.h"
#include "app/loading/FileInputStream.h"
#include "app/loading/FileLoader.h"
#include "app/loading/LoadingFixture.h"
#include "support/FakeDataInputStream.h"

namespace qx {
namespace {

using test::FakeDataInputStream;
using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

class FileLoaderTest : public test::LoadingFixture {
protected:
    // A plain loader reading through a fake stream, started with a fresh buffer.
    std::shared_ptr<FileLoader> started(const std::string& path = "https://h/f.bin", const char* type = FileLoader::URLSTREAM) {
        // load() returns a text when it refuses the call, so the false expectation below means
        // that it was accepted.
        auto loader = unstarted(path, type);
        EXPECT_FALSE(loader->load(std::make_shared<ByteArray>()));
        return loader;
    }
    std::shared_ptr<FileLoader> unstarted(const std::string& path = "https://h/f.bin", const char* type = FileLoader::URLSTREAM) {
        // Each call replaces the fixture's stream, so signals sent through it reach only the
        // newest loader. The stream must be set before load().
        stream = std::make_shared<FakeDataInputStream>();
        auto loader = std::make_shared<FileLoader>(path, type, TypeConstraint::of<ByteArray>());
        loader->setStream(stream);
        // No batch owns this loader, so the handler calls finish() when the bytes are ready;
        // without it the outcome would stay pending.
        loader->onReady().add([](IFileLoader& l) { static_cast<FileLoader&>(l).finish(); });
        return loader;
    }

    std::shared_ptr<FakeDataInputStream> stream;
};

// Over the loopback server: what the server answers and what arrives, against the checks.
TEST_F(FileLoaderTest, StatusesDeclaredLengthsAndContentTypesOverHttp) {
    struct Case {
        const char* name;
        Response response;
        bool requireImageType;
        std::string outcome;
    };
    const std::string tooBig = std::string("error:") + FileLoader::TOO_BIG;
    const std::string notImage = std::string("error:") + FileLoader::TYPE_NOT_SUPPORTED;
    // The cap of 10 is inclusive. In the third case only 10 bytes are sent, so it is the declared
    // 11 that gets it refused, and the header is found in lower case too. Content types are
    // compared whole: "image/jpeg; charset=x" is refused although "image/jpg" passes.
    const Case cases[] = {
        {"a length equal to the cap", Response::ok("0123456789"), false, "bytes:0123456789"},
        {"a length over the cap", Response::ok("0123456789A"), false, tooBig},
        {"a lower-case length over the cap", Response::ok("0123456789").withHeader("content-length", "11"), false, tooBig},
        {"a JPEG type with a parameter", Response::ok("jpg").withHeader("Content-Type", "image/jpeg; charset=x"), true, notImage},
        {"the type image/jpg", Response::ok("jpg").withHeader("Content-Type", "image/jpg"), true, "bytes:jpg"},
        {"a lower-case image type", Response::ok("png").withHeader("content-type", "image/png"), true, "bytes:png"},
        {"any type without the requirement", Response::ok("{}"), false, "bytes:{}"},
        {"status 500", Response::withStatus(500, "oops"), false, std::string("error:") + FileLoader::SERVER_ERROR_500},
        {"status 404", Response::withStatus(404, "missing"), false, "error:*"},
        {"a chunked reply without a length", Response::chunked("every byte"), false, "bytes:every byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server;
        server.respond("f", c.response);
        BatchFileLoader batch;
        auto loader = batch.loadBinaryFile(server.url("f"), FileLoader::URLSTREAM);
        // Both limits are set after the load was requested. They still apply, because the reply is
        // handled only while waitFor() runs the events.
        loader->setMaxContentLength(10);
        loader->setRequireImageType(c.requireImageType);
        ASSERT_TRUE(waitFor(loader));
        // The star stands for any error text, since the message for a 404 is not fixed by the
        // loader.
        if (c.outcome == "error:*")
            EXPECT_TRUE(loader->isFailure());
        else
            EXPECT_EQ(outcome(loader), c.outcome);
        EXPECT_TRUE(loader->disposed());
        // Both buffers of the batch are idle again after every outcome, so a refused reply does
        // not cost the batch a stream.
        EXPECT_EQ(batch.numIdleBuffers(), 2u);
    }
}

TEST_F(FileLoaderTest, AServerThatStopsSendingFailsAtTheIdleLimit) {
    LoopbackHttpServer server;
    server.respond("slow", Response::stalled("0123456789"));
    BatchFileLoader batch;
    auto loader = batch.loadBinaryFile(server.url("slow"), FileLoader::URLSTREAM);
    auto* raw = static_cast<FileLoader*>(loader.get());
    // The server sends half of the ten bytes and then falls silent. Waiting for position 5 makes
    // sure that the idle limit is tested in the middle of a body, not before the connection
    // stands.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return raw->position() == 5; }));
    // Moves the loop by the whole idle limit at once, so the test need not wait in real time.
    loop().advance(HttpRequest::DEFAULT_IDLE_TIMEOUT_MS);
    ASSERT_TRUE(loader->isComplete());
    EXPECT_EQ(outcome(loader).rfind("error:", 0), 0u);
    EXPECT_FALSE(batch.hasLoaders());
    EXPECT_EQ(warnings().size(), 2u);
}

TEST_F(FileLoaderTest, TheStatusLogsAndA500GivesUp) {
    auto loader = started();
    stream->onResponseStatus.dispatch(404, HttpHeaders{});
    // A 404 status alone does not end the load; the stream's error that follows does, and its text
    // becomes the outcome.
    EXPECT_EQ(outcome(loader), "pending");
    stream->onIOError.dispatch(2032, "HTTP status 404");
    EXPECT_EQ(outcome(loader), "error:HTTP status 404");
    EXPECT_EQ(warnings(), (std::vector<std::string>{"[Warn] - FileLoader.onIOError - HTTP status 404",
                                                    "[Warn] - loading failed, giving up: HTTP status 404"}));
    console.clear();
    loader = started();
    stream->onResponseStatus.dispatch(500, HttpHeaders{});
    // A 500 fails with its own error text and needs no error signal from the stream. The console
    // was cleared above so that the lines can be compared exactly.
    stream->onStatus.dispatch(500);
    EXPECT_EQ(outcome(loader), std::string("error:") + FileLoader::SERVER_ERROR_500);
    EXPECT_EQ(console, (std::vector<std::string>{"[Info] - FileLoader: status 500 - https://h/f.bin",
                                                 "[Warn] - loading failed, giving up: FileLoader.SERVER_ERROR_500"}));
}

TEST_F(FileLoaderTest, BytesAreCountedAgainstTheCapAsTheyArrive) {
    auto loader = started();
    loader->setMaxContentLength(5);
    // The declared 4 passes the cap of 5, so only counting can catch the excess: 3 bytes are fine,
    // and 3 more make 6. The stream is closed once when the load is given up.
    stream->onResponseStatus.dispatch(200, HttpHeaders{{"Content-Length", "4"}});
    stream->progress("abc", 4);
    EXPECT_EQ(outcome(loader), "pending");
    stream->progress("def", 4);
    EXPECT_EQ(outcome(loader), std::string("error:") + FileLoader::TOO_BIG);
    EXPECT_EQ(stream->closes, 1);

    loader = started();
    // The unlimited value switches the check off for the declared length and for the arriving
    // bytes alike.
    loader->setMaxContentLength(FileLoader::MAX_CONTENT_LENGTH_UNLIMITED);
    stream->respond(std::string(100, 'x'), HttpHeaders{{"Content-Length", "100"}});
    EXPECT_EQ(outcome(loader), "bytes:" + std::string(100, 'x'));
}

TEST_F(FileLoaderTest, ProgressWithoutADeclaredTotalKeepsItsBytesAndStartIsSentOnce) {
    auto loader = started();
    std::vector<std::string> events;
    loader->onStart().add([&] { events.push_back("start"); });
    loader->onProgress().add([&](double loaded, double total) {
        events.push_back("progress:" + std::to_string(int(loaded)) + "/" + std::to_string(int(total)));
    });
    stream->progress("ab");
    stream->progress("cd");
    stream->onComplete.dispatch();
    // The first progress comes before start, and start is not repeated for later bytes. A total
    // that was not declared is reported as 0.
    EXPECT_EQ(events, (std::vector<std::string>{"progress:2/0", "start", "progress:4/0"}));
    EXPECT_EQ(outcome(loader), "bytes:abcd");
}

TEST_F(FileLoaderTest, ContentTypeFromThePathsExtension) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"https://h/a.PNG", "image/png"},   {"https://h/a.png?v=1", std::nullopt}, {"/d/b.Jpeg", "image/jpeg"},
        {"b.jpg", "image/jpeg"},            {"c.gif", "image/gif"},                {"d.txt", std::nullopt},
        {"https://h/png", std::nullopt},
    };
    for (const auto& [path, type] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FileLoader(path).contentType(), type);
    }
}

TEST_F(FileLoaderTest, TheGifTestReadsTheSignatureUnlessTheTypeIsPngJpegOrCode) {
    struct Case {
        std::optional<std::string> contentType;
        std::string content;
        bool gif;
    };
    // The first three bytes "GIF" decide, whatever version follows, and two bytes are too few.
    // "image/jpg" does not count as JPEG here, so its content is still looked at, while
    // "image/jpeg" skips the test.
    const Case cases[] = {
        {std::nullopt, "GIF89a...", true},     {"image/gif", "GIF87a", true},      {"image/jpg", "GIF89a", true},
        {"text/plain", "GIF", true},           {"image/png", "GIF89a", false},     {"image/jpeg", "GIF89a", false},
        {FileLoader::CODE_MODULE_CONTENT_TYPE, "GIF89a", false}, {"image/gif", "\x89PNG", false},
        {std::nullopt, "GI", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType.value_or("none") + " / " + c.content);
        auto loader = started();
        bool gif = false;
        std::optional<std::string> typeAfter;
        loader->onSuccess([&] {
            // Asked before the type is read, because a positive answer goes with the type
            // "image/gif", even where the reply said "text/plain".
            gif = loader->isAnimatedGIF();
            typeAfter = loader->contentType();
        });
        HttpHeaders headers;
        if (c.contentType) headers.add("Content-Type", *c.contentType);
        stream->respond(c.content, headers);
        ASSERT_TRUE(loader->isComplete());
        EXPECT_EQ(gif, c.gif);
        if (c.gif) {
            EXPECT_EQ(typeAfter, "image/gif");
        }
    }
}

TEST_F(FileLoaderTest, ObserversCancelOnlyALoadThatHasNotStarted) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    auto loader = unstarted();
    loader->removeObserver(a);  // none yet: nothing happens
    EXPECT_FALSE(loader->cancelled());
    loader->addObserver(a);
    loader->addObserver(b);
    // One observer is left, so the load goes on; only the last one leaving a load that has not
    // started cancels it.
    loader->removeObserver(a);
    EXPECT_FALSE(loader->cancelled());
    EXPECT_TRUE(loader->hasObservers());
    int disposals = 0;
    loader->onDispose().add([&] { ++disposals; });
    loader->removeObserver(b);
    EXPECT_TRUE(loader->cancelled());
    EXPECT_TRUE(loader->disposed());
    EXPECT_EQ(disposals, 1);
    // Cancelling disposes the loader without settling it, so neither success nor failure callbacks
    // run.
    EXPECT_EQ(outcome(loader), "pending");
    EXPECT_EQ(loader->load(std::make_shared<ByteArray>()), "Can't call load() on a disposed loader");

    // A destroyed observer drops out without cancelling; the last live one leaving cancels.
    loader = unstarted();
    auto gone = std::make_shared<int>(3);
    loader->addObserver(gone);
    loader->addObserver(a);
    // The loader must not keep its observers alive, or this reset would leave a second observer in
    // place and the removal below would not cancel.
    gone.reset();
    EXPECT_FALSE(loader->cancelled());
    loader->removeObserver(a);
    EXPECT_TRUE(loader->cancelled());

    // Started: the load runs to its end; removeAllObservers cancels nothing.
    loader = unstarted();
    loader->addObserver(a);
    // Clears the observers without the cancelling that removing the last one by itself would
    // cause.
    loader->removeAllObservers();
    EXPECT_FALSE(loader->cancelled());
    loader->addObserver(a);
    ASSERT_FALSE(loader->load(std::make_shared<ByteArray>()));
    // Once load() was accepted, neither the last observer leaving nor a direct cancel() stops it,
    // and the bytes are delivered in full.
    loader->removeObserver(a);
    loader->cancel();
    EXPECT_FALSE(loader->cancelled());
    stream->respond("done");
    EXPECT_EQ(outcome(loader), "bytes:done");
}

TEST_F(FileLoaderTest, ASecondLoadIsRefusedAndLeavesTheLoaderAsItWas) {
    auto loader = started();
    stream->progress("abc");
    // The refusal comes before the stream or the buffer is touched: the stream was opened once,
    // and the "abc" read so far is still the result.
    EXPECT_EQ(loader->load(std::make_shared<ByteArray>()), FileLoader::LOAD_TWICE);
    EXPECT_EQ(stream->opens, 1);
    stream->onComplete.dispatch();
    EXPECT_EQ(outcome(loader), "bytes:abc");
}

TEST_F(FileLoaderTest, FailuresOfTheStreamAndWhatTheyLog) {
    // Opening fails at once: client error 40001 with the path.
    auto loader = unstarted("https://h/x");
    // Must be set before load(), which opens the stream. The call itself is still accepted; the
    // failure arrives through the outcome.
    stream->openError = "cannot open";
    ASSERT_FALSE(loader->load(std::make_shared<ByteArray>()));
    EXPECT_EQ(outcome(loader), "error:cannot open");
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 40001);
    EXPECT_EQ(clientLogs.entries[0].message, "cannot open - path: https://h/x");

    // A security error: client error 30000.
    clientLogs.entries.clear();
    loader = started();
    stream->onSecurityError.dispatch("untrusted");
    EXPECT_EQ(outcome(loader), "error:untrusted");
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30000);
    EXPECT_EQ(clientLogs.entries[0].message, "FileLoader.onSecurityError :: untrusted");

    // The unknown-type error fails with its text and logs nothing.
    console.clear();
    loader = started();
    // Takes the same signal as other stream errors, but the error number decides: 2032 in the
    // status test logs two warnings, 2124 none.
    stream->onIOError.dispatch(2124, "unknown type");
    EXPECT_EQ(outcome(loader), "error:unknown type");
    EXPECT_TRUE(warnings().empty());

    // No stream at all fails rather than holding its buffer for good.
    auto lone = std::make_shared<FileLoader>("https://h/y", FileLoader::URLSTREAM);
    ASSERT_FALSE(lone->load(std::make_shared<ByteArray>()));
    EXPECT_EQ(outcome(lone), std::string("error:") + FileLoader::NO_STREAM);
}

TEST_F(FileLoaderTest, TheLoaderIsDisposedBeforeItsCallbacksWhichStillReadTheContent) {
    auto loader = started("https://h/pic");
    std::vector<std::string> events;
    loader->onDispose().add([&] { events.push_back("dispose"); });
    loader->onSuccess([&] {
        // Disposed reads 1 inside the callback, so cleaning up must leave the bytes in place for
        // the callbacks.
        events.push_back("success:" + std::to_string(loader->disposed()) + ":" + loader->copyBytes()->toBinaryString());
    });
    stream->respond("GIF89a");
    EXPECT_EQ(events, (std::vector<std::string>{"dispose", "success:1:GIF89a"}));
    // The copy starts at position 0, ready to be read from its beginning, and can be taken after
    // the callbacks have run.
    auto copy = loader->copyBytes();
    EXPECT_EQ(copy->length(), 6u);
    EXPECT_EQ(copy->position(), 0u);
    EXPECT_EQ(stream->closes, 1);
}

TEST_F(FileLoaderTest, SyncAndAsyncFilesFromTheDevice) {
    writeFile("empty", "");
    writeFile("data", "local bytes");
    for (const char* type : {FileLoader::FILESTREAM_SYNC, FileLoader::FILESTREAM_ASYNC}) {
        SCOPED_TRACE(type);
        // An empty file is a success with no bytes, not an error. Both stream types must give the
        // same result.
        for (const auto& [name, expected] : {std::pair<std::string, std::string>{"empty", "bytes:"},
                                             {"data", "bytes:local bytes"}}) {
            auto loader = std::make_shared<FileLoader>(dir / name, type, TypeConstraint::of<ByteArray>());
            loader->setStream(std::make_shared<FileInputStream>());
            loader->onReady().add([](IFileLoader& l) { static_cast<FileLoader&>(l).finish(); });
            ASSERT_FALSE(loader->load(std::make_shared<ByteArray>()));
            // Lets the asynchronous read deliver its data; the synchronous load goes through the
            // same lines, so both are judged at the same point.
            loop().flush();
            EXPECT_EQ(outcome(loader), expected);
        }
        auto missing = std::make_shared<FileLoader>(dir / "missing", type);
        missing->setStream(std::make_shared<FileInputStream>());
        // A missing file is not refused by load() for either type; it shows as a failed outcome.
        ASSERT_FALSE(missing->load(std::make_shared<ByteArray>()));
        loop().flush();
        EXPECT_EQ(outcome(missing).rfind("error:", 0), 0u);
    }
}

}  // namespace
}  // namespace qx
