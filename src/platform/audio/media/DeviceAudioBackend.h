#pragma once

#include <map>
#include <memory>

#include "platform/audio/IAudioBackend.h"

namespace qx {

// The device's audio output through Qt Multimedia: one output stream per sounding voice
// (in the media module, qx_media).
class DeviceAudioBackend : public IAudioBackend {
public:
    DeviceAudioBackend();
    ~DeviceAudioBackend() override;

    bool available() override;
    void play(int voice, const AudioClipPtr& clip, const std::string& source, TimeMs fromMs, double volume) override;
    void stop(int voice, TimeMs positionMs, bool ended) override;
    void setVolume(int voice, double volume) override;

private:
    struct Stream;
    std::map<int, std::unique_ptr<Stream>> _streams;
};

}  // namespace qx
