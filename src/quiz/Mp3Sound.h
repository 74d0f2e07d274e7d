#pragma once

#include <memory>

#include "platform/Lifetime.h"
#include "quiz/BaseSound.h"

namespace qx {

class Sound;
class SoundChannel;

// The clip player of the streamed MP3 object of the runtime (and its playback channel). Make it
// with std::make_shared.
class Mp3Sound : public BaseSound {
public:
    explicit Mp3Sound(std::string url);
    ~Mp3Sound() override;

    void doLoad() override;
    void play(double startTime = 0, int loops = 0, std::optional<SoundTransform> sndTransform = {}) override;
    void pause() override;
    void stop() override;
    void close() override;
    double length() const override;
    std::uint64_t bytesLoaded() const override;
    std::int64_t bytesTotal() const override;
    // -1 before the first play.
    std::int64_t progress() const override;
    int download() const override;
    void setVolume(double volume) override;

private:
    std::shared_ptr<Sound> _sound;
    std::shared_ptr<SoundChannel> _channel;
    bool _loaded = false;
    bool _loading = false;
    double _volume = 1;
    Lifetime _forwarding;
};

}  // namespace qx
