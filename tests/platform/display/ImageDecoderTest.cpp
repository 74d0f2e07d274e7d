/*
 * Feeds encoded bytes to the asynchronous image decoder and to the direct BitmapData decoding, and
 * checks what each reports. The fixture turns every decoder callback into a string, so one
 * comparison covers the kind of result, its size and its first pixel. Decoder results come through
 * the event loop: a test starts a decode, may look at or cancel it, and then flushes. The direct
 * calls answer at once and need no loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformWarnings.h"
#include "platform/display/ImageDecoder.h"
#include "support/CoreFixture.h"
#include "support/TestGifs.h"

namespace qx {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The picture is 2 wide and 1 high so that swapped dimensions would show in the recorded event.
std::vector<std::uint8_t> pngOf(std::uint32_t argb) {
    BitmapData picture(2, 1, true, argb);
    return picture.encodePng();
}

class ImageDecoderTest : public test::CoreFixture {
protected:
    // Decodes and records "complete:<width>x<height>:<first pixel>", "ioError:<id>:<text>" or
    // "securityError".
    void decode(std::vector<std::uint8_t> bytes, bool allowCode = false) {
        // The loop is deliberately not flushed here: callers check that nothing is reported inside
        // the call, or cancel, before they flush. The handlers write to the fixture's events,
        // which outlive this call.
        ImageDecoder::Handlers h;
        h.complete = [this](const BitmapDataPtr& p) {
            char pixel[16];
            std::snprintf(pixel, sizeof pixel, "%08X", p->getPixel32(0, 0));
            events.push_back("complete:" + std::to_string(p->width()) + "x" + std::to_string(p->height()) + ":" + pixel);
        };
        h.ioError = [this](int id, const std::string& text) { events.push_back("ioError:" + std::to_string(id) + ":" + text); };
        h.securityError = [this](const std::string&) { events.push_back("securityError"); };
        decoder.decode(std::move(bytes), allowCode, std::move(h));
    }

    ImageDecoder decoder;
    std::vector<std::string> events;
};

TEST_F(ImageDecoderTest, DecodesPicturesAndRefusesEverythingElseWithoutAWarning) {
    PlatformWarningCapture warnings;
    std::vector<std::uint8_t> elf = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0};
    std::vector<std::uint8_t> brokenPng = pngOf(0xFF112233);
    // Twenty bytes keep the 8-byte signature, the chunk length and type, and the width, but end
    // before the height. The data is still recognised as a PNG and fails only when it is decoded.
    brokenPng.resize(20);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool allowCode;
        std::string event;
    };
    const std::string unknown = std::string("ioError:2124:") + ImageDecoder::UNKNOWN_TYPE_TEXT;
    const Case cases[] = {
        {"a PNG", pngOf(0xFF112233), false, "complete:2x1:FF112233"},
        {"a GIF's first frame", test::TestGifs::twoFrames(), false, "complete:1x1:FFFF0000"},
        {"a text", bytesOf("<html>not a picture</html>"), false, unknown},
        {"no bytes", {}, false, unknown},
        {"a picture of another format", bytesOf("BM\x3a\0\0\0"), false, unknown},
        {"a cut PNG", brokenPng, false, ""},
        {"code, refused", elf, false, "securityError"},
        {"code, even when allowed", elf, true, "securityError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one decoder and one event list, so earlier results are cleared before
        // the next decode.
        events.clear();
        decode(c.bytes, c.allowCode);
        EXPECT_TRUE(events.empty()) << "reported inside decode";
        loop().flush();
        ASSERT_EQ(events.size(), 1u);
        // An empty expected event stands for the cut PNG: its message must start with the
        // unknown-type text, and whatever follows is left open.
        if (c.event.empty())
            EXPECT_EQ(events[0].rfind(unknown, 0), 0u) << events[0];
        else
            EXPECT_EQ(events[0], c.event);
    }
    EXPECT_TRUE(warnings.messages.empty());
}

TEST_F(ImageDecoderTest, ACancelledDecodeReportsNothing) {
    decode(pngOf(0xFF000000));
    EXPECT_TRUE(decoder.isDecoding());
    // Cancelling comes after the decode has started but before the flush that would deliver its
    // result.
    decoder.cancel();
    loop().flush();
    EXPECT_TRUE(events.empty());
}

TEST_F(ImageDecoderTest, FormatsAreToldByTheirSignature) {
    using F = ImageDecoder::Format;
    EXPECT_EQ(ImageDecoder::formatOf(pngOf(0)), F::Png);
    EXPECT_EQ(ImageDecoder::formatOf({0xFF, 0xD8, 0xFF, 0xE0}), F::Jpeg);
    EXPECT_EQ(ImageDecoder::formatOf(bytesOf("GIF87a")), F::Gif);
    // The three letters alone are not enough; the version that follows them belongs to the
    // signature.
    EXPECT_EQ(ImageDecoder::formatOf(bytesOf("GIF")), F::Unknown);
    EXPECT_EQ(ImageDecoder::formatOf({0x7F, 'E', 'L', 'F'}), F::CodeModule);
}

TEST(BitmapDataEncodedTest, ADecodingFailureWarnsUnlessTheCallerTakesTheReason) {
    const std::vector<std::uint8_t> junk = {'n', 'o', 'p', 'e'};
    {
        PlatformWarningCapture warnings;
        EXPECT_FALSE(BitmapData::fromEncoded(junk));
        EXPECT_TRUE(warnings.contains("cannot be decoded"));
    }
    // The first capture has ended with its block, so this one sees only the second call, where the
    // reason goes into the string instead of a warning.
    PlatformWarningCapture warnings;
    std::string failure;
    EXPECT_FALSE(BitmapData::fromEncoded(junk, &failure));
    EXPECT_NE(failure.find("cannot be decoded"), std::string::npos);
    EXPECT_TRUE(warnings.messages.empty());
}

TEST(BitmapDataEncodedTest, AllPixelsGoInAndOutStraightRowByRow) {
    BitmapData picture(2, 2, true, 0);
    const std::vector<std::uint32_t> pixels = {0xFF102030, 0x00000000, 0xFFFFFFFF, 0xFF000080};
    int changes = 0;
    auto c = picture.changed().add([&] { ++changes; });
    // Four pixels written in one call give one change notification, not four.
    picture.setPixels32(pixels.data(), pixels.size());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.getPixels32(), pixels);
    EXPECT_EQ(picture.getPixel32(1, 1), 0xFF000080u);
    picture.setPixels32(pixels.data(), 3);  // not width x height: ignored
    EXPECT_EQ(changes, 1);
}

// The bytes of a PNG file whose header declares width x height over a 2 x 2 picture's pixels.
std::vector<std::uint8_t> pngDeclaring(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = BitmapData(2, 2, true, 0xFF00FF00).encodePng();
    // IHDR: length at 8, type at 12, width at 16, height at 20, CRC of type and data at 29.
    const auto put = [&](std::size_t at, std::uint32_t v) {
        // PNG stores integers with the most significant byte first: 5000 is 0x1388 and becomes 00
        // 00 13 88.
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    std::uint32_t crc = 0xFFFFFFFFu;
    // The checksum covers the 4 type bytes and the 13 data bytes, 12 to 28, and leaves out the
    // length. It must be computed after the new width and height are in place, or the header would
    // be rejected as corrupt.
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out is set.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, crc ^ 0xFFFFFFFFu);
    return png;
}

TEST(BitmapDataEncodedTest, ASizeBeyondTheLimitsIsRefusedFromTheHeaderBeforeDecoding) {
    std::string failure;
    // The control case: with its true size the patched file decodes, so the patching itself does
    // not break the header and the refusals below are due to the size.
    ASSERT_TRUE(BitmapData::fromEncoded(pngDeclaring(2, 2), &failure)) << failure;
    struct Case {
        std::uint32_t width, height;
    };
    // 8192 x 1 is refused for its long side although it has few pixels; 5000 x 5000 has shorter
    // sides but 25 million pixels.
    for (const Case& c : {Case{20000, 20000}, Case{8192, 1}, Case{5000, 5000}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        failure.clear();
        EXPECT_FALSE(BitmapData::fromEncoded(pngDeclaring(c.width, c.height), &failure));
        EXPECT_NE(failure.find("too large to decode"), std::string::npos) << failure;
    }
}

}  // namespace
}  // namespace qx
