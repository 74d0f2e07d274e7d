/*
 * Checks that an asynchronous read reports through its handlers only when the fixture's loop runs,
 * and that it ends in one completion or one error. The fixture's open() turns each report into a
 * string in events and gathers the bytes in content, so a test writes a file, opens it, flushes
 * the loop and compares the list. The closing test also uses a stream of its own, because it
 * destroys that stream from inside a handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FileReadStream.h"
#include "support/CoreFixture.h"
#include "support/TempDirectory.h"

namespace qx {
namespace {

class FileReadStreamTest : public test::CoreFixture {
protected:
    // A failed assertion leaves only this helper; the calling test carries on, as gtest's fatal
    // checks return from the function they stand in.
    void write(const std::string& name, const std::string& content) {
        ASSERT_TRUE(FileSystem::writeFileAtomic(dir / name, content));
    }
    // Opens path and records "piece:<size>/<loaded>/<total>", "complete" and "ioError:<id>".
    void open(const std::string& path) {
        FileReadStream::Handlers h;
        h.progress = [this](std::string_view bytes, std::int64_t loaded, std::int64_t total) {
            content.append(bytes);
            events.push_back("piece:" + std::to_string(bytes.size()) + "/" + std::to_string(loaded) + "/" +
                             std::to_string(total));
        };
        h.complete = [this] { events.push_back("complete"); };
        h.ioError = [this](int id, const std::string&) { events.push_back("ioError:" + std::to_string(id)); };
        stream.openAsync(path, std::move(h));
    }

    test::TempDirectory dir;
    FileReadStream stream;
    std::vector<std::string> events;
    std::string content;
};

TEST_F(FileReadStreamTest, AnAsyncReadDeliversTheFileInPiecesOnLaterPassesOfTheLoop) {
    // Ten bytes over one piece make 65546 in all, so the reports are 65536 of 65546 and then 10
    // more.
    const std::string big(FileReadStream::PIECE_BYTES + 10, 'x');
    write("big", big);
    open(dir / "big");
    EXPECT_TRUE(events.empty());
    loop().flush();
    const std::string total = std::to_string(big.size());
    EXPECT_EQ(events, (std::vector<std::string>{"piece:65536/65536/" + total, "piece:10/" + total + "/" + total,
                                                "complete"}));
    EXPECT_EQ(content, big);
    EXPECT_FALSE(stream.isOpen());
}

TEST_F(FileReadStreamTest, EmptyMissingAndFolderPathsAndFileAddresses) {
    write("empty", "");
    write("with space", "abc");
    struct Case {
        std::string path;
        std::vector<std::string> events;
    };
    // An empty file completes without a piece, a folder fails with the same id as a missing file,
    // and %20 in a file address stands for the space in the name.
    const Case cases[] = {
        {dir / "empty", {"complete"}},
        {dir / "missing", {"ioError:2038"}},
        {dir.path(), {"ioError:2038"}},
        {"file://" + dir.path() + "/with%20space", {"piece:3/3/3", "complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        events.clear();
        open(c.path);
        loop().flush();
        EXPECT_EQ(events, c.events);
    }
    EXPECT_EQ(FileReadStream::readAll("file://" + dir.path() + "/with%20space"), "abc");
    EXPECT_FALSE(FileReadStream::readAll(dir / "missing"));
}

TEST_F(FileReadStreamTest, ClosingOrDestroyingInsideAPieceStopsTheReports) {
    write("big", std::string(3 * FileReadStream::PIECE_BYTES, 'y'));
    auto owned = std::make_unique<FileReadStream>();
    FileReadStream::Handlers h;
    int pieces = 0;
    h.progress = [&](std::string_view, std::int64_t, std::int64_t) {
        ++pieces;
        // Destroys the stream while its own handler runs; two further pieces of the file are still
        // unread.
        owned.reset();
    };
    h.complete = [&] { ADD_FAILURE() << "no completion after the stream is gone"; };
    owned->openAsync(dir / "big", std::move(h));
    loop().flush();
    EXPECT_EQ(pieces, 1);

    open(dir / "big");
    // Closed before the loop has run, so not even a completion may follow.
    stream.close();
    loop().flush();
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace qx
