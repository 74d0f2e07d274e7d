#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "platform/audio/AudioClip.h"

namespace qx::test {

// The committed test clips: six-second tones (scripts/make-sound-placeholders.sh).
std::string fixturePath(const std::string& name);
inline std::string fixtureBytes(const std::string& name) { return FileSystem::readFile(fixturePath(name)).value_or(""); }

// A silent clip of that length (8 kHz mono), without decoding.
inline AudioClipPtr silentClip(TimeMs lengthMs) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 8000;
    clip->channels = 1;
    clip->pcm.assign(static_cast<std::size_t>(lengthMs * 8 * 2), '\0');
    return clip;
}

}  // namespace qx::test
