/*
 * Decodes whole, empty, garbage and cut clips and checks what the callback of AudioDecoder::decode
 * delivers. The decode helper starts one decoder, pumps events until the callback has come and
 * returns the outcome as a plain struct. The last test drops its decoder early and expects
 * silence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioTestClips.h"
#include "support/CoreFixture.h"
#include "support/LoopbackHttpServer.h"

namespace qx {
namespace {

class AudioDecoderTest : public test::CoreFixture {
protected:
    struct Result {
        bool done = false;
        AudioClipPtr clip;
        std::string error;
    };
    Result decode(std::string bytes) {
        Result r;
        // Kept in a local until the wait below is over, because a decoder that is dropped reports
        // nothing. The callback writes into r by reference, so both must outlive the wait.
        auto decoder = AudioDecoder::decode(std::move(bytes), "clip", [&](AudioClipPtr clip, const std::string& error) {
            r.done = true;
            r.clip = std::move(clip);
            r.error = error;
        });
        EXPECT_FALSE(r.done);  // never inside decode
        EXPECT_TRUE(test::LoopbackHttpServer::processEventsUntil([&] { return r.done; }));
        return r;
    }
};

TEST_F(AudioDecoderTest, Mp3AndAacClipsDecodeToTheirLength) {
    for (const char* name : {"clip.mp3", "clip.m4a"}) {
        SCOPED_TRACE(name);
        const std::string bytes = test::fixtureBytes(name);
        ASSERT_FALSE(bytes.empty());
        Result r = decode(bytes);
        ASSERT_NE(r.clip, nullptr) << r.error;
        EXPECT_NEAR(static_cast<double>(r.clip->lengthMs()), 6000, 250);
    }
}

TEST_F(AudioDecoderTest, EmptyGarbageAndCutDataEndInAnErrorText) {
    const std::string m4a = test::fixtureBytes("clip.m4a");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"garbage", std::string(4000, 'x')},
        {"cut aac", m4a.substr(0, m4a.size() / 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = decode(c.bytes);
        EXPECT_EQ(r.clip, nullptr);
        // The label passed to decode has to turn up in the error text, so an empty text fails here
        // too.
        EXPECT_NE(r.error.find("clip"), std::string::npos) << r.error;
    }
}

TEST_F(AudioDecoderTest, ADecoderDroppedBeforeItsResultReportsNothing) {
    bool called = false;
    auto decoder = AudioDecoder::decode(test::fixtureBytes("clip.mp3"), "clip", [&](AudioClipPtr, const std::string&) {
        called = true;
    });
    decoder.reset();
    // The condition never holds, so events are pumped for the whole 300 ms and a late callback
    // would have time to show.
    test::LoopbackHttpServer::processEventsUntil([] { return false; }, 300);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace qx
