#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/native/NativeAacPlayer.h"
#include "platform/Lifetime.h"
#include "platform/audio/AudioClip.h"

namespace qx {

class AudioDecoder;
class AudioDownload;
class AudioVoice;

// The AAC player of the desktop: downloads over the platform's HTTP transport (or reads a local
// file), decodes and plays through the platform's audio engine. As on the device profile: on
// Android load() ends with LOADED and prepare() decodes; elsewhere load() decodes and ends with
// PREPARED. Make it with std::make_shared.
class DesktopNativeAacPlayer : public NativeAacPlayer {
public:
    explicit DesktopNativeAacPlayer(std::string url, AudioClipPtr cached = nullptr);
    ~DesktopNativeAacPlayer() override;

    State state() const override { return _state; }
    void load() override;
    void prepare() override;
    void play(TimeMs startMs = 0) override;
    void pause() override;
    void stop() override;
    void dispose() override;
    void setVolume(double volume) override;
    double volume() const override { return _volume; }
    TimeMs duration() const override;
    TimeMs progress() const override;

    // The decoded clip, once prepared.
    const AudioClipPtr& clip() const { return _clip; }

private:
    void onDownloaded(std::string bytes);
    void decode();
    void prepared();
    void fail(const std::string& text);
    void emit(const std::string& type, int percent = 0, const std::string& text = {});

    State _state = State::Initial;
    std::unique_ptr<AudioDownload> _download;
    std::unique_ptr<AudioDecoder> _decoder;
    std::string _bytes;
    AudioClipPtr _clip;
    std::shared_ptr<AudioVoice> _voice;
    std::optional<TimeMs> _pendingPlay;
    bool _prepareAsked = false;
    int _percent = 0;
    double _volume = 1;
    bool _disposed = false;
    Lifetime _lifetime;
};

}  // namespace qx
