/*
 * Decodes small GIFs on the fixture's event loop and plays the resulting frames by moving the
 * loop's time by hand. Decode results arrive when the loop is flushed, so a test can abort in
 * between. The decoded frames go straight into the player, which chooses the current one by the
 * delays they carry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/GifDecoder.h"
#include "platform/display/GifPlayer.h"
#include "support/CoreFixture.h"
#include "support/TestGifs.h"

namespace qx {
namespace {

class GifPlayerTest : public test::CoreFixture {
protected:
    // The handlers refer to the local frames, so the flush has to come before the return: the
    // result must arrive while that local still exists. A failed decode returns an empty list and
    // leaves its text in error.
    std::vector<GifFrame> decode(std::vector<std::uint8_t> bytes) {
        std::vector<GifFrame> frames;
        GifDecoder::Handlers h;
        h.complete = [&](const std::vector<GifFrame>& f) { frames = f; };
        h.error = [&](const std::string& text) { error = text; };
        decoder.decode(std::move(bytes), std::move(h));
        loop().flush();
        return frames;
    }

    GifDecoder decoder;
    std::string error;
};

TEST_F(GifPlayerTest, TheDecoderGivesEveryFrameWithItsDelay) {
    const auto frames = decode(test::TestGifs::twoFrames());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].picture->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(frames[0].delayMs, 100);
    EXPECT_EQ(frames[1].picture->getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(frames[1].delayMs, 200);
}

TEST_F(GifPlayerTest, BytesThatAreNoGifAndAbortedDecodesGiveNoFrames) {
    EXPECT_TRUE(decode({'P', 'N', 'G', 0, 0, 0, 0}).empty());
    EXPECT_FALSE(error.empty());
    error.clear();
    std::vector<GifFrame> frames;
    GifDecoder::Handlers h;
    h.complete = [&](const std::vector<GifFrame>& f) { frames = f; };
    h.error = [&](const std::string& text) { error = text; };
    decoder.decode(test::TestGifs::twoFrames(), std::move(h));
    // Aborting before the flush catches the decode while its report is still pending; after that
    // neither handler may run.
    decoder.abort();
    loop().flush();
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(error.empty());
}

TEST_F(GifPlayerTest, ThePlayerShowsEachFrameForItsDelayOverAndOver) {
    auto player = std::make_shared<GifPlayer>(decode(test::TestGifs::twoFrames()));
    const auto shown = [&] { return player->bitmapData()->getPixel32(0, 0); };
    EXPECT_EQ(shown(), 0xFFFF0000u);
    // Frame 0 lasts 100 ms, so 99 ms must leave it up and one more brings frame 1. That one lasts
    // 200 ms, and then the player wraps to frame 0.
    loop().advance(99);
    EXPECT_EQ(player->currentFrame(), 0u);
    loop().advance(1);
    EXPECT_EQ(shown(), 0xFF0000FFu);
    loop().advance(199);
    EXPECT_EQ(player->currentFrame(), 1u);
    loop().advance(1);
    EXPECT_EQ(shown(), 0xFFFF0000u);

    player->stop();
    loop().advance(1000);
    EXPECT_EQ(player->currentFrame(), 0u);
    player->play();
    loop().advance(100);
    EXPECT_EQ(player->currentFrame(), 1u);
    // Its timer ends with it.
    player.reset();
    loop().advance(1000);
}

TEST_F(GifPlayerTest, AStillGifDoesNotPlay) {
    GifPlayer player(decode(test::TestGifs::oneFrame()));
    EXPECT_EQ(player.numFrames(), 1u);
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace qx
