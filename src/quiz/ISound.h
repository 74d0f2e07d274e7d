#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "platform/EventDispatcher.h"
#include "platform/audio/SoundTransform.h"

namespace qx {

// A clip player, made by the song player manager for one clip URL. Events to its owner: "open",
// "progress" (ProgressEvent), "complete" (the clip can be played), "ioError" (IOErrorEvent) and
// SoundProblemEvent::PROBLEM.
class ISound : public EventDispatcher {
public:
    static constexpr const char* OPEN = "open";
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";

    virtual const std::string& url() const = 0;
    virtual void setUrl(const std::string& url) = 0;
    // Starts the download, or joins one that runs.
    virtual void doLoad() = 0;
    // Plays from startTime ms; loops and the transform count for the streamed MP3 player only.
    virtual void play(double startTime = 0, int loops = 0, std::optional<SoundTransform> sndTransform = {}) = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Releases the player (and drops it from the manager's registry).
    virtual void close() = 0;
    // The clip's length in ms.
    virtual double length() const = 0;
    virtual std::uint64_t bytesLoaded() const = 0;
    virtual std::int64_t bytesTotal() const = 0;
    // The playback position in ms.
    virtual std::int64_t progress() const = 0;
    // The download progress in percent, 0 to 100.
    virtual int download() const = 0;
    // 0 to 1.
    virtual void setVolume(double volume) = 0;
    virtual void startLoading() = 0;
    virtual void finishLoading(bool didSoundFailedLoading = false) = 0;
    virtual bool isM4a() const = 0;
    // "MP3" or the AAC key the manager chose.
    virtual const std::string& urlKey() const = 0;
    virtual void setUrlKey(const std::string& key) = 0;
    // Completes when playback can start at once.
    virtual FuturePtr prepare() = 0;
};

}  // namespace qx
