#pragma once

#include <memory>

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "quiz/BaseM4aSound.h"

namespace qx {

class NativeAacPlayer;
class NativeAacEvent;
class ProgressEvent;

// The Android clip player: every clip through the native player, with two replays after a
// media-library error and a count of the device's failures in the "badAndroidSoundDevices"
// user flag. Make it with std::make_shared.
class M4aSoundAndroid : public BaseM4aSound {
public:
    static constexpr int MAX_LIBRARY_RETRIES = 2;
    static constexpr const char* REFUSED_TEXT = "don't play me";

    explicit M4aSoundAndroid(std::string url);
    ~M4aSoundAndroid() override;

    void doLoad() override;
    // After a failure it refuses with a logged warning.
    void play(double startTime = 0, int loops = 0, std::optional<SoundTransform> sndTransform = {}) override;
    void pause() override;
    void stop() override;
    void close() override;
    FuturePtr prepare() override;
    double length() const override;
    std::uint64_t bytesLoaded() const override { return static_cast<std::uint64_t>(_percent); }
    std::int64_t bytesTotal() const override { return 100; }
    std::int64_t progress() const override;
    int download() const override { return _percent; }
    void setVolume(double volume) override;

    bool hasError() const { return _error; }
    // The class-wide flag that says the app has just launched (the next player is the run's first).
    static bool justLaunched();
    static void resetInstance();

private:
    void onLoaded();
    void onPrepared();
    void onError(NativeAacEvent& e);
    void onDownload(NativeAacEvent& e);
    void countDeviceFailure();
    void removeNativeListeners();

    std::shared_ptr<NativeAacPlayer> _player;
    bool _error = false;
    bool _firstClip = false;
    int _percent = 0;
    bool _loaded = false;
    TriggerFuturePtr _prepared;
    bool _isPrepared = false;
    int _retries = 0;
    std::shared_ptr<ProgressEvent> _progressEvent;
    Connection _errorListener;
    Connection _downloadListener;
    Connection _preparedListener;
    Connection _loadedListener;
    Lifetime _lifetime;
};

}  // namespace qx
