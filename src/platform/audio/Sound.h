#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundTransform.h"

namespace qx {

class AudioDecoder;
class AudioDownload;
class SoundChannel;

// The runtime's compressed-audio object: loads an MP3 (or AAC) file from an address or a local
// path, decodes it, and plays it on channels. Events: "progress" (ProgressEvent) while loading,
// "complete" once decoded, "ioError" (IOErrorEvent) when the download or the decoding fails.
// Make it with std::make_shared.
class Sound : public EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";

    Sound();
    ~Sound() override;

    // Audio built into the app: the file at path (below the app's assets' folder), loaded now.
    static std::shared_ptr<Sound> builtIn(const std::string& path);

    // Starts loading url; a second call while loading or loaded does nothing.
    void load(const std::string& url);
    // Stops the download; a closed sound loads and plays nothing more.
    void close();

    // The decoded length in ms (0 until decoded).
    double length() const;
    std::int64_t bytesLoaded() const;
    std::int64_t bytesTotal() const;
    const std::string& url() const { return _url; }
    bool failed() const { return _failed; }

    // A new channel that sounds from startMs, loops times in all (0 and 1: once), at the
    // transform's volume; it starts when the sound is decoded, and plays whether the caller keeps
    // it or not (the channel keeps this sound loading meanwhile). Null once the sound failed.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, std::optional<SoundTransform> transform = {});

private:
    void onBytes(std::string bytes);
    void fail(const std::string& text);
    void abandonWaiting();

    std::string _url;
    std::unique_ptr<AudioDownload> _download;
    std::unique_ptr<AudioDecoder> _decoder;
    AudioClipPtr _clip;
    std::vector<std::weak_ptr<SoundChannel>> _waiting;
    std::int64_t _loaded = 0;
    std::int64_t _total = 0;
    bool _failed = false;
    bool _closed = false;
};

}  // namespace qx
