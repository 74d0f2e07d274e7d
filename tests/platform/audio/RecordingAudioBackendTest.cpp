#include <gtest/gtest.h>

#include <string>

#include "platform/audio/RecordingAudioBackend.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

using RecordingAudioBackendTest = test::CoreFixture;

// A session without a sound device records every fade step: the log keeps the newest entries
// only, and a voice that plays on keeps its source after its play entry has gone.
TEST_F(RecordingAudioBackendTest, TheLogKeepsTheNewestEntriesAndAVoiceKeepsItsSource) {
    RecordingAudioBackend backend;
    backend.play(1, nullptr, "music", 0, 1);
    const std::size_t steps = RecordingAudioBackend::MAX_ENTRIES * 3;
    for (std::size_t i = 0; i < steps; ++i) backend.setVolume(1, static_cast<double>(i) / steps);
    backend.stop(1, 2000, false);

    const auto& entries = backend.entries();
    ASSERT_EQ(entries.size(), RecordingAudioBackend::MAX_ENTRIES);
    EXPECT_EQ(entries.back().action, "stop");
    EXPECT_EQ(entries.back().source, "music") << "the source of a voice whose play was dropped";
    EXPECT_EQ(entries.back().positionMs, 2000);
    EXPECT_DOUBLE_EQ(entries[entries.size() - 2].volume, static_cast<double>(steps - 1) / steps);
    EXPECT_EQ(backend.entriesOf("music").size(), RecordingAudioBackend::MAX_ENTRIES);
}

}  // namespace
}  // namespace qx
