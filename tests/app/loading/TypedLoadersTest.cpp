/*
 * Runs real files and scripted streams through the typed file loaders and checks what each
 * delivers: a bitmap, a GIF player, a stored-bitmap record or text. Most tests write a file into
 * the fixture's folder, start it through the batch and flush the loop until the loader ends, then
 * compare the typed result or the outcome string. Where timing or a declared length matters, the
 * test builds a loader by hand, gives it a fake stream and feeds the response itself. The loads of
 * one test share one batch, so its buffer carries over from one load to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loading/AnimatedGIFLoader.h"
#include "app/loading/DisplayObjectLoader.h"
#include "app/loading/FileInputStream.h"
#include "app/loading/HalvexBitmapData.h"
#include "app/loading/HalvexBitmapDataLoader.h"
#include "app/loading/LoadingFixture.h"
#include "app/loading/MobileBatchFileLoader.h"
#include "app/loading/TextFileLoader.h"
#include "platform/PlatformWarnings.h"
#include "platform/display/Bitmap.h"
#include "platform/display/GifPlayer.h"
#include "support/FakeDataInputStream.h"
#include "support/TestGifs.h"

namespace qx {
namespace {

using test::FakeDataInputStream;

// The iterator range sets the length, so zero bytes inside a picture or GIF are kept.
std::string asText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A stored-bitmap file: the header fields, then the given pixel bytes.
std::string storedFile(std::int32_t version, std::uint8_t flag, std::int32_t width, std::int32_t height,
                       const std::string& pixels) {
    // The header takes 4 + 1 + 4 + 4 = 13 bytes, so a 1 x 1 picture with its one 4-byte pixel
    // makes a file of 17.
    ByteArray out;
    out.writeInt(version);
    out.writeByte(flag);
    out.writeInt(width);
    out.writeInt(height);
    out.writeBytes(pixels);
    return out.toBinaryString();
}

class TypedLoadersTest : public test::LoadingFixture {
protected:
    // The stream class is set on the loader class and not on one batch, so it has to be in place
    // before a test body starts its first load.
    TypedLoadersTest() { MobileBatchFileLoader::setNativeStreamClass<FileInputStream>(); }

    // Loads a file of the folder through a loader of the batch and runs the loop until it ends.
    FileLoaderPtr loadFile(const std::string& name, const std::string& content,
                           FileLoaderPtr (*entry)(MobileBatchFileLoader&, const std::string&)) {
        writeFile(name, content);
        auto loader = entry(batch, dir / name);
        // The limit of 100 flushes keeps a loader that does not end from hanging the test; it is
        // then returned incomplete and the caller's check fails.
        for (int i = 0; i < 100 && !loader->isComplete(); ++i) loop().flush();
        return loader;
    }
    // Static functions, because loadFile takes a plain function pointer. The entry chosen here,
    // not the file's name, decides the loader type, so the same anim.gif can be sent through two
    // of them.
    static FileLoaderPtr image(MobileBatchFileLoader& b, const std::string& p) { return b.loadImageFile(p); }
    static FileLoaderPtr gif(MobileBatchFileLoader& b, const std::string& p) { return b.loadAnimatedGIF(p); }
    static FileLoaderPtr stored(MobileBatchFileLoader& b, const std::string& p) { return b.loadHalvexBitmap(p); }
    static FileLoaderPtr text(MobileBatchFileLoader& b, const std::string& p) { return b.loadTextFile(p); }

    MobileBatchFileLoader batch{1};
};

TEST_F(TypedLoadersTest, APictureLoadCompletesWithABitmapAndRefusesTextAndCodeQuietly) {
    PlatformWarningCapture platformWarnings;
    auto png = loadFile("a.png", asText(BitmapData(3, 2, true, 0xFF204060).encodePng()), image);
    ASSERT_TRUE(png->isSuccess());
    auto bitmap = png->result()->getRight().as<Bitmap>();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->bitmapData()->width(), 3);
    // (2, 1) is the last pixel of a 3 x 2 picture, so a decode that stopped early would show here.
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(2, 1), 0xFF204060u);

    auto first = loadFile("anim.gif", asText(test::TestGifs::twoFrames()), image);
    ASSERT_TRUE(first->isSuccess());
    // The picture entry turns a two-frame GIF into a still Bitmap; the next test sends the same
    // bytes through the GIF entry and gets a player.
    EXPECT_EQ(first->result()->getRight().as<Bitmap>()->bitmapData()->getPixel32(0, 0), 0xFFFF0000u);

    console.clear();
    auto notes = loadFile("notes.png", "just some text", image);
    EXPECT_EQ(outcome(notes), std::string("error:") + ImageDecoder::UNKNOWN_TYPE_TEXT);
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(platformWarnings.messages.empty());

    // The literal is split after \x7f because a hex escape takes in all hex digits that follow,
    // and the E of ELF is one. The length is 1 + 3 + 3 = 7 bytes.
    auto code = loadFile("lib.png", std::string("\x7f" "ELF\x02\x01\x01", 7), image);
    EXPECT_EQ(outcome(code), std::string("error:") + ImageDecoder::CODE_REFUSED_TEXT);
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_EQ(clientLogs.entries.back().errorId, 30000);
    // Four loads, two of them failed, leave one idle buffer, so a refused file gives its buffer
    // back as well.
    EXPECT_EQ(batch.numIdleBuffers(), 1u);
}

TEST_F(TypedLoadersTest, AnAnimatedGifLoadCompletesWithAPlayerAndItsDecodeErrorsWarn) {
    auto anim = loadFile("anim.gif", asText(test::TestGifs::twoFrames()), gif);
    ASSERT_TRUE(anim->isSuccess());
    auto player = anim->result()->getRight().as<GifPlayer>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->numFrames(), 2u);
    EXPECT_TRUE(player->isPlaying());

    console.clear();
    // The signature is right but no GIF data follows, so the failure comes from decoding and gives
    // exactly one warning.
    auto broken = loadFile("broken.gif", "GIF89a but nothing after", gif);
    ASSERT_TRUE(broken->isFailure());
    ASSERT_EQ(warnings().size(), 1u);
    // rfind with a start position of 0 can match only at the beginning, which makes this a prefix
    // test; the text after the title is left open.
    EXPECT_EQ(warnings()[0].rfind(std::string("[Warn] - ") + AnimatedGIFLoader::DECODE_ERROR_TITLE, 0), 0u);
}

TEST_F(TypedLoadersTest, AnAnimatedGifHasItsOwnCapAndDecodesToTheEndOnceStarted) {
    // The cap is inclusive: a declared length of exactly MAX_BYTES goes on, one byte more fails.
    for (std::int64_t declared : {AnimatedGIFLoader::MAX_BYTES, AnimatedGIFLoader::MAX_BYTES + 1}) {
        auto stream = std::make_shared<FakeDataInputStream>();
        auto loader = std::make_shared<AnimatedGIFLoader>("https://h/a.gif", FileLoader::URLSTREAM);
        loader->setStream(stream);
        ASSERT_FALSE(loader->load(std::make_shared<ByteArray>()));
        // Only the headers arrive, so the loader has to decide by the declared length before it
        // has a single byte of the body.
        stream->onResponseStatus.dispatch(200, HttpHeaders{{"Content-Length", std::to_string(declared)}});
        EXPECT_EQ(loader->isFailure(), declared > AnimatedGIFLoader::MAX_BYTES) << declared;
    }
    // Removing the last observer while it decodes changes nothing.
    auto stream = std::make_shared<FakeDataInputStream>();
    auto loader = std::make_shared<AnimatedGIFLoader>("https://h/a.gif", FileLoader::URLSTREAM);
    loader->setStream(stream);
    // This loader belongs to no batch, so the test answers onReady with finish() itself. The
    // loader comes in as the argument; a shared_ptr captured here would make it keep itself alive.
    loader->onReady().add([](IFileLoader& l) { static_cast<FileLoader&>(l).finish(); });
    auto view = std::make_shared<int>(0);
    loader->addObserver(view);
    ASSERT_FALSE(loader->load(std::make_shared<ByteArray>()));
    // The order matters: the response starts the decode, the observer leaves while it is under
    // way, and the flush lets it end.
    stream->respond(asText(test::TestGifs::twoFrames()));
    loader->removeObserver(view);
    loop().flush();
    EXPECT_TRUE(loader->isSuccess());
}

TEST_F(TypedLoadersTest, StoredBitmapsAreCheckedBeforeTheirPixelsAreRead) {
    PlatformWarningCapture platformWarnings;
    const std::string badData = std::string("error:") + HalvexBitmapDataLoader::BAD_DATA;
    const std::string badVersion = std::string("error:") + HalvexBitmapDataLoader::BAD_VERSION;
    const std::string pixel = "\xFF\x10\x20\x30";
    struct Case {
        const char* name;
        std::string content;
        std::string outcome;
    };
    // The 12-byte file is one short of the header. 65536 x 65536 x 4 is 2^34, which is 0 in 32
    // bits, so a length check in 32-bit arithmetic would let that size through.
    const Case cases[] = {
        {"a 1 x 1 picture", storedFile(3, 0, 1, 1, pixel), "value:qx::HalvexBitmapData"},
        {"extra bytes after the pixels", storedFile(3, 1, 1, 1, pixel + "more"), "value:qx::HalvexBitmapData"},
        {"version 2", storedFile(2, 0, 1, 1, pixel), badVersion},
        {"version 4", storedFile(4, 0, 1, 1, pixel), badVersion},
        {"12 bytes", storedFile(3, 0, 1, 1, "").substr(0, 12), badData},
        {"no bytes", "", badData},
        {"width 0", storedFile(3, 0, 0, 1, ""), badData},
        {"height -1", storedFile(3, 0, 1, -1, ""), badData},
        {"a 2 x 2 picture", storedFile(3, 0, 2, 2, pixel + pixel + pixel + pixel), "value:qx::HalvexBitmapData"},
        {"short pixels after a longer file", storedFile(3, 0, 2, 2, pixel + pixel + pixel), badData},
        {"100000 x 100000", storedFile(3, 0, 100000, 100000, pixel), badData},
        {"a size whose byte count wraps in 32 bits", storedFile(3, 0, 65536, 65536, pixel), badData},
    };
    // One buffer for every load: the short file follows a longer one in it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keep the order of the cases. The short 2 x 2 file has 12 of its 16 pixel bytes, and the
        // full 2 x 2 file before it leaves the other 4 in the buffer, where a loader that trusted
        // stale bytes would find them.
        auto loader = loadFile("f", c.content, stored);
        EXPECT_EQ(outcome(loader), c.outcome);
    }
    EXPECT_TRUE(platformWarnings.messages.empty());  // no picture of a refused size was tried

    // A flag byte of 7 reads as true, so a reader must not compare it with 1.
    auto record = loadFile("g", storedFile(3, 7, 1, 1, pixel), stored)->result()->getRight().as<HalvexBitmapData>();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->fromAnimatedGIF());
    // The stored bytes FF 10 20 30 are alpha, red, green and blue in that order.
    EXPECT_EQ(record->bitmapData()->getPixel32(0, 0), 0xFF102030u);
}

TEST_F(TypedLoadersTest, StoredBitmapsWrittenByTheRecordReadBack) {
    for (bool flag : {false, true}) {
        auto picture = std::make_shared<BitmapData>(3, 2, true, 0);
        const std::vector<std::uint32_t> pixels = {0xFF000000, 0xFFFFFFFF, 0x00000000, 0xFF123456, 0xFFABCDEF, 0xFF0000FF};
        picture->setPixels32(pixels.data(), pixels.size());
        HalvexBitmapData written(picture);
        written.setFromAnimatedGIF(flag);
        auto file = written.getByteArrayForStorage();
        // For 3 x 2 pixels that is 13 + 6 x 4 = 37 bytes.
        EXPECT_EQ(file->length(), written.numBytes());
        auto read = loadFile("rt", file->toBinaryString(), stored)->result()->getRight().as<HalvexBitmapData>();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width(), 3);
        EXPECT_EQ(read->height(), 2);
        EXPECT_EQ(read->fromAnimatedGIF(), flag);
        EXPECT_EQ(read->bitmapData()->getPixels32(), pixels);
    }
}

TEST_F(TypedLoadersTest, TheRecordsFileLayout) {
    auto picture = std::make_shared<BitmapData>(1, 1, true, 0xFF804020);
    HalvexBitmapData record(picture);
    record.setFromAnimatedGIF(true);
    // The length 17 is given because the text starts with zero bytes, where a plain C string would
    // end: version 3, flag 1, width 1, height 1, then one pixel.
    EXPECT_EQ(record.getByteArrayForStorage()->toBinaryString(),
              std::string("\0\0\0\3\1\0\0\0\1\0\0\0\1\xFF\x80\x40\x20", 17));
    HalvexBitmapData empty;
    ByteArray input(std::string(4, '\0'));
    // Four bytes would be enough for one pixel, so the refusal comes from the record having no
    // size, not from the input. Its numBytes() is the header alone.
    EXPECT_EQ(empty.writeBitmapData(input), HalvexBitmapData::NO_SIZE_ERROR);
    EXPECT_FALSE(empty.writeData(input));
    EXPECT_EQ(empty.numBytes(), 13u);
}

TEST_F(TypedLoadersTest, TextLoadsKeepCharactersSplitAcrossReads) {
    // An empty file is a success with empty text, not an error.
    EXPECT_EQ(outcome(loadFile("empty.txt", "", text)), "text:");
    EXPECT_EQ(outcome(loadFile("t.txt", "plain \xC3\xA9t\xC3\xA9", text)), "text:plain \xC3\xA9t\xC3\xA9");

    auto stream = std::make_shared<FakeDataInputStream>();
    auto loader = std::make_shared<TextFileLoader>("https://h/t.txt", FileLoader::URLSTREAM);
    loader->setStream(stream);
    loader->onReady().add([](IFileLoader& l) { static_cast<FileLoader&>(l).finish(); });
    loader->setMaxContentLength(12);
    ASSERT_FALSE(loader->load(std::make_shared<ByteArray>()));
    // The two bytes of the first accented letter and the three of the euro sign are cut between
    // reads. The pieces have 4 + 4 + 2 = 10 bytes but 7 characters, and position() counts bytes.
    stream->progress("caf\xC3");
    stream->progress("\xA9 \xE2\x82");
    stream->progress("\xAC!");
    EXPECT_EQ(loader->position(), 10u);
    EXPECT_EQ(loader->text(), "caf\xC3\xA9 \xE2\x82\xAC!");
    stream->progress("123");  // 13 bytes: over the cap
    EXPECT_EQ(outcome(loader), std::string("error:") + FileLoader::TOO_BIG);
}

}  // namespace
}  // namespace qx
