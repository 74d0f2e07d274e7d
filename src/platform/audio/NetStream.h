#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/audio/AudioClip.h"

namespace qx {

class AudioDecoder;
class AudioDownload;
class AudioVoice;

// The runtime's progressive net stream: plays an audio file while it downloads over HTTP.
// Status notices arrive as StatusEvent of type "netStatus" (code, level "status" or "error"):
// "NetStream.Play.Start", "NetStream.Play.StreamNotFound" (the download failed),
// "NetStream.Play.FileStructureInvalid" (undecodable data), "NetStream.Play.NoSupportedTrackFound"
// (no audio in it). Make it with std::make_shared.
class NetStream : public EventDispatcher {
public:
    static constexpr const char* NET_STATUS = "netStatus";
    static constexpr const char* ASYNC_ERROR = "asyncError";

    NetStream();
    ~NetStream() override;

    // The file's duration in seconds, once known.
    std::function<void(double duration)> onMetaData;

    // Starts the stream on url (it plays once it has the audio, unless paused).
    void play(const std::string& url);
    void pause();
    void resume();
    // Jumps to seconds.
    void seek(double seconds);
    // Stops and lets the download go.
    void close();

    // The position in seconds.
    double time() const;
    std::int64_t bytesLoaded() const { return _loaded; }
    std::int64_t bytesTotal() const { return _total; }
    void setVolume(double volume);
    double volume() const { return _volume; }

private:
    void status(const std::string& code, const std::string& level);
    void onBytes(std::string bytes);
    void startVoice();

    std::string _url;
    std::unique_ptr<AudioDownload> _download;
    std::unique_ptr<AudioDecoder> _decoder;
    AudioClipPtr _clip;
    std::shared_ptr<AudioVoice> _voice;
    std::int64_t _loaded = 0;
    std::int64_t _total = 0;
    double _volume = 1;
    double _positionSeconds = 0;
    bool _paused = false;
    Lifetime _lifetime;
};

}  // namespace qx
