#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Loop.h"

namespace qx {

// Decoded audio: interleaved 16-bit samples with their rate and channel count.
struct AudioClip {
    std::string pcm;
    int sampleRate = 44100;
    int channels = 2;

    // The clip's length in whole ms.
    TimeMs lengthMs() const {
        const std::int64_t frameBytes = static_cast<std::int64_t>(channels) * 2;
        if (sampleRate <= 0 || frameBytes <= 0) return 0;
        return static_cast<TimeMs>(static_cast<std::int64_t>(pcm.size()) / frameBytes * 1000 / sampleRate);
    }
    // The byte offset of a position in ms, on a frame boundary.
    std::size_t byteOffset(TimeMs ms) const {
        const std::int64_t frameBytes = static_cast<std::int64_t>(channels) * 2;
        const std::int64_t frames = ms < 0 ? 0 : ms * sampleRate / 1000;
        const std::int64_t at = frames * frameBytes;
        return at > static_cast<std::int64_t>(pcm.size()) ? pcm.size() : static_cast<std::size_t>(at);
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace qx
