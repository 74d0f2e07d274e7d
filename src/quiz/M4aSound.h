/*
 * Holds the state of a stream-backed clip player: the stream, its length, the poll timer and the
 * listeners' lifetime. Until doLoad creates the stream, playback calls do nothing and the byte
 * counts and position read 0.
 */
#pragma once

#include <memory>

#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "quiz/BaseM4aSound.h"

namespace qx {

class NetStream;
class StatusEvent;

// The clip player of the runtime's progressive net stream (AAC files off the phones). Make it
// with std::make_shared.
class M4aSound : public BaseM4aSound {
public:
    static constexpr TimeMs POLL_INTERVAL_MS = 100;

    explicit M4aSound(std::string url);
    ~M4aSound() override;

    void doLoad() override;
    void play(double startTime = 0, int loops = 0, std::optional<SoundTransform> sndTransform = {}) override;
    void pause() override;
    void stop() override;
    void close() override;
    // Reads 0 until the stream's metadata has arrived, and is always a whole number of seconds.
    double length() const override { return static_cast<double>(_lengthSeconds) * 1000; }
    std::uint64_t bytesLoaded() const override;
    std::int64_t bytesTotal() const override;
    std::int64_t progress() const override;
    int download() const override;
    void setVolume(double volume) override;

private:
    void requestAudio();
    void onTick();
    void onStatus(StatusEvent& e);

    std::shared_ptr<NetStream> _stream;
    std::int64_t _lengthSeconds = 0;
    // Runs from requestAudio until the bytes are complete, an error status arrives or close() is
    // called.
    Timer _poll;
    Lifetime _streamListeners;
};

}  // namespace qx
