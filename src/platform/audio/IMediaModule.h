#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace qx {

class IAudioBackend;

// One decoding under way in the media backend; dropping it stops it unreported.
class IMediaDecoding {
public:
    virtual ~IMediaDecoding() = default;
};

// What the media backend offers: the module qx_media (Qt Multimedia and the codecs it loads),
// which MediaBackend loads on first use so that the app's start maps none of its libraries.
// The module calls nothing of the rest of the platform.
class IMediaModule {
public:
    // The module's entry point, found by this name: extern "C" IMediaModule* qx_media_module().
    static constexpr const char* ENTRY_POINT = "qx_media_module";

    using Decoded = std::function<void(std::shared_ptr<AudioClip> clip, const std::string& error)>;

    virtual ~IMediaModule() = default;

    // Decodes the MP3 or AAC file at path into 16-bit samples; source names it in error texts.
    // Reports once, never inside this call.
    virtual std::unique_ptr<IMediaDecoding> decodeFile(const std::string& path, const std::string& source,
                                                       Decoded done) = 0;
    // The device's audio output.
    virtual std::unique_ptr<IAudioBackend> makeDeviceOutput() = 0;
};

}  // namespace qx
