#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace qx {

// Decodes compressed audio (MP3, AAC in MP4) held in memory into an AudioClip, through the media
// backend: a decoder asked for before the backend is up waits for it (MediaBackend). The result is
// reported once, never inside decode: the clip, or null with a text that says why (empty,
// undecodable or cut data). Dropping the decoder stops it unreported.
class AudioDecoder {
public:
    using Done = std::function<void(AudioClipPtr clip, const std::string& error)>;

    // Starts decoding bytes; source names them in error texts (a URL or a path).
    static std::unique_ptr<AudioDecoder> decode(std::string bytes, std::string source, Done done);

    virtual ~AudioDecoder() = default;

protected:
    AudioDecoder() = default;
};

}  // namespace qx
