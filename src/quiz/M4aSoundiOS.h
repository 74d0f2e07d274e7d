/*
 * Declares the iOS clip player, which shares ownership of one native player and ties its listeners
 * to its own lifetime.
 */
#pragma once

#include <memory>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "quiz/BaseM4aSound.h"

namespace qx {

class NativeAacPlayer;
class NativeAacEvent;
class ProgressEvent;

// The iOS clip player: every clip through the native player. Make it with std::make_shared.
class M4aSoundiOS : public BaseM4aSound {
public:
    explicit M4aSoundiOS(std::string url);
    ~M4aSoundiOS() override;

    void doLoad() override;
    void play(double startTime = 0, int loops = 0, std::optional<SoundTransform> sndTransform = {}) override;
    void pause() override;
    void stop() override;
    void close() override;
    double length() const override;
    // Loaded and total are the same constant, so a byte ratio always reads as complete; real
    // progress comes from download.
    std::uint64_t bytesLoaded() const override { return 1000; }
    std::int64_t bytesTotal() const override { return 1000; }
    std::int64_t progress() const override;
    int download() const override { return _percent; }
    void setVolume(double volume) override;

private:
    void onPrepared();
    void onError(NativeAacEvent& e);
    void onDownload(NativeAacEvent& e);

    std::shared_ptr<NativeAacPlayer> _player;
    int _percent = 0;
    // Made at the first download event and reused for later ones.
    std::shared_ptr<ProgressEvent> _progressEvent;
    Connection _errorListener;
    Connection _downloadListener;
    Connection _preparedListener;
    // Declared last and so destroyed first, which ends the listeners capturing this before the
    // other members go.
    Lifetime _lifetime;
};

}  // namespace qx
